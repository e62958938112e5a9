// The export of a screen element as a JPEG file into the photo library: the
// picture, its name, and what is left behind when it works and when it fails.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "app/horselist/clip_snapshot_export.hpp"
#include "platform/device/private_files.hpp"
#include "tests/horselist_session.hpp"

namespace fs = std::filesystem;
using namespace hb;
using app::horselist::ClipSnapshotExport;
using app::horselist::safeFileName;
using horselist_fixture::AnsweringLibrary;

namespace {

std::size_t entries(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        ++n;
    return n;
}

struct Exporting : ::testing::Test {
    testkit::Harness h;
    fs::path temp = h.dataFolder() / "device" / "tmp" / "exports";
    ui::Node* page = nullptr;

    void SetUp() override {
        h.start();
        // A page element of 400 x 300 units, drawn half size inside a parked,
        // hidden and faded container far away from the drawing area.
        auto& holder = h.scene().root().addContainer("EXPORT_HOLDER");
        holder.setPos(5000, -4000);
        holder.setScale(0.5, 0.5);
        holder.setAlpha(0.3);
        holder.setVisible(false);
        page = &holder.addContainer("PAGE");
        page->setPos(120, 80);
        page->add(std::make_unique<ui::ShapeNode>("INK", ui::Rect{100, 50, 200, 100}, ui::Color::rgb(0xd02020)));
        // Beyond the picture's edge: cut off.
        page->add(std::make_unique<ui::ShapeNode>("OVER", ui::Rect{380, 280, 100, 100}, ui::Color::rgb(0x2020d0)));
    }

    ClipSnapshotExport exporter(device::PhotoLibrary& photos) {
        auto& p = h.app().platform();
        return ClipSnapshotExport(p.renderer, p.codec, photos, temp, p.log, p.loop);
    }

    std::optional<bool> run(device::PhotoLibrary& photos, const std::string& name) {
        std::optional<bool> result;
        exporter(photos)(*page, 400, 300, name, [&](bool ok) { result = ok; });
        h.settle();
        return result;
    }
};

// A renderer whose own JPEG writing fails half way, leaving what it wrote.
struct FailingHalfWay : ui::Renderer {
    const ui::Renderer& real;
    explicit FailingHalfWay(const ui::Renderer& r) : real(r) {}
    image::Image snapshot(const ui::Node& node, double scale) const override { return real.snapshot(node, scale); }
    bool writeSnapshotJpeg(const ui::Node&, double, int, int, int, const image::ImageCodec&,
                           const fs::path& file) const override {
        std::ofstream(file, std::ios::binary) << std::string(300000, 'x');
        return false;
    }
};

// A codec whose JPEG encoding waits until the test lets it go (five seconds
// at most), so that the test sees whether the export waited for it.
struct GatedCodec : image::ImageCodec {
    const image::ImageCodec& real;
    const bool fails;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool open = false;
    mutable bool openWhenEncoded = false;
    mutable int encodings = 0;

    GatedCodec(const image::ImageCodec& r, bool f) : real(r), fails(f) {}
    std::optional<image::Image> decode(const image::Bytes& b) const override { return real.decode(b); }
    image::Bytes encodePng(const image::Image& i) const override { return real.encodePng(i); }
    image::Image scaled(const image::Image& i, int w, int h) const override { return real.scaled(i, w, h); }
    image::Bytes encodeJpeg(const image::Image& i, int quality) const override {
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::seconds(5), [this] { return open; });
            openWhenEncoded = open;
            ++encodings;
        }
        return fails ? image::Bytes{} : real.encodeJpeg(i, quality);
    }
    void letGo() {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// No file of this process grows beyond `bytes` while it lives: a write past
// it fails as on a full disk.
struct FileSizeLimit {
    rlimit before{};
    void (*signalBefore)(int);
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit now{bytes, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalBefore);
    }
};

