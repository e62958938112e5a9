// Damage-limited frames against full repaints: after moves, fades, text
// changes and the rest, a window that repaints only the damage shows exactly
// what a full repaint of the same scene shows; cached layers and scaled
// bitmaps are painted once and reused; an idle window paints nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/device/runtime.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/window/qt_front_end.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/window_parts.hpp"

using namespace hb;
using ui::Color;
using ui::Rect;

namespace {

constexpr int W = 360, H = 640;

// Pixels that differ, and by how much at most (any channel, alpha included).
struct Difference {
    int pixels = 0;
    int most = 0;
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            ++d.pixels;
            d.most = std::max({d.most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return d;
}

// A small copy of the application's screens: a background of two cached
// layers of faint ellipses, a panel with outlined buttons, texts that run past
// their boxes and a picture, and a page that slides in.
class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ensureGuiSession();
        // As the front end does; groups are drawn from pictures only then.
        scene.setTextMeasure([this](const ui::TextNode& t) { return renderer.textInk(t); });
        ui::Node& root = scene.root();
        auto& bg = root.addContainer("BG");
        bg.setPos(W / 2.0, H / 2.0);
        dark = &backgroundLayer(bg, "DARK", Color::rgb(0x16120c), Color::rgb(0x3a2e1c, 40));
        gold = &backgroundLayer(bg, "GOLD", Color::rgb(0x4a3417), Color::rgb(0x8a6330, 40));
        dark->setAlpha(0);

        panel = &root.addContainer("PANEL");
        panel->setPos(30, 80);
        auto& face = panel->add(std::make_unique<ui::ShapeNode>("FACE", Rect{0, 0, 300, 260}, Color::rgb(0x1b1f27), 16));
        face.setStroke(Color::rgb(0xc9a35b), 2);
        ui::TextStyle title;
        title.size = 22;
        title.bold = true;
        title.color = Color::rgb(0xc9a35b);
        label = &panel->add(std::make_unique<ui::TextNode>("TITLE", Rect{16, 12, 120, 30}, title, "Regisztráció"));
        ui::TextStyle body;
        body.size = 14;
        body.wrap = true;
        body.color = Color::rgb(0xe0d8c8);
        note = &panel->add(std::make_unique<ui::TextNode>("NOTE", Rect{16, 50, 200, 40}, body,
                                                            "Kanca, 2019, pej. Apja: Őrszem, anyja: Tündér."));
        field = &panel->add(std::make_unique<ui::TextNode>("FIELD", Rect{16, 150, 268, 30}, body, ""));
        field->setInput(true);
        button = &panel->add(std::make_unique<ui::ShapeNode>("BUTTON", Rect{60, 200, 180, 40}, Color::rgb(0xc9a35b), 20));
        picture = &panel->add(std::make_unique<ui::BitmapNode>("PIC", Rect{230, 60, 56, 42}));
        picture->setImage(checkerboard(160, 120));

        page = &root.addContainer("PAGE");
        page->setScale(W / 640.0, W / 640.0);
        page->setPos(0, 3 * H);  // parked below
        page->add(std::make_unique<ui::ShapeNode>("PAPER", Rect{0, 0, 640, 300}, Color::rgb(0x2b2418), 12));
        page->add(std::make_unique<ui::TextNode>("ROW", Rect{20, 20, 600, 40}, title, "Csillag — eladó"));

        window.fill(Qt::black);
        frame();  // the first frame is a whole one
    }

    ui::Node& backgroundLayer(ui::Node& bg, const char* name, Color base, Color glow) {
        auto& layer = bg.addContainer(name);
        layer.setCachedLayer(true);
        const Rect full{-W / 2.0, -H / 2.0, double(W), double(H)};
        layer.setClip(full);
        layer.add(std::make_unique<ui::ShapeNode>("BASE", full, base));
        for (int i = 0; i < 6; ++i)
            layer.add(std::make_unique<ui::ShapeNode>("GLOW", Rect{-260.0 - 30 * i, -400.0 - 30 * i, 520.0 + 60 * i,
                                                                   400.0 + 60 * i},
                                                      glow, 0, ui::ShapeNode::Form::Ellipse));
        return layer;
    }

