// One frame of the new-horse data page while it slides in, with a filled form
// (long names, descriptions in three languages, boxes ticked): the tween's
// step and the painting of the whole drawing area, at a phone's 720 x 1280
// and at 1080 x 2340. Wall time and the whole process's CPU time. The third
// argument 0 hides the application's background, to show the page's own share
// of the frame.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "app/register/horse_register.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/shell/shell.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerSlide = 30;  // the slide takes 0.5 s

const std::string kDescription =
    "Kiváló vérvonalú, nyugodt természetű sportló. Díjugratásban 130 cm-ig versenyzett, gyakorlott lovasnak "
    "ajánljuk. Állatorvosi vizsgálaton megfelelt, röntgenfelvételek rendelkezésre állnak. ";

void fillForm(testkit::Harness& h) {
    const std::string page = testkit::reg::kData;
    auto set = [&](const std::string& path, const std::string& text) {
        h.scene().root().as<ui::TextNode>(page + path).setText(text);
    };
    set("TX_lo_nev.inputTX", "Őszi Villám Nagyszentmiklósi Díjugrató");
    set("TX_azonosito.inputTX", "HU-348-0981-22-2016-ÁB");
    set("TX_mikrochip.inputTX", "348098122201600");
    set("TX_fajta.inputTX", "Magyar sportló (MSL), Holsteini vérvonal");
    set("TX_apa.inputTX", "Cornet Obolensky");
    set("TX_anya.inputTX", "Csillag");
    set("TX_tulajdonos.inputTX", "BRENMOOR KFT. – Nagyszentmiklósi Lovasközpont");
    for (const char* lang : {"LANG_HU", "LANG_EN", "LANG_DE"}) {
        set(std::string("TX_rovid_leiras.") + lang + ".inputTX", kDescription);
        set(std::string("TX_hosszu_leiras.") + lang + ".inputTX", kDescription + kDescription + kDescription);
    }
    auto& form = h.app().horseRegister().dataPage();
    form.UJ_LO_NEME_KANCA();
    form.UJ_LO_BT_SZIN(3);
    form.UJ_LO_SIZE_M();
    form.UJ_LO_ELADASALATT();
}

void BM_NewHorsePageSlidingIn(benchmark::State& state) {
    testkit::ensureGuiSession();
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    testkit::Harness h(options);
    testkit::reg::signInAsStaff(h);
    testkit::reg::openNewHorseFromTheSideMenu(h);
    fillForm(h);
    auto& shell = h.app().shell();
    shell.screens().BG_MC->setVisible(state.range(2) != 0);
    ui::Node& screen = *shell.screens().UJ_LO_MC;
    const qt::QtRenderer renderer;
    QImage target(static_cast<int>(options.width), static_cast<int>(options.height), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    qt::FrameStats stats;
    for (auto _ : state) {
        if (frame++ % kFramesPerSlide == 0) {  // the slide begins again from the parked place
            const ui::Point parked = shell.parkedAt(screen);
            h.tweener().killAll(screen);
            screen.setPos(parked.x, parked.y);
            shell.openScreen(screen);
        }
        h.advance(kFrame);
        target.fill(Qt::black);
        QPainter painter(&target);
        stats = renderer.paintFrame(painter, h.scene());
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["nodes_drawn"] = stats.nodesDrawn;
    state.counters["subtrees_culled"] = stats.nodesCulled;
}

}  // namespace

BENCHMARK(BM_NewHorsePageSlidingIn)
    ->Args({720, 1280, 1})
    ->Args({1080, 2340, 1})
    ->Args({720, 1280, 0})
    ->Args({1080, 2340, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
