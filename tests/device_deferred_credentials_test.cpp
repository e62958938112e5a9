// A credential store chosen at its first use: the calls made before the choice
// wait and reach the chosen store in their order, the chooser is asked once and
// only when the store is used, and a store gone before the answer drops it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/deferred_credential_store.hpp"

namespace {

using hb::device::CredentialStore;
using hb::device::DeferredCredentialStore;

// Records each call it gets; answers at once (the order is what is tested).
class RecordingStore final : public CredentialStore {
public:
    // Keeps a reference, so the vector has to outlive the store. The record stays readable
    // wherever the deferred store keeps or drops this object.
    explicit RecordingStore(std::vector<std::string>& calls) : calls_(calls) {}
    void store(const std::string& account, const std::string& secret, Done done) override {
        calls_.push_back("store " + account + " " + secret);
        // Callers here pass nullptr when they do not care about the answer, so the callback is
        // checked before use.
        if (done) done(true);
    }
    void load(const std::string& account, Loaded done) override {
        calls_.push_back("load " + account);
        // The answer is made from the account name, so a test can see that a waiting load got its
        // own result and not another's.
        if (done) done("secret of " + account);
    }
    void remove(const std::string& account, Done done) override {
        calls_.push_back("remove " + account);
        if (done) done(true);
    }

private:
    std::vector<std::string>& calls_;
};

// Plays a chooser that takes its time: make() builds a store whose chooser merely parks the answer
// function, and choose() calls it later. This lets a test decide what happens between the question
// and the answer.
struct Deferred : ::testing::Test {
    std::unique_ptr<DeferredCredentialStore> make() {
        return std::make_unique<DeferredCredentialStore>([this](DeferredCredentialStore::Chosen answer) {
            ++asked;
            pending = std::move(answer);
        });
    }
    // Needs a store that has been used, since pending is filled when the chooser is asked. It is
    // not cleared afterwards, so a test can answer a second time or after the store is gone.
    void choose() { pending(std::make_unique<RecordingStore>(calls)); }

    int asked = 0;
    DeferredCredentialStore::Chosen pending;
    std::vector<std::string> calls;
};

TEST_F(Deferred, CallsBeforeTheChoiceWaitAndReachTheChosenStoreInTheirOrder) {
    auto store = make();
    EXPECT_EQ(asked, 0) << "asked before any use";

    std::optional<bool> stored, removed;
    std::optional<std::optional<std::string>> loaded;
    store->store("a@example.hu", "s1", [&](bool ok) { stored = ok; });
    store->load("b@example.hu", [&](std::optional<std::string> s) { loaded = s; });
    store->remove("a@example.hu", [&](bool ok) { removed = ok; });
    // Three calls are waiting by now, but the first one alone put the question.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(calls.empty());
    // The optionals are tested for being filled, so an early false would be noticed too.
    EXPECT_FALSE(stored || loaded || removed) << "answered before a store was chosen";

    // The recording store answers at once, so the three waiting calls and their callbacks have run
    // when this returns; no loop is involved.
    choose();
    EXPECT_EQ(calls, (std::vector<std::string>{"store a@example.hu s1", "load b@example.hu", "remove a@example.hu"}));
    EXPECT_EQ(stored, true);
    EXPECT_EQ(loaded, std::optional<std::string>("secret of b@example.hu"));
    EXPECT_EQ(removed, true);

    // With the choice made, a call passes straight through instead of waiting.
    store->load("c@example.hu", nullptr);
    EXPECT_EQ(calls.back(), "load c@example.hu");
    EXPECT_EQ(asked, 1) << "asked again once chosen";
}

TEST_F(Deferred, AChooserAnsweringInsideTheFirstCallServesItAtOnce) {
    DeferredCredentialStore store([this](DeferredCredentialStore::Chosen answer) {
        // The answer arrives while load() is still running. That first call must neither be lost
        // nor run twice, which the exact list below would show.
        ++asked;
        answer(std::make_unique<RecordingStore>(calls));
    });
    store.load("a@example.hu", nullptr);
    store.remove("a@example.hu", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"load a@example.hu", "remove a@example.hu"}));
    EXPECT_EQ(asked, 1);
}

TEST_F(Deferred, ASecondAnswerIsIgnored) {
    auto store = make();
    store->load("a@example.hu", nullptr);
    choose();
    // The second store writes to its own list, so a call sent to it by mistake can be told from
    // one sent to the first.
    std::vector<std::string> other;
    pending(std::make_unique<RecordingStore>(other));
    store->load("b@example.hu", nullptr);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"load a@example.hu", "load b@example.hu"}));
}

TEST_F(Deferred, AStoreGoneBeforeTheAnswerDropsTheWaitingCalls) {
    // Lives outside the inner scope, so a callback that wrongly ran after the store was gone would
    // still write to a valid variable and be seen.
    bool answered = false;
    {
        auto store = make();
        store->store("a@example.hu", "s1", [&](bool) { answered = true; });
    }
    // The parked answer outlives the store it was meant for. Calling it must not touch the
    // destroyed object, and the waiting call is dropped without an answer.
    choose();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(answered);
}

}  // namespace