    static image::ImagePtr checkerboard(int w, int h) {
        image::Image img = image::Image::filled(w, h, 0, 0, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
                p[0] = light ? 240 : 40;
                p[1] = light ? 200 : 90;
                p[2] = light ? 120 : 30;
            }
        return std::make_shared<const image::Image>(std::move(img));
    }

    // What the window does: repaints the damage (or everything) onto what it
    // showed before. Returns the repainted area in pixels.
    long frame() {
        const QRegion area = qt::frameRegion(scene.takeDamage(), QRect(0, 0, W, H));
        stats = renderer.repaint(window, scene, area);
        long pixels = 0;
        for (const QRect& r : area) pixels += long(r.width()) * r.height();
        return pixels;
    }

    // The scene painted without pictures, leaving the renderer's where they are.
    QImage fromNodes() {
        qt::QtRenderer direct;
        direct.setCaching(false);
        return fullRepaint(direct);
    }

    QImage fullRepaint(const qt::QtRenderer& with) {
        QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        with.paintFrame(p, scene);
        return img;
    }

    ui::Scene scene{W, H};
    qt::QtRenderer renderer;
    qt::FrameStats stats;
    QImage window{W, H, QImage::Format_ARGB32_Premultiplied};
    ui::Node* dark = nullptr;
    ui::Node* gold = nullptr;
    ui::Node* panel = nullptr;
    ui::TextNode* label = nullptr;
    ui::TextNode* note = nullptr;
    ui::TextNode* field = nullptr;
    ui::ShapeNode* button = nullptr;
    ui::BitmapNode* picture = nullptr;
    ui::Node* page = nullptr;
};

}  // namespace

TEST_F(Frames, ADamageLimitedFrameShowsWhatAFullRepaintShows) {
    struct Step {
        const char* what;
        std::function<void()> change;
        double mostOfTheWindow;  // the share of the window the frame may repaint (text is reckoned generously)
    };
    const Step steps[] = {
        {"the panel moves by a fraction of a pixel", [&] { panel->setPos(31.4, 80.6); }, 0.5},
        {"the panel fades", [&] { panel->setAlpha(0.6); }, 0.5},
        {"the title grows past its box", [&] { label->setText("Regisztráció és belépés a rendszerbe"); }, 0.1},
        {"the title shrinks again", [&] { label->setText("Belépés"); }, 0.1},
        {"a wrapped note gets longer", [&] { note->setText(std::string(5, ' ') + "Mén, 2015, sárga, hosszú leírással, " "amely több sorba tördelődik és kilóg a dobozából lefelé."); }, 0.4},
        {"the field gets the focus", [&] { scene.setFocus(field); }, 0.1},
        {"the user types", [&] { field->typeText("anna@stud.hu"); }, 0.1},
        {"the button is tinted", [&] { button->setTint({Color::rgb(0xffffff), 0.4}); }, 0.05},
        {"the button is hidden", [&] { button->setVisible(false); }, 0.05},
        {"a new picture arrives", [&] { picture->setImage(checkerboard(90, 60)); }, 0.05},
        {"the picture box grows", [&] { picture->setBox({200, 60, 90, 60}); }, 0.05},
        {"the background starts its cross-fade", [&] { dark->setAlpha(0.3), gold->setAlpha(0.7); }, 1},
        {"the cross-fade goes on", [&] { dark->setAlpha(0.8), gold->setAlpha(0.2); }, 1},
        {"a glow inside the background changes", [&] { gold->as<ui::ShapeNode>("GLOW").setFill(Color::rgb(0xffffff, 30)); }, 1},
        {"the page slides halfway in", [&] { page->setPos(0, H - 120.5); }, 0.4},
        {"the page slides on", [&] { page->setPos(0, H - 240.25); }, 0.5},
        {"the panel is brought over the page", [&] { scene.root().moveToTop(*panel); }, 0.7},
        {"a row is added to the page", [&] {
             auto& row = page->add(std::make_unique<ui::ShapeNode>("NEW", Rect{20, 80, 600, 60}, Color::rgb(0x5a4a30), 8));
             row.setStroke(Color::rgb(0xc9a35b), 3);
         }, 0.2},
        {"the page is scaled", [&] { page->setScale(0.5, 0.5); }, 0.5},
        {"the focus leaves", [&] { scene.setFocus(nullptr); }, 0.1},
        {"the panel is clipped", [&] { panel->setClip(Rect{0, 0, 200, 120}); }, 0.7},
    };
    // A small mark over the panel blinks after each step: the frames that
    // repaint only it draw the settled panel from its picture there.
    auto& mark = scene.root().add(std::make_unique<ui::ShapeNode>("MARK", Rect{150, 150, 30, 30}, Color::rgb(0x00ff00)));
    frame();
    const long all = long(W) * H;
    int groupsReused = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const long repainted = frame();
        EXPECT_GT(repainted, 0);
        EXPECT_LE(repainted, s.mostOfTheWindow * all);
        Difference d = compare(window, fullRepaint(renderer));
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.most;
        for (const Color c : {Color::rgb(0xff00ff), Color::rgb(0x00ff00)}) {
            mark.setFill(c);
            frame();
            groupsReused += stats.groupsReused;
            d = compare(window, fullRepaint(renderer));
            EXPECT_EQ(d.pixels, 0) << "blinking: largest difference " << d.most;
        }
    }
    EXPECT_GT(groupsReused, 0);
    EXPECT_EQ(frame(), 0) << "nothing changed, nothing is repainted";
}

