// Hostile texts typed into every input of both buyer forms, and hostile
// stored profiles behind them: the forms show what they can, the saves write
// whole records of the right types with the texts as typed, nothing crashes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8/utf8.hpp"
#include "tests/buyer_profile_form_scene.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::buyer_forms;
using testkit::Harness;

// Types texts that are long, multi-byte, path-like or ill-formed into the inputs of both forms,
// then opens the forms over stored profiles whose values have the wrong type. In the typing tests
// typeEverywhere fills the inputs and returns the text a save should store, and
// expectWholeCopiesHolding looks for it in the account's profile and in register record 17. A new
// Harness is made for each case, so no stored data passes from one to the next. The clock is
// advanced after a save before the store is read.
struct Hostile {
    const char* name;
    std::string text;
    bool keptAsTyped = true;  // false: the keyboard's text is mended before it reaches the field
};
const std::vector<Hostile>& hostileTexts() {
    static const std::vector<Hostile> texts{
        {"10 000 characters", std::string(10000, 'W')},
        {"emoji and accents", "Őrült 🐎 lovas 👩‍👩‍👧 Ünőkő"},
        {"path characters", "/ . # $ [ ] ../../ugyfel_lista/1"},
        {"a number that is none", "12e999999"},
        {"markup and quotes", "<b>\"x\"</b>' OR 1=1; --"},
        {"invalid UTF-8", "ab\xff\xfe\xc3(cd", false},
    };
    return texts;
}

// Types `c` into every input; answers what the inputs hold then, which the
// copies must store (with each ill-formed byte as U+FFFD).
std::string typeEverywhere(Harness& h, const std::string& form, const Hostile& c) {
    for (const auto& input : typedInputs()) retype(h, form + input.row, c.text);
    // The first input is the reference for the others. A text the keyboard mends has no exact
    // expectation, only that the inputs agree and are not empty.
    const std::string held = h.node(form + typedInputs().front().row).text();
    if (c.keptAsTyped) {
        EXPECT_EQ(held, c.text);
    }
    // An empty text here would let the later comparison pass on blank stored values.
    EXPECT_FALSE(held.empty());
    for (const auto& input : typedInputs()) EXPECT_EQ(h.node(form + input.row).text(), held) << input.row;
    return utf8::repaired(held);
}

// The ASSERT leaves only this function when a copy is absent; the calling test goes on with its
// next check.
void expectWholeCopiesHolding(Harness& h, const std::string& uid, const std::string& text) {
    for (const std::string& place : {"users/" + uid + "/profil", std::string("ugyfel_lista/17")}) {
        SCOPED_TRACE(place);
        const auto copy = h.db(place);
        ASSERT_TRUE(copy);
        EXPECT_EQ(keysOf(*copy), sortedProfileKeys());
        for (const auto& input : typedInputs()) EXPECT_EQ((*copy)[input.key], text) << input.key;
    }
}

TEST(BuyerFormsHostileInput, EveryInputOfTheProfileFormStoresWhatWasTyped) {
    for (const Hostile& c : hostileTexts()) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string uid = testkit::offers::signedInBuyer(h);
        h.advance(3);
        openProfileForm(h);
        const std::string held = typeEverywhere(h, P, c);
        tapOn(h, std::string(P) + "BT_MENTES.BT");
        h.advance(1.0);
        expectWholeCopiesHolding(h, uid, held);
        // The path case contains "../../ugyfel_lista/1", so a record at that place would mean a
        // typed text had been resolved as a path.
        EXPECT_FALSE(h.db("ugyfel_lista/1").has_value()) << "no text becomes a path";
    }
}

TEST(BuyerFormsHostileInput, EveryInputOfTheCompletionFormStoresWhatWasTyped) {
    for (const Hostile& c : hostileTexts()) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Registration starts unfinished, so the flag checked at the end can only be true through
        // the form's finish button.
        const std::string uid = testkit::offers::signedInBuyer(h, {.registrationFull = false, .enableBuy = false});
        h.advance(3);
        openRegistrationForm(h);
        const std::string held = typeEverywhere(h, G, c);
        tapOn(h, std::string(G) + "CB_feltetelek.BT");
        tapOn(h, std::string(G) + "CB_adatfelhasznalas.BT");
        tapOn(h, std::string(G) + "BT_BEFEJEZES.BT");
        h.advance(1.0);
        expectWholeCopiesHolding(h, uid, held);
        EXPECT_TRUE(h.app().accounts().load().user_registration_full);
    }
}

