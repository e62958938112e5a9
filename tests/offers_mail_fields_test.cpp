// The offer e-mails as their builders make them: the eleven fields of each
// mail in each language, the numbers in the amount lines, and what the fields
// keep of hostile values.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/offers/offer_mail_builders.hpp"
#include "platform/utf8/utf8.hpp"

namespace {

using namespace hb::app;
using namespace hb::app::offers;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The sender and the staff address differ from each other and from the buyers' addresses below, so
// a builder that swaps "email" and "email_to" or writes to the wrong side fails the comparison.
Settings mailSettings() {
    Settings s;
    s.senderEmail = "info@stud.test";
    s.staffEmail = "staff@stud.test";
    return s;
}

// Filled by position, so the order of NewOffer's members matters: buyer's address, language,
// horse, amount, rate, VAT, total. The numbers agree with each other: 27% of 1001 is 270.27, and
// together they make 1271.27.
NewOffer newOffer(const std::string& lang) {
    return {"anna@buyer.test", lang, "Villám", 1001, 27, 270.27, 1271.27};
}

// The decision mails get other numbers than the new offer, with a fractional rate so that "5.5%"
// is checked as well: 5.5% of 1500 is 82.5, the total 1582.5. The horse differs too, so the two
// kinds of mail cannot be mistaken for each other.
OfferRecord decided() {
    OfferRecord r;
    r.idn = 12;
    r.lo_id = 7;
    r.lo_nev = "Csillag";
    r.osszeg_ajanlott = 1500;
    r.osszeg_afa = 5.5;
    r.osszeg_afa_osszege = 82.5;
    r.osszeg_osszesen = 1582.5;
    return r;
}

// The greetings put the family name first in each language, so this customer is "Nagy Béla" in the
// German and English mails as well.
accounts::CustomerProfileRecord customer(const std::string& lang) {
    accounts::CustomerProfileRecord c;
    c.user_email = "bela@buyer.test";
    c.user_csaladi_nev = "Nagy";
    c.user_kereszt_nev = "Béla";
    c.user_language = lang;
    return c;
}

// The four amount lines as whole texts, label and unit included, in the order in which the mail
// carries them. They change together with the language, which is why a case names one set and not
// four strings.
struct Lines {
    const char *amount, *rate, *vat, *total;
};

// Lists the expected fields in the order the builders must keep, since the test compares whole
// vectors and a swapped pair fails like a wrong value. The sender is fixed here and has to stay
// equal to the one in mailSettings().
Fields eleven(const std::string& salutation, const std::string& to, const std::string& subject,
              const std::string& message, const Lines& l, const std::string& verdict, const std::string& horse) {
    return {{"megszolitas", salutation}, {"email", "info@stud.test"}, {"email_to", to},
            {"targy", subject},          {"uzenet", message},         {"ajanlat", l.amount},
            {"ajanlat_afa", l.rate},     {"ajanlat_afa_osszeg", l.vat}, {"ajanlat_vegosszeg", l.total},
            {"ajanlat_biralat", verdict}, {"lo_nev", horse}};
}

// Each line is label, " : ", number and unit. The percent sign follows the rate directly, while
// "EUR" stands after a space. The numbers are those of newOffer().
const Lines kNewHu{"AJÁNLAT : 1001 EUR", "ÁFA : 27%", "ÁFA ÖSSZEG : 270.27 EUR", "TELJES ÖSSZEG : 1271.27 EUR"};
const Lines kNewEn{"BID : 1001 EUR", "VAT : 27%", "VAT AMOUNT : 270.27 EUR", "THE TOTAL AMOUNT : 1271.27 EUR"};
const Lines kNewDe{"ZITIEREN : 1001 EUR", "MwSt. : 27%", "MEHRWERTSTEUERBETRAG : 270.27 EUR",
                   "DER GESAMTBETRAG : 1271.27 EUR"};
// The same labels with the numbers of decided(). Trailing zeros are not padded: 82.5 stays "82.5"
// and does not become "82.50".
const Lines kDecidedHu{"AJÁNLAT : 1500 EUR", "ÁFA : 5.5%", "ÁFA ÖSSZEG : 82.5 EUR", "TELJES ÖSSZEG : 1582.5 EUR"};
const Lines kDecidedEn{"BID : 1500 EUR", "VAT : 5.5%", "VAT AMOUNT : 82.5 EUR", "THE TOTAL AMOUNT : 1582.5 EUR"};
const Lines kDecidedDe{"ZITIEREN : 1500 EUR", "MwSt. : 5.5%", "MEHRWERTSTEUERBETRAG : 82.5 EUR",
                       "DER GESAMTBETRAG : 1582.5 EUR"};

TEST(OfferMailFields, EachMailCarriesItsElevenFieldsInOrderInItsLanguage) {
    const Settings settings = mailSettings();
    enum Mail { Buyer, Staff, Accept, Reject };
    // Gives the four builders one signature, so that the table can name a mail and a language. The
    // new-offer mails take the language from the offer, the decisions from the customer's profile.
    const auto build = [&](Mail mail, const std::string& lang) {
        switch (mail) {
            case Buyer: return buyerNewOfferMail(newOffer(lang), settings);
            case Staff: return staffNewOfferMail(newOffer(lang), settings);
            case Accept: return acceptanceMail(decided(), customer(lang), settings);
            case Reject: return rejectionMail(decided(), customer(lang), settings);
        }
        // Each enumerator returns above, so this is reached only by a value outside the enum. It
        // also spares the lambda a path that ends without a return value.
        throw std::logic_error("no such mail");
    };
    struct Case {
        Mail mail;
        const char* lang;
        const char* script;
        Fields fields;
    };
    // Shared by the "hu" and "fr" rows, which must give the same mail because the buyer's mail
    // falls back to Hungarian.
    const char* buyerHu = "Köszönjük az ajánlatot! Hamarosan értesítjük az jánlata állapotáról!";
    // Shared by the "en", "fr" and empty-language rows, since a decision falls back to English.
    const char* acceptEn =
        "Thank you for the offer! We are pleased to inform you that your offer has been accepted! We will contact "
        "you soon!";
    // The two fallbacks differ: "fr" gives a Hungarian mail to the buyer of a new offer but an
    // English one for a decision. The last row shows that the language code is matched by case:
    // "HU" is not "hu" and gets the English rejection.
    const Case cases[] = {
        {Buyer, "hu", "/air/sendem_e_ajanlat.php",
         eleven("", "anna@buyer.test", "Köszönjük az ajánlatot!", buyerHu, kNewHu, "", "Villám")},
        {Buyer, "en", "/air/sendem_e_ajanlat.php",
         eleven("", "anna@buyer.test", "Thank you for the offer!",
                "Thank you for the offer! We will notify you soon of the status of your offer!", kNewEn, "",
                "Villám")},
        {Buyer, "de", "/air/sendem_e_ajanlat.php",
         eleven("", "anna@buyer.test", "Danke für das Angebot!",
                "Danke für das Angebot! Wir werden Sie zeitnah über den Status Ihres Angebots informieren!", kNewDe,
                "", "Villám")},
        // A stored language the texts do not know: the buyer's mail is Hungarian.
        {Buyer, "fr", "/air/sendem_e_ajanlat.php",
         eleven("", "anna@buyer.test", "Köszönjük az ajánlatot!", buyerHu, kNewHu, "", "Villám")},
        // The staff notice is Hungarian whatever the buyer's language.
        {Staff, "de", "/air/sendem_e_ajanlat_admin.php",
         eleven("ÚJ AJÁNLAT ÉRKEZETT", "staff@stud.test", "ÚJ AJÁNLAT", "", kNewHu, "", "Villám")},
        {Accept, "hu", "/air/sendem_e_ajanlat_elfogad.php",
         eleven("Kedves Nagy Béla!", "bela@buyer.test", "Ajánlatát elfogadtuk!",
                "Köszönjük az ajánlatot! Örömmel értesítjük, hogy az ajánlatát elfogadtuk! Hamarosan felvesszük "
                "Önnel a kapcsolatot!",
                kDecidedHu, "ELFOGADVA", "Csillag")},
        {Accept, "en", "/air/sendem_e_ajanlat_elfogad.php",
         eleven("Dear Nagy Béla!", "bela@buyer.test", "Your offer has been accepted!", acceptEn, kDecidedEn,
                "ACCEPTED", "Csillag")},
        {Accept, "de", "/air/sendem_e_ajanlat_elfogad.php",
         eleven("Lieber Nagy Béla!", "bela@buyer.test", "Ihr Angebot wurde angenommen!",
                "Danke für das Angebot! Wir freuen uns, Ihnen mitteilen zu können, dass Ihr Angebot angenommen "
                "wurde! Wir werden Sie bald kontaktieren!",
                kDecidedDe, "AKZEPTIERT", "Csillag")},
        // A decision falls back to English.
        {Accept, "fr", "/air/sendem_e_ajanlat_elfogad.php",
         eleven("Dear Nagy Béla!", "bela@buyer.test", "Your offer has been accepted!", acceptEn, kDecidedEn,
                "ACCEPTED", "Csillag")},
        {Accept, "", "/air/sendem_e_ajanlat_elfogad.php",
         eleven("Dear Nagy Béla!", "bela@buyer.test", "Your offer has been accepted!", acceptEn, kDecidedEn,
                "ACCEPTED", "Csillag")},
        {Reject, "hu", "/air/sendem_e_ajanlat_elutasit.php",
         eleven("Kedves Nagy Béla!", "bela@buyer.test", "Ajánlatát elutasítottuk!",
                "Köszönjük az ajánlatot! Sajnálattal értesítjük, hogy az ajánlatát nem fogadtuk el!", kDecidedHu,
                "ELUTASÍTVA", "Csillag")},
        {Reject, "en", "/air/sendem_e_ajanlat_elutasit.php",
         eleven("Dear Nagy Béla!", "bela@buyer.test", "Your offer has been rejected!",
                "Thank you for the offer! We are sorry to inform you that your offer has not been accepted!",
                kDecidedEn, "DENIED", "Csillag")},
        {Reject, "de", "/air/sendem_e_ajanlat_elutasit.php",
         eleven("Lieber Nagy Béla!", "bela@buyer.test", "Ihr Angebot wurde abgelehnt!",
                "Danke für das Angebot! Wir bedauern, Ihnen mitteilen zu müssen, dass Ihr Angebot nicht angenommen "
                "wurde!",
                kDecidedDe, "BESTRITTEN", "Csillag")},
        {Reject, "HU", "/air/sendem_e_ajanlat_elutasit.php",
         eleven("Dear Nagy Béla!", "bela@buyer.test", "Your offer has been rejected!",
                "Thank you for the offer! We are sorry to inform you that your offer has not been accepted!",
                kDecidedEn, "DENIED", "Csillag")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " in " + c.lang);
        const OfferMailRequest request = build(c.mail, c.lang);
        EXPECT_EQ(request.script(), c.script);
        // One comparison covers names, values, order and number of fields, so a field added to or
        // dropped from a mail fails here too.
        EXPECT_EQ(request.fields(), c.fields);
    }
}

TEST(OfferMailFields, NumbersAreTheShortestPlainDecimalThatReadsBackTheSame) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 needs seventeen digits to read back as the same double, whereas 0.1 needs one.
    // Negative zero loses its sign, and 1e21 and 1e-7 are spelled out because an exponent has no
    // place in an amount line.
    const Case cases[] = {
        {1500, "1500"},
        {337.5, "337.5"},
        {270.27, "270.27"},
        {1271.27, "1271.27"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {270.27123456789, "270.27123456789"},
        {-0.0, "0"},
        {-12.5, "-12.5"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {123456789012.34, "123456789012.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // plainNumber returns an optional, so this also demands that there is a value: an empty
        // result never equals a text.
        EXPECT_EQ(plainNumber(c.value), c.text);
    }
    // The extremes are written out in full and read back as themselves.
    for (const double v : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::max()}) {
        const auto text = plainNumber(v);
        // An assertion that ends the test, because the lines below dereference the optional.
        ASSERT_TRUE(text.has_value());
        // The smallest double, about 5e-324, must come out as "0." with 323 zeros before its first
        // digit, not in the short form with an "e".
        EXPECT_EQ(text->find_first_of("eE"), std::string::npos) << *text;
        double back = 0;
        // from_chars ignores the locale and stops at the first character it cannot use. That is
        // why the end pointer is checked next: a text such as "12x" would otherwise pass as 12.
        const auto read = std::from_chars(text->data(), text->data() + text->size(), back);
        EXPECT_EQ(read.ptr, text->data() + text->size());
        // Exact equality of doubles is meant here: reading the text back must give the very same
        // value, not a near one.
        EXPECT_EQ(back, v);
    }
    for (const double v : {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(plainNumber(v).has_value());
}

TEST(OfferMailFields, ADecisionShowsTheStoredNumbersAsTheyStandAndLeavesALineWithoutANumberEmpty) {
    const Settings settings = mailSettings();
    OfferRecord many = decided();
    // Ten decimals, to show that the mail does not round to cents: what the record stores is what
    // the customer reads.
    many.osszeg_afa_osszege = 270.2712345678;
    many.osszeg_osszesen = 1271.2712345678;
    const auto request = acceptanceMail(many, customer("hu"), settings);
    EXPECT_EQ(request.field("ajanlat_afa_osszeg"), "ÁFA ÖSSZEG : 270.2712345678 EUR");
    EXPECT_EQ(request.field("ajanlat_vegosszeg"), "TELJES ÖSSZEG : 1271.2712345678 EUR");

    // A stored record whose amounts are missing or no numbers reads them as
    // not-a-number: no line says "nan".
    const OfferRecord damaged = OfferRecord::fromJson({{"lo_nev", "Csillag"}, {"osszeg_ajanlott", "sok"}});
    const auto blank = rejectionMail(damaged, customer("de"), settings);
    // An amount without a number empties its whole line, label and unit included, so the customer
    // does not see "ÁFA : %" or a lone "EUR".
    for (const char* line : {"ajanlat", "ajanlat_afa", "ajanlat_afa_osszeg", "ajanlat_vegosszeg"})
        EXPECT_EQ(blank.field(line), "") << line;
    // The missing amounts do not stop the mail: the verdict still stands, and the four empty lines
    // keep their places among the eleven fields.
    EXPECT_EQ(blank.field("ajanlat_biralat"), "BESTRITTEN");
    EXPECT_EQ(blank.fields().size(), 11u);
}

TEST(OfferMailFields, TheRecipientIsOneValidAddressOrNothing) {
    const Settings settings = mailSettings();
    struct Case {
        std::string stored;
        const char* kept;
    };
    // Outer spaces are trimmed and letters lowered, and accented addresses pass. Two addresses, a
    // display name, a domain without a dot, a control character or broken UTF-8 empty the field.
    // The last row is 261 characters long and is refused, not cut, because a shortened address
    // would be somebody else's.
    const Case cases[] = {
        {"bela@buyer.test", "bela@buyer.test"},
        {"  Bela@Buyer.TEST ", "bela@buyer.test"},
        {"béla@vásár.hu", "béla@vásár.hu"},
        {"", ""},
        {"bela", ""},
        {"bela@buyer", ""},
        {"bela@buyer.test\r\nBcc: eve@evil.test", ""},
        {"bela@buyer.test\nx", ""},
        {"bela@buyer.test, eve@evil.test", ""},
        {"bela@buyer.test;eve@evil.test", ""},
        {"Béla <bela@buyer.test>", ""},
        {"bela@buyer.test\xc2\x85", ""},   // U+0085, a line break in Unicode
        {"bela@buyer.te\xffst", ""},        // no UTF-8
        {"bela@bu\x01yer.test", ""},
        {std::string(250, 'a') + "@buyer.test", ""},
    };
    for (const Case& c : cases) {
        // The stored text may hold line breaks and bytes that are no UTF-8, so the trace shows a
        // printable form of it, limited to 60.
        SCOPED_TRACE(hb::utf8::printable(c.stored, 60));
        accounts::CustomerProfileRecord to = customer("en");
        to.user_email = c.stored;
        // The same rule is checked at each source of a recipient: the customer's profile here,
        // then the offer's buyer address, then the staff setting. The rest of each mail is valid,
        // so an empty "email_to" can only come from the stored value.
        EXPECT_EQ(acceptanceMail(decided(), to, settings).field("email_to"), c.kept);
        NewOffer offer = newOffer("en");
        offer.buyerEmail = c.stored;
        EXPECT_EQ(buyerNewOfferMail(offer, settings).field("email_to"), c.kept);
        Settings staff = settings;
        staff.staffEmail = c.stored;
        EXPECT_EQ(staffNewOfferMail(newOffer("hu"), staff).field("email_to"), c.kept);
    }
}

TEST(OfferMailFields, ControlCharactersGoAndEachFieldIsCutToItsCap) {
    Settings settings = mailSettings();
    // The horse is a std::string because one input holds a NUL, at which a plain C string would
    // end.
    struct Case {
        const char* what;
        std::string horse;
        std::string horseField;
    };
    // The expected result of the longest case, 10 000 letters cut to 200. It has to follow
    // FieldCaps::horseName when that cap changes.
    const std::string horse200(200, 'h');
    // Control characters vanish without a space in their place, so "Villám\r\nBcc:" becomes
    // "VillámBcc:" on one line. Each byte that is no UTF-8 turns into one U+FFFD instead. The
    // explicit lengths 14 and 8 count bytes, with "á" taking two; the 8 carries the text past its
    // NUL.
    const Case cases[] = {
        {"a header smuggled in", "Villám\r\nBcc: eve@evil.test", "VillámBcc: eve@evil.test"},
        {"C0, DEL and C1", std::string("Vi\tl\x01l\x7f\xc2\x85\xc2\x9f\xc3\xa1m", 14), "Villám"},
        {"a NUL", std::string("Vil\0lám", 8), "Villám"},
        {"line and paragraph separators", "Vil\u2028l\u2029ám", "Villám"},
        {"bytes that are no UTF-8", "Vill\xff\xfem", "Vill\uFFFD\uFFFDm"},
        {"emoji and path signs kept", "Villám 🐎 /.#$[]", "Villám 🐎 /.#$[]"},
        {"10 000 characters", std::string(10000, 'h'), horse200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewOffer offer = newOffer("hu");
        offer.horseName = c.horse;
        // The horse reaches the mails from two records, the new offer and the stored one, so each
        // input runs through builders of both kinds.
        EXPECT_EQ(buyerNewOfferMail(offer, settings).field("lo_nev"), c.horseField);
        EXPECT_EQ(staffNewOfferMail(offer, settings).field("lo_nev"), c.horseField);
        OfferRecord record = decided();
        record.lo_nev = c.horse;
        EXPECT_EQ(acceptanceMail(record, customer("hu"), settings).field("lo_nev"), c.horseField);
    }

    // Cut by characters, not bytes: 250 two-byte letters keep 200 whole ones.
    const std::string accents = [] {
        std::string s;
        for (int i = 0; i < 250; ++i) s += "á";
        return s;
    }();
    OfferRecord record = decided();
    record.lo_nev = accents;
    const std::string cut = acceptanceMail(record, customer("hu"), settings).field("lo_nev");
    // The input is 500 bytes long. A cut at 200 bytes would leave 100 letters, and one at an odd
    // byte would split an "á", which the validity check below would catch.
    EXPECT_EQ(hb::utf8::codePoints(cut), FieldCaps::horseName);
    EXPECT_TRUE(hb::utf8::valid(cut));

    // The greeting is made of the names, then cleaned and cut as a whole.
    accounts::CustomerProfileRecord named = customer("de");
    // The line break sits inside the name, so "Nagy" in the greeting proves that cleaning joins
    // the two halves.
    named.user_csaladi_nev = "Na\r\ngy";
    named.user_kereszt_nev = std::string(10000, 'b');
    const std::string greeting = rejectionMail(decided(), named, settings).field("megszolitas");
    // rfind with position 0 tests only the start of the text, so this asks whether the greeting
    // begins with these words.
    EXPECT_EQ(greeting.rfind("Lieber Nagy bbb", 0), 0u) << greeting.substr(0, 40);
    // The cap counts "Lieber Nagy " too. If the names were cut one by one before being put
    // together, the greeting could come out longer than this.
    EXPECT_EQ(hb::utf8::codePoints(greeting), FieldCaps::salutation);

    // The sender setting is cleaned too, though never refused.
    settings.senderEmail = "info@stud.test\r\nBcc: eve@evil.test";
    // Unlike a recipient, which is emptied when it holds a line break, the sender loses only the
    // control characters and keeps the rest, joined on one line.
    EXPECT_EQ(staffNewOfferMail(newOffer("hu"), settings).field("email"), "info@stud.testBcc: eve@evil.test");
}

// Maps a field name to the cap that its value must respect. The four amount lines share the last
// return, and so would a new field that nobody adds here.
std::size_t capOf(const std::string& field) {
    if (field == "email" || field == "email_to") return FieldCaps::address;
    if (field == "megszolitas") return FieldCaps::salutation;
    if (field == "targy") return FieldCaps::subject;
    if (field == "uzenet") return FieldCaps::message;
    if (field == "ajanlat_biralat") return FieldCaps::verdict;
    if (field == "lo_nev") return FieldCaps::horseName;
    return FieldCaps::amountLine;
}

TEST(OfferMailFields, NoFieldOfAnyMailKeepsAControlCharacterOrPassesItsCap) {
    // Every text a builder takes is hostile at once.
    const std::string hostile = "x\r\n\t\x01\x7f\xc2\x85\u2028" + std::string(5000, 'y') + "\xff";
    Settings settings;
    settings.senderEmail = hostile;
    settings.staffEmail = hostile;
    // The amounts are hostile as well: a huge one, a huge negative one, one that is no number, and
    // the smallest positive double, whose plain form has more than 300 decimals.
    const NewOffer offer{hostile, hostile, hostile, 1e300, -1e300, std::nan(""), 5e-324};
    OfferRecord record = decided();
    record.lo_nev = hostile;
    // The longest whole number a double can give: 309 digits and a minus sign. It tests whether an
    // amount line has room for it.
    record.osszeg_ajanlott = -std::numeric_limits<double>::max();
    accounts::CustomerProfileRecord c;
    c.user_email = hostile;
    // An unknown language five thousand letters long must simply lead to the fallback texts.
    c.user_language = hostile;
    c.user_csaladi_nev = hostile;
    c.user_kereszt_nev = hostile;
    const std::vector<OfferMailRequest> mails{buyerNewOfferMail(offer, settings), staffNewOfferMail(offer, settings),
                                              acceptanceMail(record, c, settings),
                                              rejectionMail(record, c, settings)};
    for (const OfferMailRequest& mail : mails) {
        SCOPED_TRACE(mail.script());
        ASSERT_EQ(mail.fields().size(), 11u);
        // The hostile address is refused in all four mails, yet each mail is still built with its
        // eleven fields.
        EXPECT_EQ(mail.field("email_to"), "");
        for (const auto& [name, value] : mail.fields()) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(hb::utf8::valid(value));
            EXPECT_LE(hb::utf8::codePoints(value), capOf(name));
            // Walks by characters, not bytes, because the second byte of a valid letter can lie
            // between 0x80 and 0x9f: "Ő" is C5 90. A bytewise check would take it for a control
            // character. The step is the decoded length, so the loop has no increment of its own.
            for (std::size_t at = 0; at < value.size();) {
                const auto d = hb::utf8::decode(value, at);
                // Covers the C0 range, DEL with C1, and U+2028, which the hostile text contains.
                // U+0085 arrives as the bytes C2 85 and falls into the second range.
                EXPECT_FALSE(d.code < 0x20 || (d.code >= 0x7f && d.code <= 0x9f) || d.code == 0x2028) << at;
                at += d.length;
            }
        }
        // An amount line carries its number whole, however long.
        const std::string line = mail.field("ajanlat");
        // The unit stands at the end, so a line cut at its cap would lose it. A shortened number
        // would still look like a valid amount, which is why the line has to be whole or empty.
        EXPECT_TRUE(line.empty() || line.ends_with(" EUR")) << line.substr(0, 40);
    }
}

}  // namespace
