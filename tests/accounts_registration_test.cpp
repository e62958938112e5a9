// Registration on the panel's registration side: the check of the form, the
// creation and its one-go success steps, a refusal, a double tap, the answers
// that follow in either order, and the verification note.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/embedded/auth_messages.hpp"
#include "tests/testkit/harness.hpp"

using hb::testkit::Harness;
namespace messages = hb::backend::embedded::messages;

namespace {

// The prefix ends in a dot, so a node name can be appended directly. It must stay above the
// constants built from it, because strings in one file are initialized in the order they are
// written.
const std::string kReg = "LOGIN_SIGNUP_MC.BELEP_REG.";
const std::string kName = kReg + "LOGIN_TEXT_INPUT_USER.nameTX";
const std::string kMail = kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX";
const std::string kPhone = kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX";
const std::string kPassword = kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX";
const std::string kPrompt = kReg + "promptTX";
const std::string kRegister = kReg + "BT_REGISTER.L_BT";

// The member order matters: the cases fill this by position, and the check test pairs the texts
// with the fields in the same order, name, mail, phone, password.
struct Form {
    std::string name, mail, phone, password;
};
// The name starts with a blank and has two blanks inside, and the address has capitals. That lets
// the success tests tell a text kept as typed from one that was trimmed or changed to lower case.
const Form kAnna{" Kovács  Anna", "Anna.K@stud.test", "+36 30 123 4567", "lovak-2021"};

// A first start up to the moment the registration side stands in place, in
// the chosen language (its button resets the fields to their placeholders).
void openRegistration(Harness& h, const std::string& lang = "hu") {
    // The clock must pass the opening show before the button can be tapped. Callers fill the form
    // after this function, since the language tap would wipe what was typed before it.
    h.start();
    h.advance(3.5);
    // A language other than "en" or "de" falls through to the Hungarian button, so a misspelt code
    // would silently run the test in Hungarian.
    const char* button = lang == "en" ? "LANG_ENG_MC" : lang == "de" ? "LANG_GER_MC" : "LANG_HUN_MC";
    h.tap(kReg + button + ".LANG_BT");
}

// Typing replaces what a field held, which is why later tests can retype one field and expect
// exactly the new text. The register button is left to the caller, so that answers can be held or
// the service switched off in between.
void fill(Harness& h, const Form& f) {
    h.type(kName, f.name);
    h.type(kMail, f.mail);
    h.type(kPhone, f.phone);
    h.type(kPassword, f.password);
}

// The held answer whose description starts with `what`; fails the test if none.
void releaseHeld(Harness& h, const std::string& what) {
    // The index passed to release() counts in the list as it stood at this call. The function
    // returns right after one release, so an index is not used again once the list has changed.
    const auto held = h.backend().held();
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "auth createAccount" also finds a description that goes on with further
        // details.
        if (held[i].what.rfind(what, 0) == 0) {
            h.backend().release(i);
            h.settle();
            return;
        }
    }
    std::string list;
    for (const auto& a : held) list += "\n  " + a.what;
    // This failure is not fatal: the test goes on after it, so later expectations may fail as a
    // consequence. The list shows which prefix would have matched.
    ADD_FAILURE() << "no held answer " << what << "; held:" << list;
}

// Counts by the same prefix rule as releaseHeld. An answer that has been released no longer
// counts, so the result is what is outstanding now and not what was sent in total.
int heldCount(Harness& h, const std::string& what) {
    const auto held = h.backend().held();
    return static_cast<int>(
        std::count_if(held.begin(), held.end(), [&](const auto& a) { return a.what.rfind(what, 0) == 0; }));
}

bool bannerInView(Harness& h) { return h.node("ERROR_MC").inView(); }

}  // namespace

// ---------------------------------------------------------------------------
// The check of the form.

struct CheckCase {
    const char* what;
    // The chosen language decides the wording of the error, not which texts are recognised: a
    // placeholder or error text of another language still counts as not filled.
    const char* lang;
    Form typed;   // a field typed as "-" is left as the show wrote it
    int flagged;  // the field that gets its error text: 0 name .. 3 password; -1 none, the request goes out
    // Null in the rows whose flagged is -1. Building a string from it would be undefined, so the
    // test must leave such a row before it reads this member.
    const char* error;
};

