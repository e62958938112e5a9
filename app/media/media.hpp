#pragma once
// Horse media and documents: pictures, videos, X-rays, report pages, contracts.
//
// For now the least form the per-horse menu needs: the six media screens with
// their slots and admin controls (hidden at start), the loaders that read the
// records of the horse a screen was opened on one slot at a time from their
// walk counters,
// the flags that say which screen the photo picker serves, and browse(),
// which sends a pick to that screen's pipeline. The pipelines themselves
// only note that they were asked: uploads are not built yet.
#include <memory>
#include <optional>
#include <vector>

#include "app/common/record_number.hpp"
#include "app/common/subsystem.hpp"
#include "app/media/title_cards.hpp"

namespace hb::app::media {

class PicturesScreen;
class VideosScreen;
class XrayFoldersScreen;
class PageSlotsScreen;

enum class MediaScreen { Pictures, Videos, Xrays, Report, Contracts };
enum class Pipeline { PROFIL, BORITO, RONTGEN, RIPORT, SZERZODES };

class Media : Subsystem {
public:
    explicit Media(App& app);
    ~Media();

    // --- Which screen the photo picker serves: written only by the
    // per-horse menu's media entries, read only by browse().
    bool menu_open_profilkep = false, menu_open_videok = false, menu_open_rontgen = false,
         menu_open_orvosiriport = false, menu_open_szerzodes = false;
    // Its own flag true, the other four false.
    void pointPickerAt(MediaScreen screen);
    // A tap on an upload or gallery button: the pick goes to the pipeline
    // of each flag that is true, tested in the flags' order.
    void browse();
    void browse_PROFIL() { asked(Pipeline::PROFIL); }
    void browse_BORITO() { asked(Pipeline::BORITO); }
    void browse_RONTGEN() { asked(Pipeline::RONTGEN); }
    void browse_RIPORT() { asked(Pipeline::RIPORT); }
    void browse_SZERZODES() { asked(Pipeline::SZERZODES); }
    // The pipelines asked so far, oldest first.
    const std::vector<Pipeline>& pipelinesAsked() const { return asked_; }

    // --- The walk counters: each loader starts at its counter's value.
    double load_profil_image_num = 1, load_video_b_image_num = 1, load_riport_image_num = 1,
           load_szerzodes_image_num = 1, rontgen_mc_clear_mc_num = 0, load_rontgen_mappa_num = 1;
    // The photo of a multi-photo X-ray pick being uploaded.
    unsigned progress_i_RK = 0;
    // The folder whose images the X-ray images screen shows.
    int select_rontgen_mappa_ID = 0;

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
    PageSlotsScreen& xrayImages() { return *xrayImages_; }
    PageSlotsScreen& report() { return *report_; }
    PageSlotsScreen& contracts() { return *contracts_; }
    // The six media screens parked, the profile and head pictures hidden
    // and faded out: the staff sheet's opening.
    void parkScreens();

private:
    void asked(Pipeline p);

    std::vector<Pipeline> asked_;
    std::unique_ptr<PicturesScreen> pictures_;
    std::unique_ptr<VideosScreen> videos_;
    std::unique_ptr<XrayFoldersScreen> xrayFolders_;
    std::unique_ptr<PageSlotsScreen> xrayImages_, report_, contracts_;
};

}  // namespace hb::app::media
