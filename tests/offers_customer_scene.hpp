#pragma once
// A signed-in staff user in front of the customer list, and the customers
// stored in both of their places.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "app/app.hpp"
#include "app/common/values.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/side_menu.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

namespace hb::testkit::customers {

inline constexpr const char* kList = "A_UGYFEL_LISTA_MC.";
inline constexpr const char* kSheet = "A_UGYFEL_ADATLAP_MC.";
inline constexpr const char* kStaffEmail = "iroda@menes.test";

inline std::string row(int n) { return std::string(kList) + "A_UGYFEL_LISTA.A_UL_L_ITEM_" + std::to_string(n) + "."; }
inline std::string field(const std::string& name) { return std::string(kSheet) + "A_UGY_A_DATA." + name + ".valueTX"; }

struct Customer {
    std::string name;
    std::string email;
    std::string phone;
    std::string language = "hu";
    bool mayOffer = false;
};

inline app::accounts::CustomerProfileRecord profileOf(int number, const Customer& c) {
    app::accounts::CustomerProfileRecord r;
    r.user_name = c.name;
    r.user_search_name = app::lowerCase(c.name);
    r.user_email = c.email;
    r.user_login_date = "2021-03-30 10:11:12";
    r.user_phone = c.phone;
    r.user_timezone = -60;
    r.user_id = "uid-" + std::to_string(number);
    r.user_ugyfel_id = std::to_string(number);
    r.user_language = c.language;
    r.user_notificationID = "nincs";
    r.user_emailVerified = true;
    r.user_registration_full = true;
    r.user_enable_buy = c.mayOffer;
    r.user_orszag = "Magyarország";
    r.user_orszagkod = "HUN";
    r.user_platform = "android_phone";
    return r;
}

// The customer at ugyfel_lista/<number> and its account copy users/uid-<number>/profil.
inline void storeCustomer(Harness& h, int number, const Customer& c) {
    const auto record = profileOf(number, c).toJson();
    h.seed("ugyfel_lista/" + std::to_string(number), record);
    h.seed("users/uid-" + std::to_string(number) + "/profil", record);
}

// Staff with a grant, signed in through the panel. The staff member's own
// customer number lies far past the customers a test stores.
inline void signInStaff(Harness& h, bool administrator = true) {
    Person p(kStaffEmail, "secret-iroda");
    p.name = "Iroda";
    p.customerNumber = "9000";
    makeAccount(h, p);
    h.seed("admin_jog/1", staffGrant("Iroda", kStaffEmail, 1, administrator, !administrator));
    signInThroughThePanel(h, kStaffEmail, "secret-iroda");
    // The sign-in's re-saves of the staff member's own profile are done.
    h.advance(3.0);
}

// The side menu's entry 6.
inline void openCustomerList(Harness& h, double seconds = 1.0) {
    h.app().shell().sideMenu().SIDE_MENU_A_UGYFELEK();
    h.advance(seconds);
}

// The names of the rows shown, from the top.
inline std::vector<std::string> shownNames(Harness& h) {
    std::vector<std::string> names;
    for (int n = 1; n <= app::offers::CustomerListScreen::kRows; ++n)
        if (h.node(row(n).substr(0, row(n).size() - 1)).visible()) names.push_back(h.node(row(n) + "TEXTS.nevTX").text());
    return names;
}

// The search as staff run it: the filter button, a choice (1 name, 2 e-mail,
// 3 phone), the input tapped and typed, the panel's search button.
inline void search(Harness& h, int choice, const std::string& text) {
    h.tap(std::string(kList) + "SEARCH_BT_MC.BT");
    h.advance(0.6);
    h.tap(std::string(kList) + "KERESO_SZURO_" + std::to_string(choice) + ".BT");
    h.advance(0.6);
    h.tap(std::string(kList) + "KERESO_INPUT_MC.INPUT.inputTX");
    h.key(text);
    h.tap(std::string(kList) + "KERESO_INPUT_MC.SEARCH_BT.BT");
    h.advance(1.0);
}

}  // namespace hb::testkit::customers