// The fields before the flagged one hold real entries, which pins down the order of the check. In
// the first row all four fields still hold placeholders, yet only the name gets an error, so the
// check stops at the first field that fails.
const std::vector<CheckCase> kChecks{
    {"untouched placeholders: only the name", "hu", {"-", "-", "-", "-"}, 0, "Írd be a neved!"},
    {"the Hungarian placeholder as a name", "hu", {"Név", "a@b.hu", "1", "secret1"}, 0, "Írd be a neved!"},
    {"the English placeholder as a name, German chosen",
     "de",
     {"Name", "a@b.hu", "1", "secret1"},
     0,
     "Gib deinen Namen ein!"},
    {"an empty name", "en", {"", "a@b.hu", "1", "secret1"}, 0, "Enter Your Name!"},
    {"another language's name error", "hu", {"Enter Your Name!", "a@b.hu", "1", "secret1"}, 0, "Írd be a neved!"},
    {"the e-mail placeholder", "en", {"Anna", "Email", "1", "secret1"}, 1, "Enter Your email address!"},
    {"the English e-mail error, Hungarian chosen",
     "hu",
     {"Anna", "Enter Your email address!", "1", "secret1"},
     1,
     "Nem adtál meg email címet!"},
    {"the registration side's German e-mail error",
     "en",
     {"Anna", "Geben sie ihre E-Mailadresse ein!", "1", "secret1"},
     1,
     "Enter Your email address!"},
    {"the phone placeholder of another language",
     "en",
     {"Anna", "a@b.hu", "Telefonnummer", "secret1"},
     2,
     "Enter Your phone number!"},
    {"the German phone error, Hungarian chosen",
     "hu",
     {"Anna", "a@b.hu", "Sie haben keine Telefonnummer eingegeben!", "secret1"},
     2,
     "Nem adtál meg telefonszámot!"},
    {"the German password placeholder",
     "de",
     {"Anna", "a@b.hu", "1", "Passwort"},
     3,
     "Sie haben kein Passwort eingegeben!"},
    {"the Hungarian password error, English chosen",
     "en",
     {"Anna", "a@b.hu", "1", "Nem adtál meg jelszót!"},
     3,
     "Enter Your password!"},
    {"an empty password", "hu", {"Anna", "a@b.hu", "1", ""}, 3, "Nem adtál meg jelszót!"},
    {"a single blank counts as a name", "hu", {" ", "blank@b.hu", "1", "secret1"}, -1, nullptr},
    {"a lower-case placeholder counts as an e-mail", "hu", {"Anna", "email", "1", "secret1"}, -1, nullptr},
    {"the login side's German e-mail error is an entry here",
     "hu",
     {"Anna", "Sie haben keine E-Mail-Adresse eingegeben!", "1", "secret1"},
     -1,
     nullptr},
};

TEST(RegistrationCheck, TheFirstFieldNotFilledGetsItsErrorTextAndNothingIsSent) {
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.what);
        // A fresh application per row, because an outstanding creation or an error text left in a
        // field would change the outcome of the next row.
        Harness h;
        openRegistration(h, c.lang);
        const std::vector<std::string> fields{kName, kMail, kPhone, kPassword};
        const std::vector<std::string> typed{c.typed.name, c.typed.mail, c.typed.phone, c.typed.password};
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (typed[i] != "-") h.type(fields[i], typed[i]);
        // The texts are read back from the fields instead of from the row, since a "-" field holds
        // a placeholder that depends on the language.
        std::vector<std::string> before;
        for (const auto& f : fields) before.push_back(h.node(f).text());
        const std::string promptBefore = h.node(kPrompt).text();
        // Holding must begin before the tap. A request then stays in the list where it can be
        // counted, instead of being answered and starting the success steps.
        h.backend().holdAnswers(true);
        h.tap(kRegister);

        if (c.flagged < 0) {
            EXPECT_EQ(heldCount(h, "auth createAccount"), 1) << "the request goes out";
            EXPECT_EQ(h.app().accounts().user_email(), c.typed.mail);
            // The row with a single blank expects " " here, so the name is taken without trimming.
            EXPECT_EQ(h.app().accounts().user_name(), c.typed.name);
            // The rest of the loop is about a form that did not pass, and it would read the null
            // error text of this row.
            continue;
        }
        EXPECT_EQ(heldCount(h, "auth createAccount"), 0) << "nothing is sent";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // With flagged 1, field 1 must show the row's error while fields 0, 2 and 3 must equal
            // their texts from before the tap. The conversion to a string runs for the flagged
            // field alone.
            const std::string expected = static_cast<int>(i) == c.flagged ? std::string(c.error) : before[i];
            EXPECT_EQ(h.node(fields[i]).text(), expected) << fields[i];
        }
        EXPECT_EQ(h.node(kPrompt).text(), promptBefore);
        EXPECT_EQ(h.app().accounts().user_email(), "") << "the typed texts are taken only when the form passes";
        // A banner or a leaving panel needs time to move, so looking straight after the tap would
        // prove little.
        h.advance(1);
        EXPECT_FALSE(bannerInView(h));
        EXPECT_TRUE(h.node("LOGIN_SIGNUP_MC").inView());
    }
}

