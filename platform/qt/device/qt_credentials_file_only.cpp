// Builds without QtKeychain: no keychain to ask, so secrets go to the user-only file.
#include "platform/device/file_credential_store.hpp"
#include "platform/qt/device/qt_credentials.hpp"

namespace hb::qt {

void whenKeychainAnswers(const std::string& /*service*/, double /*timeoutSeconds*/, std::function<void(bool)> done) {
    done(false);
}

std::unique_ptr<device::CredentialStore> makeCredentialStore(loop::Loop& loop, log::Log& log, const std::string& /*service*/,
                                                             const std::filesystem::path& fallbackFile) {
    log.trace("makeCredentialStore", "built without QtKeychain; user-only file");
    return std::make_unique<device::FileCredentialStore>(loop, fallbackFile, log);
}

}  // namespace hb::qt
