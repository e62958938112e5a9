/*
 * Turns each store, load and remove into a closure over copies of its arguments and hands it to
 * run(). That either calls the chosen store directly or queues the closure and asks the chooser.
 * chosen() installs the store and replays the queue.
 */
#include "platform/device/deferred_credential_store.hpp"

namespace hb::device {

DeferredCredentialStore::DeferredCredentialStore(Chooser choose) : choose_(std::move(choose)) {}

DeferredCredentialStore::~DeferredCredentialStore() { *alive_ = false; }

void DeferredCredentialStore::store(const std::string& account, const std::string& secret, Done done) {
    run([account, secret, done](CredentialStore& s) { s.store(account, secret, done); });
}

void DeferredCredentialStore::load(const std::string& account, Loaded done) {
    run([account, done](CredentialStore& s) { s.load(account, done); });
}

void DeferredCredentialStore::remove(const std::string& account, Done done) {
    run([account, done](CredentialStore& s) { s.remove(account, done); });
}

void DeferredCredentialStore::run(Call call) {
    if (store_) {
        call(*store_);
        return;
    }
    waiting_.push_back(std::move(call));
    if (asked_) return;
    // Set before the chooser runs, so a call made from inside it only queues and does not ask
    // again.
    asked_ = true;
    // The chooser may answer inside this call, or after this store is gone.
    choose_([this, alive = alive_](std::unique_ptr<CredentialStore> store) {
        if (*alive) chosen(std::move(store));
    });
}

void DeferredCredentialStore::chosen(std::unique_ptr<CredentialStore> store) {
    if (store_ || !store) return;  // a chooser answers once, with a store
    store_ = std::move(store);
    // The queue is emptied first: a replayed call that leads back into run() finds store_ set and
    // leaves the vector being walked alone.
    std::vector<Call> waiting;
    waiting.swap(waiting_);
    for (Call& call : waiting) call(*store_);
}

}  // namespace hb::device
