#pragma once
// Sign-in, accounts and staff rights: the state the door's and the staff
// side's screens share (the signed-in user, the profile copy, the id
// counters, the staff rights), the operations behind them (sign-in, stored
// login, registration, entering, the counters, the profile records, the
// permission scan), and the screens themselves.
#include <cstdint>
#include <functional>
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
#include "platform/backend/path.hpp"

namespace hb::testkit {
struct Presets;  // the tests' presets: their one way into state only the application sets
}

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
    const std::string& user_email() const { return user_email_; }
    // The typed password of one request; never logged or stored.
    const std::string& user_password() const { return user_password_; }
    const std::string& user_id() const { return user_id_; }
    const std::string& user_name() const { return user_name_; }
    const std::string& user_phone() const { return user_phone_; }
    const std::string& user_search_name() const { return user_search_name_; }
    double user_gmt() const { return user_gmt_; }
    const std::string& user_notificationID() const { return user_notificationID_; }
    bool user_emailVerified() const { return user_emailVerified_; }
    bool user_registration_full() const { return user_registration_full_; }
    bool user_enable_buy() const { return user_enable_buy_; }
    bool user_ceg_maganszemely() const { return user_ceg_maganszemely_; }
    bool user_adatvedelem() const { return user_adatvedelem_; }
    bool user_felhasznalasifeltetelek() const { return user_felhasznalasifeltetelek_; }
    bool user_ceg_tagjaeunak() const { return user_ceg_tagjaeunak_; }

    // --- The in-memory profile copy (the load_user_ fields): load().user_name is
    // load_user_name; load().user_timezone is load_user_gmt; load().user_language is
    // load_select_LANG.
    const CustomerProfileRecord& load() const { return load_; }
    const std::string& login_date() const { return login_date_; }

    // --- Id counters: the last number read or given out.
    double admin_lista_id() const { return admin_lista_id_; }
    double ugyfel_lista_id() const { return ugyfel_lista_id_; }
    double uj_lo_ID() const { return uj_lo_ID_; }
    double elado_lo_katszam_ID() const { return elado_lo_katszam_ID_; }
    double elado_lo_ajanlat_ID() const { return elado_lo_ajanlat_ID_; }
    double elado_lo_ID_ajanlat_ID() const { return elado_lo_ID_ajanlat_ID_; }
    double user_ajanlat_ID() const { return user_ajanlat_ID_; }
    double admin_id() const { return admin_id_; }
    double ugyfel_id() const { return ugyfel_id_; }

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
    // The first screen after every sign-in and registration, connected once
    // by the subsystem that shows it.
    void connectFirstScreen(std::function<void()> open) { firstScreen_ = std::move(open); }

    // --- Id counters.
    void LOAD_ADMIN_LISTA_ID();
    void LOAD_UGYFEL_LISTA_ID();
    void LOAD_UJ_LO_ID();
    // Whoever shows the horse count follows the horse counter's reads.
    void followHorseCounter(std::function<void(double horses)> follower);
    void LOAD_ELADO_LO_KATSZAM_ID();
    // `answered` runs with the stored offer number, after the field took it.
    void LOAD_AJANLAT_ID(std::function<void(double newestOffer)> answered = {});
    // The offer list follows the offer counter reads it does not ask for
    // itself (the entering's).
    void followOfferCounter(std::function<void(double newestOffer)> follower);
    // The counters of one horse's offers: `horse` is the buyer horse whose
    // offers are counted, its number the path's last segment.
    void LOAD_LO_ID_AJANLAT_ID(double horse);
    void LOAD_USER_ID_AJANLAT_ID();
    // The slot just given to a new staff grant (admin_id), saved as the slot counter.
    void SAVE_ADMIN_LISTA_ID(double slot);
    void SAVE_UGYFEL_LISTA_ID();
    void SAVE_UJ_LO_ID();
    void SAVE_ELADO_LO_KATSZAM_ID();
    void SAVE_AJANLAT_ID();
    void SAVE_LO_ID_AJANLAT_ID(double horse);
    void SAVE_USER_ID_AJANLAT_ID();
    // Numbers given out elsewhere, raised in the back end already: the copies
    // follow. A horse number never lowers the horse counter's copy.
    void horseNumberGivenOut(double number);
    void catalogueNumberGivenOut(double number);
    // The staff-slot counter as the add dialog last read or raised it.
    void noteStaffSlotCounter(double idn);

    // --- Customer profile records.
    void SAVE_UGYFEL_REG();
    void SAVE_USER_REG();
    void LOAD_USER_DATA();
    void SAVE_USER_UGYFEL_DATA();
    void SAVE_USER_DATA();
    void SAVE_UGYFEL_DATA();

    // --- The buyer's forms: the loaded copy changed as the buyer chooses,
    // written by the next SAVE_USER_DATA / SAVE_UGYFEL_DATA.
    // The profile's language; a code other than "hu", "en" or "de" changes nothing.
    void chooseProfileLanguage(const std::string& code);
    void choosePrivatePerson(bool privatePerson);
    void chooseEuCompany(bool euMember);
    // The texts a buyer types (every text key but the e-mail, the ids, the
    // dates and the platform) taken from `typed`; nothing else of it is read.
    void takeTypedProfile(const CustomerProfileRecord& typed);
    // The completion form's four choice fields.
    enum class BuyerChoice { PrivatePerson, Terms, Privacy, EuCompany };
    void setBuyerChoice(BuyerChoice which, bool value);
    // The registration completed: the typed texts and the four choice fields
    // taken into the loaded copy, the registration full and offers allowed.
    void completeRegistration(const CustomerProfileRecord& typed);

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
    bool admin_allowed() const { return admin_allowed_; }  // the signed-in user holds an administrator grant
    // The right chosen in the staff dialogs, shared by both.
    bool admin_jog_adminisztrator() const { return admin_jog_adminisztrator_; }
    bool admin_jog_allatorvos() const { return admin_jog_allatorvos_; }
    void chooseStaffRight(bool administrator);
    // A grant blanked: neither right chosen.
    void clearStaffRight();

    // The permission scan after the profile read: slots read one at a time
    // until a grant of the signed-in address with a right is found. The slot
    // number follows the read about to be issued; the loop goes on from it,
    // the restart from the first slot. A new scan ends the one under way, so
    // its late answers neither skip nor repeat slots.
    double admin_ellenorzes_load_id() const { return admin_ellenorzes_load_id_; }
    void restartPermissionScan();
    void LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP();
    void SAVE_ADMIN_USER_DATA();
    // At a sign-out: the rights of the sign-in end, with the staff view, the
    // matched grant and a scan still under way.
    void endStaffRights();
    // The grant the scan matched at this sign-in, from which
    // SAVE_ADMIN_USER_DATA writes the StaffLoginEntry (slot 0: none matched).
    double admin_login_slot() const { return admin_login_slot_; }
    bool admin_login_jog_admin() const { return admin_login_jog_admin_; }
    bool admin_login_jog_doktor() const { return admin_login_jog_doktor_; }

