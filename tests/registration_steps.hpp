#pragma once
// A first start up to the registration side of the panel (in English), the
// form typed as a user types it and the register button tapped; no time
// passes after the tap.
#include <string>

#include "tests/testkit/harness.hpp"

namespace hb::testing {

struct Registration {
    std::string name = "Kovács Anna";
    std::string email = "anna@stud.test";
    std::string phone = "+36 30 123 4567";
    std::string password = "lovak-2021";
};

inline void registerOnFirstStart(testkit::Harness& h, const Registration& r) {
    const std::string side = "LOGIN_SIGNUP_MC.BELEP_REG.";
    h.start();
    h.advance(3.5);
    h.tap(side + "LANG_ENG_MC.LANG_BT");
    h.type(side + "LOGIN_TEXT_INPUT_USER.nameTX", r.name);
    h.type(side + "LOGIN_TEXT_INPUT_MAIL.mailTX", r.email);
    h.type(side + "LOGIN_TEXT_INPUT_PHONE.phoneTX", r.phone);
    h.type(side + "LOGIN_TEXT_INPUT_PASWD.passwdTX", r.password);
    h.tap(side + "BT_REGISTER.L_BT");
}

}  // namespace hb::testing
