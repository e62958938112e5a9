#pragma once
// The texts of the four offer e-mails in Hungarian, English and German: the
// new offer to the buyer, the staff notice (Hungarian only), the acceptance
// and the rejection.
#include "app/common/texts.hpp"

namespace hb::app::offers::mail_texts {

// The new offer, to the buyer.
inline constexpr Tr newOfferSubject{"Köszönjük az ajánlatot!", "Thank you for the offer!", "Danke für das Angebot!"};
inline constexpr Tr newOfferMessage{
    "Köszönjük az ajánlatot! Hamarosan értesítjük az jánlata állapotáról!",
    "Thank you for the offer! We will notify you soon of the status of your offer!",
    "Danke für das Angebot! Wir werden Sie zeitnah über den Status Ihres Angebots informieren!"};

// The staff notice.
inline constexpr const char* staffSalutation = "ÚJ AJÁNLAT ÉRKEZETT";
inline constexpr const char* staffSubject = "ÚJ AJÁNLAT";

// The acceptance.
inline constexpr Tr acceptedSubject{"Ajánlatát elfogadtuk!", "Your offer has been accepted!",
                                    "Ihr Angebot wurde angenommen!"};
inline constexpr Tr acceptedMessage{
    "Köszönjük az ajánlatot! Örömmel értesítjük, hogy az ajánlatát elfogadtuk! Hamarosan felvesszük Önnel a "
    "kapcsolatot!",
    "Thank you for the offer! We are pleased to inform you that your offer has been accepted! We will contact you "
    "soon!",
    "Danke für das Angebot! Wir freuen uns, Ihnen mitteilen zu können, dass Ihr Angebot angenommen wurde! Wir werden "
    "Sie bald kontaktieren!"};
inline constexpr Tr acceptedVerdict{"ELFOGADVA", "ACCEPTED", "AKZEPTIERT"};

// The rejection.
inline constexpr Tr rejectedSubject{"Ajánlatát elutasítottuk!", "Your offer has been rejected!",
                                    "Ihr Angebot wurde abgelehnt!"};
inline constexpr Tr rejectedMessage{
    "Köszönjük az ajánlatot! Sajnálattal értesítjük, hogy az ajánlatát nem fogadtuk el!",
    "Thank you for the offer! We are sorry to inform you that your offer has not been accepted!",
    "Danke für das Angebot! Wir bedauern, Ihnen mitteilen zu müssen, dass Ihr Angebot nicht angenommen wurde!"};
inline constexpr Tr rejectedVerdict{"ELUTASÍTVA", "DENIED", "BESTRITTEN"};

// The decisions' greeting: this + family name + " " + given name + "!".
inline constexpr Tr greeting{"Kedves ", "Dear ", "Lieber "};

// The amount lines' prefixes; the rate's unit is "%", the others' " EUR".
inline constexpr Tr lineAmount{"AJÁNLAT : ", "BID : ", "ZITIEREN : "};
inline constexpr Tr lineRate{"ÁFA : ", "VAT : ", "MwSt. : "};
inline constexpr Tr lineVat{"ÁFA ÖSSZEG : ", "VAT AMOUNT : ", "MEHRWERTSTEUERBETRAG : "};
inline constexpr Tr lineTotal{"TELJES ÖSSZEG : ", "THE TOTAL AMOUNT : ", "DER GESAMTBETRAG : "};

}  // namespace hb::app::offers::mail_texts
