#pragma once
// The scenes of the door and the staff list that the suites of texts and
// forms start from, each as the user reaches it.
#include <string>

#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"
#include "tests/testkit/verbs.hpp"

namespace hb::testkit::door {

inline const std::string kReg = "LOGIN_SIGNUP_MC.BELEP_REG.";
inline const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";
inline constexpr const char* kAdminEmail = "anna@stud.test";
inline constexpr const char* kAdminSecret = "Lovak-2021";

// A start without a stored login: the registration side in place.
inline void firstStart(Harness& h) {
    h.start();
    h.advance(3.1);
}

// The same, then the switch to the login side.
inline void onTheLoginSide(Harness& h) {
    firstStart(h);
    h.tap(kReg + "BT_LOGIN_REGISTER.L_BT");
    h.advance(1.0);
}

// An administrator (grant in slot 1, as the console writes it) signed in
// through the panel, the buyer side away, the staff list in view and read.
inline void administratorOnTheStaffList(Harness& h) {
    makeAccount(h, Person(kAdminEmail, kAdminSecret));
    h.seed("admin_jog/1", staffGrant("Kov\u00e1cs Anna", kAdminEmail, 1, true, false));
    signInThroughThePanel(h, kAdminEmail, kAdminSecret);
    putBuyerSideAway(h);
    openScreen(h, "ADMIN_LIST_MC");
    restartStaffListWalk(h);
    h.advance(0.6);
}

}  // namespace hb::testkit::door
