#include "platform/backend/embedded/backend_core.hpp"

#include <system_error>

namespace hb::backend::embedded {

namespace {

std::filesystem::path preparedFolder(std::filesystem::path folder) {
    std::error_code ec;
    for (const auto& sub : {folder, folder / "files", folder / "outbox"}) {
        std::filesystem::create_directories(sub, ec);
        if (ec) throw BackendError("cannot make the data folder " + sub.string() + ": " + ec.message());
    }
    return folder;
}

Connection& withSchema(Connection& connection) {
    WriteTransaction tx(connection);
    TreeStore::createSchema(connection);
    AccountStore::createSchema(connection);
    BlobStore::createSchema(connection);
    connection.exec("PRAGMA user_version = 1");
    tx.commit();
    return connection;
}

}  // namespace

bool Conditions::takeFailedRead(const Path& path) {
    for (auto it = failedReads.begin(); it != failedReads.end(); ++it) {
        if (*it == path) {
            failedReads.erase(it);
            return true;
        }
    }
    return false;
}

bool Conditions::takeThrowOnSet(const Path& path) {
    for (auto it = throwingSets.begin(); it != throwingSets.end(); ++it) {
        if (path.startsWith(it->path)) {
            if (--it->times <= 0) throwingSets.erase(it);
            return true;
        }
    }
    return false;
}

BackendCore::BackendCore(loop::Loop& loop_, std::filesystem::path folder_)
    : loop(loop_),
      folder(preparedFolder(std::move(folder_))),
      connection(folder / "backend.sqlite"),
      tree(withSchema(connection)),
      accounts(connection),
      blobs(connection, folder / "files"),
      outbox(folder / "outbox"),
      answers(loop_) {}

}  // namespace hb::backend::embedded
