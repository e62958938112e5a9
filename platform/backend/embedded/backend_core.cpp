/*
 * Builds the state that the embedded services share and uses up the one-time failure marks that
 * tests set. Opening the store comes first; the stores on its connection and the folders follow.
 */
#include "platform/backend/embedded/backend_core.hpp"

#include "platform/device/private_files.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::backend::embedded {

namespace {

// The folders beside a sound store, user-only; a damaged store never gets here.
void makeStoreFolders(const std::filesystem::path& folder) {
    for (const auto& sub : {folder / "files", folder / "outbox"})
        if (!device::files::makePrivateFolder(sub))
            throw BackendError("cannot make the data folder " + utf8::printable(sub.string()));
}

}  // namespace

// Matches the exact path and removes one mark, so a path marked twice fails two reads.
bool Conditions::takeFailedRead(const Path& path) {
    for (auto it = failedReads.begin(); it != failedReads.end(); ++it) {
        if (*it == path) {
            failedReads.erase(it);
            return true;
        }
    }
    return false;
}

// A mark also covers paths below its own. With times 2, the first set leaves 1 and the second
// removes the mark.
bool Conditions::takeThrowOnSet(const Path& path) {
    for (auto it = throwingSets.begin(); it != throwingSets.end(); ++it) {
        if (path.startsWith(it->path)) {
            if (--it->times <= 0) throwingSets.erase(it);
            return true;
        }
    }
    return false;
}

// Members are built in their declared order: connection refers into store, and the stores after it
// use connection, so that order must stay.
BackendCore::BackendCore(loop::Loop& loop_, std::filesystem::path folder_, EmbeddedOptions options_)
    : loop(loop_),
      options(options_),
      folder(std::move(folder_)),
      store(openStore(folder)),
      connection(*store.connection),
      tree(connection),
      accounts(connection),
      blobs(connection, folder / "files"),
      outbox(folder / "outbox"),
      answers(loop_) {
    makeStoreFolders(folder);
}

}  // namespace hb::backend::embedded
