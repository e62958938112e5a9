#include "app/media/slot_picture.hpp"

#include <cmath>

#include "app/app.hpp"

namespace hb::app::media {

SlotPicture::SlotPicture(App& app, ui::Node& parent, std::string name, SlotFit fit)
    : app_(app), holder_(parent.addContainer(std::move(name))), fit_(fit) {
    auto& p = app_.platform();
    loader_ = std::make_unique<ui::PictureLoader>("PICTURE", p.pictures, p.codec);
    loader_->placeInto(holder_);
    holder_.setVisible(false);
    holder_.setAlpha(0);
    loader_->onComplete([this](ui::PictureLoader::Tag, int w, int h) { arrived(w, h); });
    loader_->onIoError([this](ui::PictureLoader::Tag, const std::string&) {
        const std::string who = "picture " + holder_.path();
        if (fit_.failure == OnFailure::Banner)
            app_.trouble().report(who, "could not be loaded");
        else
            app_.trouble().log().trace(who, "could not be loaded");
    });
}

SlotPicture::~SlotPicture() = default;

void SlotPicture::clear(double fadeSeconds) {
    loader_->unload();
    holder_.setVisible(false);
    app_.platform().tweener.fadeTo(holder_, 0, fadeSeconds);
}

void SlotPicture::load(const std::string& url) { loader_->load(url); }

void SlotPicture::arrived(int naturalWidth, int naturalHeight) {
    if (naturalWidth <= 0 || naturalHeight <= 0) return;
    const double h = fit_.height;
    const double w = std::floor(h * naturalWidth / naturalHeight);
    const bool centred = fit_.anchor == Anchor::Centred;
    loader_->node().setBox({centred ? -w / 2 : 0, centred ? -h / 2 : 0, w, h});
    holder_.setVisible(true);
    app_.platform().tweener.fadeTo(holder_, 1, 0.5);
}

}  // namespace hb::app::media