// ---------------------------------------------------------------------------
// Refusals by the service.

struct RefusalCase {
    const char* what;
    Form typed;
    // The service's own text, which the panel is expected to show unchanged.
    const char* message;
};

TEST(RegistrationRefused, TheServicesMessageShowsWithoutTheBannerAndTheFormStays) {
    const std::vector<RefusalCase> cases{
        {"a five-character password passes the form",
         {"Anna", "anna@stud.test", "1", "abcde"},
         messages::kWeakPassword},
        {"an address of a wrong form passes the form",
         {"Anna", "anna-at-stud", "1", "secret1"},
         messages::kInvalidEmail},
        {"an address already in use", {"Anna", "Taken@Stud.test", "1", "secret1"}, messages::kEmailInUse},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        bool created = false;
        h.backend().auth().createAccount("taken@stud.test", "secret1", [&](const auto& r) { created = r.success; });
        h.settle();
        // The callback sets the flag while settle() runs. Without this stop, the third row could
        // fail for the wrong reason.
        ASSERT_TRUE(created);
        openRegistration(h);
        fill(h, c.typed);
        h.tap(kRegister);
        h.advance(1);
        EXPECT_EQ(h.node(kPrompt).text(), c.message);
        EXPECT_FALSE(bannerInView(h));
        // 640 is the panel's resting place. After a successful registration it is expected at 3840
        // instead.
        EXPECT_DOUBLE_EQ(h.node("LOGIN_SIGNUP_MC").y(), 640) << "the panel stays";
        EXPECT_EQ(h.node(kName).text(), c.typed.name);
        EXPECT_EQ(h.node(kMail).text(), c.typed.mail);
        // After a refusal the password stays in the field, so the user can correct a single entry
        // and tap again.
        EXPECT_EQ(h.node(kPassword).text(), c.typed.password);
        EXPECT_FALSE(h.node("HEADER_MC").inView());
        EXPECT_FALSE(h.preferences().get("Email").has_value()) << "no stored login";
    }
}

namespace {

// A registration refused for its password, then one with a longer password.
void refusedThenRegistered(Harness& h, const std::string& refused) {
    openRegistration(h);
    fill(h, {"Anna", "anna@stud.test", "1", refused});
    h.tap(kRegister);
    h.advance(1);
    EXPECT_EQ(h.node(kPrompt).text(), messages::kWeakPassword);
    // Only the password is typed again; name, address and phone must have survived the refusal.
    // "abcdef" has six characters, one more than the refused "abcde". The second tap also shows
    // that a refusal ends the pending state which blocks a double tap.
    h.type(kPassword, "abcdef");
    h.tap(kRegister);
    h.advance(1);
    EXPECT_TRUE(h.backend().findAccount("anna@stud.test").has_value());
    // The catalogue in view shows that the success steps ran in the application, not just that the
    // service made the account.
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
}

}  // namespace

TEST(RegistrationRefused, TheUserCorrectsTheFormAndRegisters) {
    Harness h;
    refusedThenRegistered(h, "abcde");
}

// The panel checks no length. A refused password is still one the log must
// hide, however short: one letter, or a part of the log's own mask; the log
// lines that follow end, and read as written.
TEST(RegistrationRefused, AShortPasswordEndsWithTheServicesRefusalAndTheLogGoesOn) {
    // The elements are character pointers; the declared type turns them into strings, which the
    // concatenation in the trace below needs.
    for (const std::string refused : {"e", "red", "act"}) {
        SCOPED_TRACE("'" + refused + "'");
        Harness h;
        refusedThenRegistered(h, refused);
        const auto lines = h.logLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            // This line contains the letter "e", so hiding the refused password "e" wherever it
            // occurs would break the match. The number is 1 because the refused attempt used up no
            // customer number.
            return l.rfind("giveOutNumber ids/ugyfel_lista_id -> 1", 0) == 0;
        })) << "an ordinary line is not masked for a short password";
    }
}

