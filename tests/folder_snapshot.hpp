#pragma once
// What a folder holds, to show that something left it exactly as it was: each
// entry below it with its mode, its size and a digest of its bytes.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace hb::testing {

using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot snapshotOf(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderSnapshot out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        out[fs::relative(entry.path(), folder).string()] = "mode " + std::to_string(st.st_mode & 07777) + ", " +
                                                           std::to_string(bytes.size()) + " bytes, digest " +
                                                           std::to_string(std::hash<std::string>{}(bytes));
    }
    return out;
}

}  // namespace hb::testing
