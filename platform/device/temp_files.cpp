#include "platform/device/temp_files.hpp"

#include <string_view>
#include <system_error>

#include "platform/device/private_files.hpp"

namespace hb::device {
namespace fs = std::filesystem;

namespace {

// A stem or suffix is a part of one file name: it may not lead out of the folder.
bool safeNamePart(const std::string& part) {
    return part.find('/') == std::string::npos && part.find('\0') == std::string::npos;
}

}  // namespace

TempFiles::TempFiles(fs::path folder) : folder_(std::move(folder)) {}

fs::path TempFiles::create(const std::string& stem, const std::string& suffix) {
    if (!safeNamePart(stem) || !safeNamePart(suffix)) return {};
    if (!files::makePrivateFolder(folder_)) return {};
    // Files of an earlier run (or another instance) may hold the next numbers.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        fs::path file = folder_ / (stem + "-" + std::to_string(++counter_) + suffix);
        if (files::createExclusive(file, 0600)) return file;
        std::error_code ec;
        if (!fs::exists(file, ec)) return {};  // not a name clash: the folder refuses
    }
    return {};
}

fs::path TempFiles::write(const std::string& stem, const std::string& suffix, const image::Bytes& bytes) {
    fs::path file = create(stem, suffix);
    if (file.empty()) return {};
    // The name is reserved empty; the content arrives whole by rename.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!files::replaceAtomically(file, view)) {
        std::error_code ec;
        fs::remove(file, ec);
        return {};
    }
    return file;
}

void TempFiles::clear() {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace hb::device
