#pragma once
// Temporary files in the application's private folder.
//
// Each run keeps its files in a folder of its own under the root, locked for
// as long as the run holds it; the kernel lets go of the lock when the
// process ends, however it ends. A new run first removes what the runs that
// ended without clearing up (a kill, a power cut) left under the root; the
// folders of runs still going, of this process or another on the same data,
// stay. The run's folder goes when the run ends in order.
#include <filesystem>
#include <string>

#include "platform/image/image.hpp"

namespace hb::device {

class TempFiles {
public:
    explicit TempFiles(std::filesystem::path root);
    ~TempFiles();
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;

    // A new, empty, uniquely named file "<stem>-<n><suffix>"; only the user may read it.
    std::filesystem::path create(const std::string& stem, const std::string& suffix);
    // Creates a file and writes bytes into it; empty path when writing failed.
    std::filesystem::path write(const std::string& stem, const std::string& suffix, const image::Bytes& bytes);
    // This run's folder.
    const std::filesystem::path& folder() const { return folder_; }
    // Removes every temporary file of this run.
    void clear();

private:
    std::filesystem::path folder_;
    int held_ = -1;  // the open folder whose lock says the run goes on
    unsigned counter_ = 0;
};

}  // namespace hb::device
