#pragma once
// The database file of a data folder: how it comes to be and when it is used.
//
// A new store is made whole under a name of its own beside the final one
// (schema, WAL journal, user-only mode 0600) and then linked into place, so
// the file is either missing or a complete store, never half made; of many
// processes starting at once on a new folder, the first link wins and the
// others open it. Only a missing file makes a new store.
//
// An existing file is used only when it is sound: a regular file with its
// owner's write right that holds this application's store (SQLite's header,
// the schema version written here) and passes SQLite's quick check. Anything
// else (an empty file, a text, a folder, damaged pages, a read-only file)
// throws BackendError naming the file and what is wrong, and the folder is
// left exactly as it was: nothing is written to the file or put in its place,
// and journal files SQLite made beside it while looking are taken away again.
//
// A sound store runs with the WAL journal and full synchronous commits (a
// commit that returned survives a power cut); an older build's store that
// others could read becomes the user's alone (folder 0700, files 0600).
#include <filesystem>
#include <memory>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/backend/embedded/sqlite_connection.hpp"

namespace hb::backend::embedded {

// A connection on <folder>/backend.sqlite, ready for use; the folder and the
// store are made first where the file is missing.
std::unique_ptr<Connection> openStore(const std::filesystem::path& folder);

// SQLite's full integrity check of <folder>/backend.sqlite, through a
// connection that cannot write; a file that cannot be opened is its problem.
StoreCheck checkStoreIn(const std::filesystem::path& folder);

}  // namespace hb::backend::embedded
