// The scroll that keeps a field's caret in view is worked out when it is read,
// not at each change: a field whose text is set but never edited or shown
// focused costs no measuring, and whether the scroll was read between the
// changes or only after the last one, it comes out the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/scene.hpp"

using namespace hb;
using ui::Rect;
using ui::TextNode;

namespace {

// The fallback measure, counting the lines it lays out for the caret.
class CountingMetrics final : public ui::TextMetrics {
public:
    std::vector<std::size_t> clusterBoundaries(std::string_view utf8) const override {
        return ui::fallbackTextMetrics().clusterBoundaries(utf8);
    }
    Place placeOf(std::string_view utf8, std::size_t byteOffset, const ui::TextStyle& style) const override {
        // Only this method counts, so `placed` is the number of times a caret's place was
        // measured; the other methods forward without a trace.
        ++placed;
        return ui::fallbackTextMetrics().placeOf(utf8, byteOffset, style);
    }
    std::size_t boundaryNearest(std::string_view utf8, double x, const ui::TextStyle& style) const override {
        return ui::fallbackTextMetrics().boundaryNearest(utf8, x, style);
    }
    double wrappedHeight(std::string_view utf8, double width, const ui::TextStyle& style, double most) const override {
        return ui::fallbackTextMetrics().wrappedHeight(utf8, width, style, most);
    }
    // Mutable because the interface's methods are const and the count has to change inside one.
    mutable int placed = 0;
};

// 40 characters of 11 units each at size 20: 440 units in a 200-unit box.
const std::string kLong = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";

struct CaretScroll : ::testing::Test {
    CaretScroll() { scene.setTextMetrics(&metrics); }
    // The scene was given a pointer to a member of this fixture, so it is withdrawn before the
    // members are destroyed.
    ~CaretScroll() override { scene.setTextMetrics(nullptr); }
    // All fields are added at the same spot and differ only by name. The reference stays good
    // after more fields are added, since each node is allocated on its own.
    TextNode& field(const std::string& name) {
        auto& f = scene.root().add(std::make_unique<TextNode>(name, Rect{0, 0, 200, 40}, ui::TextStyle{20}));
        f.setInput(true);
        return f;
    }
    CountingMetrics metrics;
    ui::Scene scene{720, 1280};
};

TEST_F(CaretScroll, TextSetIntoFieldsIsNotMeasuredUntilTheScrollIsRead) {
    std::vector<TextNode*> fields;
    for (int i = 0; i < 20; ++i) {
        fields.push_back(&field("F" + std::to_string(i)));
        // Odd fields get the long line, which is why field 3 is the one read below.
        fields.back()->setText(i % 2 ? kLong : "placeholder " + std::to_string(i));
    }
    EXPECT_EQ(metrics.placed, 0);
    EXPECT_GT(fields[3]->scroll(), 0) << "a line longer than its box scrolls to the caret at its end";
    // One read costs one measurement, and the other 19 fields remain unmeasured.
    EXPECT_EQ(metrics.placed, 1);
    fields[3]->scroll();
    EXPECT_EQ(metrics.placed, 1) << "measured again with nothing changed";
}

TEST_F(CaretScroll, ANewTextScrollsAsInAFreshFieldAndTheOldOneIsNotMeasured) {
    int k = 0;
    // The three texts are one as long as the old, one that fits the box, and one of 330 units that
    // is shorter but still overflows.
    for (const std::string& next : {kLong, std::string("short"), kLong.substr(0, 30)}) {
        SCOPED_TRACE(next);
        const std::string n = std::to_string(++k);
        TextNode& used = field("USED" + n);
        used.setText(kLong);
        used.setCaret(20);
        used.moveCaret(TextNode::CaretMove::Left);  // a scroll pending on the old text
        // Taken after the caret moves, so that only work done by the two setText calls can raise
        // the count.
        const int before = metrics.placed;
        used.setText("placeholder");
        used.setText(next);
        EXPECT_EQ(metrics.placed, before) << "the replaced texts were laid out";
        // This field never held another text, so an equal scroll shows that nothing of the old
        // caret or scroll was carried over.
        TextNode& fresh = field("FRESH" + n);
        fresh.setText(next);
        EXPECT_DOUBLE_EQ(used.scroll(), fresh.scroll());
    }
}

using Step = std::function<void(TextNode&)>;
struct Sequence {
    const char* what;
    std::vector<Step> steps;
};
// GoogleTest finds this by argument lookup and prints the description for a parameter; without it
// the report would show the struct's raw bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.what; }

class ReadOrNot : public CaretScroll, public ::testing::WithParamInterface<Sequence> {};

TEST_P(ReadOrNot, TheScrollComesOutAsIfReadAfterEveryChange) {
    TextNode& eager = field("EAGER");
    TextNode& lazy = field("LAZY");
    std::vector<double> seen;
    for (const Step& step : GetParam().steps) {
        // Both fields get the same steps in the same order. Only the eager one is read after each,
        // so the lazy one has to catch up on the whole sequence in the single read after the loop.
        step(eager);
        seen.push_back(eager.scroll());
        step(lazy);
    }
    EXPECT_DOUBLE_EQ(lazy.scroll(), eager.scroll());
    // The sequence is one where the scroll held on to an earlier place.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0);
}

const Step setLong = [](TextNode& f) { f.setText(kLong); };
// Character 20 stands at 220 units, past the 200-unit box, so the line cannot be shown unscrolled.
// One step left, at 209, is still past it.
const Step caretToMiddle = [](TextNode& f) { f.setCaret(20); };
const Step right = [](TextNode& f) { f.moveCaret(TextNode::CaretMove::Right); };
const Step left = [](TextNode& f) { f.moveCaret(TextNode::CaretMove::Left); };
const Step home = [](TextNode& f) { f.moveCaret(TextNode::CaretMove::Home); };
const Step end = [](TextNode& f) { f.moveCaret(TextNode::CaretMove::End); };

// Each sequence first makes the line overflow, then changes something the scroll depends on: the
// caret, the box, the font size or the text. Most end with a caret move, so the scroll must build
// on the change before it. The font size is written through style() rather than by a setter of its
// own, and the password case marks the field before the text goes in. A new way to change a field
// belongs here as another sequence.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReadOrNot,
    ::testing::Values(
        Sequence{"a caret set then moved keeps the scroll it had", {setLong, caretToMiddle, right, right}},
        Sequence{"home then end", {setLong, home, right, end, left}},
        Sequence{"a narrower box", {setLong, caretToMiddle, [](TextNode& f) { f.setBox({0, 0, 120, 40}); }, left}},
        Sequence{"a larger font", {setLong, caretToMiddle, [](TextNode& f) { f.style().size = 30; }, right}},
        Sequence{"typing and deleting", {setLong, caretToMiddle, [](TextNode& f) { f.typeText("xyz"); },
                                         [](TextNode& f) { f.backspace(); }, [](TextNode& f) { f.deleteForward(); }}},
        Sequence{"a tap on the line", {setLong, caretToMiddle, [](TextNode& f) { f.placeCaretAt({150, 20}); }, right}},
        Sequence{"a password field's entry", {[](TextNode& f) { f.setPassword(true); },
                                              [](TextNode& f) { f.setUserText(kLong); }, caretToMiddle, left}},
        Sequence{"the user's text replaced", {setLong, caretToMiddle, [](TextNode& f) { f.setUserText("short"); }, left}}));

}  // namespace
