/*
 * Owns the media screens and routes menu openings and photo picks to them. openFor() prepares a
 * screen for a horse and starts its reading; for an administrator it also points the picker at
 * that screen. An upload button later runs checkAuthorisation(), which leads through browse() to
 * the pipeline whose flag is set. The walk counters live here and are handed to the screens at
 * construction, so openFor() can rewind them before a load.
 */
#include "app/media/media.hpp"

#include <array>
#include <string>

#include "app/app.hpp"
#include "app/common/enum_table.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/page_slots_screen.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/media/videos_screen.hpp"
#include "app/media/xray_folders_screen.hpp"
#include "app/media/xray_images_screen.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::media {
namespace {

struct PipelineName {
    Pipeline pipeline;
    const char* name;
};
// Rows must follow the enum's order, because asked() uses the enum value as the index; the
// assertion below stops the build if they do not.
constexpr std::array<PipelineName, 5> kPipelineNames{{
    {Pipeline::PROFIL, "browse_PROFIL"},
    {Pipeline::BORITO, "browse_BORITO"},
    {Pipeline::RONTGEN, "browse_RONTGEN"},
    {Pipeline::RIPORT, "browse_RIPORT"},
    {Pipeline::SZERZODES, "browse_SZERZODES"},
}};
static_assert(followsEnum(kPipelineNames, &PipelineName::pipeline));

}  // namespace

// The counters are declared before the screens in the class, so they are initialised by the time
// the screens receive them. Report and contracts are the same class, told apart by their kind and
// counter.
Media::Media(App& app)
    : Subsystem(app),
      pictures_(std::make_unique<PicturesScreen>(app, load_profil_image_num_)),
      videos_(std::make_unique<VideosScreen>(app, load_video_b_image_num_)),
      xrayFolders_(std::make_unique<XrayFoldersScreen>(app, rontgen_mc_clear_mc_num_, load_rontgen_mappa_num_)),
      xrayImages_(std::make_unique<XrayImagesScreen>(app)),
      report_(std::make_unique<PageSlotsScreen>(app, reportKind(), &load_riport_image_num_)),
      contracts_(std::make_unique<PageSlotsScreen>(app, contractsKind(), &load_szerzodes_image_num_)),
      zoomViewer_(std::make_unique<ImageZoomViewer>(app)) {}

// Defined here, where the screen types are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
Media::~Media() = default;

// Every flag is assigned on each call, so the previous screen's flag cannot stay set. Until the
// first call all five are false and browse() does nothing.
void Media::pointPickerAt(MediaScreen screen) {
    menu_open_profilkep_ = screen == MediaScreen::Pictures;
    menu_open_videok_ = screen == MediaScreen::Videos;
    menu_open_rontgen_ = screen == MediaScreen::Xrays;
    menu_open_orvosiriport_ = screen == MediaScreen::Report;
    menu_open_szerzodes_ = screen == MediaScreen::Contracts;
}

void Media::checkAuthorisation() {
    auto& photos = app_.platform().photos;
    if (!photos.available()) return;
    switch (photos.permission()) {
    case device::Permission::Authorised: browse(); break;
    // ShouldExplain is handled like an undecided permission: the system is asked again and no
    // explanation is shown first.
    case device::Permission::ShouldExplain:
    case device::Permission::NotDetermined:
        photos.requestPermission([this](device::Permission now) { authorisationChangedHandler(now); });
        break;
    case device::Permission::Denied:
    case device::Permission::Unknown:
    case device::Permission::Restricted: break;
    }
}

// The answer is only logged and does not start a pick.
void Media::authorisationChangedHandler(device::Permission now) {
    app_.platform().log.trace("authorisationChangedHandler", device::permissionName(now));
}

void Media::browse_PROFIL() {
    asked(Pipeline::PROFIL);
    pictures_->upload().browse();
}

void Media::browse_BORITO() {
    asked(Pipeline::BORITO);
    videos_->upload().browse();
}

void Media::browse_RIPORT() {
    asked(Pipeline::RIPORT);
    report_->upload()->browse();
}

