// The frame around every screen: the drawings of the background, the header,
// the footer, the banner and the warning dialog; the bars' start states, the
// staff header reset, the two edit groups, and entering the application.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

using hb::app::shell::EditGroup;
using hb::testkit::Harness;
namespace ui = hb::ui;
namespace shell = hb::app::shell;

namespace {

// --- Drawings, on a bare drawing area.

struct Drawing {
    const char* name;
    // The x and y here are offsets from the node's own position to its top left corner. The
    // header's {-320, 0, 640, 180} hangs centred below its origin, while the footer's {-450, -170,
    // 900, 170} stands centred above it, so a header placed at the top edge and a footer placed at
    // the bottom edge both lie inside the drawing area.
    ui::Rect design;  // around the reference point
};

// The names serve twice: to choose what drawOnly draws and to look the node up again in the scene,
// so they must match the node names exactly.
const std::vector<Drawing>& drawings() {
    static const std::vector<Drawing> d{
        {"BG_MC", {-320, -568, 640, 1136}},
        {"HEADER_MC", {-320, 0, 640, 180}},
        {"FOOTER_MC", {-450, -170, 900, 170}},
        {"ERROR_MC", {-320, 0, 640, 180}},
        {"FIGYELMEZTETES_MC", {-320, -320, 640, 640}},
    };
    return d;
}

// Sets the node itself and then its descendants, since a visible child under a hidden parent would
// still not count as shown. Nothing remembers the former flags, so the caller gets no way back to
// the start state.
void showAll(ui::Node& n) {
    n.setVisible(true);
    for (const auto& c : n.children()) showAll(*c);
}

// The four checks are non-fatal, so one run reports each side that is off. A failure points into
// this helper rather than at the caller, which is why the text passed as what has to identify the
// case.
void expectRect(const ui::Rect& got, const ui::Rect& want, const std::string& what) {
    EXPECT_DOUBLE_EQ(got.x, want.x) << what;
    EXPECT_DOUBLE_EQ(got.y, want.y) << what;
    EXPECT_DOUBLE_EQ(got.w, want.w) << what;
    EXPECT_DOUBLE_EQ(got.h, want.h) << what;
}

TEST(FrameDrawings, EachKeepsItsDesignExtentWhateverIsShownOrHidden) {
    // Layout scales a screen by its extent, so a control reaching outside the
    // design would resize its bar each time it is shown or hidden.
    for (const auto& d : drawings()) {
        // A fresh harness for each drawing, because showAll and the hiding below leave the node in
        // a changed state.
        Harness h;
        ui::Node& s = hb::testkit::drawOnly(h, d.name);
        EXPECT_EQ(s.name(), d.name);
        EXPECT_EQ(&s, h.scene().find(d.name)) << "drawn into the drawing area's root";
        expectRect(s.localBounds(), d.design, std::string(d.name) + " as drawn");
        showAll(s);
        expectRect(s.localBounds(), d.design, std::string(d.name) + " with everything shown");
        // Hiding both layers of the background would leave it with nothing to measure, so a
        // drawing without a FACE is left out of the last check.
        if (!s.child("FACE")) continue;  // the background is its two layers
        // Hiding the top-level children is enough, as whatever is nested goes with its parent.
        // What is left is FACE, which therefore has to span the whole design rectangle by itself.
        for (const auto& c : s.children())
            if (c->name() != "FACE") c->setVisible(false);
        expectRect(s.localBounds(), d.design, std::string(d.name) + " with its controls hidden");
    }
}

TEST(FrameDrawings, TheBackgroundStartsGoldAndLetsTapsThrough) {
    Harness h;
    ui::Node& bg = hb::testkit::drawOnly(h, "BG_MC");
    // With its origin at (360, 640) the drawing covers x 40 to 680 and y 72 to 1208, which decides
    // what the two hit tests at the end of this test probe.
    bg.setPos(360, 640);
    EXPECT_FALSE(bg.hitEnabled());
    EXPECT_DOUBLE_EQ(bg.at("BG_GOLD").alpha(), 1);
    EXPECT_DOUBLE_EQ(bg.at("DARK_GOLD").alpha(), 0);
    // Both layers need the full design rectangle, or the cross-fade would uncover an edge.
    // DARK_GOLD is measured while its alpha is 0, so transparency must not shrink the extent.
    for (const char* layer : {"BG_GOLD", "DARK_GOLD"})
        expectRect(bg.at(layer).localBounds(), {-320, -568, 640, 1136}, layer);
    // The first point lies in the middle of both layers, so a null result shows that taps pass
    // through them. The second, (5, 5), lies outside the drawing altogether.
    EXPECT_EQ(h.scene().hitTest({360, 640}), nullptr);
    EXPECT_EQ(h.scene().hitTest({5, 5}), nullptr);
}

// Every control that other subsystems address by name.
const std::vector<std::string> kHeaderPaths{
    "SIDE_MENU_ADMIN_BT.BT", "LO_LISTA_BT.BT", "MENUK_USER_BT.BT", "HEADER_MENU_NAME_MC.TX",
    "UJ_LO_MENTES_BT_MC.BT", "UJ_LO_MENTES_BT_MC.TX", "A_A_SZERKESZT_BT.BT", "A_A_SZERKESZT_BT.TX",
    "A_A_MENTES_BT.BT", "A_A_MENTES_BT.TX", "A_A_MEGSE_BT.BT", "A_A_MEGSE_BT.TX", "A_SZ_SZERKESZT_BT.BT",
    "A_SZ_SZERKESZT_BT.TX", "A_SZ_MENTES_BT.BT", "A_SZ_MENTES_BT.TX", "A_SZ_MEGSE_BT.BT", "A_SZ_MEGSE_BT.TX",
    "BTBG", "LEPTETO_NYILAK.BT_VISSZA.BT", "LEPTETO_NYILAK.BT_ELORE.BT", "LEPTETO_NYILAK.TX_nev",
    "A_LO_MENU.BT", "ELADO_LO_L_BACK.BT_VISSZA.BT", "ELADO_LO_L_BACK.TX", "ELADO_LO_A_BACK.BT_VISSZA.BT",
    "ELADO_LO_A_BACK.TX", "MENU_ELADO_LO_BT.BT", "MENU_AUKCIO_LO_BT.BT"};
// The entries of kHeaderPaths that must also be text fields. A new caption belongs in both lists:
// the first proves that the path exists, this one that the node has the type needed for setting
// its text.
const std::vector<std::string> kTextPaths{
    "HEADER_MENU_NAME_MC.TX", "UJ_LO_MENTES_BT_MC.TX", "A_A_SZERKESZT_BT.TX", "A_A_MENTES_BT.TX",
    "A_A_MEGSE_BT.TX", "A_SZ_SZERKESZT_BT.TX", "A_SZ_MENTES_BT.TX", "A_SZ_MEGSE_BT.TX", "LEPTETO_NYILAK.TX_nev",
    "ELADO_LO_L_BACK.TX", "ELADO_LO_A_BACK.TX"};

TEST(FrameDrawings, EveryNamedControlIsThereAndTextsAreTextFields) {
    Harness h;
    ui::Node& header = hb::testkit::drawOnly(h, "HEADER_MC");
    for (const auto& p : kHeaderPaths) EXPECT_NE(header.find(p), nullptr) << "HEADER_MC." << p;
    // A dynamic_cast of a null pointer gives null, so a missing path fails here as an ordinary
    // expectation instead of crashing the test.
    for (const auto& p : kTextPaths) EXPECT_NE(dynamic_cast<ui::TextNode*>(header.find(p)), nullptr) << p;
    ui::Node& footer = hb::testkit::drawOnly(h, "FOOTER_MC");
    // The footer's captions are checked for presence alone, not for being text fields.
    for (const char* p : {"MENU_ELADO_LOVAK_BT.BT", "MENU_ELADO_LOVAK_BT.TX", "MENU_AUKCIO_BT.BT",
                          "MENU_AUKCIO_BT.TX", "FOOTER_MENU_KESTROVA.BT"})
        EXPECT_NE(footer.find(p), nullptr) << "FOOTER_MC." << p;
    ui::Node& banner = hb::testkit::drawOnly(h, "ERROR_MC");
    for (const char* p : {"TX1", "TX2"}) EXPECT_NE(dynamic_cast<ui::TextNode*>(banner.find(p)), nullptr) << p;
    EXPECT_NE(banner.find("BACK_BT.BT"), nullptr);
    ui::Node& dialog = hb::testkit::drawOnly(h, "FIGYELMEZTETES_MC");
    for (const char* p : {"TX1", "TX2", "TX3"}) EXPECT_NE(dynamic_cast<ui::TextNode*>(dialog.find(p)), nullptr) << p;
    EXPECT_NE(dialog.find("BACK_BT.BT"), nullptr);
}

// The header's controls as they are shown together by the staff and buyer
// screens, the account buttons with each set.
struct ShownTogether {
    const char* when;
    // These are switched visible for the case. A control may be listed without a tap area, as BTBG
    // is, and LEPTETO_NYILAK brings two.
    std::vector<std::string> controls;  // top-level children of HEADER_MC
    // Paths are relative to HEADER_MC and name the inner BT nodes, since those are what a hit test
    // has to return.
    std::vector<std::string> taps;      // their tap areas
};

// HEADER_MENU_NAME_MC has no counterpart in kAccountTaps: it is a title, not a button, and is
// checked separately for lying clear of the tap areas.
const std::vector<std::string> kAccount{"SIDE_MENU_ADMIN_BT", "LO_LISTA_BT", "MENUK_USER_BT", "HEADER_MENU_NAME_MC"};
const std::vector<std::string> kAccountTaps{"SIDE_MENU_ADMIN_BT.BT", "LO_LISTA_BT.BT", "MENUK_USER_BT.BT"};

TEST(FrameDrawings, HeaderControlsShownTogetherAreAllWithinReachOfAFinger) {
    const std::vector<ShownTogether> sets{
        {"staff data sheet",
         {"A_A_SZERKESZT_BT", "A_LO_MENU", "LEPTETO_NYILAK"},
         {"A_A_SZERKESZT_BT.BT", "A_LO_MENU.BT", "LEPTETO_NYILAK.BT_VISSZA.BT", "LEPTETO_NYILAK.BT_ELORE.BT"}},
        {"staff data sheet in edit mode",
         {"BTBG", "A_A_MENTES_BT", "A_A_MEGSE_BT", "A_LO_MENU"},
         {"A_A_MENTES_BT.BT", "A_A_MEGSE_BT.BT", "A_LO_MENU.BT"}},
        {"staff pedigree",
         {"A_SZ_SZERKESZT_BT", "A_LO_MENU", "LEPTETO_NYILAK"},
         {"A_SZ_SZERKESZT_BT.BT", "A_LO_MENU.BT", "LEPTETO_NYILAK.BT_VISSZA.BT", "LEPTETO_NYILAK.BT_ELORE.BT"}},
        {"staff pedigree in edit mode",
         {"BTBG", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT", "A_LO_MENU"},
         {"A_SZ_MENTES_BT.BT", "A_SZ_MEGSE_BT.BT", "A_LO_MENU.BT"}},
        {"new-horse wizard", {"UJ_LO_MENTES_BT_MC"}, {"UJ_LO_MENTES_BT_MC.BT"}},
        {"public horse sheet", {"ELADO_LO_L_BACK"}, {"ELADO_LO_L_BACK.BT_VISSZA.BT"}},
        {"public X-ray or report", {"ELADO_LO_A_BACK"}, {"ELADO_LO_A_BACK.BT_VISSZA.BT"}},
    };
    for (const auto& set : sets) {
        Harness h;
        ui::Node& header = hb::testkit::drawOnly(h, "HEADER_MC");
        header.setPos(360, 0);  // design units are drawing-area units
        // Start from the bare bar, so that the controls visible afterwards are exactly the account
        // ones and those of the set. FACE and RULE stay because they could cover a button too.
        for (const auto& c : header.children()) c->setVisible(c->name() == "FACE" || c->name() == "RULE");
        // A copy, extended with the set's own areas, so that account buttons are also compared
        // with the set's buttons. The staff data sheet gives 3 + 4 = 7 areas and thus 21 pairs.
        std::vector<std::string> taps = kAccountTaps;
        for (const auto& c : kAccount) header.at(c).setVisible(true);
        for (const auto& c : set.controls) header.at(c).setVisible(true);
        taps.insert(taps.end(), set.taps.begin(), set.taps.end());

        for (std::size_t i = 0; i < taps.size(); ++i) {
            const ui::Rect b = header.at(taps[i]).stageBounds();
            // The minimum applies to the height; the width is not checked. The header is unscaled
            // here, so 72 is measured directly against its design height of 180.
            EXPECT_GE(b.h, 72) << set.when << ": " << taps[i] << " is too small for a finger";
            const ui::Point centre{b.x + b.w / 2, b.y + b.h / 2};
            // The hit must be the tap area itself. Anything drawn above it that takes hits would
            // be returned instead, which is how BTBG is caught if it ever covers the save and
            // cancel buttons in edit mode.
            EXPECT_EQ(h.scene().hitTest(centre), &header.at(taps[i])) << set.when << ": " << taps[i] << " is covered";
            // Starting at i + 1 takes each pair once and never compares an area with itself.
            for (std::size_t j = i + 1; j < taps.size(); ++j)
                EXPECT_TRUE(b.intersected(header.at(taps[j]).stageBounds()).empty())
                    << set.when << ": " << taps[i] << " overlaps " << taps[j];
        }
        // The title line lies clear of every button shown with it.
        const ui::Rect title = header.at("HEADER_MENU_NAME_MC.TX").stageBounds();
        for (const auto& t : taps)
            EXPECT_TRUE(title.intersected(header.at(t).stageBounds()).empty()) << set.when << ": title under " << t;
    }
}

// --- The bars in a started application.

TEST(HeaderAndFooter, StartStates) {
    Harness h;
    h.start();
    // Of these, the title and FOOTER_MENU_KESTROVA alone are shown from the start; the others wait
    // for a screen to switch them on. The title is shown but empty, as the texts below confirm.
    const std::vector<std::pair<std::string, bool>> shown{
        {"HEADER_MC.SIDE_MENU_ADMIN_BT", false}, {"HEADER_MC.LO_LISTA_BT", false},
        {"HEADER_MC.MENUK_USER_BT", false},      {"HEADER_MC.UJ_LO_MENTES_BT_MC", false},
        {"HEADER_MC.A_A_SZERKESZT_BT", false},   {"HEADER_MC.A_A_MENTES_BT", false},
        {"HEADER_MC.A_A_MEGSE_BT", false},       {"HEADER_MC.A_SZ_SZERKESZT_BT", false},
        {"HEADER_MC.A_SZ_MENTES_BT", false},     {"HEADER_MC.A_SZ_MEGSE_BT", false},
        {"HEADER_MC.BTBG", false},               {"HEADER_MC.LEPTETO_NYILAK", false},
        {"HEADER_MC.A_LO_MENU", false},          {"HEADER_MC.ELADO_LO_L_BACK", false},
        {"HEADER_MC.ELADO_LO_A_BACK", false},    {"HEADER_MC.MENU_ELADO_LO_BT", false},
        {"HEADER_MC.MENU_AUKCIO_LO_BT", false},  {"HEADER_MC.HEADER_MENU_NAME_MC.TX", true},
        {"FOOTER_MC.MENU_ELADO_LOVAK_BT", false}, {"FOOTER_MC.MENU_AUKCIO_BT", false},
        {"FOOTER_MC.FOOTER_MENU_KESTROVA", true},
    };
    for (const auto& [path, want] : shown) EXPECT_EQ(h.node(path).shown(), want) << path;

    // The captions are in place while their buttons are still hidden, so a screen that shows an
    // edit group need not write them first.
    const std::vector<std::pair<std::string, std::string>> written{
        {"HEADER_MC.HEADER_MENU_NAME_MC.TX", ""}, {"HEADER_MC.A_A_SZERKESZT_BT.TX", "SZERKESZT"},
        {"HEADER_MC.A_A_MENTES_BT.TX", "MENTÉS"}, {"HEADER_MC.A_A_MEGSE_BT.TX", "MÉGSEM"},
        {"HEADER_MC.A_SZ_SZERKESZT_BT.TX", "SZERKESZT"}, {"HEADER_MC.A_SZ_MENTES_BT.TX", "MENTÉS"},
        {"HEADER_MC.A_SZ_MEGSE_BT.TX", "MÉGSEM"},
    };
    for (const auto& [path, want] : written) EXPECT_EQ(h.node(path).text(), want) << path;

    // Before the first entry both bars are parked and the background is gold.
    h.advance(1);
    EXPECT_FALSE(h.node("HEADER_MC").inView());
    EXPECT_FALSE(h.node("FOOTER_MC").inView());
    EXPECT_TRUE(h.node("BG_MC").inView());
    EXPECT_DOUBLE_EQ(h.node("BG_MC.BG_GOLD").alpha(), 1);
    EXPECT_DOUBLE_EQ(h.node("BG_MC.DARK_GOLD").alpha(), 0);
}

// What the staff reset hides in both of its forms. UJ_LO_MENTES_BT_MC is kept out of the list
// because its outcome depends on the argument.
const std::vector<std::string> kStaffGroup{"BTBG",           "A_LO_MENU",         "LEPTETO_NYILAK", "A_A_SZERKESZT_BT",
                                           "A_A_MENTES_BT",  "A_A_MEGSE_BT",      "A_SZ_SZERKESZT_BT",
                                           "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT"};
// Controls the reset must not touch. They are switched on beforehand, so that being hidden by
// mistake would be noticed.
const std::vector<std::string> kOthers{"SIDE_MENU_ADMIN_BT", "LO_LISTA_BT", "MENUK_USER_BT", "ELADO_LO_L_BACK"};

TEST(HeaderAndFooter, StaffHeaderReset) {
    struct Case {
        bool forNewHorse;
        bool wizardSaveBefore;
        bool wizardSaveAfter;
        const char* title;
    };
    // The plain reset hides the wizard's save button and clears the title. The new-horse form
    // writes its own title and leaves the button as it was: the second row keeps it visible and
    // the third keeps it hidden, so this form neither hides nor shows it.
    for (const Case& c : std::vector<Case>{{false, true, false, ""},
                                           {true, true, true, "ÚJ LÓ"},
                                           {true, false, false, "ÚJ LÓ"}}) {
        Harness h;
        h.start();
        ui::Node& header = h.scene().at("HEADER_MC");
        // Everything is visible before the call, so a control found hidden afterwards was hidden
        // by the reset and not by the start state.
        for (const auto& n : kStaffGroup) header.at(n).setVisible(true);
        for (const auto& n : kOthers) header.at(n).setVisible(true);
        header.at("UJ_LO_MENTES_BT_MC").setVisible(c.wizardSaveBefore);
        // A title that is neither of the expected ones, so that both clearing and replacing it can
        // be told from doing nothing.
        header.as<ui::TextNode>("HEADER_MENU_NAME_MC.TX").setText("ADATLAP");

        h.app().shell().header().staffHeaderReset(c.forNewHorse);
        const std::string when = c.forNewHorse ? "new horse" : "reset";
        for (const auto& n : kStaffGroup) EXPECT_FALSE(header.at(n).visible()) << when << ": " << n;
        for (const auto& n : kOthers) EXPECT_TRUE(header.at(n).visible()) << when << " leaves " << n;
        EXPECT_EQ(header.at("UJ_LO_MENTES_BT_MC").visible(), c.wizardSaveAfter) << when;
        EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), c.title) << when;
    }
}