private:
    // After a failed automatic sign-in, or a stored e-mail without a credential:
    // the login side comes into view with the stored e-mail and the message.
    void offerLoginAfterFailedRestore(const std::string& message);
    // One slot's answer of the permission scan.
    WalkStep LOAD_ADMIN_ENGEDELY_ELLENORZES(std::int64_t slot, const std::optional<backend::Json>& grant);
    void showStaffView(bool administrator);
    // The in-memory copy written at `place` (the account's or the register's),
    // the staff decision on offers kept as stored.
    void writeCopyKeepingStaffFlag(const char* name, const backend::Path& place, bool isRegister);
    friend struct ::hb::testkit::Presets;

    std::string user_email_;
    std::string user_password_;
    std::string user_id_;
    std::string user_name_;
    std::string user_phone_;
    std::string user_search_name_;
    double user_gmt_ = 0;
    std::string user_notificationID_ = "nincs";
    bool user_emailVerified_ = false;
    bool user_registration_full_ = false;
    bool user_enable_buy_ = false;
    bool user_ceg_maganszemely_ = false;
    bool user_adatvedelem_ = false;
    bool user_felhasznalasifeltetelek_ = false;
    bool user_ceg_tagjaeunak_ = false;

    CustomerProfileRecord load_;
    std::string login_date_;

    double admin_lista_id_ = 0;
    double ugyfel_lista_id_ = 0;
    double uj_lo_ID_ = 0;
    double elado_lo_katszam_ID_ = 0;
    double elado_lo_ajanlat_ID_ = 0;
    double elado_lo_ID_ajanlat_ID_ = 0;
    double user_ajanlat_ID_ = 0;
    double admin_id_ = 0;
    double ugyfel_id_ = 0;

    bool admin_allowed_ = false;
    bool admin_jog_adminisztrator_ = false;
    bool admin_jog_allatorvos_ = false;
    double admin_ellenorzes_load_id_ = 0;
    double admin_login_slot_ = 0;
    bool admin_login_jog_admin_ = false;
    bool admin_login_jog_doktor_ = false;


    LoginPanel loginPanel_;
    VerificationNote verificationNote_;
    StaffListScreen staffList_;
    AddStaffDialog addStaffDialog_;
    EditStaffDialog editStaffDialog_;

    // One request of a kind at a time: a second tap while one is outstanding is ignored.
    bool signInPending_ = false;
    bool createPending_ = false;
    std::function<void(double)> offerCounterFollower_;
    std::function<void()> firstScreen_;
    std::function<void(double)> horseCounterFollower_;
    // The stored credential, while the automatic sign-in uses it in place of a password.
    std::optional<std::string> signInToken_;
    RecordWalk permissionScan_;
};

}  // namespace hb::app::accounts
