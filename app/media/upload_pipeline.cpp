/*
 * Carries one upload at a time through a chain of asynchronous steps, each started by the answer
 * to the one before. take() sets a job aside and browse() starts it with the photo picker;
 * loading, encoding, storing and fetching the URL follow, and a pick of several photos loops back
 * to loading. A set job_ means the pipeline is busy. Failures and the last photo go through end(),
 * which frees it for the next job.
 */
#include "app/media/upload_pipeline.hpp"

#include <algorithm>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/media/upload_texts.hpp"

namespace hb::app::media {

SlotImageUpload::SlotImageUpload(App& app, UploadMember member, Ends ends)
    : app_(app), member_(member), ends_(std::move(ends)) {}

SlotImageUpload::~SlotImageUpload() = default;

template <class Handler>
auto SlotImageUpload::forThisJob(Handler handler) {
    // Wraps a step so that its answer counts only for the job under way when it was asked. The
    // alive flag is tested first, since the members may no longer be read once the object is gone.
    return [this, alive = std::weak_ptr<bool>(alive_), number = jobNumber_,
            handler = std::move(handler)](auto&&... answer) mutable {
        if (alive.expired() || !job_ || number != jobNumber_) return;
        handler(std::forward<decltype(answer)>(answer)...);
    };
}

bool SlotImageUpload::take(UploadJob job) {
    if (!app_.accounts().admin_allowed()) return false;
    if (job_) {
        ends_.tell(job, texts::uploadBusy);
        return false;
    }
    // Replaces a job taken earlier but not yet browsed.
    taken_ = std::move(job);
    return true;
}

void SlotImageUpload::browse() {
    if (!taken_ || job_) return;
    auto& photos = app_.platform().photos;
    // Leaves taken_ in place, so a later browse() can still start the job.
    if (!photos.available()) return;
    job_ = std::move(taken_);
    // A moved-from optional still holds a value, so without the reset the same job would look
    // ready to start again.
    taken_.reset();
    // Raised before the wrapper below is made, because the wrapper records this number.
    ++jobNumber_;
    photos.pick(member_.pickMin, member_.pickMax, forThisJob([this](std::optional<std::vector<device::PickedPhoto>> p) {
                    picked(std::move(p));
                }));
}

void SlotImageUpload::picked(std::optional<std::vector<device::PickedPhoto>> photos) {
    if (!photos || photos->empty()) {
        end("");  // a cancel changes nothing
        return;
    }
    photos_ = std::move(*photos);
    // The smaller count means resize only shortens: five photos with two later files leave three.
    photos_.resize(std::min(photos_.size(), job_->laterFiles.size() + 1));
    photoAt_ = 0;
    loadPhoto();
}

void SlotImageUpload::loadPhoto() {
    app_.platform().log.trace(std::string("loadAsset_") + member_.who,
                              "loading photo " + std::to_string(photoAt_ + 1) + " of " + std::to_string(photos_.size()));
    app_.platform().photos.load(photos_[photoAt_], member_.width, member_.height,
                                forThisJob([this](std::optional<image::Image> picture) { loaded(std::move(picture)); }));
}

void SlotImageUpload::loaded(std::optional<image::Image> picture) {
    if (!picture || picture->empty()) {
        app_.platform().log.warn(std::string("assetErrorHandler_") + member_.who + ": the photo could not be loaded");
        end(texts::uploadNotAPicture);
        return;
    }
    image::Bytes jpeg = app_.platform().codec.encodeJpeg(*picture, kUploadJpegQuality);
    // Frees the decoded pixels before the upload begins.
    picture.reset();
    if (jpeg.empty()) {
        app_.platform().log.warn(std::string("assetLoadedHandler_") + member_.who + ": the photo could not be encoded");
        end(texts::uploadNotEncoded);
        return;
    }
    app_.platform().backend.files().upload(job_->file, std::move(jpeg),
                                           forThisJob([this](const backend::UploadResult& r) { stored(r); }));
}

void SlotImageUpload::stored(const backend::UploadResult& result) {
    if (!result.success) {
        app_.platform().log.warn(std::string("taskEventHandler_") + member_.who + ": " + job_->file.str() +
                                 " not stored: " + result.error);
        end(texts::uploadNotStored);
        return;
    }
    const auto now = app_.platform().wallClock.now();
    upload_date_ = member_.stamp ? member_.stamp(now) : dateStamp(now);
    app_.platform().backend.files().downloadUrl(
        job_->file, forThisJob([this](std::optional<std::string> url) { urlArrived(std::move(url)); }));
}

void SlotImageUpload::urlArrived(std::optional<std::string> url) {
    // Copied because end() empties job_ while the callbacks below still need it.
    const UploadJob job = *job_;
    const bool more = url && photoAt_ + 1 < photos_.size();
    // The last photo ends the job before its callback runs, so that callback already finds the
    // pipeline free.
    if (!more) end("");
    if (!url) {
        app_.platform().log.warn(std::string("getDownloadUrl_errorHandler_") + member_.who + ": no URL for " +
                                 job.file.str());
        if (ends_.urlFailed) ends_.urlFailed(job);
        return;
    }
    const std::uint64_t number = jobNumber_;
    const std::weak_ptr<bool> alive = alive_;
    ends_.stored(job, *url, upload_date_);
    // The branch may have ended this screen's upload; only a job still under way goes on.
    if (!more || alive.expired() || !job_ || number != jobNumber_) return;
    // Read before photoAt_ moves on: after the first photo laterFiles[0] is next, and slot 4
    // becomes 5.
    job_->file = job_->laterFiles[photoAt_];
    ++photoAt_;
    ++job_->slot;
    loadPhoto();
}

void SlotImageUpload::end(const std::string& line) {
    // Everything is cleared before the line is told, so the listener can take a new job at once.
    const UploadJob job = std::move(*job_);
    job_.reset();
    photos_.clear();
    photoAt_ = 0;
    ++jobNumber_;
    if (!line.empty()) ends_.tell(job, line);
}

}  // namespace hb::app::media
