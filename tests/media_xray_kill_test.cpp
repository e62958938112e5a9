// X-ray uploads killed at random moments: a child process runs the
// application and keeps uploading picks of 24 photos into new X-ray folders;
// the parent kills it with SIGKILL at a random moment, opens the store it
// left and checks what must hold whatever the moment: every image record is
// whole, names the slot it stands at and a stored file that is a whole
// picture; every folder record is whole; the records of one pick fill its
// slots from 1 without a gap.
//
// HB_KILL_ROUNDS sets the number of rounds (a few by default).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "tests/media_xray_session.hpp"
#include "tests/testkit/kill_rounds.hpp"

namespace {

namespace fs = std::filesystem;
using hb::backend::Json;
using hb::backend::Path;

[[noreturn]] void uploadUntilKilled(int ready) {
    try {
        hb::testkit::xray::XraySession s;
        const auto photos = s.photos(24, 640, 480);
        const std::string folder = s.h.dataFolder().string() + "\n";
        if (::write(ready, folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) ::_exit(3);
        for (int n = 1;; n = n % 24 + 1) {
            s.folders();
            // The new folder n the first time round, then folder n again: each row takes one of the two.
            s.list().A_LOAD_MAPPA_NUM_NEW(n);
            s.list().A_LOAD_MAPPA_NUM_OPEN(n);
            s.h.advance(0.6);
            s.pick(1, photos);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uploader: %s\n", e.what());
    }
    ::_exit(3);
}

struct Findings {
    int images = 0;
    std::vector<std::string> faults;
};

Findings examine(const fs::path& backendFolder) {
    hb::loop::ManualClock clock;
    hb::loop::Loop loop(clock);
    hb::backend::EmbeddedBackend b(loop, backendFolder);
    hb::qt::QtCodec codec;
    Findings f;
    const Json images = b.readNow(Path::parse("lovak/rontgen_kep/15")).value_or(Json::object());
    const Json folders = b.readNow(Path::parse("lovak/rontgen_mappa/15")).value_or(Json::object());
    for (const auto& [folder, inFolder] : images.items()) {
        int highest = 0;
        for (const auto& [slot, record] : inFolder.items()) {
            ++f.images;
            highest = std::max(highest, std::atoi(slot.c_str()));
            const std::string where = folder + "/" + slot;
            const std::string file = "rontgen/15/" + where + ".JPG";
            for (const char* key : {"idn", "kep_url", "kep_id", "storage_url", "datum", "nev"})
                if (!record.contains(key)) f.faults.push_back(where + " has no " + key);
            if (record.value("kep_id", 0) != std::atoi(slot.c_str())) f.faults.push_back(where + " names another slot");
            if (record.value("storage_url", std::string()) != file) f.faults.push_back(where + " names another file");
            std::ifstream in(backendFolder / "files" / file, std::ios::binary);
            const hb::image::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto picture = codec.decode(bytes);
            if (!picture || picture->width != 1500) f.faults.push_back(where + ": its file is not a whole picture");
        }
        if (static_cast<int>(inFolder.size()) != highest) f.faults.push_back("folder " + folder + " has a gap");
    }
    for (const auto& [folder, record] : folders.items()) {
        if (!record.contains("idn") || !record.contains("datum") || !record.contains("publikus"))
            f.faults.push_back("folder record " + folder + " is not whole");
    }
    return f;
}

TEST(KilledXrayUpload, LeavesEveryStoredImageWithItsWholeRecordOrNone) {
    const int rounds = hb::testkit::killRoundsWanted(3);
    int images = 0;
    ASSERT_NO_FATAL_FAILURE(
        hb::testkit::killInRounds({"uploader", uploadUntilKilled, 200, 2500, rounds}, [&](const fs::path& folder) {
            Findings f = examine(folder / "backend");
            images += f.images;
            return std::move(f.faults);
        }));
    std::printf("kill rounds: %d, X-ray images stored a round: %.1f\n", rounds, static_cast<double>(images) / rounds);
    EXPECT_GT(images, 0) << "the uploader stored nothing";
}

}  // namespace
