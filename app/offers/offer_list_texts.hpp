#pragma once
// The texts of the staff offer lists, the customer panel and the decision
// dialogs. Staff screens are Hungarian only.
#include <string_view>

namespace hb::app::offers::offer_list_texts {

// The list of all offers.
inline constexpr std::string_view offerLabel = "ÁJÁNLAT";
inline constexpr std::string_view euro = " EUR";

// One horse's offers: the header.
inline constexpr std::string_view bestOffer = "LEGJOBB AJÁNLAT";
inline constexpr std::string_view newOffers = "ÚJ AJÁNLAT";
inline constexpr std::string_view allOffers = "ÖSSZES AJÁNLAT";
// A row's labels and buttons.
inline constexpr std::string_view offered = "AJÁNLOTT ÖSSZEG:";
inline constexpr std::string_view offerVat = "AJÁNLAT ÁFA:";
inline constexpr std::string_view total = "ÖSSZESEN:";
inline constexpr std::string_view customer = "ÜGYFÉL";
inline constexpr std::string_view reject = "ELUTASÍT";
inline constexpr std::string_view accept = "ELFOGAD";

// The decision dialogs.
inline constexpr std::string_view acceptQuestion = "ELFOGADOD AZ AJÁNLATOT?";
inline constexpr std::string_view rejectQuestion = "VISSZAUTASÍTOD AZ AJÁNLATOT?";
inline constexpr std::string_view acceptedTitle = "ELFOGADVA!";
inline constexpr std::string_view rejectedTitle = "VISSZAUTASÍTVA!";
inline constexpr std::string_view acceptOk = "ELFOGADOM";
inline constexpr std::string_view rejectOk = "ELUTASÍTOM";
inline constexpr std::string_view cancel = "MÉGSEM";
// Why a confirmation did nothing yet.
inline constexpr std::string_view waitingForReads = "AZ AJÁNLAT VAGY AZ ÜGYFÉL MÉG NINCS BETÖLTVE";
inline constexpr std::string_view offerUnreadable = "AZ AJÁNLAT NEM OLVASHATÓ";
inline constexpr std::string_view customerUnreadable = "AZ ÜGYFÉL ADATAI NEM OLVASHATÓK";

// The customer panel.
inline constexpr std::string_view personal = "SZEMÉLYES ADATOK";
inline constexpr std::string_view company = "CÉGES ADATOK";
inline constexpr std::string_view euCompany = "TAGJA AZ EURÓPAI UNIÓNAK";
inline constexpr std::string_view privatePerson = "MAGÁNSZEMÉLY";
inline constexpr std::string_view companyBox = "CÉG";
inline constexpr std::string_view yes = "IGEN";
inline constexpr std::string_view no = "NEM";

}  // namespace hb::app::offers::offer_list_texts
