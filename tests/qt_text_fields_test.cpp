// Fields in the window, offscreen: keys, clicks, paste and the input method
// go through the Qt front end into the focused field.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>

#include "platform/device/runtime.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "platform/qt/window/qt_front_end.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;
using ui::Rect;

namespace {

// Drives text fields through real Qt events and checks what the scene ends up holding. The fixture
// builds a form of three fields and a front end over one shared scene. Helpers turn keys, clicks
// and input method traffic into events sent to the front end's window, and the tests then spin the
// loop until a field shows the expected text. A click comes first in these tests, since typing
// needs a focused field. Painting is checked apart from the window, by rendering the scene into an
// image and looking for pixels that differ from the ground colour.
constexpr QRgb kGround = 0xff000000;

class Fields : public ::testing::Test {
protected:
    // The GUI session has to exist before the front end makes its window. The rows lie at y 0, 40
    // and 80, each 30 high, so a click in the middle of one cannot hit its neighbour.
    void SetUp() override {
        testkit::ensureGuiSession();
        auto& form = scene.root().addContainer("FORM");
        ui::TextStyle style;
        style.size = 20;
        auto field = [&](const char* name, double y) -> ui::TextNode& {
            // The form takes ownership of the node; the fixture keeps plain pointers, good for as
            // long as the scene holds the form.
            auto& f = form.add(std::make_unique<ui::TextNode>(name, Rect{0, y, 200, 30}, style));
            f.setInput(true);
            return f;
        };
        name = &field("NAME", 0);
        mail = &field("MAIL", 40);
        pass = &field("PASS", 80);
        pass->setPassword(true);
        pass->onSubmit([this] { ++submits; });
        front = std::make_unique<qt::FrontEnd>(loop, scene, renderer, runtime, [this] { ++starts; });
        front->show(300, 160, QStringLiteral("fields"));
        // No input goes out before the start callback has run; if it never does, the assertion
        // keeps the test body from running.
        ASSERT_TRUE(spinUntil([&] { return starts > 0; }));
    }

    bool spinUntil(const std::function<bool()>& done, double seconds = 2) { return testkit::spinUntil(done, seconds); }
    // Lets every posted event reach the scene.
    void settle() {
        // For moments with no condition to wait on: the loop simply runs for 0.05 s of its own
        // clock.
        const double until = clock.now() + 0.05;
        spinUntil([&] { return clock.now() > until; });
    }

    // sendEvent delivers before it returns, so events may live on the stack. The scene may still
    // act on them later, which is why tests poll for a result.
    void send(QEvent& e) { QGuiApplication::sendEvent(&front->window(), &e); }
    void key(Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        send(e);
    }
    // Splitting by code point keeps an emoji such as U+1F434 in one event; going by QChar would
    // send its two surrogate halves as separate keys.
    void type(const char* utf8) {
        // One key event per character, as a keyboard sends them.
        for (const auto c : QString::fromUtf8(utf8).toUcs4()) {
            const char32_t code = c;
            key(Qt::Key_unknown, QString::fromUcs4(&code, 1));
        }
    }
    // x is a window coordinate, equal to the offset inside the field because the boxes start at x
    // 0. For MAIL the click lands at y 40 + 30 / 2 = 55.
    void click(ui::TextNode& f, double x) {
        const QPointF at(x, f.box().y + f.box().h / 2);
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        send(down);
        // The buttons argument names what is still held after the event, so it is the left button
        // on the press and none on the release.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        send(up);
    }
    // from counts from the caret and length is how much to replace there: -1 and 1 swap the
    // character before the caret, while the defaults insert.
    void commit(const QString& text, int from = 0, int length = 0) {
        QInputMethodEvent e(QString(), {});
        e.setCommitString(text, from, length);
        send(e);
    }
    // The receiver writes its answer into the event. A query nobody answers yields an invalid
    // QVariant, which reads as false or as an empty string.
    QVariant query(Qt::InputMethodQuery what) {
        QInputMethodQueryEvent q(what);
        send(q);
        return q.value(what);
    }
    QImage frame() {
        QImage img(300, 160, QImage::Format_ARGB32);
        img.fill(kGround);
        QPainter p(&img);
        renderer.paintFrame(p, scene);
        return img;
    }
    // The caret is a byte offset into UTF-8 text: after "DKovs" and the horse it is 5 + 4 = 9, not
    // 6.
    std::string beforeCaret(const ui::TextNode& f) const { return f.text().substr(0, f.caret()); }