TEST_F(Frames, ALayerIsPaintedOnceAndReusedWhileItOnlyMovesOrFades) {
    EXPECT_EQ(stats.layersPainted, 1) << "the first frame paints the layer in view";
    struct Step {
        const char* what;
        std::function<void()> change;
        int painted;  // layers painted anew into their picture
    };
    const Step steps[] = {
        {"the cross-fade begins", [&] { dark->setAlpha(0.5), gold->setAlpha(0.9); }, 1},  // the dark one was never shown
        {"the cross-fade goes on", [&] { dark->setAlpha(0.7), gold->setAlpha(0.3); }, 0},
        {"the background moves", [&] { scene.root().at("BG").setPos(W / 2.0 + 20, H / 2.0); }, 0},
        {"the background is tinted", [&] { gold->setTint({Color::rgb(0xff0000), 0.5}); }, 0},
        {"a glow inside the dark one changes", [&] { dark->as<ui::ShapeNode>("GLOW").setFill(Color::rgb(0x102030, 50)); }, 1},
        {"the drawing area is resized", [&] {
             scene.setSize(W, H);  // the same size: nothing
             scene.root().at("BG").setScale(1.5, 1.5);
         }, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        frame();
        EXPECT_EQ(stats.layersPainted, s.painted);
        EXPECT_EQ(stats.layersPainted + stats.layersReused, 2);
    }
}

TEST_F(Frames, ACachedLayerLooksLikeItsNodesPaintedDirectlyAndFadesAsOnePicture) {
    // Without caches every layer is painted as nodes. Antialiased edges may
    // differ by a level or two; nothing else may.
    qt::QtRenderer direct;
    direct.setCaching(false);
    panel->setVisible(false);
    const auto alone = [&](ui::Node& shown, ui::Node& other, const qt::QtRenderer& with) {
        shown.setAlpha(1);
        other.setAlpha(0);
        return fullRepaint(with);
    };
    const QImage goldAlone = alone(*gold, *dark, direct), darkAlone = alone(*dark, *gold, direct);
    EXPECT_LE(compare(alone(*gold, *dark, renderer), goldAlone).most, 2);
    EXPECT_LE(compare(alone(*dark, *gold, renderer), darkAlone).most, 2);

    // A fading layer fades as one picture: the frame is the two pictures
    // blended, not each faint ellipse blended with what lies below it.
    for (double fade : {0.25, 0.6}) {
        SCOPED_TRACE(fade);
        gold->setAlpha(fade);
        dark->setAlpha(1 - fade);
        QImage blended(W, H, QImage::Format_ARGB32_Premultiplied);
        blended.fill(Qt::black);
        QPainter p(&blended);
        p.setOpacity(1 - fade);
        p.drawImage(0, 0, darkAlone);
        p.setOpacity(fade);
        p.drawImage(0, 0, goldAlone);
        p.end();
        EXPECT_LE(compare(fullRepaint(renderer), blended).most, 2);
    }
}

TEST_F(Frames, AFirstFrameWithoutPicturesLooksTheSameAndAFadingLayerStillFadesAsOne) {
    const QRect all(0, 0, W, H);
    const auto paintWith = [&](const qt::QtRenderer& r, qt::QtRenderer::Pictures pictures) {
        QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        stats = r.repaint(img, scene, all, pictures);
        return img;
    };
    const QImage withPictures = paintWith(renderer, qt::QtRenderer::Pictures::Now);
    qt::QtRenderer first;  // no pictures of its own yet
    EXPECT_LE(compare(paintWith(first, qt::QtRenderer::Pictures::Later), withPictures).most, 2);
    EXPECT_EQ(stats.layersPainted + stats.layersReused, 0) << "the layer was painted into a picture";
    paintWith(first, qt::QtRenderer::Pictures::Now);
    EXPECT_EQ(stats.layersPainted, 1);
    paintWith(first, qt::QtRenderer::Pictures::Later);
    EXPECT_EQ(stats.layersReused, 1) << "a picture made is used";

    gold->setAlpha(0.5);
    dark->setAlpha(0.5);
    qt::QtRenderer fading;
    EXPECT_LE(compare(paintWith(fading, qt::QtRenderer::Pictures::Later), paintWith(renderer, qt::QtRenderer::Pictures::Now)).most, 2);
    paintWith(fading, qt::QtRenderer::Pictures::Later);
    EXPECT_EQ(stats.layersPainted + stats.layersReused, 2) << "a fading layer fades as one picture";
}

TEST_F(Frames, WhatAnOpaqueCoverHidesIsNotPaintedAndTheFrameStaysTheSame) {
    // A page's plain opaque face covers the window: the background and the
    // panel under it are not painted, and the frame is what painting
    // everything shows.
    scene.root().moveToTop(*page);
    page->setPos(0, 0);
    page->setScale(1, 1);
    auto& face = page->add(std::make_unique<ui::ShapeNode>("FACE", Rect{0, 0, double(W), double(H)}, Color::rgb(0x14171c)));
    page->moveToTop(page->at("ROW"));
    const auto everything = [&] {
        qt::QtRenderer uncovering;
        uncovering.setCulling(false);  // no cover is looked for without culling
        QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
        uncovering.repaint(img, scene, QRegion(0, 0, W, H));
        return img;
    };
    frame();
    scene.markDirty();
    frame();
    EXPECT_EQ(stats.layersPainted + stats.layersReused, 0) << "the background lies under the face";
    EXPECT_EQ(stats.nodesDrawn, 2) << "the face and the row on it";
    EXPECT_EQ(compare(window, everything()).pixels, 0);
    // So does a frame painted whole over whatever the device held.
    QImage whole(W, H, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::red);
    QPainter painter(&whole);
    const qt::FrameStats direct = renderer.paintFrame(painter, scene);
    painter.end();
    EXPECT_EQ(direct.layersPainted + direct.layersReused + direct.nodesDrawn, 2);
    EXPECT_EQ(compare(whole, everything()).pixels, 0);

    // A face that fades, or has rounded corners, lets what lies under it through.
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { page->setAlpha(0.5); },
             [&] {
                 page->setAlpha(1);
                 face.setVisible(false);
                 page->add(std::make_unique<ui::ShapeNode>("ROUND", Rect{0, 0, double(W), double(H)},
                                                           Color::rgb(0x14171c), 4));
             }}) {
        change();
        scene.markDirty();
        frame();
        EXPECT_GT(stats.nodesDrawn, 2) << "what lies under the face is painted too";
        EXPECT_EQ(compare(window, everything()).pixels, 0);
    }
}

