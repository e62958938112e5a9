// Staff rights as the people of the business meet them: the first
// administrator granted from the console signs in, finds the staff menu,
// grants a colleague through the staff list, changes the grant and takes it
// back; a veterinarian and a customer sign in to their own views.
#include <gtest/gtest.h>

#include <string>

#include "app/accounts/customer_profile.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using hb::testkit::Harness;
using Json = nlohmann::json;

constexpr double W = 720, H = 1280;
const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";
const std::string kAdd = "ADD_Admin_MC.";
const std::string kEdit = "EDIT_ADMIN_MC.";
const std::string kMenuEntry = "SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_";

std::string row(int k) { return "ADMIN_LIST_MC.ADMIN_LIST.ADMIN_LIST_ITEM_" + std::to_string(k); }

// An account with a confirmed address and its stored profile, made before the
// start and not signed in.
void makeAccount(Harness& h, const std::string& email, const std::string& password, const std::string& name,
                 const std::string& customerNumber) {
    hb::testkit::Person person(email, password);
    person.name = name;
    person.customerNumber = customerNumber;
    hb::testkit::makeAccount(h, person);
}

// The grant exactly as `backend-console grant-admin <email> <name>` writes it.
void grantFirstAdministratorAsTheConsoleDoes(Harness& h, const std::string& email, const std::string& name) {
    h.seed("admin_jog/1", Json{{"admin_name", name},
                               {"admin_email", email},
                               {"admin_id", 1},
                               {"admin_saved", "true"},
                               {"jog_admin", true},
                               {"jog_doktor", false}});
}

// A first start and a login through the panel; the profile read and the
// scan after it have run when this returns.
void signInAs(Harness& h, const std::string& email, const std::string& password) {
    hb::testkit::signInThroughThePanel(h, email, password);
    ASSERT_TRUE(h.app().shell().user_isSignedIn());
}

void openStaffListFromTheSideMenu(Harness& h) {
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    ASSERT_TRUE(h.node("SIDE_MENU_MC").inView());
    h.tap(kMenuEntry + "1.BT");
    h.advance(1.0);
}

std::string text(Harness& h, const std::string& path) { return h.node(path).text(); }

void retype(Harness& h, const std::string& field, const std::string& value) {
    h.tap(field);
    for (std::size_t i = 0, n = text(h, field).size(); i < n; ++i) h.backspace();
    h.key(value);
}

}  // namespace