image::Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return image::Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(Exporting, ThePictureIsTheElementAtItsOwnScaleOnWhiteInTheLibraryUnderItsName) {
    EXPECT_EQ(run(h.app().platform().photos, "NYILVANTARTAS_ELADÓ_2.JPG"), true);
    const fs::path file = h.photoLibraryFolder() / "NYILVANTARTAS_ELADÓ_2.JPG";
    ASSERT_TRUE(fs::exists(file));
    const image::Bytes bytes = readFile(file);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8) << "a JPEG file";
    const auto picture = h.codec().decode(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 400);
    EXPECT_EQ(picture->height, 300);
    auto pixel = [&](int x, int y) {
        const auto* p = &picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 12) return false;
        return true;
    };
    EXPECT_TRUE(near(pixel(200, 100), {0xd0, 0x20, 0x20})) << "the ink at its own units, one to a pixel";
    EXPECT_TRUE(near(pixel(90, 100), {255, 255, 255})) << "white paper around it";
    EXPECT_TRUE(near(pixel(310, 100), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(390, 290), {0x20, 0x20, 0xd0})) << "what reaches past the edge is cut there";
    EXPECT_TRUE(near(pixel(10, 10), {255, 255, 255}));
    EXPECT_EQ(entries(temp), 0u) << "the temporary file is gone once the library has it";
}

TEST_F(Exporting, WhenTheStraightEncodingFailsTheSnapshotIsEncodedAndNothingElseIsKept) {
    auto& p = h.app().platform();
    const FailingHalfWay renderer(p.renderer);
    // Paper from the origin: the page the renderer is asked to write straight.
    page->add(std::make_unique<ui::ShapeNode>("PAPER", ui::Rect{0, 0, 400, 300}, ui::Color::rgb(0xffffff)));
    std::optional<bool> result;
    ClipSnapshotExport(renderer, p.codec, p.photos, temp, p.log, p.loop)(*page, 400, 300, "LAP.JPG",
                                                                  [&](bool ok) { result = ok; });
    h.settle();
    EXPECT_EQ(result, true);
    const image::Bytes expected = p.codec.encodeJpeg(app::horselist::drawAtOwnScale(p.renderer, *page, 400, 300), 100);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(readFile(h.photoLibraryFolder() / "LAP.JPG"), expected);
}

// The tap that saves a page waits for its drawing, not for its encoding.
TEST_F(Exporting, ThePictureIsEncodedOffTheLoopAndItsOutcomeToldOnTheLoop) {
    struct Case {
        const char* what;
        bool encodingFails;
        bool inLibrary;
        std::size_t filesInLibrary;
    };
    auto& p = h.app().platform();
    for (const Case& c : {Case{"encoded", false, true, 1}, Case{"not encoded", true, false, 1}}) {
        SCOPED_TRACE(c.what);
        GatedCodec codec(p.codec, c.encodingFails);
        std::optional<bool> result;
        {
            ClipSnapshotExport pages(p.renderer, codec, p.photos, temp, p.log, p.loop);
            pages(*page, 400, 300, std::string("GATED_") + c.what + ".JPG", [&](bool ok) { result = ok; });
            EXPECT_FALSE(result) << "told before the encoding";
            codec.letGo();
            h.settle();
        }
        EXPECT_EQ(codec.encodings, 1);
        EXPECT_TRUE(codec.openWhenEncoded) << "the export waited for its encoding";
        EXPECT_EQ(result, c.inLibrary);
        EXPECT_EQ(entries(h.photoLibraryFolder()), c.filesInLibrary);
        EXPECT_EQ(entries(temp), 0u);
    }
}

TEST_F(Exporting, TwoSavesOfOnePageGiveTwoFiles) {
    for (int i = 0; i < 2; ++i) EXPECT_EQ(run(h.app().platform().photos, "NYILVANTARTAS_ALLOMANY_1.JPG"), true);
    EXPECT_EQ(entries(h.photoLibraryFolder()), 2u);
    EXPECT_EQ(entries(temp), 0u);
}

// One exporter for many pages keeps its one emptied folder for the next, and
// leaves nothing behind once it is gone, even with an answer still to come.
TEST_F(Exporting, PagesAfterPagesLeaveNoTemporaryFile) {
    std::vector<bool> answers;
    {
        ClipSnapshotExport pages = exporter(h.app().platform().photos);
        for (int i = 1; i <= 3; ++i) {
            pages(*page, 400, 300, "NYILVANTARTAS_ALLOMANY_" + std::to_string(i) + ".JPG",
                  [&](bool ok) { answers.push_back(ok); });
            h.settle();
            EXPECT_EQ(entries(temp), 1u) << "one empty folder";
        }
        pages(*page, 400, 300, "NYILVANTARTAS_ALLOMANY_4.JPG", [&](bool ok) { answers.push_back(ok); });
    }
    h.settle();
    EXPECT_EQ(answers, std::vector<bool>(4, true));
    EXPECT_EQ(entries(h.photoLibraryFolder()), 4u);
    EXPECT_EQ(entries(temp), 0u);
}

