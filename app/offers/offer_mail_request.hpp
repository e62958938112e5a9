#pragma once
// One offer e-mail as the web site's mail script receives it: the script's
// path under the site's address and eleven form fields in the order the
// scripts read them. Made once, whole, and posted as it stands, so nothing a
// later mail sets can reach it.
//
// What the fields hold is cleaned as the request is made, since each ends up
// in a mail's header or body: control characters (C0, DEL, C1, the Unicode
// line and paragraph separators) are removed, bytes that are no UTF-8 become
// U+FFFD, and each field is cut to its cap in characters (kFieldCaps). The
// recipient `email_to` is kept only when it is one well-formed address
// (trimmed, ASCII letters in small case); otherwise it is empty, and such a
// request is not posted (postOfferMail).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/http_client.hpp"

namespace hb::app::offers {

// The mail scripts under the site's address.
inline constexpr std::string_view kNewOfferScript = "/air/sendem_e_ajanlat.php";
inline constexpr std::string_view kStaffNoticeScript = "/air/sendem_e_ajanlat_admin.php";
inline constexpr std::string_view kAcceptanceScript = "/air/sendem_e_ajanlat_elfogad.php";
inline constexpr std::string_view kRejectionScript = "/air/sendem_e_ajanlat_elutasit.php";

// What a builder puts into the eleven fields, before cleaning.
struct MailContent {
    std::string megszolitas;        // salutation
    std::string email;              // sender
    std::string email_to;           // recipient
    std::string targy;              // subject
    std::string uzenet;             // message
    std::string ajanlat;            // amount line
    std::string ajanlat_afa;        // VAT rate line
    std::string ajanlat_afa_osszeg; // VAT amount line
    std::string ajanlat_vegosszeg;  // total line
    std::string ajanlat_biralat;    // verdict word
    std::string lo_nev;             // the horse's name
};

// The caps, in characters. The addresses' is the longest address there is;
// an amount line's holds any finite number written out in full.
struct FieldCaps {
    static constexpr std::size_t address = 254;
    static constexpr std::size_t salutation = 200;
    static constexpr std::size_t subject = 200;
    static constexpr std::size_t message = 2000;
    static constexpr std::size_t amountLine = 400;
    static constexpr std::size_t verdict = 50;
    static constexpr std::size_t horseName = 200;
};

class OfferMailRequest {
public:
    static OfferMailRequest make(std::string_view script, const MailContent& content);

    const std::string& script() const { return script_; }
    // The eleven fields, in order.
    const device::FormFields& fields() const { return fields_; }
    // One field's value; "" for a name that is none of the eleven.
    std::string field(std::string_view name) const;

private:
    OfferMailRequest() = default;
    std::string script_;
    device::FormFields fields_;
};

// The text with control characters removed, bad bytes repaired and cut to
// `cap` characters.
std::string mailFieldText(std::string_view text, std::size_t cap);
// The address, trimmed and ASCII letters in small case, when it is exactly one
// well-formed address without control characters; none otherwise.
std::optional<std::string> mailAddress(std::string_view text);

// A number as the shortest plain decimal that reads back as the same number:
// 1500, 337.5, 270.27, 0.1; no exponent, no grouping; none for NaN or an
// infinity.
std::optional<std::string> plainNumber(double value);

}  // namespace hb::app::offers
