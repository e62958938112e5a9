// Peak memory of the whole process with every picture slot of the staff
// media screens filled from 12-megapixel photos, at 1080 x 2340: the eight
// picture slots and the video card's picture, the six video covers, the nine
// report pages, the twelve contract pages, the 24 X-ray images of a folder
// and the zoom viewer, each screen opened through the per-horse menu (the
// X-ray images through their folder's open button) as staff open it and
// painted as the window paints it; the X-ray images dragged to the page's
// foot and back; then the zoom viewer with a page. The photos are grainy JPEGs as large as a camera's (4000 x 3000, one
// portrait 3000 x 4000, the report and contract pages portrait), written
// row by row. Prints the process's peak resident size (VmHWM),
// its size at the end (VmRSS) and the pixels the slots keep.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/xray_folders_screen.hpp"
#include "bench/window_frames.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

long statusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return -1;
}

// Written row by row, so making it costs the process next to nothing.
std::string grainyJpeg(testkit::Harness& h, const std::string& name, int w, int height) {
    const auto file = h.dataFolder() / name;
    std::ofstream out(file, std::ios::binary);
    std::size_t size = 0;
    qt::JpegEncoder encoder(w, height, 92, qt::PixelLayout::Rgbx, [&](const std::uint8_t* bytes, std::size_t n) {
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
        size += n;
        return static_cast<bool>(out);
    });
    std::mt19937 noise(11);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < row.size(); i += 4) {
            row[i] = static_cast<std::uint8_t>(120 + noise() % 80);
            row[i + 1] = static_cast<std::uint8_t>(90 + noise() % 70);
            row[i + 2] = static_cast<std::uint8_t>(60 + noise() % 60);
            row[i + 3] = 255;
        }
        encoder.writeRows(row.data(), row.size(), 1);
    }
    encoder.finish();
    std::printf("%s: %dx%d, %zu bytes\n", name.c_str(), w, height, size);
    return "file://" + file.string();
}

long keptBytes(const ui::Node& node) {
    long bytes = 0;
    if (const auto* b = dynamic_cast<const ui::BitmapNode*>(&node); b && b->image()) {
        bytes += static_cast<long>(b->image()->rgba.size());
        if (std::getenv("HB_LIST_PICTURES"))
            std::printf("  %s %dx%d\n", node.path().c_str(), b->image()->width, b->image()->height);
    }
    for (const auto& c : node.children()) bytes += keptBytes(*c);
    return bytes;
}

}  // namespace

int main() {
    testkit::ensureGuiSession();
    long photosKiB = 0;
    {
        testkit::Harness h({.width = 1080, .height = 2340});
        testkit::reg::signInAsStaff(h);
        testkit::openSheetOn(h, 3);
        h.advance(1);
        bench::WindowFrames window(h.scene());
        window.paint();
        const std::string landscape = grainyJpeg(h, "landscape.jpg", 4000, 3000);
        const std::string portrait = grainyJpeg(h, "portrait.jpg", 3000, 4000);
        photosKiB = statusKiB("VmHWM:");
        // Report and contract pages are photographed upright.
        const auto slot = [&](const std::string& family, int n) {
            const bool page = family == "riport" || family == "szerzodes";
            h.seed("lovak/" + family + "/3/" + std::to_string(n),
                   {{"kep_url", n == 3 || page ? portrait : landscape}, {"datum", "2021.4.1. 9:5:7"}, {"kep_id", n}});
        };
        // HB_NO_PHOTOS=1: the same run with every slot empty, for the screens' own cost.
        const bool photos = !std::getenv("HB_NO_PHOTOS");
        for (int n = 1; photos && n <= 8; ++n) slot("profilkep", n);
        for (int n = 1; photos && n <= 6; ++n) slot("borito", n);
        for (int n = 1; photos && n <= 9; ++n) slot("riport", n);
        for (int n = 1; photos && n <= 12; ++n) slot("szerzodes", n);
        h.seed("lovak/rontgen_mappa/3/1", {{"idn", 1}, {"datum", "2021.4.1. 9:5:7"}, {"publikus", false}});
        for (int n = 1; photos && n <= 24; ++n)
            h.seed("lovak/rontgen_kep/3/1/" + std::to_string(n), {{"idn", 3}, {"kep_url", landscape}, {"kep_id", n}});
        auto& menu = h.app().horseRegister().perHorseMenu();
        using Entry = void (app::horse_register::PerHorseMenu::*)();
        using P = app::horse_register::PerHorseMenu;
        const auto settle = [&](const char* what, int quarters) {
            for (int i = 0; i < quarters; ++i) {
                h.advance(0.25);
                window.paint();
            }
            std::printf("after %-9s VmRSS %6.1f MiB, VmHWM %6.1f MiB, the renderer's pictures %5.1f MiB\n", what,
                        statusKiB("VmRSS:") / 1024.0, statusKiB("VmHWM:") / 1024.0,
                        static_cast<double>(window.pictureBytes()) / (1 << 20));
        };
        const std::pair<Entry, const char*> entries[] = {{&P::A_LO_MENU_KEPEK, "pictures"},
                                                         {&P::A_LO_MENU_VIDEOK, "videos"},
                                                         {&P::A_LO_MENU_ORIPORT, "report"},
                                                         {&P::A_LO_MENU_SZERZODESEK, "contracts"}};
        for (auto [entry, name] : entries) {
            (menu.*entry)();
            settle(name, 40);
        }
        // The X-ray entry brings the folder list; its first folder's open
        // button, the images, read 0.2 s apart.
        menu.A_LO_MENU_RONTGEN();
        settle("folders", 4);
        h.app().media().xrayFolders().A_LOAD_MAPPA_NUM_OPEN(1);
        settle("x-rays", 28);
        // A finger drags the images to the foot of the page and back to its top.
        const auto swipes = [&](double from, double to) {
            const double x = 540;
            for (int k = 0; k < 16; ++k) {
                h.press(x, from);
                for (int step = 1; step <= 10; ++step) {
                    h.move(x, from + (to - from) * step / 10);
                    h.advance(1.0 / 60);
                    window.paint();
                }
                h.release(x, to);
                for (int rest = 0; rest < 6; ++rest) {
                    h.advance(1.0 / 60);
                    window.paint();
                }
            }
        };
        swipes(1900, 500);
        settle("page foot", 4);
        swipes(500, 1900);
        settle("page top", 4);
        if (photos) h.app().media().zoomViewer().show(portrait);
        settle("zoom", 8);
        std::printf("kept by the slots: %.1f MiB of pixels\n", static_cast<double>(keptBytes(h.scene().root())) / (1 << 20));
        std::printf("VmRSS at the end: %.1f MiB\n", statusKiB("VmRSS:") / 1024.0);
    }
    const long peak = statusKiB("VmHWM:");
    std::printf("peak before any slot was filled: %.1f MiB\n", photosKiB / 1024.0);
    std::printf("VmHWM, peak of the whole process: %.1f MiB (goal 150 MiB)\n", peak / 1024.0);
    return 0;
}
