#include "app/horselist/clip_snapshot_export.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/device/private_files.hpp"

namespace hb::app::horselist {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNameBytes = 120;
constexpr int kJpegQuality = 100;

// Letters of Latin-1 and Latin Extended-A (the accented capitals and small
// letters of Hungarian and German), not the signs × and ÷.
bool accentedLetter(unsigned cp) { return cp >= 0xC0 && cp <= 0x17F && cp != 0xD7 && cp != 0xF7; }

bool plainSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// The library syncs the file it takes; no truncation on opening (ext4
// pushes a file truncated on opening to the disk at its close), but what a
// failed straight encoding left beyond the picture is cut off.
bool writeUnsynced(const fs::path& file, const image::Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) return false;
    std::error_code ec;
    if (fs::file_size(file, ec) > bytes.size()) fs::resize_file(file, bytes.size(), ec);
    return !ec;
}

// How an element is drawn at its own scale: the renderer's scale, and how
// far (whole pixels) its snapshot starts from the element's origin.
struct OwnScale {
    double scale;
    long dx, dy;
};

std::optional<OwnScale> ownScale(const ui::Node& element) {
    const ui::Point origin = element.toStage({0, 0});
    const ui::Point unit = element.toStage({1, 0});
    const double stagePerUnit = std::hypot(unit.x - origin.x, unit.y - origin.y);
    if (!(stagePerUnit > 0) || !std::isfinite(stagePerUnit)) return std::nullopt;
    const double scale = 1 / stagePerUnit;
    const ui::Rect bounds = element.stageBounds();
    return OwnScale{scale, std::lround((bounds.x - origin.x) * scale), std::lround((bounds.y - origin.y) * scale)};
}

}  // namespace

std::string safeFileName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size() && out.size() < kNameBytes;) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c & 0xE0) == 0xC0 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu);
            if (accentedLetter(cp) && out.size() + 2 <= kNameBytes) {
                out.append(name.substr(i, 2));
            } else {
                out += '_';
            }
            i += 2;
            continue;
        }
        out += plainSafe(static_cast<char>(c)) && !(out.empty() && c == '.') ? static_cast<char>(c) : '_';
        // Any other lead byte stands for one character: skip its continuation bytes.
        ++i;
        if (c >= 0x80)
            while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) ++i;
    }
    return out.empty() ? "_" : out;
}

image::Image drawAtOwnScale(const ui::Renderer& renderer, const ui::Node& element, int width, int height) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    const std::optional<OwnScale> own = ownScale(element);
    if (w == 0 || h == 0 || !own) return image::Image::filled(w, h, 255, 255, 255);
    image::Image drawn = renderer.snapshot(element, own->scale);
    const long dx = own->dx, dy = own->dy;
    // A page whose paper starts at its origin comes out at its size already.
    if (dx == 0 && dy == 0 && drawn.width == w && drawn.height == h) return drawn;
    image::Image out = image::Image::filled(w, h, 255, 255, 255);
    // Row by row, cut to the picture.
    const long x0 = std::max(0L, dx), x1 = std::min<long>(w, dx + drawn.width);
    const long y0 = std::max(0L, dy), y1 = std::min<long>(h, dy + drawn.height);
    for (long y = y0; x0 < x1 && y < y1; ++y) {
        const auto* from = &drawn.rgba[(static_cast<std::size_t>(y - dy) * drawn.width + (x0 - dx)) * 4];
        auto* to = &out.rgba[(static_cast<std::size_t>(y) * w + x0) * 4];
        std::memcpy(to, from, static_cast<std::size_t>(x1 - x0) * 4);
    }
    return out;
}

// A folder holds the one file at most. Once emptied it waits for the next
// export, unless the exporter is gone.
void ClipSnapshotExport::SpareFolders::giveBack(const fs::path& folder, const std::string& name) {
    if (folder.empty()) return;
    std::error_code ec;
    fs::remove(folder / name, ec);
    if (!ec && !closed) {
        folders.push_back(folder);
        return;
    }
    fs::remove(folder, ec);
}

