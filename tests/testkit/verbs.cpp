#include "tests/testkit/verbs.hpp"

#include <gtest/gtest.h>

#include "app/common/record_number.hpp"
#include "app/register/staff_sheet.hpp"

namespace hb::testkit {

void enterAsBuyer(Harness& h) {
    h.start();
    h.advance(3.1);
    parkScreen(h, "LOGIN_SIGNUP_MC");
    h.app().accounts.START_App();
    h.advance(1.0);
}

void enterWithStaffButtons(Harness& h, bool administrator) {
    h.start();
    h.advance(3.1);
    parkScreen(h, "LOGIN_SIGNUP_MC");
    h.app().accounts.START_App();
    h.app().accounts.admin_allowed = administrator;
    h.app().shell.header().showStaffButtons();
    h.app().shell.sideMenu().showAdministratorEntries(true);
    h.advance(1.0);
}

void openScreen(Harness& h, const std::string& screen, double seconds) {
    h.app().shell.openScreen(h.node(screen).raw(), seconds);
}

void parkScreen(Harness& h, const std::string& screen, double delay) {
    h.app().shell.parkScreen(h.node(screen).raw(), delay);
}

void putBuyerSideAway(Harness& h) {
    h.app().buyer.USER_ALLOUT();
    h.app().buyer.UserMenus_ALLOUT();
}

void putStaffSideAway(Harness& h) { h.app().shell.AdminMenus_ALLOUT(); }

void useLanguage(Harness& h, const std::string& code) { h.app().shell.chooseLanguage(code); }

void dismissBanner(Harness& h) { h.app().shell.banner().ERROR_BACK(); }

void restartStaffListWalk(Harness& h) { h.app().accounts.staffList().LOAD_ADMIN_ENGEDELY_LISTA_LOOP(); }

double staffListSlot(Harness& h) { return h.app().accounts.staffList().admin_engedely_load_id(); }

void openHorseList(Harness& h) { h.app().shell.sideMenu().START_SIDE_MENU_LOVAK(); }

void openPrintPage(Harness& h) { h.app().shell.sideMenu().START_SIDE_MENU_NYOMTAT(); }

namespace {

std::optional<app::HorseNumber> horseNumbered(double number) {
    const auto horse = app::HorseNumber::fromStored(number);
    if (!horse) ADD_FAILURE() << number << " numbers no horse";
    return horse;
}

}  // namespace

void openSheetOn(Harness& h, double number) {
    if (const auto horse = horseNumbered(number)) h.app().horseRegister.staffSheet().open(*horse);
}

void endWizardOn(Harness& h, double number) {
    if (const auto horse = horseNumbered(number)) h.app().horseRegister.staffSheet().openAfter(*horse, 1.0);
}

double currentStaffHorse(Harness& h) {
    const auto horse = h.app().horseRegister.staffSheet().currentHorse();
    return horse ? horse->value() : 0;
}

void openStaffPedigree(Harness& h) { h.app().horseRegister.START_A_LOAD_LO_SZARMAZAS(); }

ui::Node& drawOnly(Harness& h, const std::string& screen) {
    return app::shell::drawScreen(h.app(), app::shell::screenRow(screen), h.scene().root());
}

}  // namespace hb::testkit
