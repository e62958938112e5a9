// Every frame of a staff member's session with a register of 200 horses,
// painted as the window paints them (bench/window_frames), the loop run as the
// window runs it (a batch of loop work, then the frame's paint; the clock
// moves a frame between batches), input fed at the start of its frame:
//   sign in through the panel (the cross-fade included), open the horse list
//   and drag it to its end, open five sheets from the list's rows and step
//   forward through each, edit and save one, open the print pages and export
//   the stock's first page, then open the staff list of ten.
//
// BM_SessionFrames/<width>/<height> reports over all frames of all sessions:
// p50_ms, p90_ms, p99_ms, worst_ms (goal: p99 at most 2 ms at 720 x 1280 and
// 4 ms at 1080 x 2340; no frame over 16 ms), over16 (frames over 16 ms per
// session), last_row (the last list row in view after the drag to the end),
// worst_<step> (the worst frame of each opening, the cross-fade, the step and
// the export), per step n_<step> (its frames per session), p99_<step>,
// max_<step> and tail_<step> (its frames per session over the session's p99),
// the same per kind of frame (kind_input, kind_painted, kind_idle), and the whole session's wall and CPU time (all threads). With
// HB_BENCH_FRAMES set, the twelve worst frames and the step each belongs to go
// to stderr; with HB_BENCH_STEP set to a step's name, every frame of that step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/horselist/horselist.hpp"
#include "app/shell/shell.hpp"
#include "bench/window_frames.hpp"
#include "tests/horselist_session.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

using Wall = std::chrono::steady_clock;
constexpr auto kBatch = std::chrono::milliseconds(4);
constexpr double kFrame = 1.0 / 60;
constexpr int kHorses = 200;
const std::string kList = "LOVAK_LISTA_MC.LO_LISTA.";

nlohmann::json storedHorse(int n) {
    nlohmann::json r = horselist_fixture::horse(
        n, "Villámszemű Hajnalcsillag " + std::to_string(n),
        {{"allomanyban", true}, {"licenc_van", n % 2 == 0}, {"licenc_ev", "2021"}, {"elado", n % 3 == 0},
         {"mikrochip", "348098100" + std::to_string(100000 + n)}, {"apa", "Conthargos"}, {"anya", "Kalandos"}});
    for (int i = 0; r.size() < 106; ++i) r["tovabbi_" + std::to_string(i)] = "érték " + std::to_string(i);
    return r;
}

struct Frame {
    double ms;
    const char* step;
    double inputMs, paintMs;  // of `ms`: the input's handling and the paint
    int newPictures;
    const char* kind;  // "input" (a tap, key or finger move), "painted" (no input) or "idle" (nothing painted)
};

double since(Wall::time_point t) { return std::chrono::duration<double, std::milli>(Wall::now() - t).count(); }

// The window's side of a session: frames, each a batch of loop work and a paint.
class Session {
public:
    explicit Session(testkit::Harness& h)
        : h_(h), clock_(dynamic_cast<loop::ManualClock&>(h.loop().clock())), window_(h.scene()) {
        window_.paint();
        window_.paint();
    }

    void step(const char* name) { step_ = name; }

    // One frame; `input` is what the finger did since the last one.
    void frame(const std::function<void()>& input = {}) {
        const auto start = Wall::now();
        if (input) input();
        const double inputMs = since(start);
        const auto until = start + kBatch;
        while (h_.loop().runTurn() > 0 && Wall::now() < until) {
        }
        const auto painting = Wall::now();
        const long pixels = window_.paint();
        const char* kind = input ? "input" : pixels > 0 ? "painted" : "idle";
        frames_.push_back({since(start), step_, inputMs, since(painting), window_.newPictures(), kind});
        if (const char* only = std::getenv("HB_BENCH_STEP"); only && std::string(only) == step_)
            std::fprintf(stderr, "%s frame %zu: %.2f ms (input %.2f, paint %.2f, %d new pictures)\n", step_,
                         frames_.size(), frames_.back().ms, inputMs, frames_.back().paintMs, frames_.back().newPictures);
        clock_.set(clock_.now() + kFrame);
    }
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) frame();
    }
    // Frames until `done` holds, at most `seconds` of them.
    void framesUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) frame();
    }
    void tap(const std::string& path) {
        frame([&] { h_.tap(path); });
    }
    void type(const std::string& path, const std::string& text) {
        tap(path);
        for (char c : text) frame([&] { h_.key(std::string(1, c)); });
    }
    // A finger stroke up the screen, a move a frame; then the slide settles.
    void strokeUp(double fromY, double toY, int moves) {
        const double x = h_.scene().width() / 2;
        frame([&] { h_.press(x, fromY); });
        for (int i = 1; i <= moves; ++i) frame([&] { h_.move(x, fromY + (toY - fromY) * i / moves); });
        frame([&] { h_.release(x, toY); });
        frames(0.55);
    }

    const std::vector<Frame>& recorded() const { return frames_; }

