#include "platform/device/folder_photo_library.hpp"

#include <unistd.h>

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

FolderPhotoLibrary::~FolderPhotoLibrary() {
    for (Worker& w : workers_) w.thread.join();
}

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
    const auto content = files::readWholeBytes(file);
    if (!content) return std::nullopt;
    if (reader_) return reader_(*content, width, height);
    auto decoded = codec_.decode(*content);
    if (!decoded || decoded->empty()) return std::nullopt;
    const image::Size size = image::fitInside(decoded->width, decoded->height, width, height);
    if (size.width == decoded->width && size.height == decoded->height) return decoded;
    return codec_.scaled(*decoded, size.width, size.height);
}

void FolderPhotoLibrary::load(const PickedPhoto& photo, int width, int height, LoadHandler done) {
    // The workers that ended are joined here, so they never pile up.
    std::erase_if(workers_, [](Worker& w) {
        if (!w.done->load()) return false;
        w.thread.join();
        return true;
    });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([this, file = photo.file, width, height, ticket = loop_.startWork(),
                                     done = std::move(done), ended]() mutable {
                            auto loaded = loadNow(file, width, height);
                            // A photo is megabytes: handed on, not copied.
                            ticket.finish([done = std::move(done), loaded = std::move(loaded)]() mutable {
                                if (done) done(std::move(loaded));
                            });
                            ended->store(true);
                        }),
                        ended});
}

namespace {

// Enough for the header of a picture of a camera or of this application.
constexpr std::size_t kHeaderBytes = 64 * 1024;

// A complete, synced copy of the picture under a hidden name of the folder,
// to be given its final name by a link; empty when it cannot be made.
fs::path stagedCopy(const fs::path& folder, const files::ReadFile& source) {
    static unsigned counter = 0;
    const auto content = source.whole();
    if (!content) return {};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path staged = folder / (".adding-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        if (!files::createExclusive(staged, 0600)) continue;
        if (files::writeInto(staged, {reinterpret_cast<const char*>(content->data()), content->size()})) return staged;
        std::error_code ec;
        fs::remove(staged, ec);
        return {};
    }
    return {};
}

}  // namespace

bool FolderPhotoLibrary::isPicture(const files::ReadFile& source) const {
    const auto head = source.head(kHeaderBytes);
    if (!head) return false;
    if (codec_.pictureSize(*head)) return true;
    // A header longer than the bytes read.
    if (source.size() <= head->size()) return false;
    const auto whole = source.whole();
    return whole && codec_.pictureSize(*whole);
}

std::optional<fs::path> FolderPhotoLibrary::nameUnderFreeName(const fs::path& file, const fs::path& name,
                                                              files::Linked (*give)(const fs::path&, const fs::path&),
                                                              bool& cannot) {
    const std::string stem = name.stem().string();
    const std::string ext = name.extension().string();
    // Numbers go on from the last one this library gave the name, so a name
    // saved again and again is not tried against every copy before it.
    int& next = nextNumber_[name.filename().string()];
    for (int n = next; n < 100000; ++n) {
        const fs::path target = folder_ / (n == 0 ? name.filename().string() : stem + "-" + std::to_string(n) + ext);
        // Neither a link nor such a move ever replaces a name, whoever else writes into the folder.
        switch (give(file, target)) {
        case files::Linked::Done: next = n + 1; return target;
        case files::Linked::NameTaken: continue;
        case files::Linked::NotHere: cannot = true; return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> FolderPhotoLibrary::addNow(const fs::path& file) {
    const files::ReadFile source(file);
    // Its header tells a picture; the library keeps the file as it is, so its pixels need no decoding.
    if (!source.ok() || !isPicture(source)) return std::nullopt;
    std::error_code ec;
    const bool folderIsNew = !fs::exists(folder_, ec);
    if (!files::makePrivateFolder(folder_)) return std::nullopt;
    if (folderIsNew) files::syncFolder(folder_.parent_path());
    // The file itself takes its name in the library when it is the caller's
    // alone; else, or where the file system has no links, a copy does. Either
    // is complete and on the disk before its name appears.
    const bool itself = source.privateAndSingle() && source.syncData();
    bool noLinks = false;
    std::optional<fs::path> added;
    if (itself) {
        added = nameUnderFreeName(file, file, files::linkAs, noLinks);
        // The caller could change what its name stands for meanwhile: the
        // library's name must be of the file checked and synced.
        if (added && !source.isNamedBy(*added)) {
            fs::remove(*added, ec);
            added.reset();
            noLinks = true;
        }
    }
    if (!itself || noLinks) {
        const fs::path staged = stagedCopy(folder_, source);
        if (staged.empty()) return std::nullopt;
        // Moved where the system can promise not to replace a name (a folder
        // without links among them), else linked.
        bool noMoves = false, stillNoLinks = false;
        added = nameUnderFreeName(staged, file, files::moveAs, noMoves);
        if (noMoves) added = nameUnderFreeName(staged, file, files::linkAs, stillNoLinks);
        fs::remove(staged, ec);
    }
    if (added) files::syncFolder(folder_);
    return added;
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