// Stored profiles no writer of ours makes: the keys the forms show with
// wrong types, deep nesting, huge or broken texts.
TEST(BuyerFormsHostileInput, HostileStoredProfilesOpenBothFormsAndSaveWholeRecords) {
    nlohmann::json deep = nlohmann::json::array();
    // Each round wraps the value in a one-element array: [] becomes [[]], and after 24 rounds
    // there are 25 nested arrays.
    for (int i = 0; i < 24; ++i) deep = nlohmann::json::array({deep});
    struct Case {
        const char* name;
        const char* key;
        nlohmann::json value;
        const char* shown;  // in the input that shows the key; none: whatever the reader makes of it
    };
    const Case cases[] = {
        {"a number for a text", "user_varos", 42, "42"},
        {"an object for a text", "user_cim", {{"a", {{"b", 1}}}}, nullptr},
        {"deep nesting", "user_orszag", deep, nullptr},
        {"a text for a flag", "user_ceg_maganszemely", "true", ""},
        {"null", "user_iszam", nullptr, ""},
        {"path characters", "user_varos", "/ . # $ [ ]", "/ . # $ [ ]"},
        {"a customer number that is none", "user_ugyfel_id", "17/../../users", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool complete : {false, true}) {
            SCOPED_TRACE(complete ? "completion form" : "profile form");
            Harness h;
            const std::string uid =
                testkit::offers::makeBuyer(h, {.registrationFull = !complete, .enableBuy = !complete});
            // Replaces one key of an otherwise ordinary profile, and does so before the sign-in so
            // that the profile is loaded with the bad value in it.
            h.seed("users/" + uid + "/profil/" + c.key, c.value);
            testkit::signInThroughThePanel(h, testkit::offers::kEmail, testkit::offers::kPassword);
            h.advance(3);
            // Taken after the sign-in has settled, so that its own writes do not count as a change
            // made by the form.
            const auto before17 = h.db("ugyfel_lista/17");
            const std::string form = complete ? G : P;
            if (complete) {
                openRegistrationForm(h);
                // These rows also cover the typed keys the cases spoil: user_varos, user_cim,
                // user_orszag and user_iszam all hold "x" by the time the form is finished.
                for (const char* row : {"TX_csaladi_nev", "TX_kereszt_nev", "TX_orszag", "TX_iranyitoszam",
                                        "TX_varos", "TX_utca", "TX_telefon"})
                    retype(h, form + row + ".inputTX", "x");
                tapOn(h, form + "CB_feltetelek.BT");
                tapOn(h, form + "CB_adatfelhasznalas.BT");
                tapOn(h, form + "BT_BEFEJEZES.BT");
            } else {
                openProfileForm(h);
                for (const auto& input : typedInputs()) {
                    // Compares only where an input shows the spoiled key: the number 42 must
                    // appear as the text "42". A null `shown` means the form only has to open and
                    // save.
                    if (c.shown && input.key == std::string(c.key)) {
                        EXPECT_EQ(h.node(form + input.row).text(), c.shown);
                    }
                }
                tapOn(h, form + "BT_MENTES.BT");
            }
            h.advance(1.0);
            const auto account = h.db("users/" + uid + "/profil");
            ASSERT_TRUE(account);
            EXPECT_EQ(keysOf(*account), sortedProfileKeys());
            // The save has to turn a stored number, null, object or array into a text; writing the
            // loaded value back unchanged would fail here.
            for (const auto& input : typedInputs()) EXPECT_TRUE((*account)[input.key].is_string()) << input.key;
            EXPECT_TRUE((*account)["user_ceg_maganszemely"].is_boolean());
            // Joined into a path, "17/../../users" could point at users/users or at record 17, so
            // the first must not exist and the second must be as it was before the form opened.
            if (std::string(c.key) == "user_ugyfel_id") {
                EXPECT_FALSE(h.db("users/users").has_value()) << "the bad number names no place";
                EXPECT_EQ(h.db("ugyfel_lista/17"), before17);
            }
        }
    }
}

}  // namespace