TEST(RegistrationRefused, WithoutTheServiceOnTheDeviceNothingIsSentOrShown) {
    Harness h;
    openRegistration(h);
    fill(h, kAnna);
    // The service is taken away after the form is filled and before the tap, so the tap meets a
    // complete form and stops at the missing service, not at the check.
    h.backend().setClientAvailable(false);
    h.tap(kRegister);
    h.advance(1);
    EXPECT_EQ(h.app().accounts().user_name(), kAnna.name) << "the typed texts are taken all the same";
    // Filling ends with the password field, and this is the hint that field left in the prompt. A
    // message written by the register tap would have replaced it.
    EXPECT_EQ(h.node(kPrompt).text(), "Jelszó minimum 6 karakter!") << "the hint of the last tap stays";
    EXPECT_FALSE(bannerInView(h));
    EXPECT_TRUE(h.node("LOGIN_SIGNUP_MC").inView());
}

// ---------------------------------------------------------------------------
// Success.

TEST(RegistrationSuccess, TheStepsRunAtOnceWithoutWaitingForAnyAnswer) {
    Harness h;
    openRegistration(h);
    fill(h, kAnna);
    // From here on nothing is answered unless the test releases it, so whatever happens after the
    // creation's answer cannot depend on a later one.
    h.backend().holdAnswers(true);
    h.tap(kRegister);
    releaseHeld(h, "auth createAccount");
    // Nothing else has answered: the panel leaves, the application opens.
    h.advance(0.6);
    auto& accounts = h.app().accounts();
    EXPECT_FALSE(accounts.user_id().empty());
    // The result is dereferenced without a check, so this line relies on the account existing by
    // now. The lookup uses the address with its capitals.
    EXPECT_EQ(accounts.user_id(), h.backend().findAccount(kAnna.mail)->uid);
    EXPECT_EQ(accounts.user_name(), kAnna.name);
    EXPECT_EQ(accounts.user_phone(), kAnna.phone);
    EXPECT_EQ(h.node(kPrompt).text(), "Regisztráció sikeres");
    EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC").inView());
    // The panel's parked place, 3 * 1280 = 3840. Checking the exact position as well shows that
    // the movement has ended.
    EXPECT_DOUBLE_EQ(h.node("LOGIN_SIGNUP_MC").y(), 3 * 1280);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").y(), 0) << "the catalogue is open";
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_DOUBLE_EQ(h.node("HEADER_MC").y(), 0);
    EXPECT_TRUE(h.node("HEADER_MC.MENUK_USER_BT").visible());
    EXPECT_EQ(h.preferences().get("Email"), kAnna.mail) << "the stored login is written at once";
    EXPECT_EQ(h.preferences().get("Languages"), "hu");
    EXPECT_FALSE(h.node("VERIFIED_EMAIL_TX_MC").inView()) << "the note waits for the verification answer";
    // These four requests must already be outstanding although none is answered. If one were
    // chained to another's answer, its count here would be 0.
    for (const char* request :
         {"auth sendEmailVerification", "auth setDisplayName", "auth issueToken", "read ids/ugyfel_lista_id"})
        EXPECT_EQ(heldCount(h, request), 1) << request << " was asked for at once";
    EXPECT_FALSE(accounts.user_emailVerified());
    // "0" means that no customer number is known yet: the read of the counter is still held.
    EXPECT_EQ(accounts.load().user_ugyfel_id, "0") << "no profile read on the registration road";

    // Holding is switched off before the release. Otherwise requests sent in reaction to the
    // released answers would be held again and the chain would stop halfway.
    h.backend().holdAnswers(false);
    h.backend().releaseAll();
    h.settle();
    h.advance(0.6);
    EXPECT_TRUE(h.node("VERIFIED_EMAIL_TX_MC").inView());
    // The name's own leading blank is kept, so two blanks stand between "Kedves" and "Kovács".
    EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX1").text(), "Kedves " + kAnna.name) << "the name as typed";
    EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX2").text(), "Köszönjük a regisztrációd!");
    EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX3").text(), "Az email címed megerősítéséhez szükséges linket elküldtük!");
    EXPECT_EQ(h.node(kPrompt).text(), "Erősítsd meg az e-mail címed!");
    EXPECT_EQ(h.backend().findAccount(kAnna.mail)->displayName, kAnna.name);
    const auto mails = h.outbox();
    ASSERT_EQ(mails.size(), 1u);
    // The service addresses its mail in lower case, although the application keeps and stores the
    // address as typed.
    EXPECT_EQ(mails[0].to, "anna.k@stud.test");
    EXPECT_FALSE(mails[0].link.empty());
}

