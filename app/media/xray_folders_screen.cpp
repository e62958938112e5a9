/*
 * Lists one horse's X-ray folders and lets staff open a folder, start a new one or flip its public
 * flag. CLEAR_A_LO_RONTGEN_MAPPA empties the rows and starts the walk, whose answers turn a row
 * into a folder row (showFolder) or the new-folder row (offerNewFolder). A row's shows value then
 * decides which taps it obeys. The open and new-folder taps meet in openFolder, which hands horse
 * and folder to the images screen. The public tap writes the folder's record and tells that
 * screen, so that an upload finishing meanwhile keeps the new flag.
 */
#include "app/media/xray_folders_screen.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"
#include "app/media/xray_images_screen.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::media {
namespace {

constexpr double kTop = frames::kFirstTop, kStep = 210, kRowH = 190;

}  // namespace

// Both counters are held by reference: resetting them here changes the caller's values, and they
// have to outlive this screen.
XrayFoldersScreen::XrayFoldersScreen(App& app, double& rontgen_mc_clear_mc_num, double& load_rontgen_mappa_num)
    : app_(app),
      clearFrom_(rontgen_mc_clear_mc_num),
      readFrom_(load_rontgen_mappa_num),
      walk_(app, {"LOAD_A_LO_RONTGEN_MAPPA_LISTA", paths::kXrayFolders, kRows, Gap::Stops, 0}, load_rontgen_mappa_num) {}

XrayFoldersScreen::~XrayFoldersScreen() = default;

void XrayFoldersScreen::build(ui::Node& backing) {
    for (int k = 0; k < kRows; ++k) {
        Row& r = rows_[k];
        const int n = k + 1;
        r.node = &build::group(backing, "A_RONTGEN_M_MC_" + std::to_string(n), 0, kTop + kStep * k);
        frames::card(*r.node, kRowH);
        r.id = &frames::line(*r.node, "TX_mappa_ID", {40, 18, 90, 44}, theme::heading());
        r.caption = &frames::line(*r.node, "TX_mappa", {140, 18, 460, 44}, theme::strong());
        r.uploaded = &frames::line(*r.node, "TX_feltoltes_name", {40, 70, 170, 34}, theme::muted());
        r.date = &frames::line(*r.node, "TX_feltoltes_datum", {210, 70, 390, 34}, theme::muted());
        // Open and add lie in the same box; showFolder and offerNewFolder each show one and hide
        // the other.
        r.open = build::captionedButton(*r.node, "BT_OPEN", {40, 112, 280, 64}, texts::open, build::ButtonLook::Gold,
                                        "L_BT");
        r.add = build::captionedButton(*r.node, "BT_ADD", {40, 112, 280, 64}, texts::newFolder, build::ButtonLook::Gold,
                                       "L_BT");
        r.open.tap->onTap([this, n] { A_LOAD_MAPPA_NUM_OPEN(n); });
        r.add.tap->onTap([this, n] { A_LOAD_MAPPA_NUM_NEW(n); });
        r.publicBox = &build::group(*r.node, "CB_publikus");
        auto& boxTap = build::panel(*r.publicBox, "BT", {340, 112, 260, 64}, theme::groundLift);
        boxTap.setStroke(theme::goldDeep, 2);
        boxTap.onTap([this, n] { A_LOAD_MAPPA_NUM_PUBLIKUS(n); });
        // The square, its tick and the caption take no taps of their own: a
        // finger on any of them flips the box.
        auto& square = build::panel(*r.publicBox, "BOX", {356, 126, 36, 36}, theme::field, 6);
        square.setStroke(theme::gold, 2);
        square.setHitEnabled(false);
        r.publicTick = &build::panel(*r.publicBox, "CB_COLOR", {364, 134, 20, 20}, theme::gold, 4);
        r.publicTick->setHitEnabled(false);
        r.publicCaption = &frames::line(*r.publicBox, "cb_nameTX", {404, 124, 186, 40}, theme::strong());
        r.publicCaption->setHitEnabled(false);
        r.node->setVisible(false);
    }
}

// A start that is not a whole number from 1 to 24 falls back to 1: 5 leaves rows 1 to 4 as they
// are, while 0, 2.5 or 30 clear every row.
void XrayFoldersScreen::CLEAR_A_LO_RONTGEN_MAPPA() {
    const int from = isWholeNumber(clearFrom_) && clearFrom_ >= 1 && clearFrom_ <= kRows ? static_cast<int>(clearFrom_) : 1;
    for (int n = from; n <= kRows; ++n) {
        Row& r = rows_[n - 1];
        for (ui::Node* hidden : {r.node, r.open.node, r.add.node, r.publicTick}) hidden->setVisible(false);
        for (ui::TextNode* t : {r.date, r.uploaded, r.publicCaption, r.caption}) t->setText("");
        // The number is written here and not when a row is filled, so a row has to be cleared once
        // before it is shown.
        r.id->setText(std::to_string(n));
        // With Nothing set, a tap on the row is turned down until the walk has filled it again.
        r.shows = Shows::Nothing;
        r.record = {};
    }
    clearFrom_ = 1;
    readFrom_ = 1;
    LOAD_A_LO_RONTGEN_MAPPA_LISTA();
    app_.shell().drag("a_lorontmap").zero();
    app_.shell().drag("a_loronkep").zero();
}

