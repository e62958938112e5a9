// A page taller than the window is drawn from bands of its picture once its
// drawing holds: after each kind of change under it, while it moves and once
// it holds, the window shows exactly what a renderer without any picture yet
// (which paints the page as nodes) paints for a twin of the scene; the bands
// of a parked page are let go; an idle moment prepares no layer of a parked
// screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;
using ui::Color;
using ui::Rect;

namespace {

// The scene painted whole by a renderer that has no picture yet. The
// pictures of the one before go first: a new renderer may stand where it
// stood, and the nodes know a renderer by its address.
QImage paintedAfresh(const ui::Scene& scene, int w, int h) {
    const std::function<void(const ui::Node&)> forget = [&](const ui::Node& n) {
        n.paintCache().reset();
        for (const auto& c : n.children()) forget(*c);
    };
    forget(scene.root());
    qt::QtRenderer fresh;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    fresh.repaint(img, scene, QRegion(0, 0, w, h));
    return img;
}

constexpr int W = 360, H = 640;

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

image::ImagePtr stripes(int w, int h, std::uint8_t shade) {
    image::Image img = image::Image::filled(w, h, shade, 90, 40);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 2) img.rgba[(std::size_t(y) * w + x) * 4 + 1] = 200;
    return std::make_shared<const image::Image>(std::move(img));
}

// A background layer and a page of cards three windows tall, over it: on a
// plain opaque face or, without one, letting the background through.
struct PageScene {
    explicit PageScene(bool face) : PageScene(face ? 3.0 : 0.0) {}
    // The face `faceWindows` windows tall from the page's top; none when 0.
    explicit PageScene(double faceWindows, int width = W, int height = H) : w(width), h(height) {
        scene.setTextMeasure([this](const ui::TextNode& t) { return renderer.textInk(t); });
        auto& bg = scene.root().addContainer("BG");
        bg.setCachedLayer(true);
        bg.add(std::make_unique<ui::ShapeNode>("BASE", Rect{0, 0, double(w), double(h)}, Color::rgb(0x16120c)));
        bg.add(std::make_unique<ui::ShapeNode>("GLOW", Rect{-40, 100, 440, 300}, Color::rgb(0x8a6330, 60), 0,
                                               ui::ShapeNode::Form::Ellipse));
        page = &scene.root().addContainer("PAGE");
        page->setPaintedInBands(true);
        if (faceWindows > 0)
            page->add(std::make_unique<ui::ShapeNode>("FACE", Rect{0, 0, double(w), faceWindows * h}, Color::rgb(0x14171c)));
        ui::TextStyle style;
        style.size = 15;
        style.color = Color::rgb(0xe0d8c8);
        // Three windows of cards.
        for (int i = 0; i < 3 * h / 320; ++i) {
            auto& card = page->addContainer("CARD_" + std::to_string(i));
            card.setPos(12, 20 + 320.0 * i);
            auto& panel = card.add(std::make_unique<ui::ShapeNode>("PANEL", Rect{0, 0, 336, 300}, Color::rgb(0x1b1f27), 14));
            panel.setStroke(Color::rgb(0xc9a35b), 2);
            auto& pic = card.add(std::make_unique<ui::BitmapNode>("PIC", Rect{16.5, 16.25, 300, 170}));
            pic.setImage(stripes(150, 85, static_cast<std::uint8_t>(60 + 30 * i)));
            card.add(std::make_unique<ui::TextNode>("TITLE", Rect{16, 200, 300, 30}, style,
                                                    "Díjugratás " + std::to_string(2015 + i) + " – Kiskunhalas"));
            card.add(std::make_unique<ui::ShapeNode>("BUTTON", Rect{16, 244, 140, 40}, Color::rgb(0xc9a35b), 8));
        }
    }

    // What the window shows after its frame: the damage repainted onto the frame before.
    qt::FrameStats frame() {
        return renderer.repaint(window, scene, qt::frameRegion(scene.takeDamage(), QRect(0, 0, w, h)));
    }
    QImage afresh() { return paintedAfresh(scene, w, h); }
    ui::Node& card(int i) { return page->at("CARD_" + std::to_string(i)); }

    int w, h;
    ui::Scene scene{double(w), double(h)};
    qt::QtRenderer renderer;
    QImage window{w, h, QImage::Format_ARGB32_Premultiplied};
    ui::Node* page = nullptr;
};

const qt::paint::BandedPicture* bandsOf(const ui::Node& node) {
    const auto* cache = dynamic_cast<const qt::paint::NodeCache*>(node.paintCache().get());
    return cache && cache->banded ? &*cache->banded : nullptr;
}

}  // namespace

