/*
 * Fixed wording for the results that the embedded authentication service answers with. A refusal
 * takes a pair from here, the name for code to test and the text for people to read, so the two
 * constants of a pair belong together.
 */
#pragma once
// The authentication service's refusals: error name and message text, worded as
// the hosted service words them.
namespace hb::backend::embedded::messages {

inline constexpr const char* kOk = "OK";

inline constexpr const char* kWrongPasswordName = "auth/wrong-password";
inline constexpr const char* kWrongPassword = "The password is invalid or the user does not have a password.";
// Answered when no account has the given address, and also when a known token's account is gone.
inline constexpr const char* kUserNotFoundName = "auth/user-not-found";
inline constexpr const char* kUserNotFound =
    "There is no user record corresponding to this identifier. The user may have been deleted.";
inline constexpr const char* kInvalidEmailName = "auth/invalid-email";
inline constexpr const char* kInvalidEmail = "The email address is badly formatted.";
inline constexpr const char* kWeakPasswordName = "auth/weak-password";
inline constexpr const char* kWeakPassword = "Password should be at least 6 characters";
inline constexpr const char* kEmailInUseName = "auth/email-already-in-use";
inline constexpr const char* kEmailInUse = "The email address is already in use by another account.";
inline constexpr const char* kInvalidDisplayNameName = "auth/invalid-display-name";
inline constexpr const char* kInvalidDisplayName = "The display name is not valid text.";
inline constexpr const char* kNoCurrentUserName = "auth/no-current-user";
inline constexpr const char* kNoCurrentUser = "No user is currently signed in.";
// An empty token and one whose digest is not stored get this same refusal.
inline constexpr const char* kInvalidTokenName = "auth/invalid-token";
inline constexpr const char* kInvalidToken = "The sign-in token is invalid or has been revoked.";
inline constexpr const char* kNetworkFailureName = "auth/network-request-failed";
inline constexpr const char* kNetworkFailure =
    "A network error (such as timeout, interrupted connection or unreachable host) has occurred.";
// Tested before the network state, so a device without the client reports this even when offline.
inline constexpr const char* kUnavailableName = "auth/app-not-available";
inline constexpr const char* kUnavailable = "The authentication service is not available on this device.";
// Stands in for an exception thrown while a request was worked on; its own text is not passed on.
inline constexpr const char* kInternalName = "auth/internal-error";
inline constexpr const char* kInternal = "An internal error has occurred.";

// Counted in characters, not bytes. kWeakPassword spells the number out, so the two must change
// together.
inline constexpr int kMinimumPasswordLength = 6;

}  // namespace hb::backend::embedded::messages