    loop::SystemClock clock;
    loop::Loop loop{clock};
    ui::Scene scene{300, 160};
    qt::QtRenderer renderer;
    device::Runtime runtime;
    ui::TextNode *name = nullptr, *mail = nullptr, *pass = nullptr;
    int starts = 0, submits = 0;
    // Declared last so that it is destroyed first, while the loop, scene, renderer and runtime it
    // was built with still exist.
    std::unique_ptr<qt::FrontEnd> front;
};

TEST_F(Fields, KeysTypeMoveTheCaretAndDeleteInsideTheText) {
    click(*name, 5);
    type("Kov\u00e1cs");
    // Two steps left give "Ková|cs". Backspace and Delete then take one character on either side
    // of the caret, leaving "Kov|s".
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);  // the á
    key(Qt::Key_Delete);     // the c
    key(Qt::Key_Home);
    type("D");
    key(Qt::Key_End);
    type("\U0001F434!");
    // Left twice crosses "!" and the whole emoji; Right steps back over the emoji, so the caret
    // ends between the two.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    ASSERT_TRUE(spinUntil([&] { return name->text() == "DKovs\U0001F434!"; })) << name->text();
    EXPECT_EQ(beforeCaret(*name), "DKovs\U0001F434");
    key(Qt::Key_Backspace);  // the emoji, in one step
    ASSERT_TRUE(spinUntil([&] { return name->text() == "DKovs!"; })) << name->text();
}

TEST_F(Fields, AClickPutsTheCaretBetweenTheCharactersUnderIt) {
    name->setText("abcdef");
    const qt::QtTextMetrics metrics;
    // Offsets 3 and 4 are the left and right edges of "d". A click in its left half must choose
    // offset 3, the nearer edge.
    const double c = metrics.placeOf(name->text(), 3, name->style()).x, d = metrics.placeOf(name->text(), 4, name->style()).x;
    click(*name, (c + d) / 2 - 1);  // just left of the middle of "d"
    type("X");
    ASSERT_TRUE(spinUntil([&] { return name->text() == "abcXdef"; })) << name->text();
    click(*name, 190);  // past the end of the text
    type("!");
    ASSERT_TRUE(spinUntil([&] { return name->text() == "abcXdef!"; })) << name->text();
}

TEST_F(Fields, CtrlVAndShiftInsertPasteOneLineAtTheCaret) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8("F\u0151 utca 1.\r\n1051 Budapest\n"));
    ASSERT_EQ(clipboard->text().toStdString(), "F\u0151 utca 1.\r\n1051 Budapest\n") << "no clipboard offscreen";
    click(*mail, 5);
    // With the caret between the brackets, the result shows exactly where the paste landed.
    type("[]");
    key(Qt::Key_Left);
    // Control+V carries the control character 0x16 as its text, which must not end up in the
    // field. The "\r\n" becomes one space and the final "\n" another, hence the space before "]".
    key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([&] { return mail->text() == "[F\u0151 utca 1. 1051 Budapest ]"; })) << mail->text();
    // The tab turns into a space and the 0x01 is dropped, so three characters arrive.
    clipboard->setText(QStringLiteral("a\tb\x01"));
    key(Qt::Key_Home);
    key(Qt::Key_Insert, {}, Qt::ShiftModifier);
    ASSERT_TRUE(spinUntil([&] { return mail->text() == "a b[F\u0151 utca 1. 1051 Budapest ]"; })) << mail->text();
    EXPECT_EQ(beforeCaret(*mail), "a b");
}

