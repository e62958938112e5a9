/*
 * Builds the subsystems, joins them through callbacks and starts the screens in two stages. Menus,
 * buttons and session steps reach the subsystems through lambdas set here, which look up their
 * target only when they run, so all subsystems must be built before one is called. Two flags let
 * each start-up stage run once, and the second only after the first.
 */
#include "app/app.hpp"

#include "app/accounts/accounts.hpp"
#include "app/buyer/buyer.hpp"
#include "app/horselist/clip_snapshot_export.hpp"
#include "app/horselist/horselist.hpp"
#include "app/market/market.hpp"
#include "app/media/media.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/offers/offers.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/screen_table.hpp"
#include "app/shell/shell.hpp"

namespace hb::app {

// services_ is declared before trouble_, so its log exists when trouble_ takes it. The banner
// lambda dereferences shell_, which is still null here, so it may only run once the body has built
// the shell.
App::App(PlatformServices services)
    : services_(services), trouble_(services_.log, [this] { shell().banner().ERROR_NO_INTERNET(); }) {
    shell_ = std::make_unique<shell::Shell>(*this, services_, screenTable());
    accounts_ = std::make_unique<accounts::Accounts>(*this);
    horseRegister_ = std::make_unique<horse_register::HorseRegister>(*this);
    horseList_ = std::make_unique<horselist::HorseList>(*this);
    media_ = std::make_unique<media::Media>(*this);
    market_ = std::make_unique<market::Market>(*this);
    buyer_ = std::make_unique<buyer::Buyer>(*this);
    offers_ = std::make_unique<offers::Offers>(*this);
    connectShell();
}

// Defaulted here because destroying the unique_ptr members needs the complete subsystem types,
// which the header only declares.
App::~App() = default;

// The lambdas keep a bare `this`, which holds because App can be neither copied nor moved; none
// may be called after the App is gone.
void App::connectShell() {
    shell().connect(shell::SessionSteps{
        .setUpLoginPanel = [this] { accounts().loginPanel().setUp(); },
        .signOut = [this] { accounts().signOut(); },
        .loadStoredLogin = [this] { accounts().LOGIN_SO_loadObject(); },
        .endStaffRights = [this] { accounts().endStaffRights(); },
    });
    shell().connect(shell::StaffHiderSteps{
        .endStaffEdits = [this] { horseRegister().shieldSheetAndPedigree(); },
        .buyerMenusAway = [this] { buyer().UserMenus_ALLOUT(); },
        .buyerScreensAway = [this] { buyer().USER_ALLOUT(); },
        .horseListParked = [this] { horseList().parkListAtTop(); },
    });
    shell().sideMenu().connect({
        .adminAllowed = [this] { return accounts().admin_allowed(); },
        .staffList = [this] { accounts().staffList().open(); },
        // The wizard goes on where it stands: the pedigree once the data page is saved.
        .newHorse =
            [this] {
                // Asked each time the entry is used, not when it is connected, so one entry leads
                // to different pages as the wizard moves on.
                if (horseRegister().uj_lo_adatlap_mentes())
                    horseRegister().START_UJ_LO_SZARMAZAS();
                else
                    horseRegister().START_UJ_LO_ADATLAP();
            },
        .horseList = [this] { horseList().openListAtTop(); },
        .printPage =
            [this] {
                horseList().resetPrintToStock();
                horseList().LO_LISTA_CLEAR_PRINT();
            },
        .offerList = [this] { offers().restartOfferList(); },
        .customerList = [this] { offers().restartCustomerList(); },
        .horseListAway = [this] { horseList().putListAway(); },
    });
    shell().footer().connect({.catalogue = [this] { market().U_MENU_ELADO_LO_L(); }});
    accounts().connectFirstScreen([this] { market().U_MENU_ELADO_LO_LISTA(); });
    shell().header().connectBuyerMenu([this] { buyer().U_MENUK_OPEN(); });
    shell().header().connectMarketBack([this] { market().U_E_A_ELADO_LISTA_ADATLAPROL(); },
                                       [this] { market().U_E_A_INFO(); });
    market().registrationPrompt().connectResend([this] { accounts().sendEmailVerification(); });
    market().registrationPrompt().connectContinue([this] { buyer().U_E_START_USER_ADATLAP_REG(); });
}

// If only init_first_frame has run before, this skips that stage and completes the rest.
void App::init_app() {
    init_first_frame();
    init_rest();
}

void App::init_first_frame() {
    if (started_) return;
    started_ = true;
    shell().init_first_frame();
}

void App::init_rest() {
    // A call that comes too early returns without setting rested_, so a later one in the right
    // order still does the work.
    if (!started_ || rested_) return;
    rested_ = true;
    shell().init_rest();
    // The cards are drawn with the pages, above.
    auto& p = services_;
    // Shared because the exportJpeg lambda holds it by value: the exporter outlives this function,
    // and copies of the lambda use the same one.
    auto cardExport = std::make_shared<horselist::ClipSnapshotExport>(p.renderer, p.codec, p.photos,
                                                                     p.temp.folder() / "exports", p.log, p.loop);
    media().pictures().titleCards().connect({
        .adminAllowed = [this] { return accounts().admin_allowed(); },
        .sheetName = [this] { return horseRegister().staffSheet().showing().name; },
        .exportJpeg = [cardExport](const ui::Node& card, int w, int h,
                                   const std::string& name) { (*cardExport)(card, w, h, name, {}); },
    });
}

}  // namespace hb::app