ClipSnapshotExport::ClipSnapshotExport(const ui::Renderer& renderer, const image::ImageCodec& codec,
                                       device::PhotoLibrary& photos, fs::path tempFolder, log::Log& log,
                                       loop::Loop& loop)
    : renderer_(renderer),
      codec_(codec),
      photos_(photos),
      tempFolder_(std::move(tempFolder)),
      log_(log),
      loop_(loop),
      spare_(std::make_shared<SpareFolders>()) {}

ClipSnapshotExport::~ClipSnapshotExport() {
    for (std::thread& t : encoders_) t.join();
    spare_->closed = true;
    std::error_code ec;
    for (const fs::path& folder : spare_->folders) fs::remove(folder, ec);
}

// The system may clear the temporary files while the application runs: a
// spare folder is checked, and the temporary files' folder made again.
fs::path ClipSnapshotExport::newFolder() {
    std::error_code ec;
    while (!spare_->folders.empty()) {
        fs::path folder = std::move(spare_->folders.back());
        spare_->folders.pop_back();
        if (fs::is_directory(folder, ec)) return folder;
    }
    bool madeNow = false;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!tempFolderMade_) {
            if (!device::files::makePrivateFolder(tempFolder_)) return {};
            tempFolderMade_ = madeNow = true;
        }
        fs::path folder = tempFolder_ / ("export-" + std::to_string(++folders_));
        if (fs::create_directory(folder, ec)) {
            fs::permissions(folder, fs::perms::owner_all, ec);
            return folder;
        }
        if (!ec) continue;  // a name taken by an earlier run
        if (madeNow) return {};  // the folder refuses
        tempFolderMade_ = false;
    }
    return {};
}

void ClipSnapshotExport::operator()(const ui::Node& element, int width, int height, std::string_view fileName,
                                    Done done) {
    const std::string name = safeFileName(fileName);
    auto failed = [&](std::string_view why, const fs::path& folder) {
        log_.trace("ClipSnapshotExport", name + ": " + std::string(why));
        spare_->giveBack(folder, name);
        if (done) done(false);
    };
    if (width <= 0 || height <= 0) return failed("no picture size", {});
    const fs::path folder = newFolder();
    if (folder.empty()) return failed("no temporary folder", {});
    const fs::path file = folder / name;
    if (!device::files::createExclusive(file, 0600)) return failed("not written", folder);
    image::Image picture = drawAtOwnScale(renderer_, element, width, height);
    for (std::thread& t : encoders_) t.join();
    encoders_.clear();
    // What runs on the loop afterwards holds nothing of the exporter: it may be gone by then.
    auto handOver = [&photos = photos_, &log = log_, spare = spare_, name, folder,
                     done = std::move(done)](const char* failure) {
        auto fail = [&](const std::string& why) {
            log.trace("ClipSnapshotExport", name + ": " + why);
            spare->giveBack(folder, name);
            if (done) done(false);
        };
        if (failure) return fail(failure);
        if (!photos.available()) return fail("no photo library");
        photos.addToLibrary(folder / name, [&log, spare, name, folder, done](bool ok) {
            log.trace("ClipSnapshotExport", name + (ok ? ": in the photo library" : ": the photo library refused it"));
            spare->giveBack(folder, name);
            if (done) done(ok);
        });
    };
    encoders_.emplace_back([&codec = codec_, picture = std::move(picture), file, ticket = loop_.startWork(),
                            handOver = std::move(handOver)]() mutable {
        const image::Bytes jpeg = codec.encodeJpeg(picture, kJpegQuality);
        const char* failure = jpeg.empty() ? "not encoded" : !writeUnsynced(file, jpeg) ? "not written" : nullptr;
        ticket.finish([handOver = std::move(handOver), failure] { handOver(failure); });
    });
}

}  // namespace hb::app::horselist
