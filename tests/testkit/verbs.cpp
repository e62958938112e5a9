/*
 * Sets up test scenes by calling the application's own subsystems through the harness rather than
 * by replaying taps. The two enter functions start the harness and let time pass; the other scene
 * functions act on whatever state it is already in, and apart from the drag they run no time
 * themselves, so the caller advances the harness before looking at a settled screen. State that no
 * call can set goes through the Presets struct, whose members write private fields and trigger
 * nothing; the free preset functions at the end just forward to it.
 */
#include "tests/testkit/verbs.hpp"

#include <gtest/gtest.h>

#include "app/common/record_number.hpp"
#include "app/media/media.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/screen_table.hpp"

namespace hb::testkit {

// The parking of the login panel and START_App are asked for at the same moment of test time. The
// second that follows lets what they started play out before the test looks at the screen.
void enterAsBuyer(Harness& h) {
    h.start();
    h.advance(3.1);
    parkScreen(h, "LOGIN_SIGNUP_MC");
    h.app().accounts().START_App();
    h.advance(1.0);
}

void enterWithStaffButtons(Harness& h, bool administrator) {
    h.start();
    h.advance(3.1);
    parkScreen(h, "LOGIN_SIGNUP_MC");
    h.app().accounts().START_App();
    // This writes the field alone, so neither the header nor the side menu follows it; the two
    // calls after it set the view by hand.
    presetAdministratorRight(h, administrator);
    h.app().shell().header().showStaffButtons();
    // Always true, whatever `administrator` is: with false the right is missing while the entries
    // still show.
    h.app().shell().sideMenu().showAdministratorEntries(true);
    h.advance(1.0);
}

// The slide is only requested here. A test that reads the settled place must first advance the
// harness by at least `seconds`.
void openScreen(Harness& h, const std::string& screen, double seconds) {
    h.app().shell().openScreen(h.node(screen).raw(), seconds);
}

// The number is a delay before the slide, not its length as in openScreen, so the two are not
// interchangeable.
void parkScreen(Harness& h, const std::string& screen, double delay) {
    h.app().shell().parkScreen(h.node(screen).raw(), delay);
}

void putBuyerSideAway(Harness& h) {
    h.app().buyer().USER_ALLOUT();
    h.app().buyer().UserMenus_ALLOUT();
}

void putStaffSideAway(Harness& h) { h.app().shell().AdminMenus_ALLOUT(); }

void useLanguage(Harness& h, const std::string& code) { h.app().shell().chooseLanguage(code); }

void dismissBanner(Harness& h) { h.app().shell().banner().ERROR_BACK(); }

// On a scene 1280 high each stroke runs from 1024 up to 384, a travel of 640. The pause is inside
// the loop so that one glide is over before the next press; with `strokes` at 0 or below nothing
// happens.
void dragUp(Harness& h, int strokes) {
    const double x = h.scene().width() / 2, height = h.scene().height();
    for (int i = 0; i < strokes; ++i) {
        h.drag(x, height * 0.8, x, height * 0.3, 60);
        h.advance(0.6);
    }
}

void restartStaffListWalk(Harness& h) { h.app().accounts().staffList().LOAD_ADMIN_ENGEDELY_LISTA_LOOP(); }

double staffListSlot(Harness& h) { return h.app().accounts().staffList().admin_engedely_load_id(); }

void openHorseList(Harness& h) { h.app().shell().sideMenu().START_SIDE_MENU_LOVAK(); }

void openPrintPage(Harness& h) { h.app().shell().sideMenu().START_SIDE_MENU_NYOMTAT(); }

namespace {

// ADD_FAILURE records the failure but does not leave the function, so the empty result still
// reaches the caller, which has to test it before use.
std::optional<app::HorseNumber> horseNumbered(double number) {
    const auto horse = app::HorseNumber::fromStored(number);
    if (!horse) ADD_FAILURE() << number << " numbers no horse";
    return horse;
}

}  // namespace

void openSheetOn(Harness& h, double number) {
    if (const auto horse = horseNumbered(number)) h.app().horseRegister().staffSheet().open(*horse);
}

// The number is checked first, so a bad one changes neither the current horse nor the screen. The
// sheet is due 1.0 s later, and the caller has to advance that far to see it.
void endWizardOn(Harness& h, double number) {
    if (const auto horse = horseNumbered(number)) h.app().horseRegister().staffSheet().openAfter(*horse, 1.0);
}

// 0 can stand for "none" because it is not a number any horse can have.
double currentStaffHorse(Harness& h) {
    const auto horse = h.app().horseRegister().staffSheet().currentHorse();
    return horse ? horse->value() : 0;
}

void openStaffPedigree(Harness& h) { h.app().horseRegister().START_A_LOAD_LO_SZARMAZAS(); }

ui::Node& drawOnly(Harness& h, const std::string& screen) {
    return app::shell::drawScreen(h.app(), app::screenRow(screen), h.scene().root());
}

// --- State that only the application sets. The subsystems make this struct a
// friend: it is the one place outside them that writes their fields.
struct Presets {
    static app::accounts::Accounts& accounts(Harness& h) { return h.app().accounts(); }

