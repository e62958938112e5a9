// One X-ray pick of 6 or of 24 phone photos of 12 megapixels (4000 x 3000,
// camera-like detail) into a new folder, from the upload button's tap to the
// last photo's records: each photo read at 1500 x 1125, encoded at quality
// 90, stored, its URL asked for, its records written, its picture shown in
// its slot. Time is wall time; CPU is the whole process's (every thread).
// `peak_MiB` is how far the process's peak resident size rose above its size
// before the pick (the peak is reset first), so 6 against 24 shows whether
// memory grows with the photos of a pick; `slot_MiB` is what the shown slot
// pictures hold at the end, which the screen keeps whatever the upload does.
// With `shown` 0 the staff turn to the folder list right after the tap, so
// the pick goes on without showing its pictures: the upload's own share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/media/media.hpp"
#include "app/media/xray_folders_screen.hpp"
#include "app/media/xray_images_screen.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/per_horse_menu.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr int kCameraW = 4000, kCameraH = 3000;

std::filesystem::path writeCameraPhoto(const std::filesystem::path& folder) {
    image::Image img = image::Image::filled(kCameraW, kCameraH, 0, 0, 0);
    std::mt19937 grain(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < kCameraH; ++y)
        for (int x = 0; x < kCameraW; ++x) {
            std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * kCameraW + x) * 4;
            const int n = noise(grain);
            const int v = std::clamp(40 + (x * x + y * y) / 200000 % 160 + n, 0, 255);  // bone-like rings
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
        }
    const image::Bytes bytes = qt::QtCodec().encodeJpeg(img, 92);
    std::filesystem::create_directories(folder);
    const auto file = folder / "xray.jpg";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
}

long statusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_XrayPick(benchmark::State& state) {
    testkit::ensureGuiSession();
    const int photos = static_cast<int>(state.range(0));
    const bool shown = state.range(1) != 0;
    testkit::Harness h;
    app::horse_register::HorseRecord horse;
    horse.idn = 15;
    horse.nev = "Őszi Villám";
    h.seed("lovak/adatlap/15", horse.toJson());
    testkit::reg::signInAsStaff(h);
    h.photoLibrary().setPermission(device::Permission::Authorised);
    testkit::openSheetOn(h, 15);
    h.advance(1.0);
    const auto photo = writeCameraPhoto(h.dataFolder() / "camera");
    const std::vector<std::filesystem::path> pick(static_cast<std::size_t>(photos), photo);
    auto& images = h.app().media().xrayImages();
    double peak = 0, slotMiB = 0;
    int folder = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++folder;
        h.app().horseRegister().perHorseMenu().A_LO_MENU_RONTGEN();
        h.advance(1.0);
        h.app().media().xrayFolders().A_LOAD_MAPPA_NUM_NEW(folder);
        h.advance(1.0);
        h.photoPicks().answer(pick);
        const long before = statusKiB("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        images.BT_OPEN_GALLERY_RK(1);
        if (!shown) h.app().horseRegister().perHorseMenu().A_LO_MENU_RONTGEN();
        while (images.upload().running()) {
            if (!h.loop().runOne()) std::this_thread::yield();
        }
        h.advance(1.0);  // the last slot's picture shown
        state.PauseTiming();
        peak = std::max(peak, (statusKiB("VmHWM:") - before) / 1024.0);
        slotMiB = 0;
        for (int n = 1; n <= photos; ++n) {
            if (const auto& kept = images.slotPicture(n).picture().image())
                slotMiB += static_cast<double>(kept->width) * kept->height * 4 / (1024 * 1024);
        }
        state.ResumeTiming();
    }
    const std::string last = "lovak/rontgen_kep/15/" + std::to_string(folder) + "/" + std::to_string(photos);
    if (!h.db(last)) state.SkipWithError("the pick did not all land");
    state.counters["peak_MiB"] = peak;
    state.counters["slot_MiB"] = slotMiB;
}

}  // namespace

BENCHMARK(BM_XrayPick)->ArgsProduct({{6, 24}, {1, 0}})->ArgNames({"photos", "shown"})->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
