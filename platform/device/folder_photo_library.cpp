#include "platform/device/folder_photo_library.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>

#include "platform/device/private_files.hpp"

namespace hb::device {
namespace fs = std::filesystem;

FolderPhotoLibrary::FolderPhotoLibrary(loop::Loop& loop, fs::path folder, const image::ImageCodec& codec,
                                       Chooser chooser)
    : loop_(loop), folder_(std::move(folder)), codec_(codec), chooser_(std::move(chooser)) {}

void FolderPhotoLibrary::requestPermission(PermissionHandler done) {
    permission_ = permissionAnswer_;
    if (done) loop_.post([done = std::move(done), answer = permission_] { done(answer); });
}

void FolderPhotoLibrary::pick(int minCount, int maxCount, PickHandler done) {
    const int lo = std::max(1, minCount);
    const int hi = std::max(lo, maxCount);
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto held = [this, lo, hi, answered, done = std::move(done)](std::optional<std::vector<PickedPhoto>> chosen) {
        if (answered->exchange(true)) return;  // a chooser answers once
        if (chosen && static_cast<int>(chosen->size()) > hi) chosen->resize(static_cast<std::size_t>(hi));
        if (chosen && static_cast<int>(chosen->size()) < lo) chosen.reset();
        if (chosen) {
            for (auto& photo : *chosen) {
                if (photo.id.empty()) photo.id = photo.file.string();
            }
        }
        if (done) loop_.post([done, chosen = std::move(chosen)] { done(chosen); });
    };
    if (!chooser_) {
        held(std::nullopt);
        return;
    }
    chooser_(lo, hi, std::move(held));
}

std::optional<image::Image> FolderPhotoLibrary::loadNow(const fs::path& file, int width, int height) const {
    if (width <= 0 || height <= 0) return std::nullopt;
    const auto content = files::readWhole(file);
    if (!content) return std::nullopt;
    auto decoded = codec_.decode(image::Bytes(content->begin(), content->end()));
    if (!decoded || decoded->empty()) return std::nullopt;
    const image::Size size = image::fitInside(decoded->width, decoded->height, width, height);
    if (size.width == decoded->width && size.height == decoded->height) return decoded;
    return codec_.scaled(*decoded, size.width, size.height);
}

void FolderPhotoLibrary::load(const PickedPhoto& photo, int width, int height, LoadHandler done) {
    auto loaded = loadNow(photo.file, width, height);
    if (done) loop_.post([done = std::move(done), loaded = std::move(loaded)] { done(loaded); });
}

std::optional<fs::path> FolderPhotoLibrary::addNow(const fs::path& file) {
    const auto content = files::readWholeBytes(file);
    if (!content) return std::nullopt;
    // Its header tells a picture; the library keeps the file as it is, so its pixels need no decoding.
    if (!codec_.pictureSize(*content)) return std::nullopt;
    std::error_code ec;
    if (!files::makePrivateFolder(folder_)) return std::nullopt;
    const std::string stem = file.stem().string();
    const std::string ext = file.extension().string();
    // Numbers go on from the last one this library gave the name, so a name
    // saved again and again is not tried against every copy before it.
    int& next = nextNumber_[file.filename().string()];
    for (int n = next; n < 100000; ++n) {
        const fs::path target = folder_ / (n == 0 ? file.filename().string() : stem + "-" + std::to_string(n) + ext);
        // Reserving the name first makes "never overwrite" hold against a rival writer too.
        if (!files::createExclusive(target, 0600)) {
            if (fs::exists(target, ec)) continue;
            return std::nullopt;
        }
        next = n + 1;
        if (files::writeInto(target, {reinterpret_cast<const char*>(content->data()), content->size()})) return target;
        fs::remove(target, ec);
        return std::nullopt;
    }
    return std::nullopt;
}

void FolderPhotoLibrary::addToLibrary(const fs::path& file, AddHandler done) {
    const bool ok = addNow(file).has_value();
    if (done) loop_.post([done = std::move(done), ok] { done(ok); });
}

void ScriptedChooser::answer(std::vector<fs::path> files) { script_.emplace_back(std::move(files)); }

void ScriptedChooser::cancel() { script_.emplace_back(std::nullopt); }

FolderPhotoLibrary::Chooser ScriptedChooser::chooser() {
    return [this](int minCount, int maxCount, PhotoLibrary::PickHandler done) {
        asks_.push_back({minCount, maxCount});
        std::optional<std::vector<fs::path>> next;
        if (!script_.empty()) {
            next = std::move(script_.front());
            script_.pop_front();
        }
        if (!next) {
            done(std::nullopt);
            return;
        }
        std::vector<PickedPhoto> photos;
        for (auto& f : *next) photos.push_back({f.string(), f});
        done(std::move(photos));
    };
}

}  // namespace hb::device
