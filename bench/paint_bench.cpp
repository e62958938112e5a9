// One frame of a long page: a 640-unit design page of 28000 units with 300
// rows (shapes, texts, a thumbnail each), fitted to a 720 x 1280 drawing area
// and scrolled to its middle, painted into a picture. The variant without
// culling paints every row, to show what skipping the rows out of view saves.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

constexpr double kPageHeight = 28000;
constexpr int kRows = 300;

std::unique_ptr<ui::Scene> longPage() {
    auto scene = std::make_unique<ui::Scene>(720, 1280);
    auto& page = scene->root().addContainer("PAGE");
    page.add(std::make_unique<ui::ShapeNode>("PAPER", ui::Rect{0, 0, 640, kPageHeight}, ui::Color::rgb(0xf4f1ea)));
    auto thumb = std::make_shared<const image::Image>(image::Image::filled(160, 120, 120, 90, 60));
    const double rowHeight = kPageHeight / kRows;
    for (int i = 0; i < kRows; ++i) {
        auto& row = page.addContainer("ROW_" + std::to_string(i));
        row.setPos(0, i * rowHeight);
        auto& card = row.add(std::make_unique<ui::ShapeNode>("BG", ui::Rect{10, 4, 620, rowHeight - 8},
                                                             ui::Color::rgb(0xffffff), 12));
        card.setStroke(ui::Color::rgb(0xc8c0b0), 2);
        auto& pic = row.add(std::make_unique<ui::BitmapNode>("PIC", ui::Rect{20, 10, 96, 72}));
        pic.setImage(thumb);
        ui::TextStyle title;
        title.size = 24;
        title.bold = true;
        title.color = ui::Color::rgb(0x202020);
        row.add(std::make_unique<ui::TextNode>("NAME", ui::Rect{130, 10, 380, 30}, title,
                                               "Csillag " + std::to_string(i)));
        ui::TextStyle body;
        body.size = 16;
        body.wrap = true;
        body.color = ui::Color::rgb(0x505050);
        row.add(std::make_unique<ui::TextNode>("INFO", ui::Rect{130, 42, 380, 40}, body,
                                               "Kanca, 2019, pej. Apja: Őrszem, anyja: Tündér. Ára megegyezés szerint."));
        row.add(std::make_unique<ui::ShapeNode>("DOT", ui::Rect{580, 30, 24, 24}, ui::Color::rgb(0x2a6e3f), 0,
                                                ui::ShapeNode::Form::Ellipse));
    }
    const double scale = 720 / 640.0;
    page.setScale(scale, scale);
    page.setY(-(kPageHeight / 2 * scale - 640));
    return scene;
}

void paintFrame(benchmark::State& state, bool culling) {
    testkit::ensureGuiSession();
    const auto scene = longPage();
    qt::QtRenderer renderer;
    renderer.setCulling(culling);
    QImage target(720, 1280, QImage::Format_ARGB32_Premultiplied);
    qt::FrameStats stats;
    for (auto _ : state) {
        target.fill(Qt::black);
        QPainter painter(&target);
        stats = renderer.paintFrame(painter, *scene);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["nodes_drawn"] = stats.nodesDrawn;
    state.counters["subtrees_culled"] = stats.nodesCulled;
}

void BM_PaintLongPageFrame(benchmark::State& state) { paintFrame(state, true); }
void BM_PaintLongPageFrameWithoutCulling(benchmark::State& state) { paintFrame(state, false); }

}  // namespace

BENCHMARK(BM_PaintLongPageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLongPageFrameWithoutCulling)->Unit(benchmark::kMillisecond);
