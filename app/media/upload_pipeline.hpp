#pragma once
// SlotImageUpload: the road of one media screen's pictures from the photo
// library into the file store. A slot's upload button hands over a job
// (take); the photo-library gate lets it on (browse: the picker opens); the
// picked photo is loaded at the member's size, filled without crop, encoded as
// JPEG at quality 90 and stored at the job's file path; once the store says the
// file stands whole, the upload is stamped and the file's download URL asked
// for, and the URL goes to the screen's slot branch with the job.
//
// One job at a time per screen: while one is on its way (from the picker's
// opening to its end) another tap is refused with a line on the screen. A
// taken job that the gate stopped (permission asked for) is replaced by the
// next tap. A failed load or store ends the job with a line on the screen and
// nothing written; a failed URL request is the member's to tell.
//
// A job with later files takes up to that many more photos of one pick, one
// after another: each photo is loaded, stored and handed to the slot branch
// before the next is loaded, so one photo is held at a time however many
// were picked. A step that fails ends the pick there.
//
// Only an administrator's tap is taken.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/media/upload_job.hpp"
#include "platform/backend/file_store.hpp"
#include "platform/device/photo_library.hpp"
#include "platform/image/image.hpp"
#include "platform/loop/wall_clock.hpp"

namespace hb::app {
class App;
}

namespace hb::app::media {

inline constexpr int kUploadJpegQuality = 90;

struct UploadMember {
    Pipeline word;
    const char* who;  // the member's word in the log: "PROFIL"
    int pickMin, pickMax;
    int width, height;  // the photo is loaded at most this size
    std::string (*stamp)(const loop::LocalTime&) = nullptr;  // the upload's date stamp; none: the plain form
};

class SlotImageUpload {
public:
    struct Ends {
        // The slot branch: the stored file's URL and the upload's date stamp.
        std::function<void(const UploadJob&, const std::string& url, const std::string& datum)> stored;
        // A line for the screen, on the slot of `job`.
        std::function<void(const UploadJob& job, const std::string& line)> tell;
        // The download URL could not be had.
        std::function<void(const UploadJob&)> urlFailed;
    };

    SlotImageUpload(App& app, UploadMember member, Ends ends);
    ~SlotImageUpload();
    SlotImageUpload(const SlotImageUpload&) = delete;
    SlotImageUpload& operator=(const SlotImageUpload&) = delete;

    // A slot button's tap: false (and told, unless not an administrator's)
    // while another job is on its way.
    bool take(UploadJob job);
    // The gate let the taken job on: the picker opens for it.
    void browse();
    // From the picker's opening to the job's end.
    bool running() const { return job_.has_value(); }
    const UploadMember& member() const { return member_; }
    // The photos of the pick under way and the position of the one being
    // stored (len_RONTGEN, progress_i_RK); both 0 once a pick has ended.
    std::size_t photosPicked() const { return photos_.size(); }
    std::size_t photoUnderWay() const { return photoAt_; }
    // The stamp of the last upload that completed (the shared upload_date).
    const std::string& upload_date() const { return upload_date_; }

private:
    void picked(std::optional<std::vector<device::PickedPhoto>> photos);
    void loadPhoto();
    void loaded(std::optional<image::Image> picture);
    void stored(const backend::UploadResult& result);
    void urlArrived(std::optional<std::string> url);
    // The job ends; `line` goes to the screen ("" leaves it clear).
    void end(const std::string& line);
    // An answer handler that runs only for the job under way when it was asked.
    template <class Handler>
    auto forThisJob(Handler handler);

    App& app_;
    UploadMember member_;
    Ends ends_;
    std::optional<UploadJob> taken_;  // waiting at the gate
    std::optional<UploadJob> job_;    // on its way
    std::vector<device::PickedPhoto> photos_;  // the job's pick, as many as it has slots for
    std::size_t photoAt_ = 0;
    std::uint64_t jobNumber_ = 0;
    std::string upload_date_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hb::app::media