TEST(HeaderAndFooter, EditGroupTransitions) {
    enum Group { Sheet, Pedigree };
    struct Case {
        Group group;
        EditGroup from, to;
        bool backingBefore, arrowsBefore;  // as the screens left them
        // The expected state after the transition. Save and cancel share one flag because they
        // appear and disappear together.
        bool edit, saveAndCancel, backing, arrows;
    };
    using E = EditGroup;
    // Entering Editing shows the backing and hides the arrows, and Editing to ReadOnly undoes
    // both. Editing to Absent hides the group's buttons but leaves those two shared controls
    // alone, so the backing stays on and the arrows stay off. The remaining transitions do not
    // touch them either, whatever state they are in.
    const std::vector<Case> cases{
        {Sheet, E::Absent, E::ReadOnly, false, true, true, false, false, true},
        {Sheet, E::ReadOnly, E::Editing, false, true, false, true, true, false},
        {Sheet, E::Editing, E::ReadOnly, true, false, true, false, false, true},
        {Sheet, E::Editing, E::Absent, true, false, false, false, true, false},
        {Sheet, E::ReadOnly, E::Absent, false, true, false, false, false, true},
        // Only leaving edit mode brings the arrows back and takes the backing away.
        {Sheet, E::Absent, E::ReadOnly, true, false, true, false, true, false},
        {Sheet, E::ReadOnly, E::ReadOnly, true, false, true, false, true, false},
        {Pedigree, E::Absent, E::ReadOnly, false, true, true, false, false, true},
        {Pedigree, E::ReadOnly, E::Editing, false, true, false, true, true, false},
        {Pedigree, E::Editing, E::ReadOnly, true, false, true, false, false, true},
        {Pedigree, E::Editing, E::Absent, true, false, false, false, true, false},
    };
    // The order within each list matters: edit, save, cancel. The checks below pick the buttons by
    // index.
    const std::map<Group, std::vector<std::string>> buttons{
        {Sheet, {"A_A_SZERKESZT_BT", "A_A_MENTES_BT", "A_A_MEGSE_BT"}},
        {Pedigree, {"A_SZ_SZERKESZT_BT", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT"}}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Harness h;
        h.start();
        auto& s = h.app().shell();
        auto set = [&](Group g, EditGroup st) { g == Sheet ? s.setSheetEditGroup(st) : s.setPedigreeEditGroup(st); };
        const Group other = c.group == Sheet ? Pedigree : Sheet;
        set(other, E::ReadOnly);
        // The start state of the application is Absent, so that case needs no call. Editing is
        // reached through ReadOnly, the same way the table's own rows enter it.
        if (c.from != E::Absent) set(c.group, E::ReadOnly);
        if (c.from == E::Editing) set(c.group, E::Editing);
        ui::Node& header = h.scene().at("HEADER_MC");
        // This has to follow the set-up calls, which change the backing and the arrows themselves.
        // Reaching Editing, for instance, would overwrite values set earlier.
        header.at("BTBG").setVisible(c.backingBefore);
        header.at("LEPTETO_NYILAK").setVisible(c.arrowsBefore);

        set(c.group, c.to);
        const auto& b = buttons.at(c.group);
        const std::string row = "row " + std::to_string(i);
        EXPECT_EQ(header.at(b[0]).visible(), c.edit) << row;
        EXPECT_EQ(header.at(b[1]).visible(), c.saveAndCancel) << row;
        EXPECT_EQ(header.at(b[2]).visible(), c.saveAndCancel) << row;
        EXPECT_EQ(header.at("BTBG").visible(), c.backing) << row;
        EXPECT_EQ(header.at("LEPTETO_NYILAK").visible(), c.arrows) << row;
        const auto& o = buttons.at(other);
        // The other group was put in ReadOnly above, so its edit button must still be visible and
        // its save and cancel buttons hidden.
        EXPECT_TRUE(header.at(o[0]).visible()) << row << ": the other group is left alone";
        EXPECT_FALSE(header.at(o[1]).visible() || header.at(o[2]).visible()) << row;
    }
}

TEST(HeaderAndFooter, EnteringWritesTheFooterCaptionsInTheLanguage) {
    struct Case {
        const char* lang;
        const char* forSale;
        const char* auction;
    };
    for (const Case& c : std::vector<Case>{{"hu", "Eladó lovak", "Aukció"},
                                           {"en", "Brenmoor", "Auction"},
                                           {"de", "Pferde zu verkaufen", "Auktion"}}) {
        // A new application for each language, so a caption cannot be left over from the row
        // before.
        Harness h;
        h.start();
        hb::testkit::useLanguage(h, c.lang);
        h.app().shell().enterFrame();
        EXPECT_EQ(h.node("FOOTER_MC.MENU_ELADO_LOVAK_BT.TX").text(), c.forSale) << c.lang;
        EXPECT_EQ(h.node("FOOTER_MC.MENU_AUKCIO_BT.TX").text(), c.auction) << c.lang;
        // Entering writes the caption but does not show the button.
        EXPECT_FALSE(h.node("FOOTER_MC.MENU_ELADO_LOVAK_BT").shown()) << "written although hidden";
    }
    Harness h;
    h.start();
    hb::testkit::useLanguage(h, "en");
    h.app().shell().enterFrame();
    // English goes first so that the captions hold known, non-empty texts. If an unknown language
    // blanked them or fell back to Hungarian, the comparison after the second entry would fail.
    hb::testkit::useLanguage(h, "fr");
    h.app().shell().enterFrame();
    EXPECT_EQ(h.node("FOOTER_MC.MENU_ELADO_LOVAK_BT.TX").text(), "Brenmoor") << "an unknown language leaves them";
    EXPECT_EQ(h.node("FOOTER_MC.MENU_AUKCIO_BT.TX").text(), "Auction");
}

TEST(HeaderAndFooter, EnteringCrossFadesTheBackgroundAndSlidesTheBarsIn) {
    for (auto [W, H] : std::vector<std::pair<double, double>>{{720, 1280}, {1080, 1920}}) {
        Harness h({W, H});
        h.start();
        h.advance(3);
        h.app().shell().enterFrame();
        h.advance(0.25);  // half the time, three quarters of the way
        // Half of the 0.5 s fade has passed. An ease-out that has covered 1 - (1 - 0.5)² = 0.75 of
        // the way leaves gold at 0.25 and dark at 0.75. The halfway values get a tolerance, while
        // the end values below must be met exactly.
        EXPECT_NEAR(h.node("BG_MC.BG_GOLD").alpha(), 0.25, 0.01);
        EXPECT_NEAR(h.node("BG_MC.DARK_GOLD").alpha(), 0.75, 0.01);
        h.advance(0.25);
        EXPECT_DOUBLE_EQ(h.node("BG_MC.BG_GOLD").alpha(), 0);
        EXPECT_DOUBLE_EQ(h.node("BG_MC.DARK_GOLD").alpha(), 1);

        // The bars' origins lie in the middle of their outer edges, so x is W / 2 for both, and y
        // is 0 for the header and H for the footer. They arrive within the same 0.5 s as the fade.
        EXPECT_DOUBLE_EQ(h.node("HEADER_MC").x(), W / 2);
        EXPECT_DOUBLE_EQ(h.node("HEADER_MC").y(), 0);
        EXPECT_DOUBLE_EQ(h.node("FOOTER_MC").x(), W / 2);
        EXPECT_DOUBLE_EQ(h.node("FOOTER_MC").y(), H);
        // Both bars lie along their edges, full width.
        const ui::Rect header = h.node("HEADER_MC").stageBounds(), footer = h.node("FOOTER_MC").stageBounds();
        // The two designs differ in width, so each bar needs its own scale. At W = 720 the header
        // takes 720 / 640 = 1.125 and the footer 720 / 900 = 0.8, and the left edges come out at
        // 360 - 320 * 1.125 = 0 and 360 - 450 * 0.8 = 0.
        EXPECT_NEAR(header.x, 0, 1e-9);
        EXPECT_NEAR(header.y, 0, 1e-9);
        EXPECT_NEAR(header.w, W, 1e-9);
        EXPECT_NEAR(footer.x, 0, 1e-9);
        EXPECT_NEAR(footer.bottom(), H, 1e-9);
        EXPECT_NEAR(footer.w, W, 1e-9);
        h.advance(2);
        EXPECT_DOUBLE_EQ(h.node("BG_MC.BG_GOLD").alpha(), 0) << "nothing fades it back";
        EXPECT_TRUE(h.node("HEADER_MC").inView());
        EXPECT_TRUE(h.node("FOOTER_MC").inView());
    }
}

TEST(HeaderAndFooter, ButtonsWithoutAnActionDoNothingWhenTapped) {
    Harness h;
    h.start();
    h.advance(5);  // the start-up's own moves are over
    h.app().shell().enterFrame();
    // Longer than the 0.5 s entry, so the bars stand still and no move of their own is counted or
    // compared below.
    h.advance(1);
    const std::vector<std::string> buttons{"FOOTER_MC.MENU_ELADO_LOVAK_BT", "FOOTER_MC.MENU_AUKCIO_BT",
                                           "HEADER_MC.MENU_ELADO_LO_BT", "HEADER_MC.MENU_AUKCIO_LO_BT"};
    for (const auto& b : buttons) h.scene().at(b).setVisible(true);  // as if something showed them
    // What is compared for each direct child of the root: enough to notice a screen or bar being
    // moved, faded, shown or hidden.
    struct Seen {
        double x, y, alpha;
        bool visible;
    };
    auto look = [&] {
        std::map<std::string, Seen> seen;
        for (const auto& s : h.scene().root().children()) seen[s->name()] = {s->x(), s->y(), s->alpha(), s->visible()};
        return seen;
    };
    // Taken once, after the four buttons were made visible, so each tap is compared with the same
    // undisturbed state.
    const auto before = look();
    for (const auto& b : buttons) {
        h.tap(b + ".BT");
        h.advance(1);
        // This catches a move still running after the 1 s wait. A shorter one has ended by now and
        // shows up in the comparison of positions that follows.
        EXPECT_EQ(h.tweener().activeCount(), 0u) << b << " started a move";
        for (const auto& [name, was] : look()) {
            const Seen& then = before.at(name);
            // Exact comparison is intended, since values that nothing has written must be
            // identical. A root child that was not there before makes before.at throw, which fails
            // the test as well.
            EXPECT_TRUE(was.x == then.x && was.y == then.y && was.alpha == then.alpha && was.visible == then.visible)
                << "tapping " << b << " changed " << name;
        }
    }
    // The title is still empty, so no tap has opened something that names itself in the header.
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "");
}

TEST(HeaderAndFooter, TheActionButtonsRunWhatIsConnectedAndNothingBefore) {
    Harness h;
    h.start();
    h.advance(5);
    h.app().shell().enterFrame();
    h.advance(1);
    // The order matters: the list of callbacks expected at the end follows it button by button.
    const std::vector<std::string> buttons{
        "A_A_SZERKESZT_BT",  "A_A_MENTES_BT",  "A_A_MEGSE_BT",           "A_SZ_SZERKESZT_BT",
        "A_SZ_MENTES_BT",    "A_SZ_MEGSE_BT",  "LEPTETO_NYILAK.BT_VISSZA", "LEPTETO_NYILAK.BT_ELORE",
        "A_LO_MENU",         "UJ_LO_MENTES_BT_MC"};
    auto tapEach = [&] {
        for (const auto& b : buttons) {
            // One at a time, as the places they share never show two together.
            for (const auto& other : buttons) h.scene().at("HEADER_MC." + other).setVisible(other == b);
            // The two arrows sit inside LEPTETO_NYILAK, so making an arrow visible is not enough
            // to tap it; the parent has to be visible too.
            h.scene().at("HEADER_MC.LEPTETO_NYILAK").setVisible(b.starts_with("LEPTETO_NYILAK"));
            h.tap("HEADER_MC." + b + ".BT");
            h.advance(0.1);
        }
    };
    // This round must come before connect, to show that tapping an unconnected button is harmless.
    tapEach();
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "") << "nothing connected, nothing ran";

    std::vector<std::string> ran;
    // Builds a callback that appends its label to ran. The list is captured by reference, so the
    // callbacks share one record of what ran and in which order.
    auto note = [&ran](const char* what) { return [&ran, what] { ran.emplace_back(what); }; };
    // The sheet and pedigree triples are given in the order edit, save, cancel. The callbacks look
    // alike to the compiler, so a swapped pair would be noticed only through the labels they
    // record.
    h.app().shell().header().connect({
        .sheet = {note("sheet edit"), note("sheet save"), note("sheet cancel")},
        .pedigree = {note("pedigree edit"), note("pedigree save"), note("pedigree cancel")},
        .back = note("back"),
        .forward = note("forward"),
        .perHorseMenu = note("menu"),
        .wizardSave = note("wizard save"),
    });
    tapEach();
    // Comparing the whole list also rules out a callback that runs twice, and any tap from the
    // unconnected round being delivered late.
    EXPECT_EQ(ran, (std::vector<std::string>{"sheet edit", "sheet save", "sheet cancel", "pedigree edit",
                                             "pedigree save", "pedigree cancel", "back", "forward", "menu",
                                             "wizard save"}));
}

}  // namespace
