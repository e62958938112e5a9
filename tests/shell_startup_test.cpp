/*
 * Checks the application's start-up by driving it in a simulated harness and reading back the
 * scene, the log, the sign-in state and the listener counts. Simulated time moves only when a test
 * advances or settles it, so a test can stop just short of the one-second mark and then step onto
 * it. Whole scenes are compared as text: a recursive walk prints one line per node, and two
 * strings are equal only when tree, order and printed values agree. Steps that must run once are
 * proved by counting their log lines. Tests share no state, since they build their own harnesses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/ui/node.hpp"

#include "tests/testkit/harness.hpp"

using hb::testkit::Harness;

namespace {

// Only a match at position 0 counts, because rfind with start 0 cannot look further right. A
// longer word with the same beginning counts too: "init_app" would also match a line starting
// "init_apple".
int linesStartingWith(const Harness& h, const std::string& prefix) {
    const auto lines = h.logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Every node of the scene with what a frame and a tap make of it, one line each.
void describe(const hb::ui::Node& n, std::ostream& out) {
    // Doubles go out at the stream's default six significant digits, so 720.0000001 and 720 print
    // alike and tiny rounding differences do not fail a comparison.
    out << n.path() << " kind=" << static_cast<int>(n.kind()) << " at=" << n.x() << "," << n.y()
        << " scale=" << n.scaleX() << "," << n.scaleY() << " alpha=" << n.alpha() << " visible=" << n.visible()
        << " hit=" << n.hitEnabled();
    if (n.kind() == hb::ui::NodeKind::Text) {
        // The cast is unchecked and relies on the kind test above it.
        const auto& t = static_cast<const hb::ui::TextNode&>(n);
        out << " text=" << t.text() << " box=" << t.box().w << "x" << t.box().h << " input=" << t.input();
    }
    out << "\n";
    // Children follow their parent in stored order, so two scenes with the same nodes stacked
    // differently give different text.
    for (const auto& c : n.children()) describe(*c, out);
}

std::string sceneOf(Harness& h) {
    std::ostringstream out;
    describe(h.scene().root(), out);
    return out.str();
}

}  // namespace

// The program paints its first frame between the two parts of the start-up.
TEST(StartUp, TheStartInTwoPartsDrawsOnlyTheBackgroundFirstAndEndsAsTheStartInOne) {
    Harness whole;
    whole.start();

    Harness parts;
    parts.app().init_first_frame();
    // Fatal on failure, since the next line indexes the first child.
    ASSERT_EQ(parts.scene().root().children().size(), 1u);
    EXPECT_EQ(parts.scene().root().children()[0]->name(), "BG_MC");
    const auto bg = parts.node("BG_MC").stageBounds();
    EXPECT_DOUBLE_EQ(bg.w, 720) << "laid out for the first frame";
    parts.app().init_first_frame();
    EXPECT_EQ(parts.scene().root().children().size(), 1u) << "the first part ran again";
    parts.app().init_rest();
    parts.settle();

    EXPECT_EQ(sceneOf(parts), sceneOf(whole));
    parts.app().init_rest();
    parts.app().init_app();
    EXPECT_EQ(sceneOf(parts), sceneOf(whole)) << "a part ran again";
    // The steps add up: the scenes are compared 0.5, 1.5 and 4.5 seconds after the settled start.
    // Both harnesses must advance by the same amount, or running animations would differ.
    for (double t : {0.5, 1.0, 3.0}) {
        whole.advance(t);
        parts.advance(t);
        EXPECT_EQ(sceneOf(parts), sceneOf(whole)) << "after " << t << " s more";
    }
    EXPECT_EQ(linesStartingWith(parts, "LOGIN_SO_loadObject"), 1);
    EXPECT_EQ(linesStartingWith(parts, "init_app"), 1);
}

TEST(StartUp, TheRestWaitsForTheFirstPart) {
    Harness h;
    // Called too early, the second part must leave the scene empty and must not use up its single
    // run: the full start below still logs one init_app line.
    h.app().init_rest();
    EXPECT_TRUE(h.scene().root().children().empty());
    h.start();
    EXPECT_EQ(linesStartingWith(h, "init_app"), 1);
}

TEST(StartUp, OnlyTheBackgroundIsInViewUntilTheRestoreRunsOnceAtOneSecond) {
    Harness h;
    EXPECT_FALSE(h.exists("BG_MC")) << "nothing is drawn before the window shows";
    h.start();
    for (const auto& child : h.scene().root().children()) {
        const bool inView = h.node(child->name()).inView();
        // Comparing the two booleans checks both directions: the background must be in view and
        // its siblings must not.
        EXPECT_EQ(inView, child->name() == "BG_MC") << child->name();
    }
    const auto bg = h.node("BG_MC").stageBounds();
    EXPECT_DOUBLE_EQ(bg.w, 720);
    EXPECT_DOUBLE_EQ(bg.h, 1280);
    h.advance(0.99);
    EXPECT_EQ(linesStartingWith(h, "LOGIN_SO_loadObject"), 0);
    // The resize falls between 0.99 and 1.00 s. If it restarted the wait, the count below would
    // still be 0; if it added a second wait, the later count would be 2.
    h.resize(1080, 1920);  // a size change in the first second re-runs the layout only
    h.advance(0.01);
    EXPECT_EQ(linesStartingWith(h, "LOGIN_SO_loadObject"), 1);
    h.advance(5);
    h.app().init_app();  // nothing runs it again
    h.advance(5);
    EXPECT_EQ(linesStartingWith(h, "LOGIN_SO_loadObject"), 1);
    EXPECT_EQ(linesStartingWith(h, "init_app"), 1);
}

TEST(StartUp, InitialValuesOfTheShellsState) {
    Harness h;
    h.start();
    const auto& shell = h.app().shell();
    EXPECT_EQ(shell.PLATFORM(), "android_phone");
    EXPECT_EQ(shell.select_LANG(), "hu");
    const auto& media = h.app().media();
    EXPECT_FALSE(media.menu_open_profilkep() || media.menu_open_videok() || media.menu_open_rontgen() ||
                 media.menu_open_orvosiriport() || media.menu_open_szerzodes());
    EXPECT_FALSE(shell.user_isSignedIn());
}

TEST(StartUp, ASignInKeptFromTheLastRunIsEndedAndTheStateHandlerFollowsTheService) {
    Harness h;
    h.start();
    bool created = false;
    // The callback writes to a local by reference and is given time to run by the settle that
    // follows.
    h.backend().auth().createAccount("kept@stud.test", "secret1", [&](const auto& r) { created = r.success; });
    h.settle();
    ASSERT_TRUE(created);
    EXPECT_TRUE(h.app().shell().user_isSignedIn()) << "the state handler follows the service";
    h.restart();
    EXPECT_FALSE(h.backend().auth().signedIn());
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
}

// The restart above meets a service that kept nothing; here the service still
// holds a sign-in when the start runs, which only the start's own sign-out ends.
TEST(StartUp, ASignInTheServiceHoldsWhenTheStartRunsIsEnded) {
    Harness h;
    bool created = false;
    h.backend().auth().createAccount("held@stud.test", "secret1", [&](const auto& r) { created = r.success; });
    h.settle();
    ASSERT_TRUE(created);
    // Without this precondition the final checks would pass even if the start signed nobody out.
    ASSERT_TRUE(h.backend().auth().signedIn());
    h.start();
    EXPECT_FALSE(h.backend().auth().signedIn());
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
}

TEST(StartUp, ADeviceWithoutTheBackEndClientStillStarts) {
    Harness h;
    // Set before the start, so that the start-up itself meets the missing client.
    h.backend().setClientAvailable(false);
    h.start();
    EXPECT_TRUE(h.exists("BG_MC"));
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
    h.advance(1.5);
    EXPECT_EQ(linesStartingWith(h, "LOGIN_SO_loadObject"), 1);
}

TEST(StartUp, KeepAwakeFollowsActivateAndDeactivate) {
    struct Case {
        std::vector<bool> events;  // true: activate
        bool awake;
    };
    // The last case shows that activations are not counted: two activates and one deactivate end
    // asleep, where a counter would stand at 1. The empty case shows that starting alone does not
    // keep the device awake.
    for (const Case& c : {Case{{}, false}, Case{{true}, true}, Case{{true, false}, false}, Case{{false, true}, true},
                          Case{{true, true, false}, false}}) {
        Harness h;
        h.start();
        for (bool activate : c.events) activate ? h.activate() : h.deactivate();
        EXPECT_EQ(h.keepAwake().awake(), c.awake);
    }
}

TEST(StartUp, OnlyTheFirstInvokeEventReachesItsHandler) {
    Harness h;
    h.start();
    using hb::device::RuntimeEvent;
    EXPECT_EQ(h.runtime().listenerCount(RuntimeEvent::Invoke), 1u);
    h.invoke();
    EXPECT_EQ(h.runtime().listenerCount(RuntimeEvent::Invoke), 0u) << "the handler removes itself";
    // No listener is left by now, so this second event must pass without effect.
    h.invoke();
    h.advance(2);
    EXPECT_EQ(linesStartingWith(h, "init_app"), 1) << "an invoke never starts the application again";
    EXPECT_EQ(h.runtime().listenerCount(RuntimeEvent::Activate), 1u);
}