TEST(RegistrationSuccess, TheNoteAndTheResultAreInTheChosenLanguage) {
    struct Case {
        const char* lang;
        const char* success;
        const char* verify;
        const char* greeting;
        const char* thanks;
    };
    // The Hungarian texts are checked in the test above, so just the other two languages are run
    // here.
    for (const Case& c :
         {Case{"en", "Registration success", "Verify your email address!", "Dear ", "Thank you for registering!"},
          Case{"de", "Registrierung erfolgreich", "Bestätige deine Email-Adresse!", "Lieber ",
               "Danke für die Registrierung!"}}) {
        SCOPED_TRACE(c.lang);
        Harness h;
        openRegistration(h, c.lang);
        fill(h, kAnna);
        h.backend().holdAnswers(true);
        h.tap(kRegister);
        // Releasing the two answers one by one makes both prompts visible in turn: the success
        // text after the creation, and the request to verify after the mail has been sent.
        releaseHeld(h, "auth createAccount");
        EXPECT_EQ(h.node(kPrompt).text(), c.success);
        releaseHeld(h, "auth sendEmailVerification");
        h.advance(0.6);
        EXPECT_EQ(h.node(kPrompt).text(), c.verify);
        EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX1").text(), c.greeting + kAnna.name);
        EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX2").text(), c.thanks);
        EXPECT_DOUBLE_EQ(h.node("VERIFIED_EMAIL_TX_MC").y(), 640);
        EXPECT_EQ(h.preferences().get("Languages"), c.lang);
    }
}

TEST(RegistrationSuccess, TheNotesBackButtonParksIt) {
    Harness h;
    openRegistration(h);
    fill(h, kAnna);
    h.tap(kRegister);
    h.advance(1);
    // Tapping the button makes sense only once the note has arrived, so the test stops here if it
    // has not.
    ASSERT_TRUE(h.node("VERIFIED_EMAIL_TX_MC").inView());
    h.tap("VERIFIED_EMAIL_TX_MC.BACK_BT.BT");
    h.advance(0.6);
    // The parked place is -2 * 1280 = -2560, outside the view on the side opposite to where the
    // login panel is parked.
    EXPECT_DOUBLE_EQ(h.node("VERIFIED_EMAIL_TX_MC").y(), -2 * 1280);
    EXPECT_DOUBLE_EQ(h.node("VERIFIED_EMAIL_TX_MC").x(), 360);
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
}

TEST(RegistrationSuccess, AFailedVerificationSendShowsNothingAndTheUserIsInAllTheSame) {
    Harness h;
    openRegistration(h);
    fill(h, kAnna);
    h.backend().holdAnswers(true);
    h.tap(kRegister);
    // The connection drops between the creation and the steps that follow it.
    h.backend().setOnline(false);
    // The creation's answer still reports success although the connection is gone, so its outcome
    // was settled at the tap. The steps that follow it are the ones that meet the lost connection.
    releaseHeld(h, "auth createAccount");
    h.backend().holdAnswers(false);
    h.backend().releaseAll();
    h.settle();
    h.advance(1);
    EXPECT_FALSE(h.node("VERIFIED_EMAIL_TX_MC").inView());
    // The greeting is written when the verification succeeds and not when it is asked for, so a
    // failed send leaves the text empty.
    EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX1").text(), "");
    EXPECT_EQ(h.node(kPrompt).text(), "Regisztráció sikeres");
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_TRUE(h.outbox().empty());
}

