// Everything the application makes in its data folder is the user's alone:
// folders 0700, files 0600 (the database and its journal files, the outbox,
// stored files, the photo library, the device stores), checked while it runs
// after a start, a registration and an upload.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/registration_steps.hpp"

namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(DataFolderModes, AfterAStartARegistrationAndAnUploadEverythingIsTheUsersAlone) {
    hb::testkit::Harness h;
    hb::testing::registerOnFirstStart(h, {});
    h.advance(3);
    ASSERT_EQ(h.outbox().size(), 1u) << "the registration sends its verification mail";

    auto& services = h.app().platform();
    bool uploaded = false;
    services.backend.files().upload(hb::backend::Path::parse("lovak/42/kep_1"), {0xff, 0xd8, 0xff, 0xd9},
                                    [&](const hb::backend::UploadResult& r) { uploaded = r.success; });
    bool added = false;
    services.photos.addToLibrary(h.makePhoto("villam.jpg", 64, 48), [&](bool ok) { added = ok; });
    ASSERT_FALSE(services.temp.write("export", ".jpg", {1, 2, 3}).empty());
    ASSERT_TRUE(services.preferences.flush());
    h.settle();
    ASSERT_TRUE(uploaded);
    ASSERT_TRUE(added);

    // The harness makes the data folder, its device folder and the camera roll
    // it picks photos from; the application and its platform make the rest.
    const std::set<std::string> madeByTheHarness = {"device", "camera", "camera/villam.jpg"};
    std::set<std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(h.dataFolder())) {
        const std::string name = fs::relative(entry.path(), h.dataFolder()).string();
        if (madeByTheHarness.count(name)) continue;
        seen.insert(name);
        EXPECT_EQ(modeOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << name;
    }
    for (const char* expected : {"backend", "backend/backend.sqlite", "backend/backend.sqlite-wal",
                                 "backend/backend.sqlite-shm", "backend/outbox", "backend/outbox/000001.eml",
                                 "backend/files/lovak/42/kep_1", "photos/villam.jpg", "device/credentials",
                                 "device/preferences.json", "device/tmp"})
        EXPECT_TRUE(seen.count(expected)) << expected << " was not made; the check would miss it";
}

}  // namespace
