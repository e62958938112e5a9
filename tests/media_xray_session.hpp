#pragma once
// An administrator on the X-ray screens of horse 15 ("Őszi Villám"); horse
// 16 ("Csillag") waits. The folder list is opened through the per-horse
// menu's X-ray entry, as the only road to it goes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/common/date_stamp.hpp"
#include "app/media/media.hpp"
#include "app/media/xray_folders_screen.hpp"
#include "app/media/xray_images_screen.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/per_horse_menu.hpp"
#include "tests/media_drag.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace hb::testkit::xray {

inline nlohmann::json horseRecord(double idn, const std::string& name) {
    app::horse_register::HorseRecord r;
    r.idn = idn;
    r.nev = name;
    r.szuletesi_ev = "2016";
    return r.toJson();
}

inline std::string folderRow(int n) { return "A_LO_RONTGEN_MAPPAK_MC.A_RONTGEN_M_MC_" + std::to_string(n); }
inline std::string imageSlot(int n) { return "A_LO_RONTGEN_KEPEK_MC.RONTGEN_IMAGE_MC_" + std::to_string(n); }
inline std::string imageRecord(int horse, int folder, int slot) {
    return "lovak/rontgen_kep/" + std::to_string(horse) + "/" + std::to_string(folder) + "/" + std::to_string(slot);
}
inline std::string folderRecord(int horse, int folder) {
    return "lovak/rontgen_mappa/" + std::to_string(horse) + "/" + std::to_string(folder);
}

struct XraySession {
    Harness h;
    explicit XraySession(HarnessOptions options = {}) : h(options) {
        h.seed("lovak/adatlap/15", horseRecord(15, "Őszi Villám"));
        h.seed("lovak/adatlap/16", horseRecord(16, "Csillag"));
        reg::signInAsStaff(h);
        h.photoLibrary().setPermission(device::Permission::Authorised);
        sheet(15);
    }
    void sheet(double horse) {
        openSheetOn(h, horse);
        h.advance(1.0);
    }
    // The per-horse menu's X-ray entry: the list cleared and walked.
    void folders() {
        h.app().horseRegister().perHorseMenu().A_LO_MENU_RONTGEN();
        h.advance(1.0);
    }
    app::media::XrayFoldersScreen& list() { return h.app().media().xrayFolders(); }
    app::media::XrayImagesScreen& images() { return h.app().media().xrayImages(); }
    // The list entered anew and folder n opened (its open button, or the new-folder button).
    void openFolder(int n, bool existing = true) {
        folders();
        if (existing)
            list().A_LOAD_MAPPA_NUM_OPEN(n);
        else
            list().A_LOAD_MAPPA_NUM_NEW(n);
        h.advance(0.6);
    }
    // `photos` picked at the upload button of `slot`; time runs until the pick ends.
    void pick(int slot, const std::vector<std::filesystem::path>& photos) {
        h.photoPicks().answer(photos);
        images().BT_OPEN_GALLERY_RK(slot);
        finish();
    }
    // The back end's answers let through one at a time until `reached` holds;
    // then they wait (finish() lets them go).
    template <class Reached>
    bool stepUntil(Reached reached) {
        h.backend().holdAnswers(true);
        for (int k = 0; k < 2000 && !reached(); ++k) {
            if (!h.backend().held().empty()) h.backend().release(0);
            h.advance(0.01);
        }
        return reached();
    }
    void finish() {
        h.backend().holdAnswers(false);
        h.backend().releaseAll();
        for (int k = 0; k < 200 && images().upload().running(); ++k) h.advance(0.1);
        h.advance(1.0);
    }
    std::vector<std::filesystem::path> photos(int count, int width = 800, int height = 600) {
        std::vector<std::filesystem::path> out;
        for (int k = 0; k < count; ++k)
            out.push_back(h.makePhoto("xray_" + std::to_string(k + 1) + ".jpg", width, height,
                                      0x203040u + static_cast<std::uint32_t>(k) * 0x0a0b0cu));
        return out;
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
    bool pictureShown(int slot) { return h.node(imageSlot(slot) + ".IMAGE_HOLDER_MC.IMAGE").visible(); }
    // Whether the slot shows its picture once the page is dragged to it (a
    // slot far from the view keeps none until then).
    bool pictureShownInView(int slot) {
        if (!dragIntoView(h, h.node(imageSlot(slot)).raw())) ADD_FAILURE() << "slot " << slot << " not brought into view";
        return pictureShown(slot);
    }
    bool bannerShown() { return h.node("ERROR_MC").inView(); }
    std::filesystem::path storedFile(const std::string& path) { return h.dataFolder() / "backend" / "files" / path; }
    // The X-ray date stamp of the harness's calendar now (2021-04-01 9:05:07, UTC+1, at 0).
    std::string stampNow() {
        return app::xrayDateStamp(loop::civilTime(1617264307 + static_cast<std::int64_t>(h.now()), -60));
    }
};

inline std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace hb::testkit::xray