TEST(PageBands, AChangeUnderAPageIsRepaintedInItsBandsAsAFreshPaintShowsIt) {
    testkit::ensureGuiSession();
    struct Step {
        const char* what;
        std::function<void(PageScene&)> change;
    };
    const Step steps[] = {
        {"the page is dragged up by whole pixels", [](PageScene& s) { s.page->setPos(0, -37); }},
        {"a title changes", [](PageScene& s) { s.card(0).as<ui::TextNode>("TITLE").setText("Kanca, 2019, pej"); }},
        {"a picture arrives", [](PageScene& s) { s.card(1).as<ui::BitmapNode>("PIC").setImage(stripes(90, 60, 220)); }},
        {"a button is hidden", [](PageScene& s) { s.card(0).at("BUTTON").setVisible(false); }},
        {"a panel grows", [](PageScene& s) { s.card(1).as<ui::ShapeNode>("PANEL").setBox({0, 0, 336, 310}); }},
        {"a card fades", [](PageScene& s) { s.card(0).setAlpha(0.5); }},
        {"the page is dragged on, a band comes in", [](PageScene& s) { s.page->setPos(0, -420); }},
        {"a card out of sight changes, then comes in", [](PageScene& s) {
             s.card(4).as<ui::TextNode>("TITLE").setText("Mén, 2015, sárga");
             s.frame();
             s.page->setPos(0, -1100);
         }},
        {"a text changes while the page moves", [](PageScene& s) {
             s.card(3).as<ui::TextNode>("TITLE").setText("Csillag — eladó");
             s.page->setPos(0, -1003);
         }},
        {"the page is dragged back to its top", [](PageScene& s) { s.page->setPos(0, 0); }},
    };
    for (const bool face : {true, false}) {
        SCOPED_TRACE(face ? "on an opaque face" : "over the background");
        // The fresh paints are of a twin scene, so that they take none of the pictures the window's renderer keeps.
        PageScene s(face), twin(face);
        s.window.fill(Qt::black);
        s.frame();
        ASSERT_NE(bandsOf(*s.page), nullptr) << "the page is drawn from bands";
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(s);
            step.change(twin);
            s.frame();
            EXPECT_EQ(differingPixels(s.window, twin.afresh()), 0);
            // A whole frame through the bands it keeps shows the same.
            s.scene.markDirty();
            s.frame();
            EXPECT_EQ(differingPixels(s.window, twin.afresh()), 0) << "a whole frame";
        }
        // A drag that only moves the page paints none of its nodes; one over
        // the background, whose bands came out translucent, is painted as nodes.
        s.scene.markDirty();
        s.frame();
        s.page->setPos(0, -3);
        const qt::FrameStats moved = s.frame();
        EXPECT_EQ(moved.groupsPainted, 0);
        if (face) {
            EXPECT_GT(moved.groupsReused, 0);
            EXPECT_EQ(moved.nodesDrawn, 0);
            EXPECT_EQ(moved.layersReused, 0) << "the background lies under the face";
        }
    }
}

