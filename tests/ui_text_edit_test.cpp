// Editing a field by characters: the caret, the editing keys, paste, masking,
// the focus moves of a form and where a tap puts the caret. Each case runs
// with the Qt front end's measurement and with the fallback a display list
// without a front end uses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/text/qt_text.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;
using ui::Rect;
using ui::Scene;
using ui::TextNode;
using Key = ui::Scene::EditKey;

namespace {

// Built at the first call, not at program start, because Qt can measure fonts only once the GUI
// session exists; both fixtures set that up before they ask for it.
const qt::QtTextMetrics& qtMetrics() {
    static qt::QtTextMetrics m;
    return m;
}

// Where each character boundary of the field's text stands on its line.
std::vector<double> boundaryX(const TextNode& f) {
    // The boundaries are byte offsets and include both ends, so a text of n characters gives n + 1
    // places.
    std::vector<double> x;
    for (std::size_t b : qtMetrics().clusterBoundaries(f.text())) x.push_back(qtMetrics().placeOf(f.text(), b, f.style()).x);
    return x;
}

// Holds a function, not a pointer: the list of parameters is made before any test runs, and the
// metrics may be built only in SetUp().
struct Measure {
    const char* name;
    std::function<const ui::TextMetrics*()> metrics;  // nullptr: the fallback
};
void PrintTo(const Measure& m, std::ostream* os) { *os << m.name; }

// Keys as a user presses them: text, or one of the editing keys.
struct Press {
    // A text that is not empty is typed and the key ignored; an empty one means the key. So
    // {"abc"} is typing, and its Key::Left is only a default.
    std::string text;
    Key key = Key::Left;
};

// Runs each TEST_P once with each measure, on one empty, focused input field of 400 by 40. Keys go
// through the scene to the focused field, and changes counts the calls of its change handler.
class Editing : public ::testing::TestWithParam<Measure> {
protected:
    void SetUp() override {
        testkit::ensureGuiSession();
        scene.setTextMetrics(GetParam().metrics());
        auto& form = scene.root().addContainer("FORM");
        field = &form.add(std::make_unique<TextNode>("IN", Rect{0, 0, 400, 40}, ui::TextStyle{20}));
        field->setInput(true);
        field->onChange([this] { ++changes; });
        scene.setFocus(field);
    }

    void press(const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            if (p.text.empty())
                scene.keyEdit(p.key);
            else
                scene.keyText(p.text);
        }
    }
    // The caret is a byte offset, which is what substr() takes.
    std::string beforeCaret() const { return field->text().substr(0, field->caret()); }

    Scene scene{720, 1280};
    TextNode* field = nullptr;
    int changes = 0;
};

const Press kLeft{"", Key::Left}, kRight{"", Key::Right}, kHome{"", Key::Home}, kEnd{"", Key::End},
    kBack{"", Key::Backspace}, kDelete{"", Key::Delete};

