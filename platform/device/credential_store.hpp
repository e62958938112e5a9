#pragma once
// The device's secure credential store: one secret per account name.
// Answers arrive later, on the loop.
#include <functional>
#include <optional>
#include <string>

namespace hb::device {

class CredentialStore {
public:
    using Done = std::function<void(bool ok)>;
    using Loaded = std::function<void(std::optional<std::string> secret)>;

    virtual ~CredentialStore() = default;
    virtual void store(const std::string& account, const std::string& secret, Done done) = 0;
    virtual void load(const std::string& account, Loaded done) = 0;
    virtual void remove(const std::string& account, Done done) = 0;
};

}  // namespace hb::device
