/*
 * Seeds stored records, starts the app on them as a signed-in buyer and reads back what the
 * screens show. The constructor does this in a fixed order: both horses, start, language, entry as
 * buyer. A test then seeds folders, images or pages, opens a sheet and presses a market button;
 * time moves only through the harness, so it must be advanced before anything is read. Seeding and
 * reading share the path and node name helpers.
 */
#pragma once
// A signed-in buyer before the public sheet of horse 15 ("Őszi Villám", on
// sale); horse 16 ("Csillag") waits. Its X-ray and report screens are opened
// by the sheet's two buttons, as the buyer reaches them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/register/horse_record.hpp"
#include "tests/testkit/verbs.hpp"

namespace hb::testkit::documents {

// With elado false the record still holds its name; the download test uses this for a sheet that
// shows none.
inline nlohmann::json onSale(double idn, const std::string& name, bool elado = true) {
    app::horse_register::HorseRecord r;
    r.idn = idn;
    r.nev = name;
    r.elado = elado;
    r.szuletesi_ev = "2016";
    return r.toJson();
}

inline std::string folderAt(int horse, int folder) {
    return "lovak/rontgen_mappa/" + std::to_string(horse) + "/" + std::to_string(folder);
}
inline std::string imageAt(int horse, int folder, int n) {
    return "lovak/rontgen_kep/" + std::to_string(horse) + "/" + std::to_string(folder) + "/" + std::to_string(n);
}
inline std::string pageAt(int horse, int page) {
    return "lovak/riport/" + std::to_string(horse) + "/" + std::to_string(page);
}
inline std::string xraySlot(int n) { return "U_LO_ELADO_RONTGEN.RONTGEN_IMAGE_MC_" + std::to_string(n); }
inline std::string reportFrame(int f) { return "U_LO_ELADO_RIPORT.A_O_RIPORT_" + std::to_string(f); }

struct DocumentsSession {
    Harness h;
    explicit DocumentsSession(const std::string& lang = "hu", HarnessOptions options = {}) : h(options) {
        h.seed("lovak/adatlap/15", onSale(15, "Őszi Villám"));
        h.seed("lovak/adatlap/16", onSale(16, "Csillag"));
        h.start();
        useLanguage(h, lang);
        enterAsBuyer(h);
    }
    void sheet(double horse) {
        // The number is dereferenced unchecked, so horse must be one that fromStored accepts.
        h.app().market().openPublicSheet(*app::HorseNumber::fromStored(horse));
        h.advance(1.0);
    }
    app::market::PublicXrayScreen& xray() { return h.app().market().publicXray(); }
    app::market::PublicReportScreen& report() { return h.app().market().publicReport(); }

    // A picture file of the given size; its file: URL.
    std::string photo(int w, int hgt, std::uint32_t rgb = 0x556677) {
        // Size and colour go into the file name, so different pictures don't overwrite each other:
        // 600 x 850 in the default colour is p600x850_5596791.jpg.
        return "file://" +
               h.makePhoto("p" + std::to_string(w) + "x" + std::to_string(hgt) + "_" + std::to_string(rgb) + ".jpg", w,
                           hgt, rgb)
                   .string();
    }
    std::string missingPhoto() { return "file://" + (h.dataFolder() / "no-such-picture.jpg").string(); }
    void folder(int horse, int f, nlohmann::json publikus) {
        h.seed(folderAt(horse, f), {{"idn", f}, {"datum", "2021.4.1. - 9:5:7"}, {"publikus", publikus}});
    }
    void images(int horse, int f, const std::vector<int>& numbers, const std::string& url) {
        for (int n : numbers) h.seed(imageAt(horse, f, n), {{"idn", horse}, {"kep_id", n}, {"kep_url", url}});
    }
    // The kep_id written here agrees with the number in the path; a test that needs the two to
    // differ seeds the page itself.
    void pages(int horse, const std::vector<int>& numbers, const std::string& url) {
        for (int p : numbers) h.seed(pageAt(horse, p), {{"idn", horse}, {"kep_id", p}, {"kep_url", url}});
    }

    bool slotShown(int n) { return h.node(xraySlot(n)).shown(); }
    bool frameShown(int f) { return h.node(reportFrame(f)).shown(); }
    std::string noXray() { return h.node("U_LO_ELADO_RONTGEN.noTX").text(); }
    bool bannerShown() { return h.node("ERROR_MC").inView(); }
    bool viewerInView() { return h.node("A_KEP_NAGYITAS_MC").inView(); }
    const ui::PictureLoader& viewerPicture() { return h.app().media().zoomViewer().picture().loader(); }
};

}  // namespace hb::testkit::documents