void XrayFoldersScreen::LOAD_A_LO_RONTGEN_MAPPA_LISTA() {
    walk_.start(horse_, [this](int n, const backend::Json& record) { showFolder(n, record); },
                [this](int n) { offerNewFolder(n); });
}

// Expects n from 1 to 24, since it indexes rows_ unchecked. Each folder overwrites
// load_rontgen_publikus_, so it ends up with the flag of the last one read.
void XrayFoldersScreen::showFolder(int n, const backend::Json& stored) {
    Row& r = rows_[n - 1];
    r.shows = Shows::Folder;
    r.record = XrayFolderRecord::fromJson(stored);
    load_rontgen_publikus_ = r.record.publikus;
    r.node->setVisible(true);
    r.open.node->setVisible(true);
    r.add.node->setVisible(false);
    r.publicBox->setVisible(true);
    r.caption->setText(texts::folder);
    r.uploaded->setText(texts::uploaded);
    r.date->setText(r.record.datum);
    r.publicCaption->setText(texts::isPublic);
    r.publicTick->setVisible(r.record.publikus);
}

// The date and upload texts are not touched here; they are blank because the clearing emptied
// them.
void XrayFoldersScreen::offerNewFolder(int n) {
    Row& r = rows_[n - 1];
    r.shows = Shows::NewFolder;
    r.node->setVisible(true);
    r.add.node->setVisible(true);
    r.open.node->setVisible(false);
    r.publicBox->setVisible(false);
    r.caption->setText(texts::newFolderCaption);
}

void XrayFoldersScreen::A_LOAD_MAPPA_NUM_OPEN(int n) {
    if (n >= 1 && n <= kRows && rows_[n - 1].shows == Shows::Folder) openFolder(n, true);
}

void XrayFoldersScreen::A_LOAD_MAPPA_NUM_NEW(int n) {
    if (n >= 1 && n <= kRows && rows_[n - 1].shows == Shows::NewFolder) openFolder(n, false);
}

void XrayFoldersScreen::openFolder(int n, bool existing) {
    const auto folder = XrayFolderNumber::of(n);
    if (!horse_ || !folder) return;
    app_.media().selectXrayFolder(n);
    auto& shell = app_.shell();
    // The images screen is put on the folder before it slides in. The existing flag decides
    // whether it reads images: a new folder has none to read.
    app_.media().xrayImages().openFolder(*horse_, *folder, existing ? XrayOpening::ExistingFolder : XrayOpening::NewFolder);
    shell.openScreen(*shell.screens().A_LO_RONTGEN_KEPEK_MC);
    shell.parkScreen(node());
}

void XrayFoldersScreen::A_LOAD_MAPPA_NUM_PUBLIKUS(int n) {
    const auto folder = XrayFolderNumber::of(n);
    // The folder test stands before the row lookup: || stops at the first true part, so a number
    // that of() turns down never indexes rows_.
    if (!app_.accounts().admin_allowed() || !horse_ || !folder || rows_[n - 1].shows != Shows::Folder) return;
    Row& r = rows_[n - 1];
    app_.media().selectXrayFolder(n);
    select_mappa_upload_date_ = r.record.datum;
    // The new state follows what the row shows; the record is not read again first.
    r.record.publikus = !r.publicTick->visible();
    r.publicTick->setVisible(r.record.publikus);
    SAVE_A_LO_RONTGEN_MAPPA_PUBLIC(*folder, r);
}

void XrayFoldersScreen::SAVE_A_LO_RONTGEN_MAPPA_PUBLIC(XrayFolderNumber folder, const Row& row) {
    const XrayFolderRecord record{
        .idn = static_cast<double>(folder.value()), .datum = row.record.datum, .publikus = row.record.publikus};
    // The images screen hears of the flag only when set returns true, so its box count does not
    // move for a write that was not made.
    if (app_.trouble().set(app_.platform().backend.database(), "SAVE_A_LO_RONTGEN_MAPPA_PUBLIC",
                           xrayFolderPlace(*horse_, folder), record.toJson()))
        app_.media().xrayImages().publicBoxWritten(*horse_, folder, record.publikus);
}

}  // namespace hb::app::media
