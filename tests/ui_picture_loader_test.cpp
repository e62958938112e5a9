/*
 * Follows a picture request from load() to the picture shown. The fetcher stores each request
 * until the test answers it, the codec turns the answer into a picture of the stated size or
 * refuses it, and the loader then reports completion or an error under the tag that load()
 * returned. The fixture writes both kinds of report into one list, so a test can compare their
 * order as well as their content.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/picture_loader.hpp"
#include "platform/ui/scene.hpp"

using namespace hb;

namespace {

// Pictures are "W H" text; anything else is no picture.
struct TextCodec : image::ImageCodec {
    // sscanf needs a terminated string, hence the copy of the bytes. Both numbers have to be read,
    // so a text without them gives nothing.
    std::optional<image::Image> decode(const image::Bytes& b) const override {
        int w = 0, h = 0;
        if (std::sscanf(std::string(b.begin(), b.end()).c_str(), "%d %d", &w, &h) != 2) return std::nullopt;
        return image::Image::filled(w, h, 1, 2, 3);
    }
    image::Bytes encodeJpeg(const image::Image&, int) const override { return {}; }
    image::Bytes encodePng(const image::Image&) const override { return {}; }
    image::Image scaled(const image::Image&, int w, int h) const override { return image::Image::filled(w, h, 1, 2, 3); }
};

// Answers only when told to, in any order.
struct HeldFetcher : ui::PictureFetcher {
    // Answered requests stay in the list, so an index is the number of the fetch counted from 0,
    // and each can be answered once.
    std::vector<std::pair<std::string, std::function<void(std::optional<image::Bytes>)>>> pending;
    void fetch(const std::string& url, std::function<void(std::optional<image::Bytes>)> done) override {
        pending.emplace_back(url, std::move(done));
    }
    void answer(std::size_t i, std::optional<std::string> body) {
        // The callback is moved out first: if it fetched again, the list could grow and move its
        // elements while one of them runs.
        auto done = std::move(pending.at(i).second);
        if (body) done(image::Bytes(body->begin(), body->end()));
        else done(std::nullopt);
    }
};

struct LoaderFixture : ::testing::Test {
    TextCodec codec;
    HeldFetcher fetcher;
    ui::Scene scene{720, 1280};
    // Declared after the fetcher and the codec it is given, so it is built after them and
    // destroyed before them.
    ui::PictureLoader loader{"PIC", fetcher, codec};
    std::vector<std::string> events;
    void SetUp() override {
        loader.placeInto(scene.root().addContainer("HOLDER"));
        loader.onComplete([&](auto tag, int w, int h) {
            events.push_back("complete " + std::to_string(tag) + " " + std::to_string(w) + "x" + std::to_string(h));
        });
        loader.onIoError([&](auto tag, const std::string& url) { events.push_back("error " + std::to_string(tag) + " " + url); });
    }
};

}  // namespace

TEST_F(LoaderFixture, ACompletedLoadShowsThePictureAtItsNaturalSize) {
    const auto tag = loader.load("file:a.jpg");
    fetcher.answer(0, "300 200");
    ASSERT_EQ(events, (std::vector<std::string>{"complete " + std::to_string(tag) + " 300x200"}));
    EXPECT_EQ(&scene.at("HOLDER.PIC"), &loader.node());
    EXPECT_DOUBLE_EQ(loader.node().width(), 300);
    loader.node().setWidth(150);
    EXPECT_DOUBLE_EQ(loader.node().height(), 200) << "width and height scale separately";
}

TEST_F(LoaderFixture, ANewLoadReplacesTheOldContentAndALateAnswerOfTheOldOneIsDropped) {
    loader.load("file:old.jpg");
    fetcher.answer(0, "100 100");
    const auto second = loader.load("file:new.jpg");
    EXPECT_EQ(loader.node().image(), nullptr) << "the old picture leaves at once";
    const auto third = loader.load("file:newest.jpg");
    fetcher.answer(2, "40 30");
    // Its 999 must neither add an event nor change the natural width of 40.
    fetcher.answer(1, "999 999");  // the replaced request answers last
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "complete " + std::to_string(third) + " 40x30");
    EXPECT_NE(second, third);
    EXPECT_EQ(loader.naturalWidth(), 40);
}

TEST_F(LoaderFixture, AFailedFetchOrUndecodableBytesReportAnIoError) {
    const auto a = loader.load("https://x/a.jpg");
    fetcher.answer(0, std::nullopt);
    const auto b = loader.load("https://x/b.jpg");
    fetcher.answer(1, "not a picture");
    EXPECT_EQ(events, (std::vector<std::string>{"error " + std::to_string(a) + " https://x/a.jpg",
                                                "error " + std::to_string(b) + " https://x/b.jpg"}));
    EXPECT_EQ(loader.node().image(), nullptr);
}

TEST_F(LoaderFixture, APictureIsKeptAtTheSizeItsSizerAsksAndNeverEnlarged) {
    struct Case {
        std::string picture;
        image::Size room;
        image::Size kept;
    };
    // The smaller of the two ratios wins and the result is rounded: 675 / 4000 is 0.16875, and
    // 3000 times that is 506.25, kept as 506; 380 / 3000 makes 506.7 of 4000, kept as 507. The
    // ratio stops at 1, and a side at one pixel.
    const Case cases[] = {
        {"4000 3000", {675, 507}, {675, 506}},  // the proportions kept inside the room
        {"3000 4000", {380, 507}, {380, 507}},
        {"300 200", {1200, 900}, {300, 200}},   // smaller than its room: kept whole
        {"300 200", {0, -5}, {1, 1}},           // a room of nothing still keeps a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        image::Size asked{};
        loader.load("file:p.jpg", [&](image::Size natural) {
            asked = natural;
            return c.room;
        });
        // The loader and the fetcher live through all cases, so the newest request is the last
        // one.
        fetcher.answer(fetcher.pending.size() - 1, c.picture);
        EXPECT_EQ(loader.keptSize().width, c.kept.width);
        EXPECT_EQ(loader.keptSize().height, c.kept.height);
        EXPECT_EQ(asked.width, loader.naturalWidth()) << "the sizer is told the picture's own size";
        EXPECT_EQ(loader.node().box().w, loader.naturalWidth()) << "the box keeps the picture's own size";
    }
}
