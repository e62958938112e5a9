// What text costs: one frame of 14 list rows in view whose names and notes
// are fitted to their boxes (against the same rows drawn as styled), and one
// key typed into a field that already holds a long text.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

// At a pitch of 80 units and a scale of 1.125 the 14 rows end at 14 * 80 * 1.125 = 1260 pixels,
// inside the 1280 of the scene; a fifteenth would end at 1350 and be cut off.
constexpr int kRows = 14;

std::unique_ptr<ui::Scene> rows(ui::Fit name, ui::Fit note) {
    auto scene = std::make_unique<ui::Scene>(720, 1280);
    auto& page = scene->root().addContainer("PAGE");
    // Rows are laid out 640 units wide; the factor 1.125 stretches them to the scene's 720 pixels.
    page.setScale(720 / 640.0, 720 / 640.0);
    for (int i = 0; i < kRows; ++i) {
        auto& row = page.addContainer("ROW_" + std::to_string(i));
        row.setPos(0, i * 80);
        ui::TextStyle title;
        title.size = 24;
        title.bold = true;
        row.add(std::make_unique<ui::TextNode>(
                   "NAME", ui::Rect{20, 8, 300, 30}, title,
                   "Szentgy\u00f6rgyv\u00f6lgyi-Kov\u00e1csn\u00e9 Dr. \u00c1rv\u00e1ndi Erzs\u00e9bet " +
                       std::to_string(i)))
            .setFit(name);
        ui::TextStyle body;
        body.size = 18;
        // Wrapping belongs to the style, so the notes have it set in the unfitted run too.
        body.wrap = true;
        row.add(std::make_unique<ui::TextNode>("NOTE", ui::Rect{20, 40, 600, 36}, body,
                                               "Kanca, 2019, pej. Apja: \u0150rszem, anyja: T\u00fcnd\u00e9r. \u00c1ra "
                                               "megegyez\u00e9s szerint, a v\u00e9teln\u00e9l \u00e1llatorvosi vizsg\u00e1lattal."))
            .setFit(note);
    }
    return scene;
}

// Scene, renderer and image are built once, ahead of the loop, so an iteration times just the
// black fill and the painting.
void paintRows(benchmark::State& state, ui::Fit name, ui::Fit note) {
    testkit::ensureGuiSession();
    const auto scene = rows(name, note);
    qt::QtRenderer renderer;
    QImage target(720, 1280, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::black);
        QPainter painter(&target);
        renderer.paintFrame(painter, *scene);
        // Painting must be finished before the image's pixels are read below.
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_PaintRowsAsStyled(benchmark::State& state) { paintRows(state, ui::Fit::None, ui::Fit::None); }
void BM_PaintRowsFitted(benchmark::State& state) {
    paintRows(state, ui::Fit::ShrinkThenEllipsis, ui::Fit::WrapShrinkThenEllipsis);
}

// One key at the end of a field holding state.range(0) characters, and its removal.
void BM_TypeIntoLongField(benchmark::State& state) {
    testkit::ensureGuiSession();
    // Declared before the scene, which is given its address, so that it is destroyed after it.
    const qt::QtTextMetrics metrics;
    ui::Scene scene(720, 1280);
    scene.setTextMetrics(&metrics);
    auto& field = scene.root().add(std::make_unique<ui::TextNode>("IN", ui::Rect{0, 0, 560, 34}, ui::TextStyle{}));
    field.setInput(true);
    // The length is counted in UTF-8 bytes: each piece adds 7 bytes for 5 characters, so an
    // argument of 60 gives 9 pieces, 63 bytes.
    std::string text;
    while (static_cast<long>(text.size()) < state.range(0)) text += "\u0151rz\u0151 ";
    field.setUserText(text);
    // Keys are sent to the scene without naming a field, so the focus has to be set first.
    scene.setFocus(&field);
    for (auto _ : state) {
        // The removal restores the length, so the text doesn't grow with the iterations; the
        // reported time covers both edits and no painting.
        scene.keyText("a");
        scene.keyBackspace();
    }
}

}  // namespace

BENCHMARK(BM_PaintRowsAsStyled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintRowsFitted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeIntoLongField)->Arg(60)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
