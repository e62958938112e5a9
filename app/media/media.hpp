#pragma once
// Horse media and documents: pictures, videos, X-rays, report pages, contracts.
//
// The six media screens with their slots and admin controls (hidden at
// start), the loaders that read the records of the horse a screen was opened
// on, one slot at a time from their walk counters, the flags that say which
// screen the photo picker serves, the photo library's permission gate, and
// browse(), which sends a pick to that screen's pipeline, each of which
// uploads.
#include <memory>
#include <optional>
#include <vector>

#include "app/common/record_number.hpp"
#include "app/common/subsystem.hpp"
#include "app/media/title_cards.hpp"
#include "app/media/upload_job.hpp"
#include "platform/device/photo_library.hpp"

namespace hb::testkit {
struct Presets;  // the tests' presets: their one way into state only the application sets
}

namespace hb::app::media {

class PicturesScreen;
class VideosScreen;
class XrayFoldersScreen;
class PageSlotsScreen;
class XrayImagesScreen;
class ImageZoomViewer;

enum class MediaScreen { Pictures, Videos, Xrays, Report, Contracts };

class Media : Subsystem {
public:
    explicit Media(App& app);
    ~Media();

    // --- Which screen the photo picker serves: set only by the per-horse
    // menu's media entries, read by browse().
    bool menu_open_profilkep() const { return menu_open_profilkep_; }
    bool menu_open_videok() const { return menu_open_videok_; }
    bool menu_open_rontgen() const { return menu_open_rontgen_; }
    bool menu_open_orvosiriport() const { return menu_open_orvosiriport_; }
    bool menu_open_szerzodes() const { return menu_open_szerzodes_; }
    // Its own flag true, the other four false.
    void pointPickerAt(MediaScreen screen);
    // The photo library's gate, run by an upload button: without a photo
    // library nothing; authorised: browse(); not yet decided: the user is
    // asked, and the next tap finds the answer; refused: nothing.
    void checkAuthorisation();
    void authorisationChangedHandler(device::Permission now);
    // The pick goes to the pipeline of each flag that is true, tested in the
    // flags' order.
    void browse();
    void browse_PROFIL();
    void browse_BORITO();
    void browse_RONTGEN();
    void browse_RIPORT();
    void browse_SZERZODES();
    // The pipelines asked so far, oldest first.
    const std::vector<Pipeline>& pipelinesAsked() const { return asked_; }

    // --- The walk counters: each loader starts at its counter's value.
    double load_profil_image_num() const { return load_profil_image_num_; }
    double load_video_b_image_num() const { return load_video_b_image_num_; }
    double load_riport_image_num() const { return load_riport_image_num_; }
    double load_szerzodes_image_num() const { return load_szerzodes_image_num_; }
    double rontgen_mc_clear_mc_num() const { return rontgen_mc_clear_mc_num_; }
    double load_rontgen_mappa_num() const { return load_rontgen_mappa_num_; }
    // The folder whose images the X-ray images screen shows; set by a tap
    // on a folder row.
    int select_rontgen_mappa_ID() const { return select_rontgen_mappa_ID_; }
    void selectXrayFolder(int folder) { select_rontgen_mappa_ID_ = folder; }

    // A media entry's part for its screen, in the entry's order: for an
    // administrator the picker pointed at it and its admin controls shown;
    // its drag state zeroed, its slots cleared, its counter at 1 and its
    // loader started for `horse` (none chosen: nothing is read). The
    // pictures screen's title cards are filled from `sheet` first.
    void openFor(MediaScreen screen, bool admin, std::optional<HorseNumber> horse, const SheetTexts& sheet);

    // --- The screens.
    PicturesScreen& pictures() { return *pictures_; }
    VideosScreen& videos() { return *videos_; }
    XrayFoldersScreen& xrayFolders() { return *xrayFolders_; }
    XrayImagesScreen& xrayImages() { return *xrayImages_; }
    PageSlotsScreen& report() { return *report_; }
    PageSlotsScreen& contracts() { return *contracts_; }
    ImageZoomViewer& zoomViewer() { return *zoomViewer_; }
    // The six media screens parked, the profile and head pictures hidden
    // and faded out: the staff sheet's opening.
    void parkScreens();

private:
    friend struct ::hb::testkit::Presets;

    void asked(Pipeline p);

    bool menu_open_profilkep_ = false, menu_open_videok_ = false, menu_open_rontgen_ = false,
         menu_open_orvosiriport_ = false, menu_open_szerzodes_ = false;
    double load_profil_image_num_ = 1, load_video_b_image_num_ = 1, load_riport_image_num_ = 1,
           load_szerzodes_image_num_ = 1, rontgen_mc_clear_mc_num_ = 0, load_rontgen_mappa_num_ = 1;
    int select_rontgen_mappa_ID_ = 0;
    std::vector<Pipeline> asked_;
    std::unique_ptr<PicturesScreen> pictures_;
    std::unique_ptr<VideosScreen> videos_;
    std::unique_ptr<XrayFoldersScreen> xrayFolders_;
    std::unique_ptr<XrayImagesScreen> xrayImages_;
    std::unique_ptr<PageSlotsScreen> report_, contracts_;
    std::unique_ptr<ImageZoomViewer> zoomViewer_;
};

}  // namespace hb::app::media
