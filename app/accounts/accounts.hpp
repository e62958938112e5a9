#pragma once
// Sign-in, accounts and staff rights: the login and registration panel, the
// stored login, entering the application, the id counters, the customer
// profile records and registration.
#include <optional>
#include <string>

#include "app/accounts/customer_profile.hpp"
#include "app/common/subsystem.hpp"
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

    // --- Staff rights: the permission scan after the profile read.
    double admin_ellenorzes_load_id = 0;
    void LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP();

private:
    // After a failed automatic sign-in, or a stored e-mail without a credential:
    // the login side comes into view with the stored e-mail and the message.
    void offerLoginAfterFailedRestore(const std::string& message);

    // One request of a kind at a time: a second tap while one is outstanding is ignored.
    bool signInPending_ = false;
    bool createPending_ = false;
    // The stored credential, while the automatic sign-in uses it in place of a password.
    std::optional<std::string> signInToken_;
};

}  // namespace hb::app::accounts