    // Hands out a reference to the private field, so one mapping from name to field is enough and
    // presetCounterCopy simply assigns through it. A new enumerator needs its own case here.
    static double& counter(Harness& h, CounterCopy c) {
        auto& a = accounts(h);
        switch (c) {
        case CounterCopy::admin_lista_id: return a.admin_lista_id_;
        case CounterCopy::ugyfel_lista_id: return a.ugyfel_lista_id_;
        case CounterCopy::uj_lo_ID: return a.uj_lo_ID_;
        case CounterCopy::elado_lo_katszam_ID: return a.elado_lo_katszam_ID_;
        case CounterCopy::elado_lo_ajanlat_ID: return a.elado_lo_ajanlat_ID_;
        case CounterCopy::elado_lo_ID_ajanlat_ID: return a.elado_lo_ID_ajanlat_ID_;
        case CounterCopy::user_ajanlat_ID: return a.user_ajanlat_ID_;
        case CounterCopy::admin_id: return a.admin_id_;
        case CounterCopy::ugyfel_id: return a.ugyfel_id_;
        }
        // Reached only by a value that is none of the enumerators; the function has to return a
        // reference to something on that path too.
        return a.uj_lo_ID_;
    }

    static void userId(Harness& h, const std::string& uid) { accounts(h).user_id_ = uid; }
    static void typedUser(Harness& h, const std::string& name, const std::string& email, const std::string& phone) {
        auto& a = accounts(h);
        a.user_name_ = name;
        a.user_email_ = email;
        a.user_phone_ = phone;
    }
    static void emailVerified(Harness& h, bool verified) { accounts(h).user_emailVerified_ = verified; }
    // The whole record is assigned, so a field the test left at its default replaces what the copy
    // held before.
    static void profileCopy(Harness& h, const app::accounts::CustomerProfileRecord& copy) { accounts(h).load_ = copy; }
    static void administratorRight(Harness& h, bool administrator) { accounts(h).admin_allowed_ = administrator; }
    static void permissionScanSlot(Harness& h, double slot) { accounts(h).admin_ellenorzes_load_id_ = slot; }
    // This slot lives on the staff edit dialog, not on Accounts itself like the fields written
    // above.
    static void staffDialogSlot(Harness& h, double slot) { accounts(h).editStaffDialog().admin_engedely_select_id_ = slot; }
    // Only the numbers and flags are written: 44 and 37 speak of filled rows, but no row is
    // created to match them. The two search flags are written as a pair, since setting the e-mail
    // one alone would leave the other as it was.
    static void staffListsMidWalk(Harness& h) {
        auto& o = h.app().offers();
        o.ajanlatok_global_lista_load_mc_num_ = 44;
        o.ajanlatok_global_lista_load_process_ = false;
        o.ajanlatok_global_lista_load_num_ = 2;
        o.ugyfel_kereso_szuro_Osszes_ = false;
        o.ugyfel_kereso_szuro_Email_ = true;
        o.ugyfel_lista_mc_load_num_ = 37;
        o.ugyfel_lista_load_id_ = 52;
        o.ugyfelo_lista_load_process_ = false;
    }

    // --- The media and the horse list.
    static void pickerFlag(Harness& h, app::media::MediaScreen screen) {
        using app::media::MediaScreen;
        auto& m = h.app().media();
        // Flags are only ever raised here, so calls add up: Pictures and then Videos leaves both
        // true. None is cleared on the way.
        switch (screen) {
        case MediaScreen::Pictures: m.menu_open_profilkep_ = true; break;
        case MediaScreen::Videos: m.menu_open_videok_ = true; break;
        case MediaScreen::Xrays: m.menu_open_rontgen_ = true; break;
        case MediaScreen::Report: m.menu_open_orvosiriport_ = true; break;
        case MediaScreen::Contracts: m.menu_open_szerzodes_ = true; break;
        }
    }
    static void horseListWalk(Harness& h, bool running) { h.app().horseList().list().lo_lista_load_process_ = running; }
};

void presetUserId(Harness& h, const std::string& uid) { Presets::userId(h, uid); }
void presetTypedUser(Harness& h, const std::string& name, const std::string& email, const std::string& phone) {
    Presets::typedUser(h, name, email, phone);
}
void presetEmailVerified(Harness& h, bool verified) { Presets::emailVerified(h, verified); }
void presetProfileCopy(Harness& h, const app::accounts::CustomerProfileRecord& copy) { Presets::profileCopy(h, copy); }
void presetAdministratorRight(Harness& h, bool administrator) { Presets::administratorRight(h, administrator); }
void presetPermissionScanSlot(Harness& h, double slot) { Presets::permissionScanSlot(h, slot); }
void presetStaffDialogSlot(Harness& h, double slot) { Presets::staffDialogSlot(h, slot); }
void presetCounterCopy(Harness& h, CounterCopy counter, double value) { Presets::counter(h, counter) = value; }
void leaveStaffListsMidWalk(Harness& h) { Presets::staffListsMidWalk(h); }

void presetPickerFlags(Harness& h, const std::vector<app::media::MediaScreen>& screens) {
    // An empty list changes nothing, and a screen named twice has the same effect as once.
    for (const auto screen : screens) Presets::pickerFlag(h, screen);
}
void presetHorseListWalk(Harness& h, bool running) { Presets::horseListWalk(h, running); }

}  // namespace hb::testkit