TEST_F(Fields, TheInputMethodsCommitsAndCorrectionsReachTheField) {
    commit(QStringLiteral("x"));  // nothing focused: nowhere to go
    EXPECT_FALSE(query(Qt::ImEnabled).toBool());
    click(*name, 5);
    ASSERT_TRUE(spinUntil([&] { return scene.focus() == name; }));
    EXPECT_TRUE(query(Qt::ImEnabled).toBool());
    commit(QString::fromUtf8("\u00c9"));  // a dead key and E, composed
    commit(QString::fromUtf8("o"));
    commit(QString::fromUtf8("\u0151"), -1, 1);  // the o corrected to ő
    commit(QString::fromUtf8("k"));
    ASSERT_TRUE(spinUntil([&] { return name->text() == "\u00c9\u0151k"; })) << name->text();
    EXPECT_EQ(query(Qt::ImSurroundingText).toString().toStdString(), "\u00c9\u0151k");
    // Qt counts the cursor in UTF-16 units: 3 here, although the same text takes 5 bytes in UTF-8.
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_FALSE(query(Qt::ImHints).toInt() & Qt::ImhHiddenText);
}

TEST_F(Fields, TabAndEnterWalkTheFormAndEnterOnTheLastSubmitsItMaskedButStored) {
    click(*name, 5);
    type("Anna");
    key(Qt::Key_Tab, QStringLiteral("\t"));
    type("anna@stud.test");
    key(Qt::Key_Return, QStringLiteral("\r"));
    type("titok");
    ASSERT_TRUE(spinUntil([&] { return pass->text() == "titok"; })) << pass->text();
    EXPECT_EQ(name->text(), "Anna");
    EXPECT_EQ(mail->text(), "anna@stud.test");
    EXPECT_EQ(pass->displayText(), "\u2022\u2022\u2022\u2022\u2022");
    EXPECT_TRUE(query(Qt::ImHints).toInt() & Qt::ImhHiddenText);
    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), QString()) << "a masked field tells nothing";
    // Return in MAIL only moved the focus on; submitting takes Enter in the last field.
    EXPECT_EQ(submits, 0);
    key(Qt::Key_Enter, QStringLiteral("\r"));
    ASSERT_TRUE(spinUntil([&] { return submits == 1; }));
    key(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    type("!");
    ASSERT_TRUE(spinUntil([&] { return mail->text() == "anna@stud.test!"; })) << mail->text();
}

// The ink of the field's row: where it starts and ends, and whether any lies right of the box.
struct RowInk {
    // -1 means no ink has been found yet.
    int left = -1, right = -1;
    bool pastBox = false;
};

// Scans the full image width, not just the box, so that text leaking past the right edge at x 200
// is seen. Column 200 itself already counts as outside.
RowInk rowInk(const QImage& img, const ui::TextNode& f) {
    RowInk ink;
    for (int y = static_cast<int>(f.box().y); y < f.box().bottom(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) == kGround) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
            ink.pastBox = ink.pastBox || x >= f.box().right();
        }
    return ink;
}

TEST_F(Fields, ALongLineScrollsWithTheCaretAndIsCutAtTheBox) {
    click(*name, 5);
    type("Szentgy\u00f6rgyv\u00f6lgyi-Kov\u00e1csn\u00e9 Erzs\u00e9bet");
    // size() counts bytes and the whole name has 40, so this can be true before the last keys have
    // arrived; settle() gives those time.
    ASSERT_TRUE(spinUntil([&] { return name->text().size() > 30; }));
    settle();
    const RowInk atEnd = rowInk(frame(), *name);
    EXPECT_FALSE(atEnd.pastBox);
    EXPECT_GE(atEnd.right, 196) << "the caret stands at the right edge";
    EXPECT_GT(name->scroll(), 0);
    key(Qt::Key_Home);
    ASSERT_TRUE(spinUntil([&] { return name->caret() == 0; }));
    const RowInk atStart = rowInk(frame(), *name);
    EXPECT_FALSE(atStart.pastBox);
    EXPECT_LE(atStart.left, 1) << "the caret and the first letter at the left edge";
    EXPECT_EQ(name->scroll(), 0);
}

}  // namespace
