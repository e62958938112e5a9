/*
 * Drives a test harness as a staff member does at the offer lists. The constructor makes the
 * account and, unless told otherwise, its grant. A test then seeds offers, index entries and the
 * newest number, and calls signIn before the opening steps. Openings build on one another:
 * openHorseFromRow taps a row of the list of all offers, and tapRowButton a card of the horse's
 * list, so those must be open already. Each tap is followed by simulated time for the reads and
 * movements it starts.
 */
#pragma once
// Staff at the offer lists: a staff member with a grant signed in through the
// panel, offers and their index entries seeded as the offer send writes them,
// and the taps that open the lists, the customer panel and the dialogs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/offers/offers.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

namespace hb::testkit::offer_lists {

using Json = nlohmann::json;

// The account, the grant record and the sign-in share this address, so the three belong to one
// person.
inline const std::string kStaffEmail = "iroda@example.com";
inline const std::string kStaffPassword = "Titok-2021";
inline const std::string kAll = "A_AJANLATOK_MC.A_AJANLAT_LISTA.A_AJANLAT_L_MC_";
inline const std::string kHorse = "A_AJANLATOK_LO_ID_MC.A_AJANLATOK_LISTA_LO_ID.A_AJANLAT_ID_MC_";
// Header row of one horse's list, with its name, best offer and counts; the two dialogs below hang
// under it too. The trailing dot lets a child's name be appended.
inline const std::string kHead = "A_AJANLATOK_LO_ID_MC.A_AJANLATOK_LISTA_LO_ID_NULL.";
inline const std::string kAccept = kHead + "A_AJANLAT_ELFOGAD_M.";
inline const std::string kReject = kHead + "A_AJANLAT_ELUTASIT_M.";
inline const std::string kPanel = "A_AJANLAT_USERADATOK_MC.A_AJANLAT_UADAT.";

// Rows count from 1. The path has no trailing dot, so a caller adds ".BT" or "." and a child's
// name.
inline std::string allRow(int k) { return kAll + std::to_string(k); }
inline std::string horseRow(int k) { return kHorse + std::to_string(k); }

enum class Grant { Administrator, Veterinarian, None };

// An offer as the send writes it; `change` adjusts it.
struct Offer {
    // Both the record's key under elado_ajanlat and its idn.
    int n = 1;
    int horse = 7;
    std::string horseName = "Villám";
    std::string buyer = "Kovács Anna";
    std::string customer = "3";
    // The defaults agree: 27 percent of 1000 is 270, together 1270. Nothing recomputes them, so a
    // test that changes net alone still stores a total of 1270.
    double net = 1000, total = 1270, rate = 27, vat = 270;
    // Independent flags, so a test can store combinations such as accepted and rejected together.
    bool accepted = false, rejected = false, isNew = true;
    std::string date = "2021-04-01 09:05:07";

    Json json() const {
        return Json{{"idn", n},
                    {"lo_id", horse},
                    {"lo_nev", horseName},
                    {"user_nev", buyer},
                    {"user_ugyfel_id", customer},
                    {"user_orszag", "Magyarország"},
                    {"user_orszagkod", "HUN"},
                    {"osszeg_ajanlott", net},
                    {"osszeg_osszesen", total},
                    {"osszeg_afa", rate},
                    {"osszeg_afa_osszege", vat},
                    {"ajanlatetel_elfogadva", accepted},
                    {"ajanlatetel_elutasitva", rejected},
                    {"ajanlatetel_uj", isNew},
                    {"ajanlatetel_datum", date}};
    }
};

// A customer-list copy of a profile, the keys the panel shows.
inline Json customerRecord(const std::string& number, const std::string& family = "Kovács",
                           const std::string& language = "hu") {
    // The country is Austria where an Offer has Hungary, so a shown text tells which record it
    // came from. user_name stays the same whatever family is passed.
    return Json{{"user_name", "Kovács Anna"},      {"user_email", "anna@example.com"},
                {"user_ugyfel_id", number},         {"user_language", language},
                {"user_csaladi_nev", family},       {"user_kereszt_nev", "Anna"},
                {"user_titulus", "dr."},            {"user_phone", "+36 30 123 4567"},
                {"user_orszag", "Ausztria"},        {"user_orszagkod", "AUT"},
                {"user_iszam", "1010"},             {"user_varos", "Wien"},
                {"user_cim", "Ringstraße 1."},      {"user_szuletesi_ev", "1980"},
                {"user_szuletesi_honap", "05"},     {"user_szuletesi_nap", "17"},
                {"user_ceg_maganszemely", true},    {"user_ceg_tagjaeunak", false},
                {"user_ceg_nev", ""},               {"user_ceg_orszagkod", "HUN"},
                {"user_enable_buy", true},          {"user_registration_full", true}};
}

struct StaffDesk {
    Harness h;

    explicit StaffDesk(Grant grant = Grant::Administrator, HarnessOptions options = {}) : h(options) {
        Person staff(kStaffEmail, kStaffPassword);
        staff.name = "Iroda";
        staff.customerNumber = "1";
        makeAccount(h, staff);
        // With None the account exists and can sign in, but no grant record is written.
        if (grant != Grant::None)
            h.seed("admin_jog/1", staffGrant("Iroda", kStaffEmail, 1, grant == Grant::Administrator,
                                             grant == Grant::Veterinarian));
    }

    app::offers::Offers& offers() { return h.app().offers(); }

    // The offer, its horse's index entry `k` and the counter raised to it.
    void seedOffer(const Offer& o, std::optional<int> entry = std::nullopt) {
        // The entry is the position in the horse's index, apart from the offer's number: offer 2
        // at entry 3 of horse 7 is stored at elado_ajanlat_lo_id/7/3 with idn 3 and idn_global 2.
        // Without an entry the offer appears in the list of all offers alone.
        h.seed("elado_ajanlat/" + std::to_string(o.n), o.json());
        if (entry)
            h.seed("elado_ajanlat_lo_id/" + std::to_string(o.horse) + "/" + std::to_string(*entry),
                   Json{{"idn", *entry}, {"idn_global", o.n}, {"lo_id", o.horse}});
    }
    // The number from which the list of all offers walks down; seedOffer leaves it as it is.
    void seedCounter(int newest) { h.seed("ids/ajanlat_id", Json{{"idn", newest}}); }

    void signIn() {
        signInThroughThePanel(h, kStaffEmail, kStaffPassword);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(h.app().shell().user_isSignedIn());
    }
    // Entry 5 of the staff side menu, and time for the walk.
    void openAllOffers(double seconds = 2.0) {
        h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
        h.advance(1.0);
        h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_5.BT");
        h.advance(seconds);
    }
    void openHorseFromRow(int k, double seconds = 2.0) {
        h.tap(allRow(k) + ".BT");
        h.advance(seconds);
    }
    void tapRowButton(int k, const char* button, double seconds = 1.0) {
        // A card's button takes its tap on the child L_BT, where a row of all offers has BT.
        h.tap(horseRow(k) + "." + button + ".L_BT");
        h.advance(seconds);
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
};

}  // namespace hb::testkit::offer_lists
