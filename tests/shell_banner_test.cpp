// The error banner (failure and success reports, its back button, how reports
// that cross each other end) and the warning dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

using hb::testkit::Harness;

namespace {

// The resting height above the stage. It stays the same after a resize, unlike the warning
// dialog's, which is twice the scene height.
constexpr double kWithdrawnY = -2000;

// Looks its nodes up on each call, so a value read after an advance is the current one. It keeps
// only a reference, and the harness must outlive it.
struct Banner {
    Harness& h;
    hb::app::shell::Shell& shell() { return h.app().shell(); }
    std::string line1() { return h.node("ERROR_MC.TX1").text(); }
    std::string line2() { return h.node("ERROR_MC.TX2").text(); }
    double x() { return h.node("ERROR_MC").x(); }
    double y() { return h.node("ERROR_MC").y(); }
    bool inView() { return h.node("ERROR_MC").inView(); }
};

class ErrorBanner : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        h.advance(0.1);
    }
    // Declared before the banner, which is bound to it.
    Harness h;
    Banner banner{h};
};

// There is one success text but two failure texts, because a success report empties the second
// line.
struct LanguageTexts {
    const char* lang;
    const char* failure1;
    const char* failure2;
    const char* success;
};
const std::vector<LanguageTexts> kTexts{
    {"hu", "Nincsen internet!", "Kérlek ellenőrizd az internet kapcsolatot!", "Csatlakozás sikeres!"},
    {"en", "No internet!", "Please check your internet connection!", "Connection successful!"},
    {"de", "Kein Internet!", "Bitte überprüfe deine Internetverbindung!", "Verbindung erfolgreich!"},
};

TEST_F(ErrorBanner, StartsWithdrawnAboveTheTopEdge) {
    // The middle of a scene 720 wide; only y changes as the banner comes and goes.
    EXPECT_DOUBLE_EQ(banner.x(), 360);
    EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
    EXPECT_FALSE(banner.inView());
}

TEST_F(ErrorBanner, ReportsInTheLanguageChosenAtTheMoment) {
    for (const auto& t : kTexts) {
        hb::testkit::useLanguage(h, t.lang);
        banner.shell().banner().ERROR_NO_INTERNET();
        // Read before any time passes: the texts are written by the call itself, not when the
        // slide ends.
        EXPECT_EQ(banner.line1(), t.failure1) << t.lang;
        EXPECT_EQ(banner.line2(), t.failure2) << t.lang;
        h.advance(0.6);
        EXPECT_DOUBLE_EQ(banner.x(), 360) << t.lang;
        EXPECT_DOUBLE_EQ(banner.y(), 0) << t.lang;
        banner.shell().banner().CONNECTED_INTERNET();
        EXPECT_EQ(banner.line1(), t.success) << t.lang;
        EXPECT_EQ(banner.line2(), "") << t.lang;
        // Long enough for the one-second wait of a success and the slide out after it, so the next
        // language starts with a withdrawn banner.
        h.advance(2);
        EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY) << t.lang;
    }
}

TEST_F(ErrorBanner, AnUnknownLanguageKeepsTheTextsAndStillMoves) {
    banner.shell().banner().ERROR_NO_INTERNET();  // "hu" at start
    h.advance(0.6);
    banner.shell().banner().CONNECTED_INTERNET();
    h.advance(2);
    ASSERT_EQ(banner.line1(), "Csatlakozás sikeres!");

    hb::testkit::useLanguage(h, "fr");
    banner.shell().banner().ERROR_NO_INTERNET();
    // No texts exist for "fr", so the line left by the last success remains while the movement
    // goes ahead.
    EXPECT_EQ(banner.line1(), "Csatlakozás sikeres!");
    EXPECT_EQ(banner.line2(), "");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(banner.y(), 0) << "comes in all the same";

    hb::testkit::useLanguage(h, "de");
    banner.shell().banner().ERROR_NO_INTERNET();
    // The language changes between two reports, so the German failure texts are what the success
    // finds and leaves in place.
    hb::testkit::useLanguage(h, "xx");
    banner.shell().banner().CONNECTED_INTERNET();
    EXPECT_EQ(banner.line1(), "Kein Internet!") << "the success line is not written";
    EXPECT_EQ(banner.line2(), "Bitte überprüfe deine Internetverbindung!") << "nor the second line emptied";
    h.advance(2);
    EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY) << "and still withdraws";
}

TEST_F(ErrorBanner, SuccessWhileShownWithdrawsAfterASecond) {
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(1);
    banner.shell().banner().CONNECTED_INTERNET();
    // Just short of the one-second wait. The next step reaches 1.05 s, when the slide has begun,
    // and the last one 1.55 s, when it must be over; the slide therefore has at most 0.55 s.
    h.advance(0.95);
    EXPECT_DOUBLE_EQ(banner.y(), 0) << "waits out its second";
    h.advance(0.1);
    EXPECT_LT(banner.y(), 0) << "then leaves";
    h.advance(0.5);
    EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
    EXPECT_FALSE(banner.inView());
}

