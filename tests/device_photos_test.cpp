// The desktop photo library: picking through a chooser, loading at a size
// without crop, adding to the library folder without overwriting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/folder_photo_library.hpp"
#include "platform/image/image.hpp"
#include "platform/loop/clock.hpp"
#include "platform/loop/loop.hpp"

namespace {
namespace fs = std::filesystem;
using hb::device::FolderPhotoLibrary;
using hb::device::Permission;
using hb::device::PhotoLibrary;
using hb::device::PickedPhoto;
using hb::device::ScriptedChooser;
using hb::image::Bytes;
using hb::image::Image;

// Pictures in a format of our own: "W H\n" followed by W*H RGBA bytes.
class FakeCodec : public hb::image::ImageCodec {
public:
    // Splits at the first line end, reads the two sizes before it and takes the rest as pixels.
    // Missing or non-positive sizes give nullopt, as a real codec would answer for a damaged
    // picture.
    std::optional<Image> decode(const Bytes& bytes) const override {
        const std::string text(bytes.begin(), bytes.end());
        const auto eol = text.find('\n');
        if (eol == std::string::npos) return std::nullopt;
        std::istringstream head(text.substr(0, eol));
        Image img;
        if (!(head >> img.width >> img.height) || img.width <= 0 || img.height <= 0) return std::nullopt;
        // The cast comes first so that the whole product is computed in size_t and not in int.
        const std::size_t size = static_cast<std::size_t>(img.width) * img.height * 4;
        // The length has to match exactly, so a cut file and one with extra bytes are both
        // refused. "4 4" promises 64 bytes; with three behind it the picture is rejected.
        if (bytes.size() - eol - 1 != size) return std::nullopt;
        img.rgba.assign(bytes.begin() + static_cast<long>(eol) + 1, bytes.end());
        return img;
    }
    // The quality is ignored and the format is the same as for PNG, so decode reads the output of
    // either method.
    Bytes encodeJpeg(const Image& image, int) const override { return encodePng(image); }
    Bytes encodePng(const Image& image) const override {
        const std::string head = std::to_string(image.width) + " " + std::to_string(image.height) + "\n";
        Bytes out(head.begin(), head.end());
        out.insert(out.end(), image.rgba.begin(), image.rgba.end());
        return out;
    }
    // Takes the nearest source pixel without blending, so the corner colours stay exact. From 400
    // to 100 wide, x = 99 reads column 396; from 40 to 200, x = 199 reads column 39. As x stays
    // below w, the source column stays inside the picture.
    Image scaled(const Image& image, int w, int h) const override {
        Image out = Image::filled(w, h, 0, 0, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int sx = x * image.width / w;
                const int sy = y * image.height / h;
                for (int c = 0; c < 4; ++c)
                    out.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                        image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4 + c];
            }
        }
        return out;
    }
};

using Rgba = std::array<std::uint8_t, 4>;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Four quadrants of four colours, so a crop or a flip shows in the corners.
Image quadrants(int w, int h) {
    Image img = Image::filled(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kWhite);
            std::copy(c.begin(), c.end(), img.rgba.begin() + (static_cast<long>(y) * w + x) * 4);
        }
    }
    return img;
}

// The caller has to keep x and y inside the picture; nothing is checked here. The offset counts
// pixels row by row, four bytes to each.
Rgba pixel(const Image& img, int x, int y) {
    Rgba c{};
    std::copy_n(img.rgba.begin() + (static_cast<long>(y) * img.width + x) * 4, 4, c.begin());
    return c;
}

