/*
 * Prepares accounts and profiles directly in the back end and performs a login through the panel's
 * own controls. Accounts are made before the application starts, because tapLoginOnFirstStart()
 * calls start() itself.
 */
#include "tests/testkit/people.hpp"

#include <stdexcept>

#include "app/accounts/customer_profile.hpp"

namespace hb::testkit {

std::string makeAccount(Harness& h, const Person& person) {
    bool made = false;
    std::string message;
    // The callback writes into local variables by reference, so settle() must deliver the result
    // before this function returns.
    h.backend().auth().createAccount(person.email, person.password, [&](const backend::AuthResult& r) {
        made = r.success;
        message = r.message;
    });
    h.settle();
    if (!made) throw std::runtime_error("the account " + person.email + " was not made: " + message);
    // The new account is signed in at this point, so its uid has to be read before signOut().
    const std::string uid = h.backend().auth().currentUser()->uid;
    h.backend().auth().signOut();
    h.settle();
    // An unverified person skips the confirmation call altogether; it fails the setup only when
    // confirmation was wanted.
    if (person.verified && !h.backend().markEmailVerified(person.email))
        throw std::runtime_error("the address " + person.email + " could not be confirmed");
    app::accounts::CustomerProfileRecord profile;
    profile.user_name = person.name;
    profile.user_email = person.profileEmail.empty() ? person.email : person.profileEmail;
    profile.user_id = uid;
    profile.user_ugyfel_id = person.customerNumber;
    profile.user_language = person.language;
    profile.user_notificationID = "nincs";
    profile.user_emailVerified = person.verified;
    profile.user_platform = "android_phone";
    h.seed("users/" + uid + "/profil", profile.toJson());
    return uid;
}

// Note the mixed types: admin_saved is the text "true", while both jog_ fields are JSON booleans.
nlohmann::json staffGrant(const std::string& name, const std::string& email, int slot, bool administrator,
                          bool veterinarian) {
    return {{"admin_name", name},    {"admin_email", email},       {"admin_id", slot},
            {"admin_saved", "true"}, {"jog_admin", administrator}, {"jog_doktor", veterinarian}};
}

void tapLoginOnFirstStart(Harness& h, const std::string& email, const std::string& password) {
    const std::string login = "LOGIN_SIGNUP_MC.BELEP_LOG.";
    h.start();
    h.advance(3.1);  // the registration side is in place 3 s after start
    h.tap("LOGIN_SIGNUP_MC.BELEP_REG.BT_LOGIN_REGISTER.L_BT");
    // Lets the panel change sides first; tap() throws for a field that is still hidden, covered or
    // outside the drawing area.
    h.advance(1.0);
    h.type(login + "LOGIN_TEXT_INPUT_MAIL.mailTX", email);
    h.type(login + "LOGIN_TEXT_INPUT_PASWD.passwdTX", password);
    h.tap(login + "BT_REGISTER.L_BT");
}

void signInThroughThePanel(Harness& h, const std::string& email, const std::string& password) {
    tapLoginOnFirstStart(h, email, password);
    h.advance(3.0);
}

}  // namespace hb::testkit