TEST(StaffJourney, TheFirstAdministratorGrantsChangesAndTakesBackAColleaguesRight) {
    Harness h;
    makeAccount(h, "anna@stud.test", "Lovak-2021", "Kovács Anna", "1");
    grantFirstAdministratorAsTheConsoleDoes(h, "anna@stud.test", "Kovács Anna");
    signInAs(h, "anna@stud.test", "Lovak-2021");

    // The staff buttons appear in the header; the customer's catalogue is in view.
    EXPECT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown());
    EXPECT_TRUE(h.node("HEADER_MC.LO_LISTA_BT").shown());
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_EQ(h.db("admin_lista/1").value_or(Json()).value("jog_admin", false), true);

    openStaffListFromTheSideMenu(h);
    EXPECT_FALSE(h.node("SIDE_MENU_MC").inView());
    EXPECT_FALSE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_TRUE(h.node("ADMIN_LIST_MC").inView());
    EXPECT_TRUE(h.node(row(1)).inView());
    EXPECT_EQ(text(h, row(1) + ".nameTX"), "Kovács Anna");
    EXPECT_EQ(text(h, row(1) + ".emailTX"), "anna@stud.test");
    EXPECT_TRUE(h.node(row(1) + ".icon_menu_admin").shown());
    for (int k = 2; k <= 10; ++k) EXPECT_FALSE(h.node(row(k)).visible()) << k;
    EXPECT_FALSE(h.node("ADMIN_LIST_MC.BACK_BT").visible());

    // A colleague: the veterinarian of the stud.
    h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
    h.advance(0.6);
    ASSERT_TRUE(h.node("ADD_Admin_MC").inView());
    h.type(kAdd + "TEXT_INPUT_NAME.nameTX", "Dr. Szabó Péter");
    h.type(kAdd + "TEXT_INPUT_MAIL.mailTX", "peter@stud.test");
    h.tap(kAdd + "CB_allatorvos.BT");
    h.tap(kAdd + "BT_ADD_ADMIN.L_BT");
    h.advance(0.6);
    EXPECT_FALSE(h.node("ADD_Admin_MC").inView());
    // Slot 1 holds the console's grant, which the counter never gave out.
    const Json added{{"admin_name", "Dr. Szabó Péter"},
                     {"admin_email", "peter@stud.test"},
                     {"admin_id", 2},
                     {"admin_saved", "true"},
                     {"jog_admin", false},
                     {"jog_doktor", true}};
    EXPECT_EQ(h.db("admin_jog/2").value_or(Json()), added);
    EXPECT_EQ(h.db("admin_jog/1").value_or(Json()).value("admin_email", ""), "anna@stud.test");
    h.advance(2.0);
    EXPECT_TRUE(h.node(row(2)).inView());
    EXPECT_EQ(text(h, row(2) + ".nameTX"), "Dr. Szabó Péter");
    EXPECT_TRUE(h.node(row(2) + ".icon_menu_doktor").shown());

    // He is to administer the register too.
    h.tap(row(2) + ".ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    ASSERT_TRUE(h.node("EDIT_ADMIN_MC").inView());
    EXPECT_EQ(text(h, kEdit + "TEXT_INPUT_MAIL.mailTX"), "peter@stud.test");
    EXPECT_TRUE(h.node(kEdit + "CB_allatorvos.CB_COLOR").shown());
    retype(h, kEdit + "TEXT_INPUT_NAME.nameTX", "Szabó Péter");
    h.tap(kEdit + "CB_adminisztrator.BT");
    h.tap(kEdit + "BT_SAVE_ADMIN.L_BT");
    h.advance(2.1);
    EXPECT_EQ(h.db("admin_jog/2").value_or(Json()), Json({{"admin_name", "Szabó Péter"},
                                                          {"admin_email", "peter@stud.test"},
                                                          {"admin_id", 2},
                                                          {"admin_saved", "true"},
                                                          {"jog_admin", true},
                                                          {"jog_doktor", false}}));
    EXPECT_EQ(h.db("admin_lista/2").value_or(Json()), Json({{"delete", "null"}}));
    EXPECT_EQ(text(h, row(2) + ".nameTX"), "Szabó Péter");
    EXPECT_TRUE(h.node(row(2) + ".icon_menu_admin").shown());
    EXPECT_FALSE(h.node(row(2) + ".icon_menu_doktor").shown());

    // He leaves: the grant is taken back.
    h.tap(row(2) + ".ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    h.tap(kEdit + "BT_DELETE_ADMIN.L_BT");
    h.advance(2.1);
    EXPECT_EQ(
        h.db("admin_jog/2").value_or(Json()),
        Json({{"admin_name", ""}, {"admin_email", ""}, {"admin_id", ""}, {"jog_admin", false}, {"jog_doktor", false}}));
    EXPECT_TRUE(h.node(row(2)).inView()) << "a deleted grant keeps its row";
    EXPECT_EQ(text(h, row(2) + ".nameTX"), "");
    EXPECT_FALSE(h.node(row(2) + ".icon_menu_admin").shown());
    EXPECT_FALSE(h.node(row(2) + ".icon_menu_doktor").shown());
    EXPECT_FALSE(h.node("EDIT_ADMIN_MC").inView());
    EXPECT_TRUE(h.app().accounts().admin_allowed());

    // The footer's brand button takes her back to the customers' side.
    h.tap("FOOTER_MC.FOOTER_MENU_KESTROVA.BT");
    h.advance(0.6);
    EXPECT_FALSE(h.node("ADMIN_LIST_MC").inView());
    EXPECT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown());
}