class PhotoLibraryTest : public ::testing::Test {
protected:
    // Static, since it initialises the member root while the fixture is still being built, earlier
    // than a SetUp would run.
    static fs::path freshRoot() {
        fs::path root = fs::temp_directory_path() /
                        ("hb-photos-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Makes the folder for source pictures but not "library", so the library has to create
        // that itself on the first add.
        fs::create_directories(root / "picked");
        return root;
    }
    // Runs while the members are still alive, so the folder goes before the library object does.
    void TearDown() override { fs::remove_all(root); }

    fs::path writePicture(const std::string& name, const Image& img) {
        const fs::path file = root / "picked" / name;
        const Bytes bytes = codec.encodePng(img);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete when the path is returned. A picture of the same name is replaced.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    static std::string contentOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Outer nullopt: no answer came.
    std::optional<std::optional<std::vector<PickedPhoto>>> pick(int minCount, int maxCount) {
        std::optional<std::optional<std::vector<PickedPhoto>>> answer;
        // The handler writes into a local by reference, so it has to run before this helper
        // returns. The runDue below sees to that.
        library.pick(minCount, maxCount, [&](std::optional<std::vector<PickedPhoto>> p) { answer = std::move(p); });
        // Callers may rely on the handler not running inside pick itself; the helpers for load and
        // add check the same rule.
        EXPECT_FALSE(answer) << "answered inside the call";
        loop.runDue();
        return answer;
    }
    std::optional<std::optional<Image>> load(const fs::path& file, int w, int h) {
        std::optional<std::optional<Image>> answer;
        // The same id goes with every file, so a right answer has to come from the path.
        library.load(PickedPhoto{"x", file}, w, h, [&](std::optional<Image> img) { answer = std::move(img); });
        EXPECT_FALSE(answer) << "answered inside the call";
        loop.settle();  // a worker reads the photo
        return answer;
    }
    std::optional<bool> add(const fs::path& file) {
        std::optional<bool> answer;
        library.addToLibrary(file, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "answered inside the call";
        loop.runDue();
        return answer;
    }

    fs::path root = freshRoot();  // before the library, which lives in it
    // Members are built in the order they are declared: the clock before the loop that takes it,
    // and both before the library. Changing the order would hand a constructor something not yet
    // built.
    hb::loop::ManualClock clock;
    hb::loop::Loop loop{clock};
    FakeCodec codec;
    ScriptedChooser chooser;
    // Built last from the loop, the codec and the chooser, and so destroyed first, while these
    // still exist.
    FolderPhotoLibrary library{loop, root / "library", codec, chooser.chooser()};
};

TEST_F(PhotoLibraryTest, PermissionIsGrantedOnRequestUnlessScriptedOtherwise) {
    EXPECT_TRUE(library.available());
    EXPECT_FALSE(library.version().empty());
    EXPECT_EQ(library.permission(), Permission::NotDetermined);

    // The variable is kept for both requests. After the first it holds Authorised, so reading
    // Denied later proves that the second handler ran too.
    std::optional<Permission> answer;
    library.requestPermission([&](Permission p) { answer = p; });
    EXPECT_FALSE(answer);
    loop.runDue();
    EXPECT_EQ(answer, Permission::Authorised);
    EXPECT_EQ(library.permission(), Permission::Authorised);

    // A scripted answer counts for the next request even though permission was already granted.
    library.setPermissionAnswer(Permission::Denied);
    library.requestPermission([&](Permission p) { answer = p; });
    loop.runDue();
    EXPECT_EQ(answer, Permission::Denied);
    EXPECT_EQ(library.permission(), Permission::Denied);
}

// A choice above the maximum is cut to its first entries: of seven with a maximum of five, p0 to
// p4 remain. A choice below the minimum is not partly used but counts as a cancel, so one file
// with a minimum of two gives nullopt.
TEST_F(PhotoLibraryTest, PickHoldsTheChoiceToTheCountLimits) {
    struct Case {
        const char* what;
        int chosen, minCount, maxCount;
        std::optional<int> expected;  // nullopt: a cancel
    };
    const std::vector<Case> cases = {
        {"within the limits", 3, 1, 5, 3},
        {"exactly the maximum", 5, 1, 5, 5},
        {"too many: the first ones count", 7, 1, 5, 5},
        {"one of one", 3, 1, 1, 1},
        {"exactly the minimum", 2, 2, 5, 2},
        {"fewer than the minimum: cancel", 1, 2, 5, std::nullopt},
        {"nothing chosen: cancel", 0, 1, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<fs::path> files;
        // These files are not created on disk, so picking has to work on the paths alone, without
        // opening them.
        for (int i = 0; i < c.chosen; ++i) files.push_back(root / "picked" / ("p" + std::to_string(i) + ".pic"));
        chooser.answer(files);
        const auto answer = pick(c.minCount, c.maxCount);
        // Three levels are told apart: no answer at all fails here, an empty inner optional is a
        // cancel, and a vector is a choice.
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->has_value(), c.expected.has_value());
        if (!c.expected) continue;
        ASSERT_EQ(static_cast<int>((*answer)->size()), *c.expected);
        for (int i = 0; i < *c.expected; ++i) {
            EXPECT_EQ((**answer)[i].file, files[i]) << "order kept";
            EXPECT_FALSE((**answer)[i].id.empty());
        }
        // The chooser has to be given the same limits, so that a real dialog could apply them
        // before the library does.
        EXPECT_EQ(chooser.asks().back().minCount, c.minCount);
        EXPECT_EQ(chooser.asks().back().maxCount, c.maxCount);
    }
    // One ask per case, cancelled ones included, shows that the library does not ask again after
    // too small a choice.
    EXPECT_EQ(chooser.asks().size(), cases.size());
}

TEST_F(PhotoLibraryTest, CancelAndAnExhaustedScriptAnswerNothingPicked) {
    chooser.cancel();
    auto answer = pick(1, 3);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_EQ(chooser.pending(), 0u);
    // Nothing is scripted any more, yet the pick has to be answered, or a caller would wait for
    // good.
    answer = pick(1, 3);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_EQ(chooser.asks().size(), 2u);
}

TEST_F(PhotoLibraryTest, ChooserAnsweringLaterFromAnotherThreadAnswersOnceOnTheLoop) {
    // Stands in for a dialog that is still open: the chooser below merely stores the handler, and
    // the test calls it later from another thread.
    PhotoLibrary::PickHandler held;
    FolderPhotoLibrary dialogLibrary(loop, root / "library", codec,
                                     [&](int, int, hb::device::PhotoLibrary::PickHandler done) { held = done; });
    int answers = 0;
    // A default thread id belongs to no thread, so the comparison below cannot hold unless the
    // handler ran.
    std::thread::id answeredOn;
    std::optional<std::vector<PickedPhoto>> got;
    dialogLibrary.pick(1, 2, [&](std::optional<std::vector<PickedPhoto>> p) {
        ++answers;
        answeredOn = std::this_thread::get_id();
        got = std::move(p);
    });
    // The chooser is called within pick, before the loop has run, so the handler is already here.
    // Calling an empty one on the thread below would throw.
    ASSERT_TRUE(held);
    std::thread dialog([&] {
        held(std::vector<PickedPhoto>{{"", root / "picked" / "a.pic"}});
        held(std::vector<PickedPhoto>{{"", root / "picked" / "b.pic"}});  // a second answer counts for nothing
    });
    // Joining first means that both answers have been given before the loop runs, so the count
    // below does not depend on timing.
    dialog.join();
    // Still zero after the thread has ended: an answer from elsewhere has to wait for the loop and
    // must not run the handler on the dialog's thread.
    EXPECT_EQ(answers, 0);
    loop.runDue();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ((*got)[0].file, root / "picked" / "a.pic");
}

// The smaller of the two ratios sets the scale. For 400x200 in 100x100 these are 0.25 and 0.5,
// giving 100x50. For 160x90 in 90x160 the scale is 0.5625, and 90 times that is 50.625, rounded to
// 51. A small picture is enlarged: 40x20 in 200x200 grows fivefold.
TEST_F(PhotoLibraryTest, LoadFillsTheBoxWithoutCropKeepingProportions) {
    struct Case {
        const char* what;
        int w, h, boxW, boxH, expectW, expectH;
    };
    const std::vector<Case> cases = {
        {"landscape into a square", 400, 200, 100, 100, 100, 50},
        {"portrait into a square", 200, 400, 100, 100, 50, 100},
        {"square into a wide box", 300, 300, 200, 100, 100, 100},
        {"square into a tall box", 300, 300, 100, 200, 100, 100},
        {"landscape into a tall box", 160, 90, 90, 160, 90, 51},
        {"portrait into a wide box", 90, 160, 160, 90, 51, 90},
        {"small picture grows to fill", 40, 20, 200, 200, 200, 100},
        {"already the size", 64, 48, 64, 48, 64, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = writePicture("q.pic", quadrants(c.w, c.h));
        const auto answer = load(file, c.boxW, c.boxH);
        ASSERT_TRUE(answer);
        ASSERT_TRUE(*answer);
        const Image& img = **answer;
        EXPECT_EQ(img.width, c.expectW);
        EXPECT_EQ(img.height, c.expectH);
        // Asserted before the corners are read, because pixel would otherwise reach past the end
        // of the buffer.
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width) * img.height * 4);
        EXPECT_EQ(pixel(img, 0, 0), kRed);
        EXPECT_EQ(pixel(img, img.width - 1, 0), kGreen);
        EXPECT_EQ(pixel(img, 0, img.height - 1), kBlue);
        EXPECT_EQ(pixel(img, img.width - 1, img.height - 1), kWhite);
    }
}

// A failed load still calls the handler, with nothing in it, so the outer optional has to be set
// and the inner one empty. The last case uses a good picture, so the refusal there comes from the
// zero width of the box.
TEST_F(PhotoLibraryTest, LoadOfWhatIsNoPictureAnswersNothing) {
    const fs::path good = writePicture("good.pic", quadrants(4, 4));
    const fs::path garbage = root / "picked" / "garbage.pic";
    std::ofstream(garbage) << "not a picture at all";
    const fs::path truncated = root / "picked" / "cut.pic";
    std::ofstream(truncated) << "4 4\nabc";
    struct Case {
        const char* what;
        fs::path file;
        int w, h;
    };
    const std::vector<Case> cases = {
        {"missing file", root / "picked" / "missing.pic", 10, 10},
        {"a folder", root / "picked", 10, 10},
        {"undecodable", garbage, 10, 10},
        {"truncated", truncated, 10, 10},
        {"empty box", good, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = load(c.file, c.w, c.h);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(*answer);
    }
}

TEST_F(PhotoLibraryTest, AddToLibraryNeverOverwrites) {
    // A copy is moved to its name, the caller's own file linked: neither replaces a name.
    struct Case {
        std::string stem;  // the library numbers on from the last number it gave a name
        // The mode decides the way in: with read access for others the library takes a copy, while
        // a file of the owner alone is linked.
        fs::perms mode;
    };
    const Case cases[] = {{"card", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read},
                          {"own", fs::perms::owner_read | fs::perms::owner_write}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        // Both rounds start without a library folder, so names and entry counts from the first
        // cannot carry over.
        fs::remove_all(root / "library");
        const fs::path source = writePicture(c.stem + ".pic", quadrants(8, 4));
        // Set explicitly, because the mode of a newly written file depends on the umask of whoever
        // runs the tests.
        fs::permissions(source, c.mode);
        const auto named = [&](const std::string& suffix) { return root / "library" / (c.stem + suffix + ".pic"); };
        const std::string sourceContent = contentOf(source);
        // Nothing of the library exists yet: the first add makes the folder.
        EXPECT_EQ(add(source), true);
        EXPECT_EQ(contentOf(named("")), sourceContent);

        // Someone else's picture under the name the library would give next stays as it was.
        const fs::path other = writePicture("other.pic", quadrants(2, 2));
        // Plain copy_file throws if the target exists, so this also shows that the first add did
        // not take the "-1" name.
        fs::copy_file(other, named("-1"));
        const std::string otherContent = contentOf(other);

        // The plain name and "-1" are taken, so these two adds have to end at "-2" and "-3",
        // stepping over the foreign picture.
        EXPECT_EQ(add(source), true);
        EXPECT_EQ(add(source), true);
        EXPECT_EQ(contentOf(named("")), sourceContent);
        EXPECT_EQ(contentOf(named("-1")), otherContent);
        EXPECT_EQ(contentOf(named("-2")), sourceContent);
        EXPECT_EQ(contentOf(named("-3")), sourceContent);
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "library")) ++entries;
        // The plain name, the planted "-1", "-2" and "-3" make four. A helper file left from
        // copying or linking would make it more.
        EXPECT_EQ(entries, 4);
    }
}

// Whether the library takes the file itself or a copy, what it shows under
// the name is the whole picture, private, and stays so whatever happens to
// the caller's file afterwards that the library allows.
TEST_F(PhotoLibraryTest, AddedPicturesAreWholePrivateAndOutliveTheCallersFile) {
    struct Case {
        const char* what;
        std::string name;
        int w, h;  // over 64 KB: a header read alone does not tell the picture
        fs::perms mode;
        // A second hard link means the content can be changed through a name the library does not
        // know, so linking the file would not keep the picture as it was.
        bool secondName;
    };
    const Case cases[] = {
        {"the caller's alone", "own.pic", 8, 4, fs::perms::owner_read | fs::perms::owner_write, false},
        {"readable by others", "shared.pic", 8, 4, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
         false},
        {"with a second name", "twice.pic", 8, 4, fs::perms::owner_read | fs::perms::owner_write, true},
        {"longer than its header", "large.pic", 200, 100, fs::perms::owner_read | fs::perms::owner_write, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "library");
        const fs::path source = writePicture(c.name, quadrants(c.w, c.h));
        fs::permissions(source, c.mode);
        const fs::path other = root / "picked" / ("other-" + c.name);
        if (c.secondName) fs::create_hard_link(source, other);
        const std::string content = contentOf(source);

        ASSERT_EQ(add(source), true);
        const fs::path added = root / "library" / c.name;
        EXPECT_EQ(contentOf(added), content);
        // The shared source was readable by others, but what the library keeps is for the owner
        // alone, whichever way it came in.
        EXPECT_EQ(fs::status(added).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "library")) ++entries;
        EXPECT_EQ(entries, 1) << "nothing but the picture is left in the folder";

        // What the library allows the caller: removing its name, and
        // changing a file that is not its alone.
        if (c.secondName) std::ofstream(other, std::ios::binary) << "changed through the other name";
        // Opening the source for writing empties it first. If the library had linked a shared
        // file, its picture would be lost here.
        if (c.mode != (fs::perms::owner_read | fs::perms::owner_write)) std::ofstream(source) << "changed";
        // Removing a name leaves the data in place while another link to it exists, so a linked
        // picture outlives this.
        fs::remove(source);
        // In the cases without a second name there is nothing to remove, and remove then returns
        // false without throwing.
        fs::remove(other);
        EXPECT_EQ(contentOf(added), content);
    }
}

