#pragma once
// The people of a test: accounts made in the authentication service before
// the start, their stored profiles and staff grants, and a login through the
// panel as the user does it.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "tests/testkit/harness.hpp"

namespace hb::testkit {

struct Person {
    Person(std::string email, std::string password) : email(std::move(email)), password(std::move(password)) {}
    std::string email;
    std::string password;
    std::string name = "Kovács Anna";
    std::string customerNumber = "1";
    std::string language = "hu";
    bool verified = true;        // the address is confirmed in the service and in the profile
    std::string profileEmail;    // the e-mail kept in the profile; "" keeps `email`
};

// Creates the account, confirms its address when `verified` and stores its
// profile at users/<uid>/profil; nobody is signed in afterwards. Returns the uid.
std::string makeAccount(Harness& h, const Person& person);

// A grant record as the staff dialogs and the back-end console write it.
nlohmann::json staffGrant(const std::string& name, const std::string& email, int slot, bool administrator,
                          bool veterinarian);

// A first start, the login side of the panel, the address and password typed
// and the login button tapped; the answers follow as time is advanced.
void tapLoginOnFirstStart(Harness& h, const std::string& email, const std::string& password);
// The same, then 3 s for the sign-in, the profile read and the permission scan.
void signInThroughThePanel(Harness& h, const std::string& email, const std::string& password);

}  // namespace hb::testkit