TEST_F(Frames, ABitmapIsScaledOnceForItsSizeOnScreen) {
    frame();
    panel->setPos(10, 90);
    frame();
    EXPECT_EQ(stats.bitmapsScaled, 0) << "a move copies the scaled picture";
    picture->setBox({230, 60, 112, 84});
    frame();
    EXPECT_EQ(stats.bitmapsScaled, 1) << "a new size scales it again";
    panel->setAlpha(0.5);
    frame();
    EXPECT_EQ(stats.bitmapsScaled, 0);
    picture->setImage(checkerboard(40, 30));
    frame();
    EXPECT_EQ(stats.bitmapsScaled, 1) << "a new picture is scaled";
}

TEST_F(Frames, ABitmapAlreadyAtItsSizeOnScreenIsDrawnFromItsSourceAsTheCopyWas) {
    // See-through pixels too: the source is straight alpha, a copy premultiplied.
    image::Image img = *checkerboard(56, 42);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4 * 3) img.rgba[i] = std::uint8_t(i * 7);
    const auto atSize = std::make_shared<const image::Image>(std::move(img));
    const auto keptCopy = [&] {
        const auto* cache = dynamic_cast<const qt::paint::NodeCache*>(picture->paintCache().get());
        return cache && cache->bitmap.has_value();
    };
    const auto uncached = [&] {
        qt::QtRenderer plain;
        plain.setCaching(false);
        QImage out(W, H, QImage::Format_ARGB32_Premultiplied);
        plain.repaint(out, scene, QRegion(0, 0, W, H));
        return out;
    };
    for (const double alpha : {1.0, 0.5}) {
        SCOPED_TRACE(alpha);
        picture->setImage(checkerboard(160, 120));
        frame();
        ASSERT_TRUE(keptCopy()) << "a larger source is scaled into a copy";
        picture->setImage(atSize);
        panel->setAlpha(alpha);
        frame();
        EXPECT_EQ(stats.bitmapsScaled, 0);
        EXPECT_FALSE(keptCopy()) << "the earlier copy let go, none made";
        const QRect box(30 + 230, 80 + 60, 56, 42);
        EXPECT_EQ(compare(window.copy(box), uncached().copy(box)).pixels, 0);
    }
    panel->setAlpha(1);
}