// After a change under the page, and while it goes on moving, every frame
// shows what a fresh paint shows. The frame of the change paints no more
// than an unmarked page's frame; once the drawing has held, the stale bands
// are painted again and a drag only copies them. A page without an opaque
// face of its own is painted as an unmarked one.
TEST(PageBands, AStaleBandIsPaintedAgainOnceThePageHoldsAndEveryFrameShowsAFreshPaint) {
    testkit::ensureGuiSession();
    struct Change {
        const char* what;
        std::function<void(PageScene&)> apply;
    };
    const Change changes[] = {
        {"a text", [](PageScene& s) { s.card(2).as<ui::TextNode>("TITLE").setText("Kanca, 2019, pej — eladó"); }},
        {"a picture", [](PageScene& s) { s.card(1).as<ui::BitmapNode>("PIC").setImage(stripes(90, 60, 220)); }},
        {"a visibility", [](PageScene& s) { s.card(0).at("BUTTON").setVisible(false); }},
        {"a size", [](PageScene& s) { s.card(1).as<ui::ShapeNode>("PANEL").setBox({0, 0, 320, 280}); }},
        {"an opacity", [](PageScene& s) { s.card(2).setAlpha(0.6); }},
    };
    // What a frame painted anew: nodes, and pictures of groups (bands among them), sprites, bitmaps and layers.
    const auto noMoreThan = [](const qt::FrameStats& f, const qt::FrameStats& g) {
        return f.nodesDrawn <= g.nodesDrawn && f.groupsPainted <= g.groupsPainted &&
               f.spritesPainted <= g.spritesPainted && f.bitmapsScaled <= g.bitmapsScaled &&
               f.layersPainted <= g.layersPainted;
    };
    // Where the page lies: the bands in sight all opaque, one translucent (its rows painted as nodes), all translucent.
    enum class Ground { Face, PartlyFace, Background };
    const std::pair<Ground, const char*> grounds[] = {
        {Ground::Face, ", on an opaque face"}, {Ground::PartlyFace, ", partly on a face"}, {Ground::Background, ", over the background"}};
    for (const auto& [ground, where] : grounds)
        for (const bool moving : {false, true})
            for (const Change& change : changes) {
                SCOPED_TRACE(std::string(change.what) + where + (moving ? ", the page moving" : ", the page still"));
                const double faceWindows = ground == Ground::Face ? 3.0 : ground == Ground::PartlyFace ? 0.9 : 0.0;
                const bool face = ground == Ground::Face;
                PageScene s(faceWindows), twin(faceWindows), plain(faceWindows);
                plain.page->setPaintedInBands(false);
                PageScene* const all[] = {&s, &twin, &plain};
                s.window.fill(Qt::black);
                plain.window.fill(Qt::black);
                const auto drag = [&](double by) {
                    for (PageScene* one : all) one->page->setPos(0, one->page->y() + by);
                };
                // Dragged until its bands serve.
                for (int i = 0; i < 3; ++i) {
                    drag(-11);
                    s.frame();
                    plain.frame();
                }
                ASSERT_TRUE(bandsOf(*s.page) && bandsOf(*s.page)->shown == face);
                for (PageScene* one : all) change.apply(*one);
                if (moving) drag(-17);
                const qt::FrameStats changed = s.frame();
                EXPECT_TRUE(noMoreThan(changed, plain.frame())) << "the frame of the change";
                EXPECT_EQ(changed.groupsReused, 0) << "no band is drawn";
                EXPECT_EQ(differingPixels(s.window, twin.afresh()), 0) << "the frame of the change";
                for (int i = 1; i <= 4; ++i) {
                    drag(-19);
                    const qt::FrameStats f = s.frame();
                    const qt::FrameStats unmarked = plain.frame();
                    EXPECT_EQ(differingPixels(s.window, twin.afresh()), 0) << "frame " << i << " after it";
                    // A page whose bands came out translucent is painted as nodes: no band is painted for nothing.
                    if (ground == Ground::Background) {
                        EXPECT_TRUE(noMoreThan(f, unmarked)) << "frame " << i << " as an unmarked page";
                    }
                    if (i < 4) continue;
                    EXPECT_EQ(f.groupsPainted, 0) << "the bands are painted again before";
                    if (ground != Ground::Background) {
                        EXPECT_GT(f.groupsReused, 0) << "the bands serve again";
                    }
                    if (face) {
                        EXPECT_EQ(f.nodesDrawn, 0);
                    } else if (ground == Ground::PartlyFace) {
                        EXPECT_GT(f.nodesDrawn, 0) << "the translucent band's rows";
                    }
                }
            }
}

// A page of round-cornered cards over the background, no ground under them,
// dragged in a phone's window by fractional steps: its bands come out
// translucent, so their rows are painted as nodes, the cards from pictures
// painted at a phase the page has left, which land a pixel past the page's
// top. Every frame shows what the whole window painted again shows and,
// where the page stands on whole pixels, what a fresh paint shows.
TEST(PageBands, EachFrameOfAPageOverTheBackgroundDraggedInALargeWindowShowsAWholeRepaint) {
    testkit::ensureGuiSession();
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        PageScene s(0.0, w, h), twin(0.0, w, h);
        // The cards' own pictures are first painted at a phase the page leaves.
        for (PageScene* one : {&s, &twin}) one->page->setPos(0, 0.875);
        s.window.fill(Qt::black);
        s.frame();
        // Small steps with the page's top in sight, long ones, a glide to a
        // stop, back to the top, then on to the page's bottom.
        std::vector<double> steps{-8.629, -4.0, -3.37, -5.113, -2.5, -6.25};
        for (int i = 0; i < 12; ++i) steps.push_back(-78.0);
        for (double by = -31.3; by < -0.2; by *= 0.8) steps.push_back(by);
        for (int i = 0; i < 4; ++i) steps.push_back(0);
        for (int i = 0; i < 24; ++i) steps.push_back(53.5 + (i % 3) * 0.37);
        for (int i = 0; i < 12; ++i) steps.push_back(-2.2 * h / 12 - 0.3);
        int frame = 0, differing = 0;
        for (const double by : steps) {
            ++frame;
            for (PageScene* one : {&s, &twin}) one->page->setPos(0, one->page->y() + by);
            s.frame();
            const QImage damaged = s.window.copy();
            s.scene.markDirty();
            s.frame();
            // Bands land on whole pixels: a fresh paint, of nodes, shows the same where the page does.
            const bool onPixels = s.page->y() == std::round(s.page->y());
            const int whole = differingPixels(damaged, s.window);
            const int fresh = onPixels ? differingPixels(s.window, twin.afresh()) : 0;
            if ((whole != 0 || fresh != 0) && differing++ == 0)
                ADD_FAILURE() << "frame " << frame << " differs first, the page at " << s.page->y() << ": " << whole
                              << " pixels from a whole repaint, " << fresh << " from a fresh paint";
        }
        EXPECT_EQ(differing, 0) << "frames that differ, of " << frame;
    }
}

