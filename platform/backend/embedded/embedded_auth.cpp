/*
 * Plays the hosted authentication service on top of the local account store and outbox. The calls
 * that take a handler go through request, which checks the set conditions, does the work at once
 * and hands the result to the answer queue, so the handler runs later from the loop. The signed-in
 * user is just a uid held in memory; changing it posts a notice to the listeners, while account
 * details are read from the store when needed. Tokens and mailed codes are stored as digests, and
 * their plain form leaves only in a result or a link.
 */
#include "platform/backend/embedded/embedded_auth.hpp"

#include <exception>

#include "platform/backend/email_address.hpp"
#include "platform/backend/embedded/auth_messages.hpp"
#include "platform/backend/embedded/secrets.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::backend::embedded {

namespace {

constexpr std::size_t kUidBytes = 14;    // 28 hex characters
constexpr std::size_t kTokenBytes = 32;  // 64 hex characters
constexpr std::size_t kCodeBytes = 16;
constexpr const char* kProduct = "Horse Register";

AuthResult ok() {
    AuthResult r;
    r.success = true;
    r.message = messages::kOk;
    return r;
}

AuthResult refused(const char* name, const char* message) {
    AuthResult r;
    r.message = message;
    r.errorName = name;
    r.errorDetails = message;
    return r;
}

// Counts the bytes that do not continue a UTF-8 sequence, which gives code points. "žluť" is 6
// bytes but 4 characters, so as a password it is too short.
std::size_t characterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string verificationBody(const std::string& link) {
    return std::string("Hello,\n\nFollow this link to verify your email address.\n\n") + link +
           "\n\nIf you didn't ask to verify this address, you can ignore this email.\n\nThanks,\n\nYour " + kProduct +
           " team\n";
}

std::string resetBody(const std::string& email, const std::string& link) {
    return "Hello,\n\nFollow this link to reset the " + std::string(kProduct) + " password for your " + email +
           " account.\n\n" + link +
           "\n\nIf you didn't ask to reset your password, you can ignore this email.\n\nThanks,\n\nYour " + kProduct +
           " team\n";
}

}  // namespace

EmbeddedAuth::EmbeddedAuth(BackendCore& core) : core_(core) {}

bool EmbeddedAuth::available() const { return core_.conditions.clientAvailable; }

bool EmbeddedAuth::signedIn() const { return uid_.has_value(); }

// Read from the store on each call, so a new name or verification shows without signing in again.
// A missing account or a failed read answers nullopt but leaves uid_ set, so signedIn() can still
// be true.
std::optional<AuthUser> EmbeddedAuth::currentUser() const {
    if (!uid_) return std::nullopt;
    std::optional<Account> account;
    try {
        account = core_.accounts.byUid(*uid_);
    } catch (const BackendError&) {
        return std::nullopt;
    }
    if (!account) return std::nullopt;
    return AuthUser{account->uid, account->displayName, account->email, account->verified};
}

// Registering does not report the present state; the handler first runs with a notice that the
// loop reaches after this. The id is what offStateChanged needs to remove it.
std::uint64_t EmbeddedAuth::onStateChanged(StateHandler handler) {
    const std::uint64_t id = ++nextListener_;
    listeners_->emplace(id, std::move(handler));
    return id;
}

void EmbeddedAuth::offStateChanged(std::uint64_t id) { listeners_->erase(id); }

void EmbeddedAuth::announceState() {
    // Listeners are looked up when the notice runs: one removed meanwhile is not called,
    // and a notice that outlives the back end reaches nobody.
    std::weak_ptr<Listeners> weak = listeners_;
    // Taken now rather than when the notice runs, so a sign-in followed quickly by a sign-out is
    // told as true, then false.
    const bool nowSignedIn = uid_.has_value();
    core_.answers.post([weak, nowSignedIn] {
        auto listeners = weak.lock();
        if (!listeners) return;
        // Handlers may add or remove listeners while this runs, so the loop walks a copy. The
        // count below skips one that an earlier handler removed; one added meanwhile waits for the
        // next notice.
        const Listeners snapshot = *listeners;
        for (const auto& [id, handler] : snapshot)
            if (listeners->count(id)) handler(nowSignedIn);
    });
}

