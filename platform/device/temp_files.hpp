#pragma once
// Temporary files in the application's private folder.
#include <filesystem>
#include <string>

#include "platform/image/image.hpp"

namespace hb::device {

class TempFiles {
public:
    explicit TempFiles(std::filesystem::path folder);
    // A new, empty, uniquely named file "<stem>-<n><suffix>"; only the user may read it.
    std::filesystem::path create(const std::string& stem, const std::string& suffix);
    // Creates a file and writes bytes into it; empty path when writing failed.
    std::filesystem::path write(const std::string& stem, const std::string& suffix, const image::Bytes& bytes);
    const std::filesystem::path& folder() const { return folder_; }
    // Removes every temporary file.
    void clear();

private:
    std::filesystem::path folder_;
    unsigned counter_ = 0;
};

}  // namespace hb::device