TEST_P(Editing, TheEditingKeysWorkOnCharactersAnywhereInTheText) {
    struct Case {
        const char* what;
        std::vector<Press> presses;
        std::string text, beforeCaret;
    };
    // Caret moves, Backspace and Delete take a whole visible character, however many bytes it has:
    // the family of three is 18 bytes and goes in one Delete, and of the two flags Left passes one
    // and Backspace removes the other. Some literals are split, as in front of "b", because a hex
    // escape would swallow a following letter that is a hex digit.
    const std::vector<Case> cases = {
        {"typing in the middle", {{"abc"}, kLeft, kLeft, {"X"}}, "aXbc", "aX"},
        {"Home and End", {{"bc"}, kHome, {"a"}, kEnd, {"d"}}, "abcd", "abcd"},
        {"Backspace inside", {{"abcd"}, kLeft, kBack}, "abd", "ab"},
        {"Delete inside", {{"abcd"}, kHome, kRight, kDelete}, "acd", "a"},
        {"keys stop at the ends", {{"ab"}, kRight, kDelete, kHome, kLeft, kBack, {"<"}}, "<ab", "<"},
        {"an accented letter is one step", {{"\xc3\xa1rv\xc3\xadz"}, kLeft, kLeft, kBack}, "\xc3\xa1r\xc3\xadz", "\xc3\xa1r"},
        {"a combining accent goes with its letter", {{"ae\xcc\x81" "b"}, kLeft, kBack}, "ab", "a"},
        {"an emoji with a skin tone is one step", {{"a\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd" "b"}, kLeft, kBack}, "ab", "a"},
        {"a family joined by joiners is one step",
         {{"x\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"}, kHome, kRight, kDelete},
         "x",
         "x"},
        {"flags are pairs", {{"\xf0\x9f\x87\xad\xf0\x9f\x87\xba\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"}, kLeft, kBack},
         "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText("");
        press(c.presses);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(beforeCaret(), c.beforeCaret);
    }
}

TEST_P(Editing, OnlyEditsRunTheChangeHandler) {
    scene.keyText("ab");
    EXPECT_EQ(changes, 1);
    press({kLeft, kHome, kEnd, kDelete});  // nothing after the caret to delete
    EXPECT_EQ(changes, 1);
    press({kBack});
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(field->holdsUserEntry());
}

TEST_P(Editing, TheLengthLimitCutsWhatIsInsertedNotWhatIsThere) {
    field->setMaxChars(5);
    // Four characters stand in the field, so only X still fits at the front; Y and Z are dropped
    // and the end of the old text is not pushed out. The é counts once despite its two bytes.
    press({{"bcd\xc3\xa9"}, kHome, {"XYZ"}});
    EXPECT_EQ(field->text(), "Xbcd\xc3\xa9");
    EXPECT_EQ(beforeCaret(), "X");
    press({kEnd, {"no room"}});
    EXPECT_EQ(field->text(), "Xbcd\xc3\xa9");
}

TEST_P(Editing, APasteIsOneLineWithoutControlCharacters) {
    struct Case {
        std::string clipboard, inserted;
    };
    // A line break becomes one space, the pair of carriage return and newline included, and so do
    // a tab, U+2028 and U+0085. The other control characters here vanish: bell, escape and delete.
    // The byte ff, which is not valid UTF-8, turns into U+FFFD.
    for (const Case& c : std::vector<Case>{
             {"F\xc5\x91 utca 1.\r\n1051 Budapest\n", "F\xc5\x91 utca 1. 1051 Budapest "},
             {"a\tb\x07" "c\x1b", "a bc"},
             {"\xe2\x80\xa8line\xc2\x85two\x7f", " line two"},
             {"bad \xff byte", "bad \xef\xbf\xbd byte"},
         }) {
        field->setText("[]");
        scene.keyEdit(Key::Left);
        scene.keyPaste(c.clipboard);
        EXPECT_EQ(field->text(), "[" + c.inserted + "]") << c.clipboard;
        EXPECT_EQ(beforeCaret(), "[" + c.inserted);
    }
}

TEST_P(Editing, AMaskedFieldShowsOneBulletPerCharacterAndStoresTheText) {
    field->setPassword(true);
    scene.keyText("t\xc5\xb1z");
    // The letter e and its combining accent are two code points but one character, so they add one
    // bullet. Left then steps over both, and Backspace removes the z before them.
    scene.keyText("e\xcc\x81");
    EXPECT_EQ(field->text(), "t\xc5\xb1ze\xcc\x81");
    EXPECT_EQ(field->displayText(), "\u2022\u2022\u2022\u2022");
    scene.keyEdit(Key::Left);
    scene.keyEdit(Key::Backspace);
    EXPECT_EQ(field->text(), "t\xc5\xb1" "e\xcc\x81");
}

TEST_P(Editing, ATapInAMaskedFieldPutsTheCaretBetweenTheCharactersBehindTheBullets) {
    field->setPassword(true);
    scene.keyText("t\xc5\xb1z\xc5\x91");
    const std::string bullets = field->displayText();
    for (std::size_t k : {0u, 1u, 2u, 4u}) {
        // A bullet is three bytes in UTF-8, so 3 * k is the offset of boundary k in the shown
        // text. The half pixel keeps the tap nearest to that boundary, and the caret has to land
        // after k real characters, some of which take two bytes.
        const double x = scene.textMetrics().placeOf(bullets, 3 * k, field->style()).x;
        scene.press(field->toStage({x + 0.5, 20}));
        scene.release(field->toStage({x + 0.5, 20}));
        EXPECT_EQ(field->charactersBeforeCaret(), k);
    }
    scene.keyText("!");
    EXPECT_EQ(field->text(), "t\xc5\xb1z\xc5\x91!");
}

TEST_P(Editing, MalformedTextIsEditedByteByByteWhereItIsBroken) {
    // Neither ff nor the lone c3 forms a character, so each is a step of its own. The two Lefts
    // pass b and c3, and Backspace takes ff.
    field->setUserText("a\xff\xc3" "b");
    press({kLeft, kLeft, kBack, {"\xc3\xa9"}});
    EXPECT_EQ(field->text(), "a\xc3\xa9\xc3" "b");
    press({kEnd, kBack, kBack, kBack, kBack, kBack});
    EXPECT_EQ(field->text(), "");
}

// The suite runs twice, as Qt and as fallback; a null pointer handed to setTextMetrics() selects
// the scene's own measure.
INSTANTIATE_TEST_SUITE_P(Measures, Editing,
                         ::testing::Values(Measure{"Qt", [] { return &qtMetrics(); }},
                                           Measure{"fallback", []() -> const ui::TextMetrics* { return nullptr; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A form: the fields of one screen, some hidden, and a field of another screen.
class Form : public ::testing::Test {
protected:
    // The four fields stand 50 apart in ROWS, two levels under the root, and LABEL takes no input.
    // FIELD sits in a container of its own, so the keys that walk through DIALOG must not reach
    // it.
    void SetUp() override {
        testkit::ensureGuiSession();
        scene.setTextMetrics(&qtMetrics());
        auto& screen = scene.root().addContainer("DIALOG");
        auto& rows = screen.addContainer("ROWS");
        for (const char* name : {"NAME", "MAIL", "HIDDEN", "PHONE"}) {
            auto& f = rows.add(std::make_unique<TextNode>(name, Rect{0, y, 300, 40}, ui::TextStyle{20}, "hint"));
            f.setInput(true);
            // The field empties itself at a tap, as the door's fields do.
            f.onTap([&f, this] {
                f.setText("");
                ++fieldTaps;
            });
            fields.push_back(&f);
            y += 50;
        }
        fields[2]->setVisible(false);
        screen.onTap([this] { ++screenTaps; });
        auto& caption = rows.add(std::make_unique<TextNode>("LABEL", Rect{0, y, 300, 40}, ui::TextStyle{20}, "x"));
        (void)caption;
        other = &scene.root().addContainer("OTHER").add(
            std::make_unique<TextNode>("FIELD", Rect{0, 400, 300, 40}, ui::TextStyle{20}));
        other->setInput(true);
    }

    TextNode* focus() const { return scene.focus(); }

    Scene scene{720, 1280};
    std::vector<TextNode*> fields;
    TextNode* other = nullptr;
    double y = 0;
    int fieldTaps = 0, screenTaps = 0;
};

TEST_F(Form, TabAndEnterGoToTheNextShownFieldOfTheSameScreen) {
    scene.setFocus(fields[0]);
    struct Step {
        Key key;
        int expected;  // index into fields
    };
    // The steps follow on from each other, starting at NAME: Tab skips the hidden index 2 and goes
    // round from 3 to 0, BackTab goes round the other way, and Enter on the last field stays
    // there.
    for (const Step& s : {Step{Key::Tab, 1}, Step{Key::Tab, 3}, Step{Key::Tab, 0}, Step{Key::BackTab, 3},
                          Step{Key::Enter, 3}, Step{Key::BackTab, 1}, Step{Key::Enter, 3}}) {
        scene.keyEdit(s.key);
        EXPECT_EQ(focus(), fields[static_cast<std::size_t>(s.expected)]) << "after key " << static_cast<int>(s.key);
    }
}

TEST_F(Form, AFieldReachedByTabHearsItsOwnTapAndTakesTypingAtItsEnd) {
    scene.setFocus(fields[0]);
    fields[1]->setText("kept");
    // Takes the place of the handler from SetUp(), which is why fieldTaps ends at 1: of the two
    // fields reached, only PHONE still empties itself.
    fields[1]->onTap([] {});  // this one keeps its text
    scene.keyEdit(Key::Tab);
    scene.keyText("!");
    EXPECT_EQ(fields[1]->text(), "kept!");
    scene.keyEdit(Key::Tab);
    scene.keyText("36");
    EXPECT_EQ(fields[3]->text(), "36") << "the hint was emptied by the field's tap";
    EXPECT_EQ(fieldTaps, 1);
    EXPECT_EQ(screenTaps, 0) << "the tap is the field's own, not its screen's";
}

TEST_F(Form, EnterOnTheLastFieldRunsItsSubmitActionOnce) {
    int submits = 0;
    fields[3]->onSubmit([&] { ++submits; });
    scene.setFocus(fields[1]);
    scene.keyEdit(Key::Enter);
    EXPECT_EQ(submits, 0);
    // PHONE is the last shown field, so Enter has nowhere to go and submits; from MAIL the same
    // key only moved on.
    scene.keyEdit(Key::Enter);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(focus(), fields[3]);
    scene.keyEdit(Key::Tab);  // Tab goes round instead
    EXPECT_EQ(submits, 1);
    scene.setFocus(other);  // a field alone in its screen
    scene.keyEdit(Key::Tab);
    scene.keyEdit(Key::Enter);
    EXPECT_EQ(focus(), other);
}

TEST_F(Form, ATapPutsTheCaretBetweenTheCharactersNearestToIt) {
    TextNode& f = *fields[1];
    f.onTap([] {});
    f.setText("\xc3\x81rv\xc3\xadz");  // Árvíz
    const auto x = boundaryX(f);
    ASSERT_EQ(x.size(), 6u);
    struct Case {
        double x;
        std::string before;
    };
    // One pixel to either side of a boundary still picks that boundary, and a tap beyond the text
    // picks its end.
    for (const Case& c : {Case{x[2] + 1, "\xc3\x81r"}, Case{x[4] - 1, "\xc3\x81rv\xc3\xad"}, Case{1, ""},
                          Case{x[5] + 100, "\xc3\x81rv\xc3\xadz"}}) {
        const ui::Point at = f.toStage({c.x, f.box().y + 20});
        scene.press(at);
        scene.release(at);
        EXPECT_EQ(focus(), &f);
        EXPECT_EQ(f.text().substr(0, f.caret()), c.before) << "tap at " << c.x;
    }
    // Where the field's tap empties it, the caret is at the start of what remains.
    const ui::Point at = fields[0]->toStage({x[3], 20});
    scene.press(at);
    scene.release(at);
    scene.keyText("new");
    EXPECT_EQ(fields[0]->text(), "new");
}

TEST_F(Form, ALineLongerThanTheFieldScrollsSoTheCaretStaysInView) {
    TextNode& f = *fields[0];
    scene.setFocus(&f);
    f.setText("");
    const std::string line = "Kov\xc3\xa1" "csn\xc3\xa9 Szab\xc3\xb3 Erzs\xc3\xa9" "bet, 1111 Budapest";
    scene.keyText(line);
    // Where the caret stands in the box with the field scrolled as it is.
    auto caretInBox = [&] {
        return qtMetrics().placeOf(f.text(), f.caret(), f.style()).x - f.scroll();
    };
    // Proves that the line is wider than the box; otherwise the checks below would hold without
    // any scrolling.
    ASSERT_GT(f.scroll(), 0);
    for (Key k : {Key::End, Key::Home, Key::Right, Key::End, Key::Left, Key::Left}) {
        scene.keyEdit(k);
        EXPECT_GE(caretInBox(), 0) << "key " << static_cast<int>(k);
        EXPECT_LE(caretInBox(), f.box().w - f.caretWidth()) << "key " << static_cast<int>(k);
    }
    scene.keyEdit(Key::Home);
    EXPECT_EQ(f.scroll(), 0);
    // Moving back from the end keeps the view where it was while the caret is in it.
    scene.keyEdit(Key::End);
    const double scrolled = f.scroll();
    scene.keyEdit(Key::Left);
    EXPECT_EQ(f.scroll(), scrolled);
}

TEST_F(Form, ATapAnywhereOnAFieldsTapAreaFocusesIt) {
    TextNode& f = *fields[0];
    f.setTapArea(Rect{-20, -10, 340, 60});
    f.onTap([] {});
    // Each point is one pixel inside the tap area, which spans -20 to 320 and -10 to 50, but
    // outside the box of 300 by 40.
    for (const ui::Point p : {ui::Point{-19, -9}, ui::Point{319, 49}, ui::Point{-19, 49}}) {
        // Without this the focus of the round before would satisfy the check.
        scene.setFocus(nullptr);
        scene.press(f.toStage(p));
        scene.release(f.toStage(p));
        EXPECT_EQ(focus(), &f) << p.x << "," << p.y;
    }
    EXPECT_EQ(f.boundsInParent().w, 340);
}

}  // namespace

namespace {

TEST_F(Form, EnterInAMultiLineFieldBreaksTheLineAndKeepsTheFocus) {
    TextNode& notes = *fields[1];
    // Wrapping is what makes the field multi-line: Enter now types a newline instead of moving on
    // or submitting.
    notes.style().wrap = true;
    notes.onTap([] {});
    int submits = 0;
    notes.onSubmit([&] { ++submits; });
    scene.setFocus(&notes);
    notes.setText("");
    scene.keyText("Jó ugró");
    scene.keyEdit(Key::Enter);
    scene.keyText("nyugodt");
    EXPECT_EQ(notes.text(), "Jó ugró\nnyugodt");
    EXPECT_EQ(focus(), &notes);
    EXPECT_EQ(submits, 0);
    scene.keyEdit(Key::Tab);  // Tab still leaves it
    EXPECT_EQ(focus(), fields[3]);
}

TEST_F(Form, ATapInAMultiLineFieldPutsTheCaretOnTheLineTapped) {
    ui::TextStyle wrapped{20};
    wrapped.wrap = true;
    TextNode& notes = scene.root().at("DIALOG.ROWS").add(
        std::make_unique<TextNode>("NOTES", Rect{0, 600, 300, 120}, wrapped, "Első sor\nMásodik sor"));
    notes.setInput(true);
    const double lineH = 23;  // DejaVu Sans at 20 pixels
    struct Case {
        double x, y;
        std::string before;
    };
    // The first line spans y 0 to 23 and the second 23 to 46. At x 290, past the text, the caret
    // goes to the end of the tapped line, before its newline; y 110 is below both lines and counts
    // as the last one.
    for (const Case& c : {Case{1, lineH * 1.5, "Első sor\n"}, Case{1, lineH / 2, ""}, Case{290, lineH / 2, "Első sor"},
                          Case{290, lineH * 1.5, "Első sor\nMásodik sor"}, Case{1, 110, "Első sor\n"}}) {
        const ui::Point at = notes.toStage({c.x, 600 + c.y});
        scene.press(at);
        scene.release(at);
        ASSERT_EQ(focus(), &notes);
        EXPECT_EQ(notes.text().substr(0, notes.caret()), c.before) << c.x << "," << c.y;
    }
}

TEST_F(Form, ASelectedPrefillIsReplacedByWhatComesNext) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::string after;
    };
    TextNode& year = *fields[1];
    year.onTap([] {});
    // While all is selected the caret counts as standing at the end: Left drops the selection and
    // moves before the last 1, so 5 makes 20251. Losing the focus drops it too, and 7 is then
    // appended.
    const Case cases[] = {
        {"typing", [&] { scene.keyText("2019"); }, "2019"},
        {"a paste", [&] { scene.keyPaste("1999"); }, "1999"},
        {"backspace", [&] { scene.keyEdit(Key::Backspace); }, ""},
        {"delete", [&] { scene.keyEdit(Key::Delete); }, ""},
        {"a caret move first", [&] { scene.keyEdit(Key::Left); scene.keyText("5"); }, "20251"},
        {"the focus away and back", [&] { scene.setFocus(fields[0]); scene.setFocus(&year); scene.keyText("7"); },
         "20217"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.setFocus(&year);
        year.setText("2021");
        year.selectAll();
        EXPECT_TRUE(year.selected());
        c.edit();
        EXPECT_EQ(year.text(), c.after);
        EXPECT_FALSE(year.selected());
        scene.keyEdit(Key::End);
        scene.keyText("0");
        EXPECT_EQ(year.text(), c.after + "0") << "only the first edit replaces";
    }
}

// A field reached by Tab or Enter is handed to the follower, so that what
// scrolls it can bring it into sight; a tap or code moving the focus is not.
TEST_F(Form, TheFocusFollowerHearsOfEachFieldTheKeysReach) {
    std::vector<TextNode*> heard;
    scene.setFocusFollower([&](TextNode& f) { heard.push_back(&f); });
    scene.setFocus(fields[0]);
    scene.keyEdit(Key::Tab);
    scene.keyEdit(Key::Enter);
    scene.keyEdit(Key::BackTab);
    // NAME, focused by setFocus(), is not in the list; Tab gives MAIL, Enter gives PHONE past the
    // hidden field, and BackTab gives MAIL again.
    EXPECT_EQ(heard, (std::vector<TextNode*>{fields[1], fields[3], fields[1]}));
}

}  // namespace