TEST_F(Frames, APictureKeptAtItsSizeOnScreenMovesAsItStandsWhereverItsEdgesFall) {
    // Kept at its box's size rounded up (a slot's picture), on its own in
    // the scene; as it moves by fractions of a pixel its edges round to one
    // pixel more or less.
    auto& slot = scene.root().add(std::make_unique<ui::BitmapNode>("SLOT", Rect{0, 0, 55.5, 41.5}));
    const auto kept = checkerboard(56, 42);
    slot.setImage(kept);
    const auto keptCopy = [&] {
        const auto* cache = dynamic_cast<const qt::paint::NodeCache*>(slot.paintCache().get());
        return cache && cache->bitmap.has_value();
    };
    for (const double x : {20.0, 20.25, 20.5, 20.75, 21.0}) {
        for (const double y : {300.0, 300.3, 300.5, 300.8}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            slot.setPos(x, y);
            frame();
            EXPECT_EQ(stats.bitmapsScaled, 0) << "copied from its source, never scaled by a pixel";
            EXPECT_FALSE(keptCopy());
            // Its source's pixels, as they stand, from the whole pixel its corner rounds to.
            const QPoint at(int(std::lround(x)), int(std::lround(y)));
            for (const QPoint inside : {QPoint(3, 3), QPoint(54, 40), QPoint(20, 37)}) {
                const std::uint8_t* px = kept->rgba.data() + (std::size_t(inside.y()) * 56 + inside.x()) * 4;
                EXPECT_EQ(window.pixel(at + inside), qRgb(px[0], px[1], px[2]));
            }
        }
    }
    // Two pixels off is another size: scaled into a copy.
    slot.setBox({0, 0, 54, 40});
    frame();
    EXPECT_EQ(stats.bitmapsScaled, 1);
    EXPECT_TRUE(keptCopy());
}

TEST_F(Frames, AScaledPictureMovesAsItsCopyWhereverItsEdgesFall) {
    // A page shown smaller than it is kept, its box off whole pixels: as it
    // moves its edges round to a pixel more or less, and the copy scaled at
    // the first frame serves every position.
    auto& page = scene.root().add(std::make_unique<ui::BitmapNode>("PAGE", Rect{0, 0, 80.5, 113.5}));
    page.setImage(checkerboard(240, 340));
    page.setPos(20, 300);
    frame();
    ASSERT_EQ(stats.bitmapsScaled, 1);
    for (const double x : {20.25, 20.5, 20.75, 21.0}) {
        for (const double y : {300.3, 300.5, 300.8, 301.0}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            page.setPos(x, y);
            frame();
            EXPECT_EQ(stats.bitmapsScaled, 0) << "a move by a fraction copies the scaled picture";
        }
    }
    // Two pixels off is another size: scaled again.
    page.setBox({0, 0, 78, 111});
    frame();
    EXPECT_EQ(stats.bitmapsScaled, 1);
}

