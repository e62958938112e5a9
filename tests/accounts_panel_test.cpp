/*
 * Drives the login and registration panel through a test harness and checks what a user would see:
 * label texts, field contents, prompts, element positions and which side is shown. The path
 * constants and tables at the top feed the shared helpers, which open the panel, switch sides,
 * compare labels and time movements. Each test builds its own Harness and steps its clock with
 * advance, so the timing checks rest on stepped seconds. Order matters throughout: the panel has
 * to be open before a side is switched, and a button is tapped on the side in view. Tests that
 * wait between steps wait longer than the slowest movement of the step before.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/accounts/login_texts.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

using hb::testkit::Harness;
namespace texts = hb::app::accounts::texts;

namespace {

constexpr const char* kPanel = "LOGIN_SIGNUP_MC";
// Both prefixes end in a dot so that an element name can be appended directly; the bare prefix is
// also passed to node() to ask about the side itself. They stand above the tables because objects
// in one file are initialised in order of definition, and the tables concatenate them at start-up.
const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";
const std::string kReg = "LOGIN_SIGNUP_MC.BELEP_REG.";

// The six fields, by the side they sit on.
const std::vector<std::string> kLoginFields = {kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX",
                                               kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX"};
const std::vector<std::string> kRegistrationFields = {
    kReg + "LOGIN_TEXT_INPUT_USER.nameTX", kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX",
    kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX"};

// Every relabelled text with the texts it must show.
struct Label {
    std::string path;
    hb::app::Tr text;
};
// Input fields are listed with their placeholders, since an untouched or reset field shows its
// placeholder as its text. The two promptTX nodes are left out: they hold passing messages, and
// the tests check them separately.
const std::vector<Label> kLabels = {
    {kLog + "logTX", texts::logTitle},
    {kLog + "noacountTX", texts::logNoAccount},
    {kLog + "ELFELEJTETT_MC.forgotTX", texts::logForgot},
    {kLog + "BT_LOGIN_REGISTER.TX", texts::logSwitch},
    {kLog + "BT_REGISTER.TX", texts::logMain},
    {kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", texts::placeholderMail},
    {kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", texts::placeholderPassword},
    {kReg + "regTX", texts::regTitle},
    {kReg + "noacountTX", texts::regNoAccount},
    {kReg + "BT_LOGIN_REGISTER.TX", texts::regSwitch},
    {kReg + "BT_REGISTER.TX", texts::regMain},
    {kReg + "LOGIN_TEXT_INPUT_USER.nameTX", texts::placeholderName},
    {kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX", texts::placeholderMail},
    {kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", texts::placeholderPhone},
    {kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX", texts::placeholderPassword},
};

// The result is dereferenced unchecked, so lang must be a language the text has; the tests pass
// "hu", "en" and "de".
std::string in(const hb::app::Tr& t, const std::string& lang) { return *hb::app::inLanguage(t, lang); }

// Reads both sides, the hidden one included, because a relabelling has to reach the side not in
// view as well. EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong
// labels.
void expectLabelsIn(Harness& h, const std::string& lang) {
    for (const Label& l : kLabels) EXPECT_EQ(h.node(l.path).text(), in(l.text, lang)) << l.path << " in " << lang;
}

// The registration side in view, as a start without a stored login leaves it.
void openPanel(Harness& h) {
    h.start();
    // The show starts at 2 s and the panel needs 1 s to slide in, so at 3.1 s it stands still. The
    // last language button is done earlier, at 2 + 0.3 + 0.5 = 2.8 s.
    h.advance(3.1);
    // A fatal assertion in a helper returns from the helper only; the calling test goes on after
    // it.
    ASSERT_TRUE(h.node(kPanel).inView()) << "the first-start show did not run";
}

// Needs the registration side in view and settled. The slowest element on the way to the login
// side ends after 0.4 + 0.5 = 0.9 s, so 1 s is enough; the way back takes 1.1 s and its callers
// wait 1.2 s.
void toLoginSide(Harness& h) {
    h.tap(kReg + "BT_LOGIN_REGISTER.L_BT");
    h.advance(1.0);
}

// Coordinates as the node itself reports them. Rows are expected at fixed targets while the panel
// around them is still sliding, so they count relative to the parent, not to the stage.
struct Pos {
    double x, y;
};

struct Move {
    std::string path;
    // Seconds from the moment expectMoves is called, not from the start of the program.
    double delay;
    Pos target;
    // Most moves take half a second; the panel's own entrance passes 1.0.
    double seconds = 0.5;
};

// Right after the call that starts the moves: samples every element each 50 ms
// and checks when it left its place and when it reached its target.
void expectMoves(Harness& h, const std::vector<Move>& moves) {
    std::map<std::string, Pos> start;
    // Taken before the clock is stepped, so these are the places the elements leave from. A call
    // made later would measure from a point on the way.
    for (const Move& m : moves) start[m.path] = {h.node(m.path).x(), h.node(m.path).y()};
    constexpr double step = 0.05;
    std::map<std::string, double> left, arrived;
    // 30 steps of 0.05 s cover 1.5 s, longer than the slowest move in the tables (0.6 + 0.5 = 1.1
    // s). The whole window is always used up, so the elements are at rest when the function
    // returns.
    for (int k = 1; k <= 30; ++k) {
        h.advance(step);
        for (const Move& m : moves) {
            const Pos now{h.node(m.path).x(), h.node(m.path).y()};
            const Pos from = start[m.path];
            // Only the first sample that differs is kept; later ones find the path already in the
            // map.
            if (!left.count(m.path) && (now.x != from.x || now.y != from.y)) left[m.path] = k * step;
            // Compared without tolerance: a move has to end exactly on its target, not near it.
            if (!arrived.count(m.path) && now.x == m.target.x && now.y == m.target.y) arrived[m.path] = k * step;
        }
    }
    for (const Move& m : moves) {
        // Also guards the lookups below, since operator[] on a missing path would insert 0 and
        // compare that. An element that already stood on its target fails here, because it never
        // left its place.
        ASSERT_TRUE(left.count(m.path) && arrived.count(m.path)) << m.path << " did not make its move";
        // The first change shows one sample after the delay at the latest. With a delay of 0.1 the
        // element still rests at 0.10 s and has moved at 0.15 s; with 0.5 s of travel it arrives
        // between 0.60 s and 0.65 s. The 1e-9 absorbs rounding in k * step.
        EXPECT_GT(left[m.path], m.delay) << m.path;
        EXPECT_LE(left[m.path], m.delay + step + 1e-9) << m.path;
        EXPECT_GE(arrived[m.path], m.delay + m.seconds - 1e-9) << m.path;
        EXPECT_LE(arrived[m.path], m.delay + m.seconds + step + 1e-9) << m.path;
    }
}

}  // namespace

// Calls the show directly instead of waiting for the start to trigger it. It must write Hungarian
// labels on both sides without changing the selected language, and clear only the registration
// prompt.
TEST(LoginPanelShow, SlidesInOnTheRegistrationSideInHungarianAndLeavesTheLoginSideStowed) {
    Harness h;
    h.start();
    // Well before the 2 s at which a start without a stored login brings the panel in by itself,
    // so the moves measured belong to the direct call.
    h.advance(0.5);
    hb::testkit::useLanguage(h, "en");  // the show writes Hungarian all the same
    // The cast to a reference throws std::bad_cast if the node is no text node, which fails the
    // test instead of writing to the wrong thing. The two prompts get different texts so that the
    // kept one can be told from the cleared one.
    auto& loginPrompt = dynamic_cast<hb::ui::TextNode&>(h.node(kLog + "promptTX").raw());
    loginPrompt.setText("left by the stored-login reader");
    dynamic_cast<hb::ui::TextNode&>(h.node(kReg + "promptTX").raw()).setText("old");
    h.app().accounts().loginPanel().elsoinditas_logreg_feliratok();

    EXPECT_TRUE(h.node(kReg).shown());
    EXPECT_FALSE(h.node(kLog).shown());
    expectLabelsIn(h, "hu");
    EXPECT_EQ(h.node(kReg + "promptTX").text(), "");
    EXPECT_EQ(h.node(kLog + "promptTX").text(), "left by the stored-login reader");
    EXPECT_EQ(h.app().shell().select_LANG(), "en");

    // The entrance takes 1 s, not 0.5 s; the rows come in together, the
    // languages one after another.
    expectMoves(h, {{kPanel, 0, {360, 640}, 1.0},
                    {kReg + "LOGIN_TEXT_INPUT_USER", 0, {0, -190}},
                    {kReg + "LOGIN_TEXT_INPUT_MAIL", 0, {0, -125}},
                    {kReg + "LOGIN_TEXT_INPUT_PHONE", 0, {0, -60}},
                    {kReg + "LOGIN_TEXT_INPUT_PASWD", 0, {0, 5}},
                    {kReg + "LANG_ENG_MC", 0.1, {40, -270}},
                    {kReg + "LANG_GER_MC", 0.2, {130, -270}},
                    {kReg + "LANG_HUN_MC", 0.3, {220, -270}}});
    // The login side has to stay at its stowed places, y 200 for rows and x -100 for language
    // buttons, the same places its elements return to when the user switches away from it.
    for (const char* row : {"LOGIN_TEXT_INPUT_MAIL", "LOGIN_TEXT_INPUT_PASWD"})
        EXPECT_DOUBLE_EQ(h.node(kLog + row).y(), 200) << row;
    for (const char* lang : {"LANG_ENG_MC", "LANG_GER_MC", "LANG_HUN_MC"})
        EXPECT_DOUBLE_EQ(h.node(kLog + lang).x(), -100) << lang;
}

TEST(LoginPanelShow, AStartWithoutAStoredLoginBringsItInTwoSecondsAfterTheStart) {
    Harness h;
    h.start();
    // One sample short of the 2 s mark. The delays below are therefore the show's own plus 0.05,
    // for example 0.3 + 0.05 = 0.35 for the Hungarian button, and the panel arrives at 1.95 + 0.05
    // + 1.0 = 3 s.
    h.advance(1.95);
    EXPECT_DOUBLE_EQ(h.node(kPanel).y(), 3840);
    // The show starts at 2 s and the panel is in place at 3 s.
    expectMoves(h, {{kPanel, 0.05, {360, 640}, 1.0},
                    {kReg + "LOGIN_TEXT_INPUT_USER", 0.05, {0, -190}},
                    {kReg + "LOGIN_TEXT_INPUT_PASWD", 0.05, {0, 5}},
                    {kReg + "LANG_HUN_MC", 0.35, {220, -270}}});
    EXPECT_TRUE(h.node(kReg).shown());
    EXPECT_FALSE(h.node(kLog).shown());
    expectLabelsIn(h, "hu");
    EXPECT_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_MAIL").y(), 200);
}

TEST(LoginPanelShow, TheLoginSideShowsHungarianWhenSwitchedToAfterTheShow) {
    Harness h;
    openPanel(h);
    toLoginSide(h);
    EXPECT_TRUE(h.node(kLog).shown());
    // Spelled out instead of read from the text table, so a wrong entry in that table would show
    // here.
    EXPECT_EQ(h.node(kLog + "logTX").text(), "Bejelentkezés");
    EXPECT_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX").text(), "Jelszó");
}

TEST(LoginPanelSides, EachSwitchMovesItsElementsWithTheirDelays) {
    struct Case {
        const char* name;
        std::string button;  // tapped on the side in view
        std::vector<Move> moves;
    };
    // Elements coming in start 0.1 s apart, rows first and then the languages, while those going
    // out all start at once. On the registration side seven elements come in, so the last starts
    // at 0.6 s and ends at 1.1 s. The order of the cases counts: the second starts from the state
    // the first leaves.
    const std::vector<Case> cases = {
        {"to login",
         kReg + "BT_LOGIN_REGISTER.L_BT",
         {{kLog + "LOGIN_TEXT_INPUT_MAIL", 0, {0, -125}},
          {kLog + "LOGIN_TEXT_INPUT_PASWD", 0.1, {0, -60}},
          {kLog + "LANG_ENG_MC", 0.2, {40, -270}},
          {kLog + "LANG_GER_MC", 0.3, {130, -270}},
          {kLog + "LANG_HUN_MC", 0.4, {220, -270}},
          {kReg + "LOGIN_TEXT_INPUT_USER", 0, {0, 200}},
          {kReg + "LOGIN_TEXT_INPUT_MAIL", 0, {0, 200}},
          {kReg + "LOGIN_TEXT_INPUT_PHONE", 0, {0, 200}},
          {kReg + "LOGIN_TEXT_INPUT_PASWD", 0, {0, 200}},
          {kReg + "LANG_ENG_MC", 0, {-100, -270}},
          {kReg + "LANG_GER_MC", 0, {-100, -270}},
          {kReg + "LANG_HUN_MC", 0, {-100, -270}}}},
        {"back to registration",
         kLog + "BT_LOGIN_REGISTER.L_BT",
         {{kReg + "LOGIN_TEXT_INPUT_USER", 0, {0, -190}},
          {kReg + "LOGIN_TEXT_INPUT_MAIL", 0.1, {0, -125}},
          {kReg + "LOGIN_TEXT_INPUT_PHONE", 0.2, {0, -60}},
          {kReg + "LOGIN_TEXT_INPUT_PASWD", 0.3, {0, 5}},
          {kReg + "LANG_ENG_MC", 0.4, {40, -270}},
          {kReg + "LANG_GER_MC", 0.5, {130, -270}},
          {kReg + "LANG_HUN_MC", 0.6, {220, -270}},
          {kLog + "LOGIN_TEXT_INPUT_MAIL", 0, {0, 200}},
          {kLog + "LOGIN_TEXT_INPUT_PASWD", 0, {0, 200}},
          {kLog + "LANG_ENG_MC", 0, {-100, -270}},
          {kLog + "LANG_GER_MC", 0, {-100, -270}},
          {kLog + "LANG_HUN_MC", 0, {-100, -270}}}},
    };
    Harness h;
    openPanel(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.tap(c.button);
        expectMoves(h, c.moves);
    }
}

TEST(LoginPanelSides, SwitchingBackAndForthKeepsEntriesErrorTextsAndPrompts) {
    Harness h;
    openPanel(h);
    h.type(kReg + "LOGIN_TEXT_INPUT_USER.nameTX", "Kovács Anna");
    h.type(kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", "+36 30 123 4567");
    h.tap(kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX");  // writes the hint
    toLoginSide(h);
    h.type(kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", "anna@stud.test");
    // The tap empties the field, so the login attempt that follows meets an empty password and not
    // the placeholder.
    h.tap(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX");
    h.tap(kLog + "BT_REGISTER.L_BT");          // the empty password gets its error text
    h.tap(kLog + "ELFELEJTETT_MC.FORGOT_BT");  // the reset notice
    h.settle();

    // The registration mail was never touched and keeps its placeholder; the password field was
    // tapped and stays empty. The login password's error text stands in the field itself, not in
    // the prompt.
    const std::map<std::string, std::string> expected = {
        {kReg + "LOGIN_TEXT_INPUT_USER.nameTX", "Kovács Anna"},
        {kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX", "Email"},
        {kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", "+36 30 123 4567"},
        {kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX", ""},
        {kReg + "promptTX", "Jelszó minimum 6 karakter!"},
        {kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", "anna@stud.test"},
        {kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "Nem adtál meg jelszót!"},
        {kLog + "promptTX", "Az E-mailt elküldtük!"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& [path, text] : expected) EXPECT_EQ(h.node(path).text(), text) << path << " round " << round;
        // Even rounds start on the login side and odd ones on the registration side, so the button
        // tapped is the one in view. The texts are compared before the tap, that is after 0, 1 and
        // 2 switches.
        h.tap((round % 2 == 0 ? kLog : kReg) + "BT_LOGIN_REGISTER.L_BT");
        h.advance(1.2);
    }
    EXPECT_TRUE(h.node(kReg).shown()) << "three switches from the login side end on the registration side";
}

TEST(LoginPanelLanguages, EveryButtonRelabelsBothSidesAndResetsFieldsAndPrompts) {
    struct Case {
        std::string button;
        const char* lang;
        // Whether the button is pressed from the login side, which is also the side that must
        // still be shown afterwards.
        bool onLoginSide;
    };
    const std::vector<Case> cases = {
        {kLog + "LANG_HUN_MC.LANG_BT", "hu", true},  {kLog + "LANG_ENG_MC.LANG_BT", "en", true},
        {kLog + "LANG_GER_MC.LANG_BT", "de", true},  {kReg + "LANG_HUN_MC.LANG_BT", "hu", false},
        {kReg + "LANG_ENG_MC.LANG_BT", "en", false}, {kReg + "LANG_GER_MC.LANG_BT", "de", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new harness for each button, so that no language or typed text carries over from the
        // case before.
        Harness h;
        openPanel(h);
        // Start from another language, so that a button that wrote nothing would show.
        h.tap(kReg + (std::string(c.lang) == "en" ? "LANG_GER_MC" : "LANG_ENG_MC") + ".LANG_BT");
        for (const auto& f : kRegistrationFields) h.type(f, "typed");
        toLoginSide(h);
        for (const auto& f : kLoginFields) h.type(f, "typed");
        // Fills the login prompt with the reset notice; the next line fills the registration one.
        // Both need content, or their clearing could not be seen.
        h.tap(kLog + "ELFELEJTETT_MC.FORGOT_BT");
        dynamic_cast<hb::ui::TextNode&>(h.node(kReg + "promptTX").raw()).setText("a message");
        if (!c.onLoginSide) {
            h.tap(kLog + "BT_LOGIN_REGISTER.L_BT");
            h.advance(1.2);
        }
        // Taken once the switch has come to rest. The row is then at y 5 when registration is in
        // view and stowed at 200 when it is not, and the presses must leave it there.
        const Pos regRow{h.node(kReg + "LOGIN_TEXT_INPUT_PASWD").x(), h.node(kReg + "LOGIN_TEXT_INPUT_PASWD").y()};

        for (int press = 0; press < 2; ++press) {
            h.tap(c.button);
            EXPECT_EQ(h.app().shell().select_LANG(), c.lang);
            // Covers the field reset too: the label table expects placeholders in the fields, so a
            // leftover "typed" or "again" fails here.
            expectLabelsIn(h, c.lang);
            EXPECT_EQ(h.node(kLog + "promptTX").text(), "");
            EXPECT_EQ(h.node(kReg + "promptTX").text(), "");
            EXPECT_EQ(h.node(kLog).shown(), c.onLoginSide);
            EXPECT_EQ(h.node(kReg).shown(), !c.onLoginSide);
            // The same button again resets what was typed since.
            h.type((c.onLoginSide ? kLoginFields : kRegistrationFields).front(), "again");
        }
        // Gives a movement wrongly started by a press time to show before the positions are
        // compared.
        h.advance(1.0);
        EXPECT_DOUBLE_EQ(h.node(kReg + "LOGIN_TEXT_INPUT_PASWD").y(), regRow.y) << "a language button moves nothing";
        EXPECT_TRUE(h.node(kPanel).inView());
    }
}

TEST(LoginPanelFields, ATapEmptiesAFieldWhateverItHoldsAtEveryTap) {
    enum class Content { Placeholder, ErrorText, Entry };
    Harness h;
    openPanel(h);
    // Placeholder and error text are set on the node directly, as the program would write them; an
    // entry goes through the harness's typing. The same texts go into whichever field is given,
    // and the error is German while the panel is Hungarian, so emptying cannot depend on a match
    // with the field or the language.
    auto fill = [&](const std::string& field, Content content) {
        auto& node = dynamic_cast<hb::ui::TextNode&>(h.node(field).raw());
        switch (content) {
        case Content::Placeholder:
            node.setText("Telefonszám");
            break;
        case Content::ErrorText:
            node.setText("Sie haben keine E-Mail-Adresse eingegeben!");
            break;
        case Content::Entry:
            h.type(field, "what the user typed");
            break;
        }
    };
    for (bool login : {false, true}) {
        if (login) toLoginSide(h);
        for (const auto& field : login ? kLoginFields : kRegistrationFields) {
            // Entry comes twice so that a field which was already emptied once and filled again is
            // emptied again.
            for (Content content : {Content::Placeholder, Content::ErrorText, Content::Entry, Content::Entry}) {
                fill(field, content);
                // Without this a fill that wrote nothing would let the check after the tap pass.
                ASSERT_NE(h.node(field).text(), "");
                h.tap(field);
                EXPECT_EQ(h.node(field).text(), "") << field << " content " << static_cast<int>(content);
            }
        }
    }
}

TEST(LoginPanelFields, TheRegistrationPasswordTapWritesTheHintInTheLanguageOfTheMoment) {
    Harness h;
    openPanel(h);
    const std::string passwd = kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX";
    const std::map<std::string, std::string> button = {
        {"hu", "LANG_HUN_MC.LANG_BT"}, {"en", "LANG_ENG_MC.LANG_BT"}, {"de", "LANG_GER_MC.LANG_BT"}};
    // Hungarian comes first, while it is already shown, and again at the end after two other
    // languages, so a hint fixed at the first tap or at the start would be noticed.
    for (const std::string lang : {"hu", "de", "en", "hu"}) {
        h.tap(kReg + button.at(lang));
        ASSERT_EQ(h.node(kReg + "promptTX").text(), "");
        for (int tap = 0; tap < 2; ++tap) {
            h.tap(passwd);
            EXPECT_EQ(h.node(kReg + "promptTX").text(), in(texts::passwordHint, lang)) << lang << " tap " << tap;
            // Removes the hint so that the second tap has to write it anew.
            dynamic_cast<hb::ui::TextNode&>(h.node(kReg + "promptTX").raw()).setText("");
        }
    }
    // The other fields, and the login side's password, write no hint.
    for (const auto& f : kRegistrationFields)
        if (f != passwd) h.tap(f);
    EXPECT_EQ(h.node(kReg + "promptTX").text(), "");
    toLoginSide(h);
    h.tap(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX");
    EXPECT_EQ(h.node(kLog + "promptTX").text(), "");
    EXPECT_EQ(h.node(kReg + "promptTX").text(), "");
}

// The elements that never move stand clear of the rows and the language
// buttons at their shown places, and inside the panel.
TEST(LoginPanelDrawing, FixedElementsStandClearOfTheShownRowsAndLanguages) {
    struct Side {
        std::string prefix;
        // Names without the prefix. Moved elements travel when sides are switched; fixed ones keep
        // their place on their side.
        std::vector<std::string> moved, fixed;
    };
    const std::vector<Side> sides = {
        {kReg,
         {"LOGIN_TEXT_INPUT_USER", "LOGIN_TEXT_INPUT_MAIL", "LOGIN_TEXT_INPUT_PHONE", "LOGIN_TEXT_INPUT_PASWD",
          "LANG_ENG_MC", "LANG_GER_MC", "LANG_HUN_MC"},
         {"regTX", "noacountTX", "promptTX", "BT_REGISTER", "BT_LOGIN_REGISTER"}},
        {kLog,
         {"LOGIN_TEXT_INPUT_MAIL", "LOGIN_TEXT_INPUT_PASWD", "LANG_ENG_MC", "LANG_GER_MC", "LANG_HUN_MC"},
         {"logTX", "noacountTX", "promptTX", "BT_REGISTER", "BT_LOGIN_REGISTER", "ELFELEJTETT_MC"}},
    };
    Harness h;
    openPanel(h);
    const auto face = h.node(std::string(kPanel) + ".FACE").stageBounds();
    for (const Side& side : sides) {
        // The panel opens on the registration side, which is why that side comes first in the
        // table. The switch is waited out, so the boxes are measured at the shown places.
        if (side.prefix == kLog) toLoginSide(h);
        std::vector<std::string> all = side.moved;
        all.insert(all.end(), side.fixed.begin(), side.fixed.end());
        for (const auto& a : all) {
            const auto box = h.node(side.prefix + a).stageBounds();
            // A box lies inside the panel exactly when cutting it to the panel's face takes
            // nothing away. One 100 wide that sticks out by 10 would keep only 90.
            EXPECT_TRUE(box.intersected(face).w == box.w && box.intersected(face).h == box.h)
                << a << " leaves the panel";
            for (const auto& b : all) {
                // Skips an element paired with itself and the second order of each pair:
                // LANG_ENG_MC is checked against LANG_GER_MC, but not the other way round.
                if (a >= b) continue;
                EXPECT_TRUE(box.intersected(h.node(side.prefix + b).stageBounds()).empty()) << a << " overlaps " << b;
            }
        }
    }
}
