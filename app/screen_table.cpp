/*
 * Joins the shell's generic screen rows to the concrete screen objects of the application. Small
 * functions each take the App and return one object as a Screen pointer; makeTable() pairs them
 * with a node name, a member of shell::Screens and the row's layout values. The table holds the
 * functions and not the objects, so it can be built without an App, and an object is fetched when
 * a row's function is called. screenTable() builds the table once, and screenRow() searches that
 * same table.
 */
#include "app/screen_table.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/horselist/horselist.hpp"
#include "app/market/market.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/page_slots_screen.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/media/videos_screen.hpp"
#include "app/media/xray_folders_screen.hpp"
#include "app/media/xray_images_screen.hpp"
#include "app/offers/offers.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/staff_pedigree_screen.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/shell/screen_rows.hpp"
#include "app/shell/shell.hpp"

namespace hb::app {
namespace {

using namespace shell::rows;
using shell::ScreenRow;
using shell::ScreenKind;

// The screen objects of the subsystems built so far.
Screen* backgroundScreen(App& a) { return &a.shell().background(); }
// These functions share one signature, so the compiler accepts any of them in any row: exchanging
// two in makeTable() still builds and gives both rows the wrong object. The conversion to Screen*
// needs the full class definition, which is why headers of concrete screens are included above.
// The pointer is the address of an object reached through its subsystem, so whoever receives it
// must not delete it.
Screen* headerScreen(App& a) { return &a.shell().header(); }
Screen* footerScreen(App& a) { return &a.shell().footer(); }
// Serves the ERROR_MC row, which has to stay last in the table, although this function stands
// among the first.
Screen* bannerScreen(App& a) { return &a.shell().banner(); }
Screen* warningScreen(App& a) { return &a.shell().warning(); }
Screen* sideMenuScreen(App& a) { return &a.shell().sideMenu(); }
Screen* loginPanelScreen(App& a) { return &a.accounts().loginPanel(); }
Screen* verificationNoteScreen(App& a) { return &a.accounts().verificationNote(); }
Screen* staffListScreen(App& a) { return &a.accounts().staffList(); }
Screen* addStaffScreen(App& a) { return &a.accounts().addStaffDialog(); }
Screen* editStaffScreen(App& a) { return &a.accounts().editStaffDialog(); }
Screen* newHorseScreen(App& a) { return &a.horseRegister().newHorseScreen(); }
// Serves LISTA_MC_SZINEK. The staff counterpart has its own function and its own row,
// A_LISTA_MC_SZINEK, so a change to one row's layout does not reach the other.
Screen* colourListScreen(App& a) { return &a.horseRegister().colourList(); }
Screen* skillListScreen(App& a) { return &a.horseRegister().skillList(); }
Screen* horseListScreen(App& a) { return &a.horseList().list(); }
Screen* printPageScreen(App& a) { return &a.horseList().print(); }
Screen* staffSheetScreen(App& a) { return &a.horseRegister().staffSheet(); }
Screen* staffPedigreeScreen(App& a) { return &a.horseRegister().staffPedigree(); }
Screen* staffColourListScreen(App& a) { return &a.horseRegister().staffColourList(); }
Screen* staffSkillListScreen(App& a) { return &a.horseRegister().staffSkillList(); }
// The per-horse menu is the one screen whose row is written out field by field in makeTable()
// instead of through a helper.
Screen* perHorseMenuScreen(App& a) { return &a.horseRegister().perHorseMenu(); }
Screen* picturesScreen(App& a) { return &a.media().pictures(); }
Screen* videosScreen(App& a) { return &a.media().videos(); }
Screen* xrayFoldersScreen(App& a) { return &a.media().xrayFolders(); }
Screen* xrayImagesScreen(App& a) { return &a.media().xrayImages(); }
Screen* reportScreen(App& a) { return &a.media().report(); }
Screen* contractsScreen(App& a) { return &a.media().contracts(); }
// Two zoom screens exist: this one comes from media and fills A_KEP_NAGYITAS_MC, while
// pictureZoomScreen() comes from the market and fills U_E_L_NAGYKEP_MC.
Screen* zoomViewerScreen(App& a) { return &a.media().zoomViewer(); }
Screen* offerWindowScreen(App& a) { return &a.market().offerWindow(); }
// The prompt comes from the market, but the registration form itself comes from the buyer
// subsystem, through registrationFormScreen().
Screen* registrationPromptScreen(App& a) { return &a.market().registrationPrompt(); }
Screen* catalogueScreen(App& a) { return &a.market().catalogue(); }
Screen* publicSheetScreen(App& a) { return &a.market().publicSheet(); }
Screen* customerListScreen(App& a) { return &a.offers().customerList(); }
Screen* customerSheetScreen(App& a) { return &a.offers().customerSheet(); }
Screen* publicXrayScreen(App& a) { return &a.market().publicXray(); }
Screen* publicReportScreen(App& a) { return &a.market().publicReport(); }
Screen* pictureZoomScreen(App& a) { return &a.market().pictureZoom(); }
Screen* offerListScreen(App& a) { return &a.offers().offerList(); }
Screen* horseOffersScreen(App& a) { return &a.offers().horseOffers(); }
// Not the same as customerSheetScreen(): this panel fills A_AJANLAT_USERADATOK_MC, the only page
// row placed with leftEdgeMiddle, while the customer sheet fills A_UGYFEL_ADATLAP_MC at origin.
Screen* offerCustomerScreen(App& a) { return &a.offers().customerPanel(); }
Screen* profileFormScreen(App& a) { return &a.buyer().profileForm(); }
// Goes with USER_ADATLAP_REG, and profileFormScreen() with USER_ADATLAP_USER. Those two rows have
// the same layout values, so a mix-up would not show in their placing, only in the form that
// appears.
Screen* registrationFormScreen(App& a) { return &a.buyer().registrationForm(); }
Screen* buyerMenuScreen(App& a) { return &a.buyer().menuPanel(); }
Screen* myOffersScreen(App& a) { return &a.buyer().myOffers(); }

// Row order is drawing order, a later row covering an earlier one: background, pages, header and
// footer, side panels, dialogs, then the banner. Put a new row inside its group; a dialog placed
// among the pages, for instance, would be drawn under the header. In each row the string, the &S::
// member and the screen function must speak of the same screen, since nothing here checks that
// they agree. Positions also matter to code that slides a screen itself: the warning dialog's row
// uses twoHeightsUpCentred, and its back button slides it to -2 * H.
shell::ScreenTable makeTable() {
    using S = shell::Screens;
    using B = shell::Backing;
    // Shared by the page rows except ADMIN_LIST_MC, which uses threeThousandLeft, and
    // LOVAK_LISTA_MC, which uses the centred variant. Changing this alias moves all the others
    // together.
    const auto below = threeHeightsDown;
    return {
        background("BG_MC", &S::BG_MC, backgroundScreen),

        page("ADMIN_LIST_MC", &S::ADMIN_LIST_MC, 1700, threeThousandLeft, origin, staffListScreen),
        page("UJ_LO_MC", &S::UJ_LO_MC, 7000, below, origin, newHorseScreen),
        page("LOVAK_LISTA_MC", &S::LOVAK_LISTA_MC, 28000, threeHeightsDownCentred, origin, horseListScreen),
        page("A_L_LO_ADATLAP_MC", &S::A_L_LO_ADATLAP_MC, 7000, below, origin, staffSheetScreen),
        page("A_L_LO_SZARMAZAS_MC", &S::A_L_LO_SZARMAZAS_MC, 4000, below, origin, staffPedigreeScreen),
        page("A_LO_KEPEK_MC", &S::A_LO_KEPEK_MC, 7000, below, origin, picturesScreen),
        page("A_LO_VIDEOK_MC", &S::A_LO_VIDEOK_MC, 5000, below, origin, videosScreen),
        page("A_LO_RONTGEN_MAPPAK_MC", &S::A_LO_RONTGEN_MAPPAK_MC, 10000, below, origin, xrayFoldersScreen),
        page("A_LO_RONTGEN_KEPEK_MC", &S::A_LO_RONTGEN_KEPEK_MC, 13000, below, origin, xrayImagesScreen),
        page("A_LO_ORVOSI_RIPORT_MC", &S::A_LO_ORVOSI_RIPORT_MC, 10000, below, origin, reportScreen),
        page("A_LO_SZERZODES_MC", &S::A_LO_SZERZODES_MC, 12000, below, origin, contractsScreen),
        page("A_KEP_NAGYITAS_MC", &S::A_KEP_NAGYITAS_MC, 2000, below, origin, zoomViewerScreen),
        page("U_LO_ELADO_LISTA", &S::U_LO_ELADO_LISTA, 40000, below, origin, catalogueScreen),
        page("U_LO_ELADO_ADATLAP", &S::U_LO_ELADO_ADATLAP, 7000, below, origin, publicSheetScreen),
        page("U_LO_ELADO_RONTGEN", &S::U_LO_ELADO_RONTGEN, 13000, below, origin, publicXrayScreen),
        page("U_LO_ELADO_RIPORT", &S::U_LO_ELADO_RIPORT, 3000, below, origin, publicReportScreen),
        page("USER_ADATLAP_REG", &S::USER_ADATLAP_REG, 4000, below, origin, registrationFormScreen),
        page("A_AJANLATOK_MC", &S::A_AJANLATOK_MC, 28000, below, origin, offerListScreen),
        page("A_AJANLATOK_LO_ID_MC", &S::A_AJANLATOK_LO_ID_MC, 28000, below, origin, horseOffersScreen),
        page("A_PRINT_MC", &S::A_PRINT_MC, 2000, below, origin, printPageScreen),
        page("U_E_L_NAGYKEP_MC", &S::U_E_L_NAGYKEP_MC, 1800, below, origin, pictureZoomScreen),
        page("USER_ADATLAP_USER", &S::USER_ADATLAP_USER, 4000, below, origin, profileFormScreen),
        page("A_AJANLAT_USERADATOK_MC", &S::A_AJANLAT_USERADATOK_MC, 4000, below, leftEdgeMiddle,
             offerCustomerScreen),
        page("A_UGYFEL_LISTA_MC", &S::A_UGYFEL_LISTA_MC, 28000, below, origin, customerListScreen),
        page("A_UGYFEL_ADATLAP_MC", &S::A_UGYFEL_ADATLAP_MC, 4000, below, origin, customerSheetScreen),
        page("U_EL_AJANLATOK_MC", &S::U_EL_AJANLATOK_MC, 25000, below, origin, myOffersScreen),

        bar("HEADER_MC", &S::HEADER_MC, B::TopMiddle, kHeaderDesignW, kHeaderDesignH, twoThousandUpCentred, topMiddle,
            headerScreen),
        bar("FOOTER_MC", &S::FOOTER_MC, B::BottomMiddle, kFooterDesignW, kFooterDesignH, threeHeightsDownCentred,
            bottomMiddle, footerScreen),

        sidePanel("LISTA_MC_SZINEK", &S::LISTA_MC_SZINEK, B::TopRight, 320, 1000, twoWidthsRight, rightEdge,
                  colourListScreen),
        sidePanel("A_LISTA_MC_SZINEK", &S::A_LISTA_MC_SZINEK, B::TopRight, 320, 1000, twoWidthsRight, rightEdge,
                  staffColourListScreen),
        sidePanel("LISTA_MC_KESZSEGEK", &S::LISTA_MC_KESZSEGEK, B::TopRight, 320, 1000, twoWidthsRight, rightEdge,
                  skillListScreen),
        sidePanel("A_LISTA_MC_KESZSEGEK", &S::A_LISTA_MC_KESZSEGEK, B::TopRight, 320, 1000, twoWidthsRight, rightEdge,
                  staffSkillListScreen),
        sidePanel("U_E_AJANLAT", &S::U_E_AJANLAT, B::RightMiddle, 640, 1400, twoWidthsRightMiddle, rightEdgeMiddle,
                  offerWindowScreen),
        sidePanel("U_PROFIL_MENUK", &S::U_PROFIL_MENUK, B::TopRight, 400, 1000, twoWidthsRight, rightEdge,
                  buyerMenuScreen),
        sidePanel("SIDE_MENU_MC", &S::SIDE_MENU_MC, B::TopLeft, 400, 960, twoWidthsLeft, origin, sideMenuScreen),

        dialog("LOGIN_SIGNUP_MC", &S::LOGIN_SIGNUP_MC, threeHeightsDownCentred, loginPanelScreen),
        dialog("ADD_Admin_MC", &S::ADD_Admin_MC, twoHeightsUpCentred, addStaffScreen),
        dialog("EDIT_ADMIN_MC", &S::EDIT_ADMIN_MC, twoHeightsUpCentred, editStaffScreen),
        dialog("VERIFIED_EMAIL_TX_MC", &S::VERIFIED_EMAIL_TX_MC, twoHeightsUpCentred, verificationNoteScreen),
        {"A_LO_MENU_MC", ScreenKind::Dialog, B::Centre, &S::A_LO_MENU_MC, 640, 1100, perHorseMenu(),
         threeHeightsDownCentred, perHorseMenuCentre, perHorseMenuScreen},
        dialog("FIGYELMEZTETES_MC", &S::FIGYELMEZTETES_MC, twoHeightsUpCentred, warningScreen),
        dialog("U_REG_FNISH", &S::U_REG_FNISH, twoHeightsUpCentred, registrationPromptScreen),

        // Last: the banner covers the header and everything else.
        bar("ERROR_MC", &S::ERROR_MC, B::TopMiddle, 640, 180, twoThousandUpCentred, topMiddle, bannerScreen),
    };
}

}  // namespace

const shell::ScreenTable& screenTable() {
    // A function-local static is built on the first call, so code that runs during static
    // initialisation can ask for the table without depending on the order of source files. C++
    // also guarantees that concurrent first calls build it once. Later calls return the same
    // object, so a reference to the table stays valid until the program's statics are destroyed.
    static const shell::ScreenTable table = makeTable();
    return table;
}

// Saves callers from passing the table. The name is a row's first column, such as "ERROR_MC"; the
// matching, and what happens to a name no row has, is left to the shell's function.
const shell::ScreenRow& screenRow(const std::string& name) { return shell::screenRow(screenTable(), name); }

}  // namespace hb::app