// Signing in again as the same user posts no notice. Going from one user straight to another posts
// a second true, with no false between.
void EmbeddedAuth::becomeSignedIn(const std::string& uid) {
    if (uid_ == uid) return;
    uid_ = uid;
    announceState();
}

// Runs work before returning, which is why the callers' lambdas may capture their arguments by
// reference. Refusals and exceptions take the same way out as success, so done gets one result in
// each case. A notice posted by work is posted ahead of the answer, and it is not held back when
// answers are.
template <typename Work>
void EmbeddedAuth::request(const char* what, Handler done, Work work) {
    AuthResult result;
    if (!core_.conditions.clientAvailable) {
        result = refused(messages::kUnavailableName, messages::kUnavailable);
    } else if (!core_.conditions.online) {
        result = refused(messages::kNetworkFailureName, messages::kNetworkFailure);
    } else {
        try {
            result = work();
        } catch (const std::exception&) {
            result = refused(messages::kInternalName, messages::kInternal);
        }
    }
    // The queued answer owns the handler and the result, so it depends neither on this object nor
    // on the caller's arguments.
    core_.answers.deliver(std::string("auth ") + what,
                          [done = std::move(done), result = std::move(result)] { done(result); });
}

// A refused sign-in leaves whoever was signed in before in place, since uid_ changes only after
// the password matched.
void EmbeddedAuth::signIn(const std::string& email, const std::string& password, Handler done) {
    request("signIn", std::move(done), [&] {
        const std::string address = normalizedEmail(email);
        if (!wellFormedEmail(address)) return refused(messages::kInvalidEmailName, messages::kInvalidEmail);
        const auto account = core_.accounts.byEmail(address);
        if (!account) return refused(messages::kUserNotFoundName, messages::kUserNotFound);
        // An empty password is refused without computing a hash.
        if (password.empty() || !passwordMatches(account->passwordHash, password))
            return refused(messages::kWrongPasswordName, messages::kWrongPassword);
        becomeSignedIn(account->uid);
        return ok();
    });
}

// Looks the token up by its digest. Signing in does not use the token up: it works again until it
// is removed from the store.
void EmbeddedAuth::signInWithToken(const std::string& token, Handler done) {
    request("signInWithToken", std::move(done), [&] {
        if (token.empty()) return refused(messages::kInvalidTokenName, messages::kInvalidToken);
        const auto uid = core_.accounts.uidOfToken(digestOf(token));
        if (!uid) return refused(messages::kInvalidTokenName, messages::kInvalidToken);
        // Guards against a token whose account can no longer be found, which would leave uid_
        // naming nobody.
        if (!core_.accounts.byUid(*uid)) return refused(messages::kUserNotFoundName, messages::kUserNotFound);
        becomeSignedIn(*uid);
        return ok();
    });
}

// The result is the one place where the plain token appears, so the caller must keep it. A new
// token is added beside earlier ones and does not replace them.
void EmbeddedAuth::issueToken(Handler done) {
    request("issueToken", std::move(done), [&] {
        if (!uid_ || !core_.accounts.byUid(*uid_))
            return refused(messages::kNoCurrentUserName, messages::kNoCurrentUser);
        AuthResult result = ok();
        result.token = randomHex(kTokenBytes);
        core_.accounts.addToken(*uid_, digestOf(result.token));
        return result;
    });
}

// Does not go through request: there is no handler to answer, and being offline does not stop it.
// The current sign-in stays as it is.
void EmbeddedAuth::revokeToken(const std::string& token) {
    if (!core_.conditions.clientAvailable || token.empty()) return;
    try {
        core_.accounts.removeToken(digestOf(token));
    } catch (const BackendError&) {
        // Nobody awaits a revocation; a later sign-in with it is still checked.
    }
}

