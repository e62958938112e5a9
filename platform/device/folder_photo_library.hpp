#pragma once
// The desktop photo library: a folder of pictures, and a chooser (the front
// end's file dialog, a script in tests) that picks photos for the application.
// Answers arrive later, on the loop, even when the chooser answers at once.
#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/photo_library.hpp"
#include "platform/device/private_files.hpp"
#include "platform/image/image.hpp"
#include "platform/loop/loop.hpp"

namespace hb::device {

class FolderPhotoLibrary : public PhotoLibrary {
public:
    // Answers once: the chosen photos in order, or nullopt for a cancel. It may
    // answer inside the call or later, from any thread.
    using Chooser = std::function<void(int minCount, int maxCount, PhotoLibrary::PickHandler done)>;

    // Reads a photo's bytes at the largest size of its proportions inside
    // width x height; nullopt when they are no picture.
    using Reader = std::function<std::optional<image::Image>(const image::Bytes& bytes, int width, int height)>;

    FolderPhotoLibrary(loop::Loop& loop, std::filesystem::path folder, const image::ImageCodec& codec,
                       Chooser chooser);
    // Waits for the photos still being read.
    ~FolderPhotoLibrary() override;
    FolderPhotoLibrary(const FolderPhotoLibrary&) = delete;
    FolderPhotoLibrary& operator=(const FolderPhotoLibrary&) = delete;

    bool available() const override { return available_; }
    std::string version() const override { return "folder-1"; }
    // A phone's gate: not determined until the first request, then its answer.
    Permission permission() const override { return permission_; }
    // A folder needs no permission: the request is granted unless a test
    // scripted another answer. The answer comes as a change of the status.
    void requestPermission(PermissionHandler done) override;
    // The chooser's answer is held to the limits: beyond maxCount only the first
    // maxCount photos count; fewer than minCount (or none) is a cancel.
    void pick(int minCount, int maxCount, PickHandler done) override;
    // Decodes the file and scales it to the largest size of its proportions that
    // fits width x height (through the reader, when one is given: the front
    // end's decodes a JPEG at a reduced scale); nullopt when it cannot be read
    // or decoded. A camera's photo takes many frames' time to decode, so a
    // worker thread reads it (the loop counts it as outstanding work); the
    // reader must not be changed while one runs.
    void load(const PickedPhoto& photo, int width, int height, LoadHandler done) override;
    void useReader(Reader reader) { reader_ = std::move(reader); }
    // Puts a picture into the folder under its own name, or "<stem>-<n><ext>"
    // when that is taken; never overwrites, and no name ever shows a picture
    // in part. True once the picture and its name are on the disk. A file
    // that is the caller's alone (mode 0600, one name) is taken as it is, by
    // a second name, so the caller may remove its own name but must not
    // change the file after; any other file, or any file where the folder
    // allows no such names, is copied, and the copy moved to its name (or
    // linked where the system cannot move without replacing). False when the
    // file is no picture (ImageCodec::pictureSize: its header is read, not
    // its pixels).
    void addToLibrary(const std::filesystem::path& file, AddHandler done) override;

    // What the following permission requests answer (tests script a denial).
    void setPermissionAnswer(Permission answer) { permissionAnswer_ = answer; }
    // The device's state as a test sets it: the status now, and whether the
    // device has a photo library at all.
    void setPermission(Permission now) { permission_ = now; }
    void setAvailable(bool available) { available_ = available; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::optional<image::Image> loadNow(const std::filesystem::path& file, int width, int height) const;
    std::optional<std::filesystem::path> addNow(const std::filesystem::path& file);
    bool isPicture(const files::ReadFile& source) const;
    // Gives `file` through `give` (a link or a move) the name `name` in the
    // folder, or the first free numbered form of it; nullopt when none is
    // free or, with `cannot` set, when the folder takes no such names.
    std::optional<std::filesystem::path> nameUnderFreeName(
        const std::filesystem::path& file, const std::filesystem::path& name,
        files::Linked (*give)(const std::filesystem::path&, const std::filesystem::path&), bool& cannot);

    loop::Loop& loop_;
    std::filesystem::path folder_;
    const image::ImageCodec& codec_;
    Chooser chooser_;
    Reader reader_;
    bool available_ = true;
    Permission permission_ = Permission::NotDetermined;
    Permission permissionAnswer_ = Permission::Authorised;
    std::map<std::string, int> nextNumber_;  // file name -> the number to try first
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers_;
};

// A chooser that plays scripted answers in turn (a cancel once they run out)
// and records every pick it was asked for. It must outlive the library that
// holds chooser().
class ScriptedChooser {
public:
    struct Ask {
        int minCount;
        int maxCount;
    };

    void answer(std::vector<std::filesystem::path> files);
    void cancel();

    FolderPhotoLibrary::Chooser chooser();
    const std::vector<Ask>& asks() const { return asks_; }
    std::size_t pending() const { return script_.size(); }

private:
    std::deque<std::optional<std::vector<std::filesystem::path>>> script_;
    std::vector<Ask> asks_;
};

}  // namespace hb::device