// A page sliding in sideways, as a screen does, would show a part of its
// bands' width only: it is painted as an unmarked page is until it stands,
// and while it stands still; dragged, it is drawn from its bands. Every frame
// shows what a fresh paint shows.
TEST(PageBands, APageSlidingInSidewaysIsPaintedAsNodesUntilItStands) {
    testkit::ensureGuiSession();
    PageScene s(true), twin(true), plain(true);
    plain.page->setPaintedInBands(false);
    PageScene* const all[] = {&s, &twin, &plain};
    s.window.fill(Qt::black);
    plain.window.fill(Qt::black);
    for (int x = W - 40; x >= 0; x -= 40) {
        for (PageScene* one : all) one->page->setPos(x, -50);
        const qt::FrameStats f = s.frame(), unmarked = plain.frame();
        EXPECT_EQ(f.nodesDrawn, unmarked.nodesDrawn) << "at " << x;
        EXPECT_LE(f.groupsPainted, unmarked.groupsPainted) << "no band is painted at " << x;
        EXPECT_EQ(differingPixels(s.window, twin.afresh()), 0) << "at " << x;
    }
    // Standing, then dragged up: the bands are painted as it is dragged, and then serve.
    qt::FrameStats dragged;
    for (int i = 0; i < 4; ++i) {
        if (i < 2) {
            s.scene.markDirty();
            EXPECT_EQ(s.frame().groupsPainted, plain.frame().groupsPainted) << "no band is painted for a still page";
        } else {
            for (PageScene* one : all) one->page->setPos(0, one->page->y() - 7);
            dragged = s.frame();
        }
    }
    EXPECT_EQ(differingPixels(s.window, twin.afresh()), 0) << "dragged";
    ASSERT_NE(bandsOf(*s.page), nullptr);
    EXPECT_TRUE(bandsOf(*s.page)->shown) << "drawn from its bands once it stands";
    EXPECT_EQ(dragged.nodesDrawn, 0);
}

TEST(PageBands, OnlyTheBandsInSightAreKeptAndAParkedPagesGo) {
    testkit::ensureGuiSession();
    PageScene s(true);
    // Without the pictures and the background, all the renderer keeps stays within what it
    // may keep of pictures out of sight: the bands still have to go.
    for (int i = 0; i < 6; ++i) s.card(i).at("PIC").setVisible(false);
    s.scene.root().at("BG").setVisible(false);
    s.window.fill(Qt::black);
    // Painted as nodes until its drawing has held for a frame or two and it is dragged.
    for (int i = 0; i < 3; ++i) {
        s.page->setPos(0, -1.0 - i);
        s.frame();
    }
    const qt::paint::BandedPicture* bands = bandsOf(*s.page);
    ASSERT_NE(bands, nullptr);
    const int inSight = (H + qt::paint::BandedPicture::kRows - 1) / qt::paint::BandedPicture::kRows;
    EXPECT_EQ(int(bands->bands.size()), inSight) << "the bands below the window are not painted";
    for (double y = 0; y >= -2.0 * H; y -= 97) {
        s.page->setPos(0, y);
        s.frame();
        EXPECT_LE(int(bandsOf(*s.page)->bands.size()), inSight + 1) << "at " << y;
    }
    // Parked beside the window, as the shell parks a screen: out of every frame.
    s.page->setPos(3.0 * W, 0);
    s.frame();
    EXPECT_EQ(bandsOf(*s.page), nullptr) << "a parked page keeps no band";
}