// Ends only the sign-in in memory; stored tokens remain and can sign in again unless they are
// revoked. Without a signed-in user no notice is posted.
void EmbeddedAuth::signOut() {
    if (!uid_) return;
    uid_.reset();
    announceState();
}

// The cheap checks come first, so a bad address, a short password or a taken address is refused
// before the costly hash. Success also signs the new user in.
void EmbeddedAuth::createAccount(const std::string& email, const std::string& password, Handler done) {
    request("createAccount", std::move(done), [&] {
        Account account;
        account.email = normalizedEmail(email);
        if (!wellFormedEmail(account.email)) return refused(messages::kInvalidEmailName, messages::kInvalidEmail);
        if (characterCount(password) < static_cast<std::size_t>(messages::kMinimumPasswordLength))
            return refused(messages::kWeakPasswordName, messages::kWeakPassword);
        if (core_.accounts.byEmail(account.email)) return refused(messages::kEmailInUseName, messages::kEmailInUse);
        account.uid = randomHex(kUidBytes);
        account.passwordHash = hashPassword(password, core_.options.cheapPasswordHashes ? HashCost::Minimum
                                                                                         : HashCost::Interactive);
        // Repeats the address check inside a write transaction; this one decides if another writer
        // took the address since the lookup above.
        if (!core_.accounts.create(account)) return refused(messages::kEmailInUseName, messages::kEmailInUse);
        becomeSignedIn(account.uid);
        return ok();
    });
}

// Stores the digest first and returns the link with the plain code, so a link is not mailed unless
// its code is on record. For "verify" the link ends in "verify?code=" and 32 hex characters.
std::string EmbeddedAuth::mailCode(const std::string& uid, const char* purpose) {
    const std::string code = randomHex(kCodeBytes);
    core_.accounts.addCode(uid, digestOf(code), purpose);
    return std::string(Outbox::kLinkScheme) + purpose + "?code=" + code;
}

// Writes to the address on the stored account, so the caller cannot direct the mail elsewhere.
void EmbeddedAuth::sendEmailVerification(Handler done) {
    request("sendEmailVerification", std::move(done), [&] {
        const auto account = uid_ ? core_.accounts.byUid(*uid_) : std::nullopt;
        if (!account) return refused(messages::kNoCurrentUserName, messages::kNoCurrentUser);
        const std::string link = mailCode(account->uid, "verify");
        core_.outbox.send(account->email, std::string("Verify your email for ") + kProduct, verificationBody(link));
        return ok();
    });
}

// Needs no signed-in user, as someone who forgot the password has none. The password hash is not
// touched here; only a code is recorded and mailed.
void EmbeddedAuth::sendPasswordReset(const std::string& email, Handler done) {
    request("sendPasswordReset", std::move(done), [&] {
        const std::string address = normalizedEmail(email);
        if (!wellFormedEmail(address)) return refused(messages::kInvalidEmailName, messages::kInvalidEmail);
        const auto account = core_.accounts.byEmail(address);
        if (!account) return refused(messages::kUserNotFoundName, messages::kUserNotFound);
        const std::string link = mailCode(account->uid, "reset");
        core_.outbox.send(account->email, std::string("Reset your password for ") + kProduct,
                          resetBody(account->email, link));
        return ok();
    });
}

// Posts no state notice: a listener that shows the name has to read currentUser() again after the
// answer.
void EmbeddedAuth::setDisplayName(const std::string& name, Handler done) {
    request("setDisplayName", std::move(done), [&] {
        if (!uid_ || !core_.accounts.byUid(*uid_))
            return refused(messages::kNoCurrentUserName, messages::kNoCurrentUser);
        // Bytes that are not UTF-8 are refused before anything is written, so the earlier name
        // stays.
        if (!utf8::valid(name)) return refused(messages::kInvalidDisplayNameName, messages::kInvalidDisplayName);
        core_.accounts.setDisplayName(*uid_, name);
        return ok();
    });
}

}  // namespace hb::backend::embedded
