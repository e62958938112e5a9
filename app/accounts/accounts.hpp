#pragma once
// Sign-in, accounts and staff rights: the login and registration panel, the
// stored login, entering the application, the id counters, the customer
// profile records, registration, the staff grants and the permission scan.
#include <cstdint>
#include <optional>
#include <string>

#include "app/accounts/customer_profile.hpp"
#include "app/common/subsystem.hpp"
#include "app/common/values.hpp"
#include "platform/backend/auth.hpp"

namespace hb::app::accounts {

class Accounts : Subsystem {
public:
    using Subsystem::Subsystem;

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

    // --- Login and registration panel (start-up block and taps).
    void setUpLoginPanel();
    void elsoinditas_logreg_feliratok();
    void BT_LOGIN_START_REG();
    void BT_REGISTER_START_START_LOG();
    void BT_LOGIN_HU();
    void BT_LOGIN_EN();
    void BT_LOGIN_DE();
    void BT_REGISTER_HU();
    void BT_REGISTER_EN();
    void BT_REGISTER_DE();
    void reg_nev_focusInHandler();
    void reg_email_focusInHandler();
    void reg_phone_focusInHandler();
    void reg_paswd_focusInHandler();
    void log_mail_focusInHandler();
    void log_paswd_focusInHandler();

    // --- Sign-in and password reset.
    void BT_LOGIN_START();
    void signInWithEmail();
    void signInWithEmailAndPassword_completeHandler(const backend::AuthResult& result);
    void BT_LOGIN_FORGOT();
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
    void BT_REGISTER_START();
    void createUserWithEmail();
    void createUserWithEmailAndPassword_completeHandler(const backend::AuthResult& result);
    void sendEmailVerification();
    void sendEmailVerification_completeHandler(const backend::AuthResult& result);
    void VERIFIED_EMAIL_TX_BACK();
    void updateProfile();
    void updateProfile_completeHandler(const backend::AuthResult& result);

    // --- Staff rights: grants, the staff list and the permission scan.
    bool admin_allowed = false;  // the signed-in user holds an administrator grant
    double admin_engedely_load_id = 0;
    double admin_ellenorzes_load_id = 0;
    void setUpStaffList();  // start-up block of the staff list and its dialogs
    void LOAD_ADMIN_ENGEDELY_LISTA_LOOP();
    void LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP();

    // The staff dialogs' working state: the right chosen (shared by both
    // dialogs), the add dialog's inputs as taken at save, the slot open in the
    // edit dialog.
    bool admin_jog_adminisztrator = false;
    bool admin_jog_allatorvos = false;
    std::string admin_name = "none";
    std::string admin_email = "none";
    double admin_engedely_select_id = 0;

    // The grant the permission scan matched at this sign-in, from which
    // SAVE_ADMIN_USER_DATA writes the StaffLoginEntry (slot 0: none matched).
    double admin_login_slot = 0;
    bool admin_login_jog_admin = false;
    bool admin_login_jog_doktor = false;

    // Staff list and its dialogs: tap handlers.
    void SIDE_MENU_ADMINS_PLUS();
    void add_admin_nev_focusInHandler();
    void add_admin_mail_focusInHandler();
    void ADMINS_PLUS_JOG_ADMIN();
    void ADMINS_PLUS_JOG_DOKI();
    void ADD_ADMINS_BACK();
    void ADD_ADMINS_SAVE();
    void EDIT_ADMIN_1();
    void EDIT_ADMIN_2();
    void EDIT_ADMIN_3();
    void EDIT_ADMIN_4();
    void EDIT_ADMIN_5();
    void EDIT_ADMIN_6();
    void EDIT_ADMIN_7();
    void EDIT_ADMIN_8();
    void EDIT_ADMIN_9();
    void EDIT_ADMIN_10();
    void ADMINS_EDIT_JOG_ADMIN();
    void ADMINS_EDIT_JOG_DOKI();
    void EDIT_ADMINS_BACK();
    void SAVE_EDIT_ADMIN_JOG();
    void DELETE_ADMIN_JOG();
    // Staff list and its dialogs: operations.
    void LOAD_ADMIN_ENGEDELY_LISTA();
    void SAVE_ADMIN_ENGEDELY();  // gives out a free slot and writes the new grant there
    void SAVE_EDITED_ADMIN_JOG_ID();
    void DELETE_ADMIN_JOG_ID();
    void DELETE_ADMIN_LISTA_ID();

    // Permission scan: one slot's read and the login entry of the matched slot.
    void LOAD_ADMIN_ENGEDELY_ELLENORZES();
    void SAVE_ADMIN_USER_DATA();

private:
    // After a failed automatic sign-in, or a stored e-mail without a credential:
    // the login side comes into view with the stored e-mail and the message.
    void offerLoginAfterFailedRestore(const std::string& message);

    // One request of a kind at a time: a second tap while one is outstanding is ignored.
    bool signInPending_ = false;
    bool createPending_ = false;
    // The stored credential, while the automatic sign-in uses it in place of a password.
    std::optional<std::string> signInToken_;

    // A new staff-list walk or permission scan ends the one under way, so its
    // late answers neither skip nor repeat slots.
    WalkGeneration staffListWalk_;
    WalkGeneration permissionScan_;
    // An add-dialog save under way; opening or closing the dialog ends it.
    WalkGeneration staffAddSave_;
    bool staffAddSaving_ = false;
    void takeFreeStaffSlot(std::uint64_t save);
    void writeNewStaffGrant(std::uint64_t save, std::int64_t slot);
    void refuseNewStaffGrant();
    void openStaffEdit(int slot);
    void restartStaffListWalkLater();
};

}  // namespace hb::app::accounts
