// A phone's 12-megapixel photo (4000 x 3000, camera-like detail) through the
// pictures screen's upload: the tap, the gate, the pick, the photo read at
// 1500 x 1125, the JPEG at quality 90, the store (written aside, synced,
// renamed), the download URL and the slot's record, in wall time and the CPU
// time of all threads (the photo is read on a worker thread while the loop
// sleeps until it is back). Against it, in the
// same run, the bare work the road cannot avoid: libjpeg-turbo decoding the
// photo straight at 3/8 (1500 x 1125) and encoding that at quality 90.
// Showing the stored picture in its slot afterwards is left out of both.
#include <benchmark/benchmark.h>

// jpeglib.h needs the definitions of stdio.h first.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/media/media.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/register/horse_record.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr int kCameraW = 4000, kCameraH = 3000;

// Gradients with grain, as a photo of a horse in a paddock compresses.
const image::Bytes& cameraPhoto() {
    static const image::Bytes bytes = [] {
        image::Image img = image::Image::filled(kCameraW, kCameraH, 0, 0, 0);
        std::mt19937 grain(7);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int y = 0; y < kCameraH; ++y) {
            for (int x = 0; x < kCameraW; ++x) {
                std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * kCameraW + x) * 4;
                const int n = noise(grain);
                p[0] = static_cast<std::uint8_t>(std::clamp(90 + x / 40 + n, 0, 255));
                p[1] = static_cast<std::uint8_t>(std::clamp(120 + y / 30 + n, 0, 255));
                p[2] = static_cast<std::uint8_t>(std::clamp(60 + (x + y) / 60 + n, 0, 255));
            }
        }
        return qt::QtCodec().encodeJpeg(img, 92);
    }();
    return bytes;
}

std::filesystem::path writePhoto(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto file = folder / "camera.jpg";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(cameraPhoto().data()), static_cast<std::streamsize>(cameraPhoto().size()));
    return file;
}

void BM_Upload_PipelineOf12MegapixelPhoto(benchmark::State& state) {
    testkit::ensureGuiSession();
    testkit::Harness h;
    app::horse_register::HorseRecord horse;
    horse.idn = 3;
    horse.nev = "Őszi Villám";
    h.seed("lovak/adatlap/3", horse.toJson());
    testkit::reg::signInAsStaff(h);
    h.photoLibrary().setPermission(device::Permission::Authorised);
    testkit::openSheetOn(h, 3);
    h.advance(1.0);
    h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
    h.advance(1.0);
    const auto photo = writePhoto(h.dataFolder() / "camera");
    auto& screen = h.app().media().pictures();
    struct {
        std::mutex mutex;
        std::condition_variable cv;
        bool posted = false;
    } wake;
    h.loop().setWakeup([&wake] {
        {
            std::lock_guard lock(wake.mutex);
            wake.posted = true;
        }
        wake.cv.notify_one();
    });
    for (auto _ : state) {
        h.photoPicks().answer({photo});
        screen.BT_OPEN_GALLERY(3);
        // One task at a time, so the timing stops at the record, before the
        // slot's picture is decoded. While the photo is read on a worker the
        // loop sleeps until it is back, as the window's loop does, so that
        // the process's CPU time is the road's work and not a spin.
        while (screen.upload().running()) {
            if (h.loop().runOne()) continue;
            std::unique_lock lock(wake.mutex);
            if (!wake.cv.wait_for(lock, std::chrono::seconds(10), [&] { return wake.posted; })) {
                state.SkipWithError("the upload did not come back");
                break;
            }
            wake.posted = false;
        }
        state.PauseTiming();
        h.advance(1.0);  // the slot shows the picture: not the upload's share
        state.ResumeTiming();
    }
    h.loop().setWakeup(nullptr);
    if (!h.db("lovak/profilkep/3/3")) state.SkipWithError("no record was written");
}

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
[[noreturn]] void jumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

// libjpeg-turbo alone: decode at 3/8 into RGBA rows.
bool bareDecode(const image::Bytes& bytes, image::Image& out) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 3;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(stride * out.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgba.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void BM_Upload_BareDecodeAt3of8AndEncode(benchmark::State& state) {
    const image::Bytes& photo = cameraPhoto();
    const qt::QtCodec codec;
    for (auto _ : state) {
        image::Image picture;
        if (!bareDecode(photo, picture) || picture.width != 1500 || picture.height != 1125) {
            state.SkipWithError("decode failed");
            break;
        }
        const image::Bytes jpeg = codec.encodeJpeg(picture, 90);
        benchmark::DoNotOptimize(jpeg.data());
    }
}

}  // namespace

// Wall time, and the CPU time of all the process's threads (the photo is read on a worker).
BENCHMARK(BM_Upload_BareDecodeAt3of8AndEncode)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Upload_PipelineOf12MegapixelPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
