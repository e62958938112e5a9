// The form table: one declaration drives the rows, the record in and out,
// the entry state of each part and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/common/form.hpp"

namespace {

namespace form = hb::app::form;
using hb::app::Tr;
using hb::ui::Node;
using hb::ui::TextNode;

// The record the table is bound to. One member, notTouched, has no row, which lets the tests see
// whether a write leaves foreign keys alone.
struct Horse {
    std::string name;
    std::string mail;
    double height = 0;
    std::string year, month, day;
    bool forSale = false;
    std::string colour;
    std::string notTouched = "kept";
};

constexpr Tr kName{"Név", "Name", "Name"};
constexpr Tr kNoName{"Írd be a nevet!", "Enter the name!", "Gib den Namen ein!"};
constexpr Tr kMail{"Email", "Email", "E-Mail"};
constexpr Tr kBadMail{"Hibás cím!", "Wrong address!", "Falsche Adresse!"};
constexpr Tr kHeight{"Marmagasság", "Height", "Stockmaß"};
constexpr Tr kNotNumber{"Szám kell!", "A number!", "Eine Zahl!"};
constexpr Tr kYear{"Év", "Year", "Jahr"}, kMonth{"Hó", "Month", "Monat"}, kDay{"Nap", "Day", "Tag"};
constexpr Tr kForSale{"ELADÓ", "FOR SALE", "ZU VERKAUFEN"};
constexpr Tr kColour{"Szín", "Colour", "Farbe"};
constexpr Tr kSecret{"Jelszó", "Password", "Passwort"};

// These values are used as indexes into the table below, so both must keep the same order: Name is
// row 0 and Secret row 6. The enum is unscoped so that it converts to an index without a cast.
enum Row { Name, Mail, Height, Born, ForSale, Colour, Secret };

// MAIL and HEIGHT have a format check without Required, so they may stay empty. BORN combines both
// conditions under one error text. SECRET is bound to no member of the record.
const form::Field<Horse> kFields[] = {
    form::text<Horse>("NAME", "nameTX", &Horse::name, kName).check(form::Required, kNoName).at({0, 0, 560, 72}),
    form::text<Horse>("MAIL", "mailTX", &Horse::mail, kMail).check(form::Email, kBadMail).at({0, 80, 560, 72}),
    form::number<Horse>("HEIGHT", "heightTX", &Horse::height, kHeight).check(form::Number, kNotNumber).at({0, 160, 560, 72}),
    form::date<Horse>("BORN", {"yearTX", &Horse::year, kYear}, {"monthTX", &Horse::month, kMonth},
                      {"dayTX", &Horse::day, kDay})
        .check(form::Required | form::Number, kNotNumber)
        .at({0, 240, 560, 72}),
    form::tick<Horse>("FOR_SALE", "CB_COLOR", &Horse::forSale, kForSale).at({0, 320, 560, 72}),
    form::pick<Horse>("COLOUR", "colourTX", &Horse::colour, kColour).at({0, 400, 560, 72}),
    form::text<Horse>("SECRET", "secretTX", {}, kSecret).masked().at({0, 480, 560, 72}),
};

// The root is declared before the form so that it is destroyed after it; the form's handles point
// to nodes below this root.
struct Drawn {
    Node root{"ROOT"};
    form::Form<Horse> f{kFields};
    Drawn() { f.draw(root, {22, 4, true}); }
    // Replaces the whole text of a part as a user's entry. The part number matters for the date,
    // where 0 is the year, 1 the month and 2 the day.
    void type(Row r, const std::string& text, std::size_t part = 0) { f.text(r, part).setUserText(text); }
};

TEST(FormTable, DrawsEveryRowByItsKindWithHandlesOnTheNamedNodes) {
    Drawn d;
    ASSERT_EQ(d.f.size(), 7u);
    for (std::size_t i = 0; i < d.f.size(); ++i) {
        SCOPED_TRACE(kFields[i].row);
        EXPECT_EQ(&d.root.at(kFields[i].row), &d.f.row(i));
        for (std::size_t p = 0; p < kFields[i].count; ++p) {
            // A tick has no text part, so its handle is the mark; the other kinds have one text
            // node per part.
            const Node* handle = kFields[i].kind == form::Kind::Tick ? &d.f.mark(i) : &d.f.text(i, p);
            EXPECT_EQ(d.root.find(d.f.pathOf(i, p)), handle) << d.f.pathOf(i, p);
        }
    }
    EXPECT_TRUE(d.f.text(Name).input());
    EXPECT_EQ(d.f.text(Name).style().size, 22);
    EXPECT_EQ(d.f.text(Name).text(), "Név") << "drawn with the Hungarian placeholder";
    EXPECT_TRUE(d.f.text(Secret).password());
    EXPECT_FALSE(d.f.text(Name).password());
    EXPECT_TRUE(d.root.at("NAME").clip());
    EXPECT_EQ(&d.f.tapArea(Name), &d.f.text(Name)) << "a tap into an input lands on its text";
    // A date: three inputs side by side, the year twice as wide.
    const auto& year = d.f.text(Born, 0);
    const auto& month = d.f.text(Born, 1);
    EXPECT_EQ(&year, &d.root.at("BORN.yearTX_IN.yearTX"));
    EXPECT_LT(year.box().x + year.box().w, month.box().x);
    // The backing is twice as wide, not the text box. With margins of 40 in total, a month text of
    // 80 has a backing of 120; the year's backing is then 240 and its text 200, which is 2 * 80 +
    // 40.
    EXPECT_NEAR(year.box().w, 2 * month.box().w + 40, 1.0) << "the inner text boxes keep the backing's margins";
    // A tick: the mark, the caption and a tap area of its own.
    EXPECT_EQ(&d.f.mark(ForSale), &d.root.at("FOR_SALE.CB_COLOR"));
    EXPECT_EQ(&d.f.tapArea(ForSale), &d.root.at("FOR_SALE.BT"));
    EXPECT_TRUE(d.root.find("FOR_SALE.cb_nameTX"));
    // A pick list shows its choice as a label over its tap area.
    EXPECT_FALSE(d.f.text(Colour).input());
    EXPECT_EQ(&d.f.tapArea(Colour), &d.root.at("COLOUR.BT"));
}

TEST(FormTable, PlaceholdersInEachLanguageAndTheFocusTapEmptiesTheRow) {
    Drawn d;
    for (const char* lang : {"en", "de", "hu"}) {
        SCOPED_TRACE(lang);
        d.f.showPlaceholders(lang);
        // The lookup can come back empty, as for the unknown code below; dereferencing it is right
        // here because the three codes are known.
        EXPECT_EQ(d.f.text(Name).text(), *hb::app::inLanguage(kName, lang));
        EXPECT_EQ(d.f.text(Born, 2).text(), *hb::app::inLanguage(kDay, lang));
        EXPECT_EQ(d.f.row(ForSale).as<TextNode>("cb_nameTX").text(), *hb::app::inLanguage(kForSale, lang));
    }
    d.type(Name, "Csillag");
    d.f.showPlaceholders("xx");
    EXPECT_EQ(d.f.text(Name).text(), "Csillag") << "an unknown language code keeps what the field holds";
    // Clearing works on the row, so one call empties all three parts of the date.
    d.f.clear(Born);
    for (std::size_t p = 0; p < 3; ++p) EXPECT_EQ(d.f.text(Born, p).text(), "");
}

TEST(FormTable, ChecksStopAtTheFirstFailingRowAndShowItsError) {
    struct Case {
        const char* name;
        std::string rowName, mail, height, year;
        // Holds the index of the row that should fail, or nothing when the check should pass.
        std::optional<std::size_t> failing;
        std::string shown;  // in the failing part
    };
    // Texts the form itself puts into a field count as empty, in any of the three languages. That
    // is why "Email" and "Height" pass as optional fields left blank, while "Név" fails as a
    // required one although English is shown.
    const Case cases[] = {
        {"all good", "Csillag", "a@b.hu", "152.5", "2015", std::nullopt, ""},
        {"empty required", "", "a@b.hu", "152", "2015", Name, "Enter the name!"},
        {"placeholder counts as empty", "Név", "a@b.hu", "152", "2015", Name, "Enter the name!"},
        {"its own error in another language counts as empty", "Gib den Namen ein!", "", "", "2015", Name,
         "Enter the name!"},
        {"an optional field may stay empty", "Csillag", "Email", "Height", "2015", std::nullopt, ""},
        {"not an address", "Csillag", "a@b", "", "2015", Mail, "Wrong address!"},
        {"two at signs", "Csillag", "a@@b.hu", "", "2015", Mail, "Wrong address!"},
        {"a blank in the address", "Csillag", "a b@c.hu", "", "2015", Mail, "Wrong address!"},
        {"not a number", "Csillag", "", "magas", "2015", Height, "A number!"},
        {"a date part missing", "Csillag", "", "", "", Born, "A number!"},
        {"the first failing row wins", "", "a@b", "x", "", Name, "Enter the name!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn d;
        d.f.showPlaceholders("en");
        d.type(Name, c.rowName);
        d.type(Mail, c.mail);
        d.type(Height, c.height);
        // The year comes from the case while month and day are always filled, so one missing part
        // is enough to fail the date. The error is read from part 0, the year.
        d.type(Born, c.year, 0);
        d.type(Born, "4", 1);
        d.type(Born, "1", 2);
        const auto failing = d.f.check("en");
        EXPECT_EQ(failing, c.failing);
        if (failing) {
            EXPECT_EQ(d.f.text(*failing).text(), c.shown);
        }
    }
}

// The form is filled from one record and written into another, so a value can only arrive by way
// of the form.
TEST(FormTable, ARecordRoundTripsThroughTheFormAndKeysOutsideItStay) {
    Drawn d;
    Horse in;
    in.name = "Csillag";
    in.mail = "";
    in.height = 152.5;
    in.year = "2015";
    in.month = "4";
    in.day = "1";
    in.forSale = true;
    in.colour = "pej";
    d.f.read(in, "en");
    EXPECT_EQ(d.f.text(Mail).text(), "Email") << "an empty text shows the placeholder";
    EXPECT_EQ(d.f.text(Height).text(), "152.5");
    EXPECT_TRUE(d.f.mark(ForSale).visible());

    Horse out;
    out.notTouched = "own";
    d.f.write(out, form::Entry::Typed);
    EXPECT_EQ(out.name, "Csillag");
    EXPECT_EQ(out.mail, "") << "a placeholder is no entry";
    EXPECT_EQ(out.height, 152.5);
    EXPECT_EQ(out.year + "." + out.month + "." + out.day, "2015.4.1");
    EXPECT_TRUE(out.forSale);
    EXPECT_EQ(out.colour, "pej");
    EXPECT_EQ(out.notTouched, "own") << "a form writes only the keys it holds";

    // The two entry modes differ where a placeholder is showing: Typed gives an empty string,
    // AsShown gives the placeholder's text.
    Horse asShown;
    d.f.write(asShown, form::Entry::AsShown);
    EXPECT_EQ(asShown.mail, "Email") << "taken as it stands";

    in.forSale = false;
    in.height = NAN;
    d.f.read(in, "de");
    EXPECT_FALSE(d.f.mark(ForSale).visible());
    EXPECT_EQ(d.f.text(Height).text(), "Stockmaß") << "no number shows the placeholder";
    // The target still holds 152.5 and a set sale flag from the first write, so these results show
    // that the form overwrites old values even without an entry. A missing number does not survive
    // the round trip: NaN comes back as 0.
    d.f.write(out, form::Entry::Typed);
    EXPECT_FALSE(out.forSale);
    EXPECT_EQ(out.height, 0) << "no entry reads as the number 0";
}

// What the name part holds after the user and the screen have acted on it:
// whether it is an entry, what write() takes from it, and whether its
// Required check passes.
TEST(FormTable, EachPartKnowsWhetherItHoldsAnEntry) {
    // The entry state and the filled state are separate answers. Typing "Név" is an entry and is
    // written, yet the check still takes it for the placeholder and fails.
    struct Case {
        const char* name;
        std::function<void(Drawn&)> steps;
        bool entry;
        std::string written;  // by write(Entry::Typed)
        bool filled;          // for the checks
    };
    // These records are declared before the table because some of its steps capture them by
    // reference.
    Horse named;
    named.name = "Csillag";
    Horse namedLikeAPlaceholder;
    namedLikeAPlaceholder.name = "Name";
    const Case cases[] = {
        {"as drawn: the Hungarian placeholder", [](Drawn&) {}, false, "", false},
        {"another language's placeholder", [](Drawn& d) { d.f.showPlaceholders("de"); }, false, "", false},
        {"typed", [](Drawn& d) { d.type(Name, "Csillag"); }, true, "Csillag", true},
        {"typed, then erased back to empty",
         [](Drawn& d) {
             d.type(Name, "Cs");
             d.f.text(Name).backspace();
             d.f.text(Name).backspace();
         },
         false, "", false},
        // Stored as typed; only the door's check still reads it as not filled.
        {"typed the placeholder's own text", [](Drawn& d) { d.type(Name, "Név"); }, true, "Név", false},
        {"typed another language's error text", [](Drawn& d) { d.type(Name, "Enter the name!"); }, true,
         "Enter the name!", false},
        {"read from a record", [&](Drawn& d) { d.f.read(named, "en"); }, true, "Csillag", true},
        {"an empty stored value shows the placeholder", [](Drawn& d) { d.f.read(Horse{}, "en"); }, false, "", false},
        {"a stored value that reads as a placeholder", [&](Drawn& d) { d.f.read(namedLikeAPlaceholder, "hu"); }, true,
         "Name", false},
        {"typed, then the focus tap clears it",
         [](Drawn& d) {
             d.type(Name, "Csillag");
             d.f.clear(Name);
         },
         false, "", false},
        {"typed, then a language button puts the placeholder back",
         [](Drawn& d) {
             d.type(Name, "Csillag");
             d.f.showPlaceholders("en");
         },
         false, "", false},
        {"typed, then an unknown language code",
         [](Drawn& d) {
             d.type(Name, "Csillag");
             d.f.showPlaceholders("xx");
         },
         true, "Csillag", true},
        {"the error text of a failed check", [](Drawn& d) { d.f.check("en"); }, false, "", false},
        {"the error text, then typing after it",
         [](Drawn& d) {
             // The failed check leaves its error text in the field. Typing adds to it, and the
             // result no longer equals a known error text, so it becomes an entry and passes.
             d.f.check("en");
             d.f.text(Name).typeText("!");
         },
         true, "Enter the name!!", true},
        {"filled by the screen", [](Drawn& d) { d.f.fill(Name, "Csillag"); }, true, "Csillag", true},
        {"written over by code outside the form", [](Drawn& d) { d.f.text(Name).setText("Csillag"); }, true,
         "Csillag", true},
        {"emptied by code outside the form", [](Drawn& d) { d.f.text(Name).setText(""); }, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn d;
        c.steps(d);
        EXPECT_EQ(d.f.holdsEntry(Name), c.entry);
        Horse out;
        // The old value tells a written empty string from no write at all: without an entry the
        // name must become "", not stay "before".
        out.name = "before";
        d.f.write(out, form::Entry::Typed);
        EXPECT_EQ(out.name, c.written);
        Horse asShown;
        d.f.write(asShown, form::Entry::AsShown);
        EXPECT_EQ(asShown.name, d.f.text(Name).text()) << "taken as it stands";
        // The check comes last because a failure puts the error text into the field and would
        // change what both writes take. It is compared with Name and not with success, since the
        // empty date fails in most cases once the name has passed.
        EXPECT_EQ(d.f.check("en") != std::optional<std::size_t>(Name), c.filled);
    }
}

}  // namespace