TEST_F(ErrorBanner, SuccessWhileWithdrawnChangesOnlyTheHiddenTexts) {
    banner.shell().banner().CONNECTED_INTERNET();
    // The checks fall at 0.5, 1.1, 1.6 and 2.6 s after the report, before and after the one-second
    // wait runs out, so a banner that slid in or out would be caught.
    for (double t : {0.5, 0.6, 0.5, 1.0}) {
        h.advance(t);
        EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
    }
    EXPECT_EQ(banner.line1(), "Csatlakozás sikeres!");
    EXPECT_FALSE(banner.inView());
}

TEST_F(ErrorBanner, AFailureDuringAWithdrawalBringsItBack) {
    hb::testkit::useLanguage(h, "en");
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(0.6);
    h.tap("ERROR_MC.BACK_BT.BT");
    // Stops part of the way through the slide out; the two assertions make sure the failure really
    // arrives in mid-movement.
    h.advance(0.2);
    ASSERT_LT(banner.y(), 0);
    ASSERT_GT(banner.y(), kWithdrawnY) << "on its way out";
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(banner.y(), 0);
    EXPECT_EQ(banner.line1(), "No internet!");
    // Time enough for a leftover of the interrupted withdrawal to show itself.
    h.advance(3);
    EXPECT_DOUBLE_EQ(banner.y(), 0);
}

TEST_F(ErrorBanner, AFailureDuringTheWaitOfASuccessKeepsTheBannerInView) {
    // As each failed step of a list walk reports: success, then at once or a
    // moment later the failure.
    for (double gap : {0.0, 0.5, 0.99}) {
        banner.shell().banner().CONNECTED_INTERNET();
        h.advance(gap);
        banner.shell().banner().ERROR_NO_INTERNET();
        h.advance(0.6);
        EXPECT_DOUBLE_EQ(banner.y(), 0) << "gap " << gap;
        EXPECT_EQ(banner.line1(), "Nincsen internet!") << "gap " << gap;
        // With a gap of 0.5 the old withdrawal would have been due 0.5 s after the failure; three
        // more seconds cover it for each gap, slide included.
        h.advance(3);
        EXPECT_DOUBLE_EQ(banner.y(), 0) << "gap " << gap << ": the waiting withdrawal was dropped";
        h.tap("ERROR_MC.BACK_BT.BT");
        h.advance(0.6);
        // The next gap needs a withdrawn banner to start from, so the test stops here if the tap
        // did not send it away.
        ASSERT_DOUBLE_EQ(banner.y(), kWithdrawnY);
    }
}

TEST_F(ErrorBanner, TwoFailuresThenOneBackTap) {
    banner.shell().banner().ERROR_NO_INTERNET();
    // The second failure comes while the first is still sliding in. One tap is enough afterwards,
    // so reports do not pile up.
    h.advance(0.3);
    hb::testkit::useLanguage(h, "de");
    banner.shell().banner().ERROR_NO_INTERNET();
    EXPECT_EQ(banner.line1(), "Kein Internet!");
    h.advance(1);
    EXPECT_DOUBLE_EQ(banner.y(), 0);
    h.tap("ERROR_MC.BACK_BT.BT");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
    EXPECT_EQ(banner.line1(), "Kein Internet!") << "the back button leaves the texts";
}

TEST_F(ErrorBanner, BackWhileWithdrawnMovesNothingVisible) {
    EXPECT_ANY_THROW(h.tap("ERROR_MC.BACK_BT.BT")) << "out of a finger's reach";
    // Called directly, since a tap cannot reach the button here. The steps below look at 0.1, 0.3
    // and 0.6 s, within the time a slide would take.
    banner.shell().banner().ERROR_BACK();
    for (double t : {0.1, 0.2, 0.3}) {
        h.advance(t);
        EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
        EXPECT_FALSE(banner.inView());
    }
}

TEST_F(ErrorBanner, ALanguageChangeDoesNotRelabelTheShownBanner) {
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(0.6);
    hb::testkit::useLanguage(h, "en");
    h.advance(1);
    // Texts are written only when something is reported; a language change alone leaves the old
    // ones standing.
    EXPECT_EQ(banner.line1(), "Nincsen internet!");
    EXPECT_EQ(banner.line2(), "Kérlek ellenőrizd az internet kapcsolatot!");
}

