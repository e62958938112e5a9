#pragma once
// What the three embedded services share: the loop, the one SQLite connection
// (used on the loop thread only), the stores on it, and the conditions that the
// test controls set.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/embedded/account_store.hpp"
#include "platform/backend/embedded/answer_queue.hpp"
#include "platform/backend/embedded/blob_store.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/backend/embedded/outbox.hpp"
#include "platform/backend/embedded/sqlite_connection.hpp"
#include "platform/backend/embedded/store_file.hpp"
#include "platform/backend/embedded/tree_store.hpp"
#include "platform/loop/loop.hpp"

namespace hb::backend::embedded {

struct Conditions {
    bool clientAvailable = true;
    bool online = true;
    bool storeFull = false;

    // Whether a readOnce of `path` was marked not to be issued (the mark is used up).
    bool takeFailedRead(const Path& path);
    // Whether a set at `path` was marked to throw (one time of the mark is used up).
    bool takeThrowOnSet(const Path& path);

    std::vector<Path> failedReads;
    struct ThrowingSet {
        Path path;
        int times;
    };
    std::vector<ThrowingSet> throwingSets;
};

struct BackendCore {
    BackendCore(loop::Loop& loop, std::filesystem::path folder, EmbeddedOptions options);

    loop::Loop& loop;
    EmbeddedOptions options;
    std::filesystem::path folder;
    OpenedStore store;  // a sound store, or the constructor threw
    Connection& connection;
    TreeStore tree;
    AccountStore accounts;
    BlobStore blobs;
    Outbox outbox;
    AnswerQueue answers;
    Conditions conditions;
};

// How a path shows in held-answer descriptions.
inline std::string shown(const Path& path) { return path.isRoot() ? "/" : path.str(); }

}  // namespace hb::backend::embedded
