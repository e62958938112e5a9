#pragma once
// Sign-in, accounts and staff rights: the state the door's and the staff
// side's screens share (the signed-in user, the profile copy, the id
// counters, the staff rights), the operations behind them (sign-in, stored
// login, registration, entering, the counters, the profile records, the
// permission scan), and the screens themselves.
#include <cstdint>
#include <optional>
#include <string>

#include "app/accounts/add_staff_dialog.hpp"
#include "app/accounts/customer_profile.hpp"
#include "app/accounts/edit_staff_dialog.hpp"
#include "app/accounts/login_panel.hpp"
#include "app/accounts/staff_list_screen.hpp"
#include "app/accounts/verification_note.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/subsystem.hpp"
#include "app/common/values.hpp"
#include "platform/backend/auth.hpp"

namespace hb::app::accounts {

class Accounts : Subsystem {
public:
    explicit Accounts(App& app);

    // --- The screens.
    LoginPanel& loginPanel() { return loginPanel_; }
    VerificationNote& verificationNote() { return verificationNote_; }
    StaffListScreen& staffList() { return staffList_; }
    AddStaffDialog& addStaffDialog() { return addStaffDialog_; }
    EditStaffDialog& editStaffDialog() { return editStaffDialog_; }

    // --- The signed-in user and the registration values.
    std::string user_email;
    std::string user_password;  // the typed password of one request; never logged or stored
    std::string user_id;
    std::string user_name;
    std::string user_phone;
    std::string user_search_name;
    double user_gmt = 0;
    std::string user_notificationID = "nincs";
    bool user_emailVerified = false;
    bool user_registration_full = false;
    bool user_enable_buy = false;
    bool user_ceg_maganszemely = false;
    bool user_adatvedelem = false;
    bool user_felhasznalasifeltetelek = false;
    bool user_ceg_tagjaeunak = false;

    // --- The in-memory profile copy (the load_user_ fields): load.user_name is
    // load_user_name; load.user_timezone is load_user_gmt; load.user_language is
    // load_select_LANG.
    CustomerProfileRecord load;
    std::string login_date;

    // --- Id counters: the last number read or given out.
    double admin_lista_id = 0;
    double ugyfel_lista_id = 0;
    double uj_lo_ID = 0;
    double elado_lo_katszam_ID = 0;
    double elado_lo_ajanlat_ID = 0;
    double elado_lo_ID_ajanlat_ID = 0;
    double user_ajanlat_ID = 0;
    double admin_id = 0;
    double ugyfel_id = 0;

    // --- Sign-in and password reset.
    bool signInPending() const { return signInPending_; }
    // The login side's button with a filled form: the typed address and password.
    void signInWithTyped(const std::string& email, const std::string& password);
    void signInWithEmail();
    void signInWithEmailAndPassword_completeHandler(const backend::AuthResult& result);
    // The login side's "forgot?": a reset e-mail to the address as typed.
    void requestPasswordReset(const std::string& email);
    void sendPasswordResetEmail();
    void sendPasswordResetEmail_completeHandler(const backend::AuthResult& result);

    // --- Stored login.
    void signOut();
    void LOGIN_SO_loadObject();
    void LOGIN_SO_addObject_LOGIN();
    void LOGIN_SO_addObject_REGISTER();

    // --- Entering the application.
    void getCurrentUser();
    void START_App();

    // --- Id counters.
    void LOAD_ADMIN_LISTA_ID();
    void LOAD_UGYFEL_LISTA_ID();
    void LOAD_UJ_LO_ID();
    void LOAD_ELADO_LO_KATSZAM_ID();
    void LOAD_AJANLAT_ID();
    void LOAD_LO_ID_AJANLAT_ID();
    void LOAD_USER_ID_AJANLAT_ID();
    void SAVE_ADMIN_LISTA_ID();
    void SAVE_UGYFEL_LISTA_ID();
    void SAVE_UJ_LO_ID();
    void SAVE_ELADO_LO_KATSZAM_ID();
    void SAVE_AJANLAT_ID();
    void SAVE_LO_ID_AJANLAT_ID();
    void SAVE_USER_ID_AJANLAT_ID();

    // --- Customer profile records.
    void SAVE_UGYFEL_REG();
    void SAVE_USER_REG();
    void LOAD_USER_DATA();
    void SAVE_USER_UGYFEL_DATA();
    void SAVE_USER_DATA();
    void SAVE_UGYFEL_DATA();

    // --- Registration and e-mail verification.
    bool creatingAccount() const { return createPending_; }
    // The registration side's button with a filled form.
    void registerWithTyped(const RegistrationEntry& entry);
    void createUserWithEmail();
    void createUserWithEmailAndPassword_completeHandler(const backend::AuthResult& result);
    void sendEmailVerification();
    void sendEmailVerification_completeHandler(const backend::AuthResult& result);
    void updateProfile();
    void updateProfile_completeHandler(const backend::AuthResult& result);

    // --- Staff rights.
    bool admin_allowed = false;  // the signed-in user holds an administrator grant
    // The right chosen in the staff dialogs, shared by both.
    bool admin_jog_adminisztrator = false;
    bool admin_jog_allatorvos = false;
    void chooseStaffRight(bool administrator);

    // The permission scan after the profile read: slots read one at a time
    // until a grant of the signed-in address with a right is found. The
    // caller sets the slot number to 0 to start from the first slot; the
    // number follows the read about to be issued. A new scan ends the one
    // under way, so its late answers neither skip nor repeat slots.
    double admin_ellenorzes_load_id = 0;
    void LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP();
    void SAVE_ADMIN_USER_DATA();
    // At a sign-out: the rights of the sign-in end, with the staff view, the
    // matched grant and a scan still under way.
    void endStaffRights();
    // The grant the scan matched at this sign-in, from which
    // SAVE_ADMIN_USER_DATA writes the StaffLoginEntry (slot 0: none matched).
    double admin_login_slot = 0;
    bool admin_login_jog_admin = false;
    bool admin_login_jog_doktor = false;

private:
    // After a failed automatic sign-in, or a stored e-mail without a credential:
    // the login side comes into view with the stored e-mail and the message.
    void offerLoginAfterFailedRestore(const std::string& message);
    // One slot's answer of the permission scan.
    WalkStep LOAD_ADMIN_ENGEDELY_ELLENORZES(std::int64_t slot, const std::optional<backend::Json>& grant);
    void showStaffView(bool administrator);

    LoginPanel loginPanel_;
    VerificationNote verificationNote_;
    StaffListScreen staffList_;
    AddStaffDialog addStaffDialog_;
    EditStaffDialog editStaffDialog_;

    // One request of a kind at a time: a second tap while one is outstanding is ignored.
    bool signInPending_ = false;
    bool createPending_ = false;
    // The stored credential, while the automatic sign-in uses it in place of a password.
    std::optional<std::string> signInToken_;
    RecordWalk permissionScan_;
};

}  // namespace hb::app::accounts