TEST(StaffJourney, AVeterinarianSeesTheStaffMenuButCannotOpenTheRightsOrTheIntake) {
    Harness h;
    makeAccount(h, "peter@stud.test", "Allat-orvos1", "Dr. Szabó Péter", "2");
    grantFirstAdministratorAsTheConsoleDoes(h, "anna@stud.test", "Kovács Anna");
    h.seed("admin_jog/2", Json{{"admin_name", "Dr. Szabó Péter"},
                               {"admin_email", "peter@stud.test"},
                               {"admin_id", 2},
                               {"admin_saved", "true"},
                               {"jog_admin", false},
                               {"jog_doktor", true}});
    signInAs(h, "peter@stud.test", "Allat-orvos1");

    EXPECT_FALSE(h.app().accounts().admin_allowed());
    EXPECT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown());
    EXPECT_TRUE(h.node("HEADER_MC.LO_LISTA_BT").shown());
    EXPECT_FALSE(h.node("ADMIN_LIST_MC.PLUS_BT").visible());
    EXPECT_FALSE(h.node("ADMIN_LIST_MC.ADMIN_LIST").visible());
    const Json entry = h.db("admin_lista/2").value_or(Json());
    EXPECT_EQ(entry.value("jog_doktor", false), true);
    EXPECT_EQ(entry.value("admin_id_num", 0), 2);

    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    ASSERT_TRUE(h.node("SIDE_MENU_MC").inView());
    EXPECT_EQ(text(h, kMenuEntry + "1.MENU_ITEM_TX_MC.menuTX"), "ADMINISZTRÁTOR");
    for (int k : {1, 2}) {
        EXPECT_FALSE(h.node(kMenuEntry + std::to_string(k) + ".BT").shown()) << k;
        EXPECT_THROW(h.tap(kMenuEntry + std::to_string(k) + ".BT"), std::runtime_error)
            << "entry " << k << " does not respond";
    }
    // Called past the hidden controls, the staff screens' handlers still refuse.
    h.app().accounts().addStaffDialog().SIDE_MENU_ADMINS_PLUS();
    hb::testkit::presetStaffDialogSlot(h, 1);
    h.app().accounts().editStaffDialog().DELETE_ADMIN_JOG();
    h.advance(2.5);
    EXPECT_FALSE(h.node("ADD_Admin_MC").inView());
    EXPECT_EQ(h.db("admin_jog/1").value_or(Json()).value("jog_admin", false), true);
    EXPECT_FALSE(h.db("admin_lista/1"));
    EXPECT_TRUE(h.node("SIDE_MENU_MC").inView()) << "the panel stays open";
}

TEST(StaffJourney, ACustomerWithoutAGrantKeepsTheBuyerView) {
    Harness h;
    makeAccount(h, "vevo@example.test", "Vevo-2021", "Vevő Vera", "3");
    grantFirstAdministratorAsTheConsoleDoes(h, "anna@stud.test", "Kovács Anna");
    signInAs(h, "vevo@example.test", "Vevo-2021");

    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_TRUE(h.node("HEADER_MC.MENUK_USER_BT").shown());
    EXPECT_FALSE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown());
    EXPECT_FALSE(h.node("HEADER_MC.LO_LISTA_BT").shown());
    EXPECT_THROW(h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT"), std::runtime_error);
    EXPECT_FALSE(h.app().accounts().admin_allowed());
    EXPECT_FALSE(h.db("admin_lista"));
    EXPECT_FALSE(h.node("ADMIN_LIST_MC").inView());
}

// The service keeps addresses in lower case, and the sign-in check compares
// with its address exactly; so a grant typed with capitals in the add dialog
// must still reach its owner.
TEST(StaffJourney, AGrantTypedWithCapitalsInTheAddDialogReachesItsOwner) {
    Json written;
    {
        Harness office;
        makeAccount(office, "anna@stud.test", "Lovak-2021", "Kovács Anna", "1");
        grantFirstAdministratorAsTheConsoleDoes(office, "anna@stud.test", "Kovács Anna");
        signInAs(office, "anna@stud.test", "Lovak-2021");
        openStaffListFromTheSideMenu(office);
        office.tap("ADMIN_LIST_MC.PLUS_BT.BT");
        office.advance(0.6);
        office.type(kAdd + "TEXT_INPUT_NAME.nameTX", "Dr. Szabó Péter");
        office.type(kAdd + "TEXT_INPUT_MAIL.mailTX", "Peter.Vet@Stud.TEST");
        office.tap(kAdd + "CB_allatorvos.BT");
        office.tap(kAdd + "BT_ADD_ADMIN.L_BT");
        office.advance(2.6);
        written = office.db("admin_jog/2").value_or(Json::object());
        EXPECT_EQ(written.value("admin_email", ""), "peter.vet@stud.test");
        EXPECT_EQ(text(office, row(2) + ".emailTX"), "peter.vet@stud.test") << "the list shows what the check compares";
    }
    // Péter signs in on his own phone, against the grant as the dialog stored it.
    Harness phone;
    makeAccount(phone, "peter.vet@stud.test", "Allat-orvos1", "Dr. Szabó Péter", "2");
    phone.seed("admin_jog/2", written);
    signInAs(phone, "peter.vet@stud.test", "Allat-orvos1");
    EXPECT_TRUE(phone.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown()) << "the veterinarian's staff view";
    EXPECT_FALSE(phone.app().accounts().admin_allowed());
    EXPECT_EQ(phone.db("admin_lista/2").value_or(Json::object()).value("jog_doktor", false), true);
}