// The system may clear the temporary files while the application runs.
TEST_F(Exporting, TemporaryFilesClearedBetweenPagesDoNotStopTheNext) {
    ClipSnapshotExport pages = exporter(h.app().platform().photos);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        std::optional<bool> result;
        pages(*page, 400, 300, "NYILVANTARTAS_ALLOMANY_" + std::to_string(i) + ".JPG",
              [&](bool ok) { result = ok; });
        h.settle();
        EXPECT_EQ(result, true);
        fs::remove_all(i == 1 ? temp : temp.parent_path());
    }
    EXPECT_EQ(entries(h.photoLibraryFolder()), 3u);
}

TEST_F(Exporting, AFailureIsToldAndLeavesNoTemporaryFile) {
    AnsweringLibrary refusing(h.loop(), true, false);
    EXPECT_EQ(run(refusing, "NYILVANTARTAS_ARCHIVUM_1.JPG"), false);
    EXPECT_TRUE(refusing.offered) << "the file was written before the library was asked";
    EXPECT_EQ(entries(temp), 0u);

    AnsweringLibrary none(h.loop(), false, true);
    EXPECT_EQ(run(none, "NYILVANTARTAS_ARCHIVUM_1.JPG"), false) << "a device without a photo library";
    EXPECT_FALSE(none.offered);
    EXPECT_EQ(entries(temp), 0u);

    // The temporary files cannot be written at all.
    fs::remove_all(temp);
    { std::ofstream(temp) << "not a folder"; }
    ASSERT_TRUE(fs::is_regular_file(temp));
    std::optional<bool> result;
    exporter(h.app().platform().photos)(*page, 400, 300, "X.JPG", [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false) << "told at once";
    h.settle();
    EXPECT_EQ(entries(h.photoLibraryFolder()), 0u);
}

// A file that cannot be written whole (a full disk) is told as a failure,
// reaches no library and is not left behind.
TEST_F(Exporting, APictureNotWrittenWholeIsToldAndLeavesNoFile) {
    AnsweringLibrary taking(h.loop(), true, true);
    std::optional<bool> result;
    {
        const FileSizeLimit limit(200);  // less than a JPEG's header
        exporter(taking)(*page, 400, 300, "FULL.JPG", [&](bool ok) { result = ok; });
        h.settle();
    }
    EXPECT_EQ(result, false);
    EXPECT_FALSE(taking.offered);
    EXPECT_EQ(entries(temp), 0u);
    EXPECT_EQ(entries(h.photoLibraryFolder()), 0u);
}

TEST(SafeFileName, KeepsLettersDigitsAndAFewMarksOnly) {
    struct Case {
        std::string name, safe;
    };
    for (const Case& c : std::vector<Case>{
             {"NYILVANTARTAS_ALLOMANY_1.JPG", "NYILVANTARTAS_ALLOMANY_1.JPG"},
             {"NYILVANTARTAS_TENYÉSZKANCA_12.JPG", "NYILVANTARTAS_TENYÉSZKANCA_12.JPG"},
             {"Őz-ű.jpg", "Őz-ű.jpg"},
             {"../../etc/passwd", "_._.._etc_passwd"},
             {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
             {".hidden", "_hidden"},
             {std::string("nul\0l", 5), "nul_l"},
             {"tab\there", "tab_here"},
             {"×÷", "__"},
             {"\xE2\x80\xAE" "gpj.exe", "_gpj.exe"},  // a right-to-left override is one character
             {"\xC3", "_"},                            // a cut sequence
             {"", "_"},
         })
        EXPECT_EQ(safeFileName(c.name), c.safe) << c.name;
    EXPECT_EQ(safeFileName(std::string(500, 'a')).size(), 120u);
    EXPECT_EQ(safeFileName(std::string(300, 'a') + "É"), std::string(120, 'a'));
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "É";
    EXPECT_EQ(safeFileName(accents).size(), 120u) << "never half a letter";
}
