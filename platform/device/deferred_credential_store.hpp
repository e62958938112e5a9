#pragma once
// A credential store whose real store is chosen at its first use rather than
// at start-up (asking the desktop's keychain whether it runs waits on the
// session bus). The first call asks `choose`, which answers once, later or at
// once, with the store to use; the calls made until then wait, and go to that
// store in the order they were made. A chooser that answers with no store
// makes every waiting and later call fail (false, or no secret).
// Destroying this store drops the calls still waiting and a late answer.
// One thread: calls and the answer come on the loop's thread.
#include <functional>
#include <memory>
#include <vector>

#include "platform/device/credential_store.hpp"

namespace hb::device {

class DeferredCredentialStore final : public CredentialStore {
public:
    using Chosen = std::function<void(std::unique_ptr<CredentialStore>)>;
    using Chooser = std::function<void(Chosen answer)>;

    explicit DeferredCredentialStore(Chooser choose);
    ~DeferredCredentialStore() override;

    void store(const std::string& account, const std::string& secret, Done done) override;
    void load(const std::string& account, Loaded done) override;
    void remove(const std::string& account, Done done) override;

private:
    using Call = std::function<void(CredentialStore&)>;
    void run(Call call);
    void chosen(std::unique_ptr<CredentialStore> store);

    Chooser choose_;
    bool asked_ = false;
    std::unique_ptr<CredentialStore> store_;
    std::vector<Call> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hb::device
