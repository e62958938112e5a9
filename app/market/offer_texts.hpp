/*
 * Holds fixed wordings as Tr constants, with the Hungarian in the first slot. The offer window
 * picks one by the language in force and falls back to that first slot. Some are fragments joined
 * to a name, a rate or a site address, so their leading signs and trailing spaces belong to the
 * result.
 */
#pragma once
// The texts of the offer window and the registration prompt, in Hungarian,
// English and German.
#include "app/common/texts.hpp"

namespace hb::app::market::texts {

// The offer window.
inline constexpr Tr dear{"Kedves ", "Dear ", "Lieber "};
// Follows the buyer's name directly, which is why it starts with the exclamation mark: "Dear " +
// user_name + this.
inline constexpr Tr enterAmount{"! Írd be az ajánlatod összegét euróban!", "! Enter the amount of your offer in euros!",
                                "! Geben Sie den Betrag Ihres Angebots in Euro ein!"};
// Used alone as the rate's caption and inside the VAT line, as in "+ 27% VAT".
inline constexpr Tr vatName{"ÁFA", "VAT", "MwSt."};
inline constexpr Tr totalName{"ÖSSZESEN", "TOTAL", "INSGESAMT"};
inline constexpr Tr acceptTermsCaption{"Elfogadom a Szerződési Feltételeket", "I accept the Terms and Conditions",
                                       "Ich akzeptiere die allgemeinen Geschäftsbedingungen"};
inline constexpr Tr termsLink{"Szerződési Feltételek", "Terms and Conditions", "Allgemeine Geschäftsbedingungen"};
inline constexpr Tr sendCaption{"AJÁNLATOT TESZEK", "I MAKE AN OFFER", "ICH MACHE EIN ANGEBOT"};
// Appended to siteUrl, so each path starts with a slash; the Hungarian page takes no lang
// parameter.
inline constexpr Tr termsPage{"/altalanos-szerzodesi-feltetelek/", "/altalanos-szerzodesi-feltetelek/?lang=en",
                              "/altalanos-szerzodesi-feltetelek/?lang=de"};

// Why a send was refused.
inline constexpr Tr acceptTerms{"Fogadd el a Szerződési Feltételeket!", "Accept the Terms and Conditions!",
                                "Akzeptieren Sie die Allgemeinen Geschäftsbedingungen!"};
// States the rules of offerAmount; the example uses a point because a comma is refused. It also
// answers an amount above kLargestAmount.
inline constexpr Tr badAmount{"Az összeg 0-nál nagyobb szám legyen, legfeljebb két tizedesjeggyel (pl. 12500.50)!",
                              "The amount must be a number above 0 with at most two decimals (e.g. 12500.50)!",
                              "Der Betrag muss eine Zahl über 0 mit höchstens zwei Nachkommastellen sein (z. B. "
                              "12500.50)!"};
// Shown when vatRateFromStored gave no rate; typing another amount does not help the buyer.
inline constexpr Tr badRate{"Ennek a lónak az ÁFA kulcsa hibás, most nem tehetsz rá ajánlatot.",
                            "This horse's VAT rate is faulty; no offer can be made for it now.",
                            "Der Mehrwertsteuersatz dieses Pferdes ist fehlerhaft; derzeit ist kein Angebot möglich."};
inline constexpr Tr notAllowed{"Jelenleg nem tehetsz ajánlatot.", "You cannot make an offer at present.",
                               "Sie können derzeit kein Angebot abgeben."};
// Covers failures up to the taking of the numbers; once they are taken the window closes without
// waiting for the records.
inline constexpr Tr notSent{"Az ajánlatot nem sikerült elküldeni, próbáld újra később!",
                            "The offer could not be sent; please try again later!",
                            "Das Angebot konnte nicht gesendet werden; bitte versuchen Sie es später erneut!"};

// The registration prompt.
inline constexpr Tr resendCaption{"ELLENŐRZŐ EMAIL KÜLDÉSE", "SENDING A VERIFICATION EMAIL",
                                  "SENDEN EINER ÜBERPRÜFUNGS-E-MAIL"};
inline constexpr Tr resendText{
    "Ahhoz, hogy ajánlatot tehes be kell fejezni a regisztrációt de előtte igazold az email címed! Regisztrációnál "
    "elküldtük az email cím igazoláshoz szükséges linket. Csak kattints a levélben lévő linkre!",
    "In order to make an offer you need to complete the registration but first confirm your email address! Upon "
    "registration, we sent you a link to verify your email address. Just click on the link in the email!",
    "Um ein Angebot abzugeben, müssen Sie die Registrierung abschließen, aber zuerst Ihre E-Mail-Adresse bestätigen! "
    "Bei der Registrierung haben wir Ihnen einen Link gesendet, um Ihre E-Mail-Adresse zu bestätigen. Klicken Sie "
    "einfach auf den Link in der E-Mail!"};
inline constexpr Tr continueCaption{"REGISZTRÁCIÓ FOLYTATÁSA", "CONTINUATION OF REGISTRATION",
                                    "FORTSETZUNG DER REGISTRIERUNG"};
// Asks only for completion, where resendText also asks for the e-mail address to be confirmed
// first.
inline constexpr Tr continueText{"Ahhoz, hogy ajánlatot tehes be kell fejezni a regisztrációt!",
                                 "To make an offer you must complete the registration!",
                                 "Um ein Angebot abzugeben, müssen Sie die Registrierung abschließen!"};

}  // namespace hb::app::market::texts