private:
    testkit::Harness& h_;
    loop::ManualClock& clock_;
    bench::WindowFrames window_;
    std::vector<Frame> frames_;
    const char* step_ = "";
};

bool listWalking(testkit::Harness& h) { return h.app().horseList().lo_lista_load_process(); }

// The last row of the list whose slot stands, at least in part, in the drawing area.
int lastRowInView(testkit::Harness& h) {
    int last = 0;
    for (int n = 1; n <= kHorses; ++n) {
        const ui::Rect b = h.node(kList + "LO_" + std::to_string(n)).stageBounds();
        if (h.node(kList + "LO_" + std::to_string(n)).visible() && b.y < h.scene().height() && b.bottom() > 0)
            last = n;
    }
    return last;
}

void openList(Session& s, testkit::Harness& h) {
    s.tap("HEADER_MC.LO_LISTA_BT.BT");
    s.framesUntil([&] { return !listWalking(h); }, 8);
    s.frames(0.5);
}

int runSession(testkit::Harness& h, std::vector<Frame>& out) {
    const std::string login = "LOGIN_SIGNUP_MC.BELEP_LOG.";
    h.start();
    Session s(h);
    s.step("start");
    s.frames(3.1);
    s.step("login panel");
    s.tap("LOGIN_SIGNUP_MC.BELEP_REG.BT_LOGIN_REGISTER.L_BT");
    s.frames(1.0);
    s.type(login + "LOGIN_TEXT_INPUT_MAIL.mailTX", "anna@stud.test");
    s.type(login + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "Lovak-2021");
    s.step("login cross-fade");
    s.tap(login + "BT_REGISTER.L_BT");
    s.frames(3.0);

    s.step("list opening");
    openList(s, h);
    s.step("list drag");
    const double H = h.scene().height();
    for (int i = 0; i < 200; ++i) {
        const double before = h.node("LOVAK_LISTA_MC.LO_LISTA").y();
        s.strokeUp(0.85 * H, 0.25 * H, 12);
        if (h.node("LOVAK_LISTA_MC.LO_LISTA").y() == before) break;
    }
    const int lastRow = lastRowInView(h);

    for (int sheet = 0; sheet < 5; ++sheet) {
        s.step("list reopening");
        openList(s, h);
        s.step("sheet from a row");
        s.tap(kList + "LO_" + std::to_string(1 + sheet) + ".BT");
        s.frames(1.0);
        s.step("sheet step");
        for (int i = 0; i < 4; ++i) {
            s.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");
            s.frames(0.5);
        }
    }
    s.step("sheet edit and save");
    s.tap("HEADER_MC.A_A_SZERKESZT_BT.BT");
    s.frames(0.5);
    s.type("A_L_LO_ADATLAP_MC.LO_ADATLAP.TX_lo_nev.inputTX", " Uj");
    s.tap("HEADER_MC.A_A_MENTES_BT.BT");
    s.frames(1.0);

    s.step("print pages opening");
    s.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    s.frames(1.0);
    s.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_4.BT");
    s.frames(2.0);
    s.step("print category");
    s.tap("A_PRINT_MC.BT_ALLOMANY.L_BT");
    s.frames(2.0);
    s.step("print export");
    s.tap("A_PRINT_MC.BT_MENTES.L_BT");
    s.frames(1.5);

    s.step("staff list opening");
    s.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    s.frames(1.0);
    s.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_1.BT");
    s.frames(2.0);

    out = s.recorded();
    return lastRow;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

void BM_SessionFrames(benchmark::State& state) {
    const double w = static_cast<double>(state.range(0)), hgt = static_cast<double>(state.range(1));
    std::vector<Frame> frames;
    double lastRow = 0, sessions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testkit::Harness h({.width = w, .height = hgt});
        for (int n = 1; n <= kHorses; ++n) h.seed("lovak/adatlap/" + std::to_string(n), storedHorse(n));
        h.seed("ids/uj_lo_id", {{"idn", kHorses}});
        testkit::Person anna("anna@stud.test", "Lovak-2021");
        testkit::makeAccount(h, anna);
        h.seed("admin_jog/1", testkit::staffGrant(anna.name, anna.email, 1, true, false));
        for (int slot = 2; slot <= 10; ++slot)
            h.seed("admin_jog/" + std::to_string(slot),
                   testkit::staffGrant("Munkatárs " + std::to_string(slot), "m" + std::to_string(slot) + "@stud.test",
                                       slot, slot % 2 == 0, slot % 2 == 1));
        state.ResumeTiming();
        std::vector<Frame> these;
        lastRow = runSession(h, these);
        frames.insert(frames.end(), these.begin(), these.end());
        ++sessions;
    }
    std::vector<double> ms;
    for (const Frame& f : frames) ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p90_ms"] = percentile(ms, 0.90);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["over16"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 16; })) / sessions;
    state.counters["frames"] = static_cast<double>(ms.size()) / sessions;
    state.counters["last_row"] = lastRow;
    // The worst frame of each opening and of the login's cross-fade.
    for (const char* step : {"login cross-fade", "list opening", "list reopening", "sheet from a row",
                             "print pages opening", "staff list opening", "sheet step", "print export"}) {
        double worst = 0;
        for (const Frame& f : frames)
            if (std::string(f.step) == step) worst = std::max(worst, f.ms);
        std::string name = std::string("worst ") + step;
        std::replace(name.begin(), name.end(), ' ', '_');
        state.counters[name] = worst;
    }
    // Where the tail comes from: each step's frames, p99 and worst, and how
    // many of its frames lie over the whole session's p99 (per session).
    const double p99 = percentile(ms, 0.99);
    std::vector<std::string> steps;
    for (const Frame& f : frames)
        if (std::find(steps.begin(), steps.end(), f.step) == steps.end()) steps.emplace_back(f.step);
    for (const char* kind : {"input", "painted", "idle"}) steps.push_back(std::string("kind ") + kind);
    for (const std::string& step : steps) {
        std::vector<double> these;
        for (const Frame& f : frames)
            if (step == f.step || step == std::string("kind ") + f.kind) these.push_back(f.ms);
        if (these.empty()) continue;
        std::sort(these.begin(), these.end());
        std::string name = step;
        std::replace(name.begin(), name.end(), ' ', '_');
        state.counters["n_" + name] = static_cast<double>(these.size()) / sessions;
        state.counters["p99_" + name] = percentile(these, 0.99);
        state.counters["max_" + name] = these.back();
        state.counters["tail_" + name] =
            static_cast<double>(these.end() - std::upper_bound(these.begin(), these.end(), p99)) / sessions;
    }
    if (std::getenv("HB_BENCH_FRAMES")) {
        std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
        for (std::size_t i = 0; i < std::min<std::size_t>(12, frames.size()); ++i)
            std::fprintf(stderr, "%.0fx%.0f worst %zu: %.2f ms (input %.2f, paint %.2f, %d new pictures) in %s\n", w,
                         hgt, i + 1, frames[i].ms, frames[i].inputMs, frames[i].paintMs, frames[i].newPictures,
                         frames[i].step);
    }
}

}  // namespace

BENCHMARK(BM_SessionFrames)
    ->Args({720, 1280})
    ->Args({1080, 2340})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