TEST(PreparedLayers, AnIdleMomentPreparesTheLayersInTheWindowOnly) {
    testkit::ensureGuiSession();
    ui::Scene scene{W, H};
    qt::QtRenderer renderer;
    const auto layer = [&](const char* name, double x) -> ui::Node& {
        auto& l = scene.root().addContainer(name);
        l.setCachedLayer(true);
        l.setPos(x, 0);
        l.add(std::make_unique<ui::ShapeNode>("BASE", Rect{0, 0, double(W), double(H)}, Color::rgb(0x22324a)));
        return l;
    };
    // One cross-fades in later; the other belongs to a screen parked beside the window.
    layer("FADED", 0).setAlpha(0);
    layer("PARKED", 3.0 * W);
    EXPECT_EQ(renderer.prepareUnshownLayers(scene, 1.0), 1);
    EXPECT_EQ(bandsOf(scene.root().at("FADED")), nullptr);
    EXPECT_EQ(scene.root().at("PARKED").paintCache(), nullptr) << "nothing is painted for the parked screen";
    EXPECT_EQ(renderer.prepareUnshownLayers(scene, 1.0), 0) << "the faded layer's picture is up to date";
}

// A background's two layers cross-fading under a card: every frame of the
// fade, whole or in part, shows what a renderer without pictures paints.
TEST(CrossFade, EveryFrameOfTwoLayersFadingShowsAFreshPaint) {
    testkit::ensureGuiSession();
    struct FadeScene {
        FadeScene() {
            scene.setTextMeasure([this](const ui::TextNode& t) { return renderer.textInk(t); });
            auto& bg = scene.root().addContainer("BG");
            const auto layer = [&](const char* name, Color base, Color glow) -> ui::Node& {
                auto& l = bg.addContainer(name);
                l.setCachedLayer(true);
                l.setClip(Rect{0, 0, double(W), double(H)});  // the glow cut at the window: an opaque picture
                l.add(std::make_unique<ui::ShapeNode>("BASE", Rect{0, 0, double(W), double(H)}, base));
                l.add(std::make_unique<ui::ShapeNode>("GLOW", Rect{-40, -100, 440, 400}, glow, 0,
                                                      ui::ShapeNode::Form::Ellipse));
                return l;
            };
            dark = &layer("DARK", Color::rgb(0x16120c), Color::rgb(0x3a2e1c, 40));
            gold = &layer("GOLD", Color::rgb(0x4a3417), Color::rgb(0x8a6330, 30));
            dark->setAlpha(0);
            card = &scene.root().addContainer("CARD");
            card->setPos(30, 200);
            auto& panel = card->add(std::make_unique<ui::ShapeNode>("PANEL", Rect{0, 0, 300, 120}, Color::rgb(0xf4efe6), 12));
            panel.setStroke(Color::rgb(0xc9a35b), 2);
            ui::TextStyle style;
            style.size = 18;
            style.color = Color::rgb(0x333333);
            card->add(std::make_unique<ui::TextNode>("TITLE", Rect{16, 16, 260, 30}, style, "Bejelentkezés"));
        }
        QImage afresh() { return paintedAfresh(scene, W, H); }
        ui::Scene scene{W, H};
        qt::QtRenderer renderer;
        ui::Node* dark = nullptr;
        ui::Node* gold = nullptr;
        ui::Node* card = nullptr;
    };
    FadeScene s, twin;
    QImage window(W, H, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::black);
    const auto frame = [&] {
        return s.renderer.repaint(window, s.scene, qt::frameRegion(s.scene.takeDamage(), QRect(0, 0, W, H)));
    };
    frame();
    s.renderer.prepareUnshownLayers(s.scene, 1.0);
    struct Step {
        double dark, gold;
        bool moveCard;
    };
    for (const Step& step : {Step{0.2, 0.8, false}, Step{0.5, 0.5, true}, Step{0.87, 0.13, false},
                             Step{0.999, 0.001, true}, Step{1, 0, false}, Step{0.6, 0.6, false}}) {
        SCOPED_TRACE(testing::Message() << "dark " << step.dark << ", gold " << step.gold
                                        << (step.moveCard ? ", the card moving" : ""));
        for (FadeScene* f : {&s, &twin}) {
            f->dark->setAlpha(step.dark);
            f->gold->setAlpha(step.gold);
            if (step.moveCard) f->card->setPos(f->card->x() + 7, f->card->y() - 3);
        }
        const qt::FrameStats stats = frame();
        EXPECT_EQ(stats.layersPainted, 0) << "the layers are drawn from their pictures";
        EXPECT_EQ(differingPixels(window, twin.afresh()), 0);
        // Only the card changes: the frame repaints a part of the fade.
        for (FadeScene* f : {&s, &twin}) f->card->as<ui::TextNode>("TITLE").setText("Belépés " + std::to_string(step.dark));
        frame();
        EXPECT_EQ(differingPixels(window, twin.afresh()), 0) << "a part repainted";
    }
}
