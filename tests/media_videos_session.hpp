#pragma once
// An administrator on the videos screen of horse 3 ("Őszi Villám"); horse 4
// ("Csillag") waits. Slots are reached as a user reaches them: the screen
// dragged until the control stands between header and footer.
#include <string>

#include "app/media/media.hpp"
#include "app/media/videos_screen.hpp"
#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace hb::testkit::videos {

inline const std::string kScreen = "A_LO_VIDEOK_MC";

inline std::string slotPath(int n) { return kScreen + ".BORITO_H_MC_" + std::to_string(n); }
inline std::string titleOf(int n) { return slotPath(n) + ".TX_video_cim.FIELD.inputTX"; }
inline std::string linkOf(int n) { return slotPath(n) + ".TX_video_link.FIELD.inputTX"; }
inline std::string lineOf(int n) { return slotPath(n) + ".SLOT_LINE_TX"; }
inline std::string dateOf(int n) { return slotPath(n) + ".kep_upload_dateTX"; }
inline std::string coverOf(int n) { return slotPath(n) + ".BORITO_MC.IMG_MC"; }
inline std::string recordOf(double horse, int n) {
    return "lovak/borito/" + app::numberText(horse) + "/" + std::to_string(n);
}

inline nlohmann::json horseRecord(double idn, const std::string& name) {
    app::horse_register::HorseRecord r;
    r.idn = idn;
    r.nev = name;
    r.szuletesi_ev = "2016";
    return r.toJson();
}

struct VideosSession {
    Harness h;
    explicit VideosSession(HarnessOptions options = {}, const std::string& name3 = "Őszi Villám") : h(options) {
        h.seed("lovak/adatlap/3", horseRecord(3, name3));
        h.seed("lovak/adatlap/4", horseRecord(4, "Csillag"));
        reg::signInAsStaff(h);
        h.photoLibrary().setPermission(device::Permission::Authorised);  // granted at an earlier start
    }
    // The horse's sheet, then its videos through the per-horse menu; the walk given `walk` seconds.
    void openVideos(double horse, double walk = 4.0) {
        openSheetOn(h, horse);
        h.advance(1.0);
        h.app().horseRegister().perHorseMenu().A_LO_MENU_VIDEOK();
        h.advance(walk);
    }
    app::media::VideosScreen& screen() { return h.app().media().videos(); }
    std::string text(const std::string& path) { return h.node(path).text(); }
    bool bannerShown() { return h.node("ERROR_MC").inView(); }
    void bringIntoView(const std::string& path) { reg::bringIntoView(h, path, kScreen); }
    // Taps the field and types after what it holds.
    void typeInto(const std::string& field, const std::string& text) {
        bringIntoView(field);
        h.type(field, text);
    }
    void tapOn(const std::string& path) {
        bringIntoView(path);
        h.tap(path);
    }
    void save(int n) { tapOn(slotPath(n) + ".BT_MENTES.BT"); }
    // The user picks `photo` for slot n's cover (the upload button, the gate, the picker).
    void upload(int n, const std::filesystem::path& photo) {
        h.photoPicks().answer({photo});
        screen().BT_OPEN_VIDEO_GAL(n);
        h.advance(2.0);
    }
    std::size_t picks() { return h.photoPicks().asks().size(); }
};

}  // namespace hb::testkit::videos