TEST_F(ErrorBanner, ItCoversTheHeaderInTheSamePlace) {
    banner.shell().enterFrame();
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(0.6);
    const auto header = h.node("HEADER_MC").stageBounds(), shown = h.node("ERROR_MC").stageBounds();
    // Only the vertical place and the height are compared, not the left edge or the width.
    EXPECT_DOUBLE_EQ(shown.y, header.y);
    EXPECT_DOUBLE_EQ(shown.h, header.h);
    h.tap("ERROR_MC.BACK_BT.BT");  // throws when something covers it
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
}

TEST_F(ErrorBanner, ASizeChangeParksItWhileInViewAndAtRest) {
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(0.6);
    h.resize(1080, 1920);
    EXPECT_DOUBLE_EQ(banner.x(), 540);
    // Checked with no time advanced after the resize: the banner is put away at once, without a
    // slide. The second that follows shows that it does not return by itself.
    EXPECT_DOUBLE_EQ(banner.y(), kWithdrawnY);
    h.advance(1);
    EXPECT_FALSE(banner.inView());
    banner.shell().banner().ERROR_NO_INTERNET();
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(banner.x(), 540) << "the next report takes the new width";
    EXPECT_DOUBLE_EQ(banner.y(), 0);
}

// Inherits the started harness and reaches the warning through the same shell as the banner.
class WarningDialog : public ErrorBanner {
protected:
    // Puts the lines straight into the text nodes. START_FIGYELMEZTETES() leaves them as they are,
    // so a test writes them before opening the dialog.
    void write(const char* a, const char* b, const char* c) {
        h.scene().root().as<hb::ui::TextNode>("FIGYELMEZTETES_MC.TX1").setText(a);
        h.scene().root().as<hb::ui::TextNode>("FIGYELMEZTETES_MC.TX2").setText(b);
        h.scene().root().as<hb::ui::TextNode>("FIGYELMEZTETES_MC.TX3").setText(c);
    }
};

TEST_F(WarningDialog, OpensInTheMiddleAndClosesAboveWithTheLastTexts) {
    ASSERT_FALSE(h.node("FIGYELMEZTETES_MC").inView());
    write("Azonos név!", "Csillag", "Ilyen nevű ló már szerepel a nyilvántartásban.");
    banner.shell().warning().START_FIGYELMEZTETES();
    // The second warning comes 0.2 s into the first one's opening. The dialog must still end in
    // the middle, at 360 and 640 on a 720 x 1280 scene, with the later texts.
    h.advance(0.2);
    write("Azonos chipszám!", "Holdfény", "Ezzel a chipszámmal már van ló.");
    banner.shell().warning().START_FIGYELMEZTETES();
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").x(), 360);
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").y(), 640);
    EXPECT_EQ(h.node("FIGYELMEZTETES_MC.TX1").text(), "Azonos chipszám!");
    EXPECT_EQ(h.node("FIGYELMEZTETES_MC.TX2").text(), "Holdfény");
    EXPECT_EQ(h.node("FIGYELMEZTETES_MC.TX3").text(), "Ezzel a chipszámmal már van ló.");

    h.tap("FIGYELMEZTETES_MC.BACK_BT.BT");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").x(), 360);
    // Two scene heights up, -2560 here; after a resize to 1920 the same rule gives -3840.
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").y(), -2 * 1280);
    EXPECT_FALSE(h.node("FIGYELMEZTETES_MC").inView());
    EXPECT_EQ(h.node("FIGYELMEZTETES_MC.TX1").text(), "Azonos chipszám!") << "closing leaves the texts";
}

// The dialog closes only through its back button or a size change; the screen
// it covered comes back at the new size.
TEST_F(WarningDialog, ASizeChangeClosesItAndTheScreenUnderItComesBack) {
    write("Azonos név!", "Csillag", "Ilyen nevű ló már szerepel a nyilvántartásban.");
    // A screen is opened beneath first, so that the test can tell whether it returns once the
    // dialog is gone.
    hb::testkit::openScreen(h, "U_LO_ELADO_LISTA");
    banner.shell().warning().START_FIGYELMEZTETES();
    h.advance(0.6);
    h.resize(1080, 1920);
    h.advance(1);
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").x(), 540);
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").y(), -2 * 1920);
    EXPECT_FALSE(h.node("FIGYELMEZTETES_MC").inView());
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    banner.shell().warning().START_FIGYELMEZTETES();
    h.advance(0.6);
    // Half of the new height, 1920 / 2. The texts written before the resize are still there, as
    // nothing has replaced them.
    EXPECT_DOUBLE_EQ(h.node("FIGYELMEZTETES_MC").y(), 960) << "the next warning opens in the new middle";
    EXPECT_EQ(h.node("FIGYELMEZTETES_MC.TX1").text(), "Azonos név!");
}

}  // namespace