TEST(RegistrationSuccess, ADoubleTapWhileTheCreationIsPendingCreatesOneAccount) {
    Harness h;
    openRegistration(h);
    fill(h, kAnna);
    h.backend().holdAnswers(true);
    h.tap(kRegister);
    // The user changes the e-mail and taps again before the first answer.
    h.type(kMail, "other@stud.test");
    h.tap(kRegister);
    EXPECT_EQ(heldCount(h, "auth createAccount"), 1);
    // The second tap must be turned away before the fields are read. Otherwise the pending account
    // would be paired with the second address.
    EXPECT_EQ(h.app().accounts().user_email(), kAnna.mail) << "the first tap's texts stay the user's";
    h.backend().holdAnswers(false);
    h.backend().releaseAll();
    h.settle();
    h.advance(3);
    EXPECT_TRUE(h.backend().findAccount(kAnna.mail).has_value());
    EXPECT_FALSE(h.backend().findAccount("other@stud.test").has_value());
    EXPECT_TRUE(h.db("ugyfel_lista/1").has_value());
    // A second run of the success steps would have drawn number 2 from the counter, so the missing
    // record shows that they ran once.
    EXPECT_FALSE(h.db("ugyfel_lista/2").has_value()) << "one customer number";
    EXPECT_EQ(h.outbox().size(), 1u);
}

// The counter's answer and the verification's in either order: the same end.
TEST(RegistrationSuccess, ReorderedAnswersGiveTheSameEndState) {
    // The state compared between the two runs: what the user sees, what the device stores and what
    // the database holds. The trailing underscore is there because "register" is a reserved word.
    struct End {
        std::string prompt, greeting, storedEmail;
        bool noteInView = false;
        nlohmann::json account, register_;
    };
    // One complete registration in its own application. After the creation, the given answers are
    // released one at a time in the given order; whatever is still held is let go at the end.
    auto run = [](const std::vector<std::string>& order) {
        Harness h;
        openRegistration(h);
        fill(h, kAnna);
        h.backend().holdAnswers(true);
        h.tap(kRegister);
        releaseHeld(h, "auth createAccount");
        for (const auto& what : order) releaseHeld(h, what);
        h.backend().holdAnswers(false);
        h.backend().releaseAll();
        h.settle();
        h.advance(1);
        End e;
        e.prompt = h.node(kPrompt).text();
        e.greeting = h.node("VERIFIED_EMAIL_TX_MC.TX1").text();
        e.noteInView = h.node("VERIFIED_EMAIL_TX_MC").inView();
        e.storedEmail = h.preferences().get("Email").value_or("");
        const std::string uid = h.app().accounts().user_id();
        // A missing record becomes a JSON null instead of an exception. The check for an object
        // further down then reports it.
        e.account = h.db("users/" + uid + "/profil").value_or(nullptr);
        e.register_ = h.db("ugyfel_lista/1").value_or(nullptr);
        // Compared without what belongs to one run only.
        for (auto* record : {&e.account, &e.register_})
            if (record->is_object()) record->erase("user_id");
        return e;
    };
    // Both orders keep the counter's read before its update. What changes is whether the
    // verification's answer comes after both of them or before.
    const End counterFirst =
        run({"read ids/ugyfel_lista_id", "counter ids/ugyfel_lista_id", "auth sendEmailVerification"});
    const End verificationFirst =
        run({"auth sendEmailVerification", "read ids/ugyfel_lista_id", "counter ids/ugyfel_lista_id"});
    for (const End* e : {&counterFirst, &verificationFirst}) {
        EXPECT_EQ(e->prompt, "Erősítsd meg az e-mail címed!");
        EXPECT_EQ(e->greeting, "Kedves " + kAnna.name);
        EXPECT_TRUE(e->noteInView);
        EXPECT_EQ(e->storedEmail, kAnna.mail);
        // Reading a member by name from JSON that is not an object throws, so the test has to stop
        // here first if the record is missing.
        ASSERT_TRUE(e->register_.is_object());
        EXPECT_EQ(e->register_.value("user_ugyfel_id", ""), "1");
        EXPECT_EQ(e->register_.value("user_name", ""), kAnna.name);
    }
    EXPECT_EQ(counterFirst.account, verificationFirst.account);
    EXPECT_EQ(counterFirst.register_, verificationFirst.register_);
}

TEST(RegistrationSuccess, ThePasswordReachesNeitherTheLogNorTheDevicesStores) {
    Harness h;
    openRegistration(h);
    fill(h, kAnna);
    h.tap(kRegister);
    h.advance(3);
    // The log is searched only after the whole registration has gone through; a run that stopped
    // early would produce fewer lines and prove less.
    ASSERT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    for (const auto& line : h.logLines()) EXPECT_EQ(line.find(kAnna.password), std::string::npos) << line;
    EXPECT_EQ(h.app().accounts().user_password(), "") << "kept no longer than its request";
}