TEST_F(Frames, APictureRepaintedInItsOldPixelsKeepsNothingOfTheOldDrawing) {
    // Each change keeps the size of a picture (a fitted text's sprite, the
    // panel's group, a background layer), so it is repainted in its pixels;
    // the window must show what the nodes painted without pictures show, but
    // for the rounding of antialiased edges (the bitmap's own scaling aside).
    picture->setVisible(false);
    ui::TextStyle style;
    style.size = 18;
    style.color = Color::rgb(0xf0e0c0);
    auto& fitted = scene.root().add(std::make_unique<ui::TextNode>("FITTED", Rect{40, 420, 260, 40}, style,
                                                                   "Nagyszentmiklósi Őszi Villám"));
    fitted.setFit(ui::Fit::ShrinkThenEllipsis);
    auto& ring = scene.root().add(std::make_unique<ui::ShapeNode>("RING", Rect{60, 480, 120, 50}, Color::rgb(0x8a6330), 25));
    ring.setStroke(Color::rgb(0xc9a35b), 3);
    frame();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a fitted text gets shorter", [&] { fitted.setText("Mén"); }},
        {"a fitted text gets longer than its box", [&] { fitted.setText("Díjugrató kanca, 2016, pej, kiváló vérvonal"); }},
        {"an outlined shape changes colour", [&] { ring.setFill(Color::rgb(0x203040, 120)); }},
        {"a text inside the panel changes", [&] { label->setText("Jelszó kérés"); }},
        {"a glow inside the background changes", [&] { gold->as<ui::ShapeNode>("GLOW").setFill(Color::rgb(0x102030, 90)); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        frame();
        EXPECT_LE(compare(window, fromNodes()).most, 2);
    }
}

TEST_F(Frames, AGroupsPictureIsBroughtUpToDateWhereverItChangedSinceItLastWas) {
    // The panel's picture is repainted in place where the frames since it was
    // last up to date repainted, a change under an opaque lid (where the panel
    // is not painted at all) among them. The window shows what the nodes
    // painted without pictures show, but for the rounding of antialiased edges.
    // A fitted title keeps the panel's extent, so its picture is kept.
    picture->setVisible(false);
    label->setFit(ui::Fit::ShrinkThenEllipsis);
    auto& lid = scene.root().add(std::make_unique<ui::ShapeNode>("LID", Rect{0, 40, double(W), 110}, Color::rgb(0x101010)));
    frame();
    enum class Panel { Hidden, Any };  // how the frame paints the panel
    struct Step {
        const char* what;
        std::function<void()> change;
        Panel panel;
    };
    const Step steps[] = {
        {"the title changes under the lid", [&] { label->setText("Jelszó"); }, Panel::Hidden},
        {"the button below the lid changes colour", [&] { button->setFill(Color::rgb(0x305070)); }, Panel::Any},
        {"the lid is lifted", [&] { lid.setVisible(false); }, Panel::Any},
        {"the title changes again", [&] { label->setText("Belépés a rendszerbe"); }, Panel::Any},
        {"the panel moves by whole pixels", [&] { panel->setPos(40, 90); }, Panel::Any},
        {"the note changes", [&] { note->setText("Mén, 2015, sárga."); }, Panel::Any},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        frame();
        if (s.panel == Panel::Hidden) {
            EXPECT_EQ(stats.groupsPainted + stats.groupsReused, 0) << "the lid hides it";
        }
        EXPECT_LE(compare(window, fromNodes()).most, 2);
    }
}

TEST_F(Frames, AFrameOfManyScatteredChangesShowsWhatAFullRepaintShows) {
    // Few rectangles are painted one at a time, many through one clip: both
    // show the same pixels.
    for (const int marks : {3, 120}) {
        SCOPED_TRACE(marks);
        std::vector<ui::ShapeNode*> shapes;
        for (int i = 0; i < marks; ++i)
            shapes.push_back(&scene.root().add(std::make_unique<ui::ShapeNode>(
                "DOT", Rect{7.0 + (i * 37) % 340, 5.0 + (i * 53) % 620, 9.5, 7.25}, Color::rgb(0xff00ff, 160), 3)));
        frame();
        for (ui::ShapeNode* shape : shapes) shape->setFill(Color::rgb(0x00ffff, 200));
        EXPECT_GT(frame(), 0);
        const Difference d = compare(window, fullRepaint(renderer));
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.most;
        for (ui::ShapeNode* shape : shapes) shape->setVisible(false);
        frame();
    }
}

TEST(StraightText, ATextDrawnStraightIntoAPictureLooksLikeItsSprite) {
    // Alone, a text is drawn through its sprite; beside another node in a
    // container, the container is one picture and the text is drawn straight
    // into it. Antialiased edges may differ by a level or two; nothing else may.
    testkit::ensureGuiSession();
    struct Case {
        const char* what;
        ui::Point at;
        ui::Fit fit;
        bool wrap;
        const char* text;
    };
    const Case cases[] = {
        {"one line on whole pixels", {20, 30}, ui::Fit::None, false, "Őszi Villám 2016"},
        {"one line between pixels", {20.3, 30.7}, ui::Fit::None, false, "Őszi Villám 2016"},
        {"wrapped between pixels", {12.5, 8.25}, ui::Fit::None, true,
         "Kiváló vérvonalú, nyugodt természetű sportló, díjugratásban 130 cm-ig."},
        {"fitted and cut with an ellipsis", {15.6, 40.4}, ui::Fit::ShrinkThenEllipsis, false,
         "Nagyszentmiklósi Díjugrató Őszi Villám Kanca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto render = [&](bool inPicture, qt::FrameStats& stats) {
            ui::Scene scene{640, 480};
            qt::QtRenderer renderer;
            scene.setTextMeasure([&](const ui::TextNode& t) { return renderer.textInk(t); });
            ui::Node& holder = inPicture ? scene.root().addContainer("ROW") : scene.root();
            if (inPicture) holder.addContainer("EMPTY");
            ui::TextStyle style;
            style.size = 17;
            style.wrap = c.wrap;
            style.color = Color::rgb(0xe0d8c8);
            auto& text = holder.add(std::make_unique<ui::TextNode>("TX", Rect{0, 0, 240, 60}, style, c.text));
            text.setFit(c.fit);
            text.setPos(c.at.x, c.at.y);
            QImage img(640, 480, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::black);
            QPainter p(&img);
            stats = renderer.paintFrame(p, scene);
            p.end();
            scene.setTextMeasure(nullptr);
            return img;
        };
        qt::FrameStats sprite, straight;
        const QImage fromSprite = render(false, sprite), drawnStraight = render(true, straight);
        ASSERT_EQ(sprite.spritesPainted, 1);
        ASSERT_EQ(straight.groupsPainted, 1);
        ASSERT_EQ(straight.spritesPainted, 0);
        const Difference d = compare(fromSprite, drawnStraight);
        EXPECT_LE(d.most, 2);
        EXPECT_LT(d.pixels, 2000) << "only edge pixels may differ";
    }
}

// The window itself: a change repaints a part, an idle loop repaints nothing.
TEST(WindowFrames, TheWindowRepaintsOnlyWhatChangedAndNothingWhenIdle) {
    testkit::WindowParts parts{160, 200};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    auto& box = scene.root().add(std::make_unique<ui::ShapeNode>("BOX", Rect{20, 20, 40, 40}, Color::rgb(0xff0000)));
    ui::TextStyle style;
    style.size = 20;
    auto& label = scene.root().add(std::make_unique<ui::TextNode>("TX", Rect{0, 100, 60, 30}, style, "short"));
    bool started = false;
    qt::FrontEnd front(loop, scene, renderer, runtime, [&] { started = true; });
    front.keepFrames(true);
    front.show(160, 200, QStringLiteral("frames"));
    auto spinUntil = [&](auto done) {
        const double deadline = clock.now() + 2;
        while (!done() && clock.now() < deadline) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    auto spinFor = [&](double seconds) {
        const double until = clock.now() + seconds;
        while (clock.now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    ASSERT_TRUE(spinUntil([&] { return started && front.framesPainted() > 0; }));
    spinFor(0.1);

    const int before = front.framesPainted();
    int ran = 0;
    for (int i = 0; i < 5; ++i) loop.after(0.01 * i, [&] { ++ran, box.setPos(0, 0); });  // no change at all
    ASSERT_TRUE(spinUntil([&] { return ran == 5; }));
    spinFor(0.1);
    EXPECT_EQ(front.framesPainted(), before) << "an idle window paints nothing";

    const auto shows = [&] {
        QImage full(160, 200, QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::black);
        QPainter p(&full);
        renderer.paintFrame(p, scene);
        p.end();
        return compare(front.lastFrame(), full).pixels == 0;
    };
    loop.post([&] {
        box.setPos(70, 30);
        label.setText("a text that runs well past its box");
    });
    ASSERT_TRUE(spinUntil([&] { return front.framesPainted() > before && shows(); }));
    loop.post([&] { label.setText("x"); });
    ASSERT_TRUE(spinUntil([&] { return front.framesPainted() > before + 1; }));
    EXPECT_TRUE(spinUntil(shows)) << "the longer text is wiped where it ran past the box";
}

// A list far longer than the window, scrolled from end to end and back, as
// the window repaints it: the renderer keeps the pictures of the rows in
// sight, not of every row it has drawn, and what it shows is still what a
// full repaint shows.
TEST(Scrolling, ALongListKeepsThePicturesOfTheRowsInSightOnly) {
    testkit::ensureGuiSession();
    constexpr int kRows = 200;
    constexpr double kRow = 60;
    ui::Scene scene{W, H};
    qt::QtRenderer renderer;
    scene.setTextMeasure([&renderer](const ui::TextNode& t) { return renderer.textInk(t); });
    auto& header = scene.root().add(std::make_unique<ui::ShapeNode>("HEADER", Rect{10, 10, W - 20.0, 60}, Color::rgb(0x1b1f27), 12));
    header.setStroke(Color::rgb(0xc9a35b), 2);
    auto& view = scene.root().addContainer("VIEW");
    view.setPos(0, 80);
    view.setClip(Rect{0, 0, double(W), H - 80.0});
    auto& list = view.addContainer("LIST");
    ui::TextStyle style;
    style.size = 16;
    style.color = Color::rgb(0xe0d8c8);
    for (int i = 0; i < kRows; ++i) {
        auto& row = list.add(std::make_unique<ui::ShapeNode>("ROW", Rect{10, i * kRow, W - 20.0, kRow - 6},
                                                             Color::rgb(0x2b2418), 10));
        row.setStroke(Color::rgb(0x8a6330), 2);
        list.add(std::make_unique<ui::TextNode>("NAME", Rect{24, i * kRow + 14, W - 60.0, 28}, style,
                                                "Csillag " + std::to_string(i + 1) + " — eladó"));
    }
    QImage window(W, H, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::black);
    const auto frame = [&] {
        return renderer.repaint(window, scene, qt::frameRegion(scene.takeDamage(), QRect(0, 0, W, H)));
    };
    const std::size_t inSight = frame().pictureBytes;
    const std::size_t budget = 3 * std::size_t(W) * H * 4;
    ASSERT_GT(inSight, 0u) << "the rows in sight are drawn from pictures";
    const double end = -(kRows * kRow - (H - 80.0));
    std::size_t most = 0;
    for (double y : {end, 0.0}) {
        const double from = list.y();
        for (int step = 1; step <= 120; ++step) {
            list.setPos(0, from + (y - from) * step / 120 + 0.37);
            most = std::max(most, frame().pictureBytes);
        }
    }
    EXPECT_LE(most, budget) << "every row scrolled past keeps its pictures";
    QImage full(W, H, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::black);
    QPainter p(&full);
    renderer.paintFrame(p, scene);
    p.end();
    EXPECT_EQ(compare(window, full).pixels, 0);
}