void Media::browse_SZERZODES() {
    asked(Pipeline::SZERZODES);
    contracts_->upload()->browse();
}

void Media::browse_RONTGEN() {
    asked(Pipeline::RONTGEN);
    xrayImages_->upload().browse();
}

// These are separate tests rather than an else chain, so the flags alone decide; after
// pointPickerAt() exactly one branch runs.
void Media::browse() {
    if (menu_open_profilkep_) browse_PROFIL();
    if (menu_open_videok_) browse_BORITO();
    if (menu_open_rontgen_) browse_RONTGEN();
    if (menu_open_orvosiriport_) browse_RIPORT();
    if (menu_open_szerzodes_) browse_SZERZODES();
}

void Media::asked(Pipeline p) {
    // Noted before the pipeline's browse() is called, so the request is on record whatever the
    // picker then does.
    asked_.push_back(p);
    app_.platform().log.trace(kPipelineNames[static_cast<std::size_t>(p)].name, "photo picker asked");
}

// The order within a case matters: the horse is set before the slots are cleared, and the counter
// is back at 1 before the loader starts, since the loader begins at the counter's value. With the
// counter left at 5, slots 1 to 4 would stay empty.
void Media::openFor(MediaScreen screen, bool admin, std::optional<HorseNumber> horse, const SheetTexts& sheet) {
    if (admin) pointPickerAt(screen);
    auto& shell = app_.shell();
    switch (screen) {
    case MediaScreen::Pictures:
        if (admin) pictures_->showGalleryButtons();
        shell.drag("a_lo_kepfr").zero();
        pictures_->setHorse(horse);
        pictures_->clearSlots(sheet.name);
        pictures_->titleCards().fill(horse, sheet);
        load_profil_image_num_ = 1;
        pictures_->LOAD_A_LO_PIX_PROFIL();
        pictures_->titleCards().LOAD_A_LO_SZARMAZAS_VIDEOFRAME();
        break;
    case MediaScreen::Videos:
        if (admin) videos_->showAdminControls();
        shell.drag("a_lo_vids").zero();
        videos_->setHorse(horse, sheet.name);
        videos_->clearSlots();
        load_video_b_image_num_ = 1;
        videos_->LOAD_A_LO_VID_BORITO();
        break;
    case MediaScreen::Xrays:
        // The folder list's own clearing zeroes both X-ray screens' drag state.
        // A pick under way keeps its own position: it is a job of its tap.
        if (admin) xrayImages_->showUploadButtons();
        xrayImages_->clearSlots(sheet.name);
        // This counter belongs to the clearing of the folder rows, which is what starts below; the
        // loading counter load_rontgen_mappa_num_ is not touched here.
        rontgen_mc_clear_mc_num_ = 1;
        xrayFolders_->setHorse(horse);
        xrayFolders_->CLEAR_A_LO_RONTGEN_MAPPA();
        break;
    case MediaScreen::Report:
        if (admin) report_->showUploadButtons();
        shell.drag("aorrips").zero();
        report_->setHorse(horse, sheet.name);
        report_->clearSlots();
        load_riport_image_num_ = 1;
        report_->load();
        break;
    // There is no administrator step for buttons here, because the contracts kind leaves its
    // upload buttons visible from the start.
    case MediaScreen::Contracts:
        shell.drag("aloszerzs").zero();
        contracts_->setHorse(horse, sheet.name);
        contracts_->clearSlots();
        load_szerzodes_image_num_ = 1;
        contracts_->load();
        break;
    }
}

// The zoom viewer is not among the parked screens; it has its own close button.
void Media::parkScreens() {
    pictures_->hideProfileAndHead();
    auto& shell = app_.shell();
    for (ui::Node* screen : {shell.screens().A_LO_KEPEK_MC, shell.screens().A_LO_VIDEOK_MC,
                             shell.screens().A_LO_RONTGEN_MAPPAK_MC, shell.screens().A_LO_RONTGEN_KEPEK_MC,
                             shell.screens().A_LO_ORVOSI_RIPORT_MC, shell.screens().A_LO_SZERZODES_MC})
        shell.parkScreen(*screen);
}

}  // namespace hb::app::media
