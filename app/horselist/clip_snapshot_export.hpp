#pragma once
// The export of a screen element as a JPEG file into the photo library
// (`ClipSnapshotExport`): the register print pages and the title cards use it.
//
// The element is drawn at its own origin and scale, one of its units to a
// pixel, into a width x height picture of white paper (what lies outside is
// cut off; where and how large it is on screen does not matter); a thread of
// the export's own encodes it as JPEG of quality 100 and writes it under the
// given name, made safe, into a folder of its own among the temporary files,
// so that the frame of the tap waits for the drawing only; back on the loop,
// the photo library gets the file. The file is removed once the library has it
// or the export failed; its emptied folder serves the next export, and goes
// with the exporter. `done` runs once, later on the loop when the library
// answers or the encoding failed, at once when there is no picture size or no
// temporary file: true when the library has the file.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device/photo_library.hpp"
#include "platform/image/image.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/loop.hpp"
#include "platform/ui/scene.hpp"

namespace hb::app::horselist {

// A file name of safe characters: letters (the accented Latin ones too),
// digits, "_", "-" and "."; every other character becomes "_", a leading "."
// too, and the name is cut to 120 bytes. Never empty.
std::string safeFileName(std::string_view name);

// The element drawn at its own origin and scale into width x height pixels of white.
image::Image drawAtOwnScale(const ui::Renderer& renderer, const ui::Node& element, int width, int height);

class ClipSnapshotExport {
public:
    using Done = std::function<void(bool inLibrary)>;

    ClipSnapshotExport(const ui::Renderer& renderer, const image::ImageCodec& codec, device::PhotoLibrary& photos,
                       std::filesystem::path tempFolder, log::Log& log, loop::Loop& loop);
    ~ClipSnapshotExport();
    ClipSnapshotExport(const ClipSnapshotExport&) = delete;
    ClipSnapshotExport& operator=(const ClipSnapshotExport&) = delete;

    void operator()(const ui::Node& element, int width, int height, std::string_view fileName, Done done);

private:
    // Emptied folders; shared with the library's answers, which can come
    // after the exporter is gone.
    struct SpareFolders {
        std::vector<std::filesystem::path> folders;
        bool closed = false;
        void giveBack(const std::filesystem::path& folder, const std::string& name);
    };

    // An empty folder under the temporary files; empty when none could be made.
    std::filesystem::path newFolder();

    const ui::Renderer& renderer_;
    const image::ImageCodec& codec_;
    device::PhotoLibrary& photos_;
    std::filesystem::path tempFolder_;
    log::Log& log_;
    loop::Loop& loop_;
    std::vector<std::thread> encoders_;  // joined at the next export and with the exporter
    unsigned folders_ = 0;
    bool tempFolderMade_ = false;
    std::shared_ptr<SpareFolders> spare_;
};

}  // namespace hb::app::horselist