TEST_F(PhotoLibraryTest, AddToLibraryRefusesWhatIsNoPicture) {
    const fs::path text = root / "picked" / "notes.txt";
    std::ofstream(text) << "not a picture";
    EXPECT_EQ(add(text), false);
    EXPECT_EQ(add(root / "picked" / "missing.pic"), false);
    // A pipe or a folder in a picture's place is refused, the pipe without waiting on it.
    const fs::path pipe = root / "picked" / "pipe.pic";
    // Opening a pipe for reading normally blocks until a writer comes, and there is none here. A
    // library that opened it plainly would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(add(pipe), false);
    EXPECT_EQ(add(root / "picked"), false);
    // A refusal must not leave a file under the wanted name. This also holds if the library folder
    // was not made at all.
    EXPECT_FALSE(fs::exists(root / "library" / "notes.txt"));
    EXPECT_FALSE(fs::exists(root / "library" / "missing.pic"));
}

TEST(PermissionNames, EveryPermissionHasItsOwnName) {
    const std::vector<Permission> all = {Permission::Authorised, Permission::ShouldExplain, Permission::NotDetermined,
                                         Permission::Denied,     Permission::Unknown,       Permission::Restricted};
    std::vector<std::string> names;
    for (auto p : all) names.emplace_back(hb::device::permissionName(p));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(names[i].empty());
        // Starting at i + 1 compares each pair once and no name with itself.
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
    }
    // Indices 0 and 3 follow the order of the list above; inserting a permission before them
    // shifts these two checks.
    EXPECT_EQ(names[0], "authorised");
    EXPECT_EQ(names[3], "denied");
}

}  // namespace
