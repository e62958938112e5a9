/*
 * Builds the application around a manual clock, an in-memory scene and local services, then drives
 * it through scene input and advancing time. The data folder, settings, HTTP peer and scripted
 * picks last as long as the Harness, while Run holds what a restart throws away and rebuilds. The
 * constructor builds a run without starting the application, so a test can seed stored data before
 * start(). Results are read back from the scene, the back end, the opener, the log or the peer.
 */
#include "tests/testkit/harness.hpp"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "app/seeded_counters.hpp"
#include "platform/backend/embedded/outbox_form_poster.hpp"
#include "platform/device/file_credential_store.hpp"
#include "platform/device/http_client_curl.hpp"
#include "platform/device/system_opener.hpp"
#include "platform/fetch/url_picture_fetcher.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/device/qt_photo_reader.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace hb::testkit {
namespace fs = std::filesystem;

namespace {

// create_directory returns false when the folder already exists, so a name that is taken leads to
// another try and the caller gets a folder made by this call.
fs::path freshFolder() {
    for (;;) {
        fs::path p = uniqueTempFolder("hb-harness");
        if (fs::create_directory(p)) return p;
    }
}

const qt::QtCodec& sharedCodec() {
    static qt::QtCodec codec;
    return codec;
}

const qt::QtRenderer& sharedRenderer() {
    static qt::QtRenderer renderer;
    return renderer;
}

// First called while a Run is being built, which is after ensureGuiSession() has made the Qt
// application. The object is then shared by later runs in the process.
const qt::QtTextMetrics& sharedTextMetrics() {
    static qt::QtTextMetrics metrics;
    return metrics;
}

}  // namespace

// The random number keeps processes apart and the atomic serial keeps calls within one process
// apart, even if the random number repeats. The folder is only named here, not created.
fs::path uniqueTempFolder(const std::string& stem) {
    static std::atomic<unsigned> serial{0};
    std::random_device rd;
    return fs::temp_directory_path() / (stem + "-" + std::to_string(rd()) + "-" + std::to_string(++serial));
}

// The developer log of one run, kept in memory and quiet unless HB_TEST_LOG is
// set; ready before any service writes to it.
struct RunLog : log::Log {
    RunLog() {
        keep(100000);
        if (!std::getenv("HB_TEST_LOG")) setSink([](const std::string&) {});
    }
};

// Everything that lives for one start of the process.
struct Harness::Run {
    // Members are constructed in this order and destroyed in reverse. Those handed to others by
    // reference come first: the clock before the loop, the log before the credentials, and the
    // back end and HTTP client before keptPosts and pictures.
    loop::ManualClock clock;
    loop::Loop loop{clock};
    loop::ManualWallClock wallClock;
    ui::Scene scene;
    tween::Tweener tweener{loop};
    RunLog log;
    backend::EmbeddedBackend backend;
    device::Preferences preferences;
    device::FileCredentialStore credentials;
    device::FolderPhotoLibrary photos;
    device::RecordingOpener opener;
    device::KeepAwakeFlag keepAwake;
    device::Runtime runtime;
    device::TempFiles temp;
    device::CurlHttpClient http;
    backend::embedded::OutboxFormPoster keptPosts;
    fetch::UrlPictureFetcher pictures;
    std::unique_ptr<app::App> app;

    // The picks belong to the Harness and are passed in, so picks scripted before a restart are
    // still there for the next run.
    Run(const HarnessOptions& o, const fs::path& folder, const app::Settings& settings, device::ScriptedChooser& picks)
        : wallClock(clock, o.calendarStart, o.utcMinusLocalMinutes),
          scene(o.width, o.height),
          backend(loop, o.backendFolder.empty() ? folder / "backend" : o.backendFolder, {.cheapPasswordHashes = true}),
          preferences(folder / "device" / "preferences.json"),
          credentials(loop, folder / "device" / "credentials", log),
          photos(loop, folder / "photos", sharedCodec(), picks.chooser()),
          temp(folder / "device" / "tmp"),
          http(loop, log),
          keptPosts(loop, backend.outboxFolder(), http),
          pictures(loop, backend.files(), http) {
        // Taps place the caret as they do in the window; photos are read as the program reads them.
        scene.setTextMetrics(&sharedTextMetrics());
        photos.useReader(qt::photoReader(sharedCodec()));
        // The cast gives both branches of the conditional one reference type. Form posts go over
        // HTTP only when siteUrlSet holds, but pictures are fetched through `http` in either case.
        app = std::make_unique<app::App>(app::PlatformServices{
            loop, wallClock, tweener, scene, sharedRenderer(), sharedCodec(), pictures, backend, preferences, credentials,
            photos, opener, keepAwake, runtime, temp, settings.siteUrlSet ? static_cast<device::HttpClient&>(http) : keptPosts,
            log, settings});
    }
    ~Run() {
        // The application goes first; tasks still queued die with the loop unrun,
        // as they would when a process ends.
        app.reset();
    }
};

// The order matters: Qt must be up before build() touches text metrics, and the peer must be
// listening before its URL, which contains the port, can enter the settings.
Harness::Harness(HarnessOptions options) : options_(options), folder_(freshFolder()) {
    ensureGuiSession();
    peer_ = std::make_unique<HttpPeer>();
    fs::create_directories(folder_ / "device");
    settings_.dataFolder = folder_;
    settings_.siteUrl = peer_->url();
    // siteUrl is filled in even without a web site; this flag alone decides which poster the run
    // receives.
    settings_.siteUrlSet = options_.webSite;
    settings_.senderEmail = "info@stud.test";
    settings_.staffEmail = "staff@stud.test";
    build();
}

// The run goes before the peer, so its HTTP client never outlives the server it talks to. The
// error_code overload keeps a failed removal from throwing out of the destructor. A back-end
// folder given in the options lies outside folder_ unless the test put it there, and is then left
// in place.
Harness::~Harness() {
    run_.reset();
    peer_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

// Called for the first run and again for each restart. Seeding happens here rather than in
// start(), so the counters are set before init_app runs.
void Harness::build() {
    run_ = std::make_unique<Run>(options_, folder_, settings_, picks_);
    run_->backend.seedCounters(app::seededCounters());
}

void Harness::start() {
    run_->app->init_app();
    settle();
}

void Harness::restart() {
    // The old run must be gone before build(): assigning over it would construct the new run
    // first, leaving two open on the same folder for a while.
    run_.reset();
    build();
    start();
}

void Harness::advance(double seconds) { run_->loop.advance(run_->clock, seconds); }
void Harness::settle() { run_->loop.settle(); }
double Harness::now() const { return run_->clock.now(); }

// Aims at the middle of the visible part, not of the whole node. A node from x = -50 to 50 has a
// visible part from 0 to 50 and is tapped at x = 25.
void Harness::tap(const std::string& path) {
    ui::Node& n = run_->scene.at(path);
    if (!n.shownInTree()) throw std::runtime_error("cannot tap " + path + ": it is hidden");
    const ui::Rect area{0, 0, run_->scene.width(), run_->scene.height()};
    const ui::Rect part = n.stageBounds().intersected(area);
    if (part.empty()) throw std::runtime_error("cannot tap " + path + ": it lies outside the drawing area");
    const ui::Point p{part.x + part.w / 2, part.y + part.h / 2};
    ui::Node* hit = run_->scene.hitTest(p);
    bool inside = false;
    // Walks from the hit node up to the root, so hitting a child of the wanted node counts as
    // hitting it. With no hit the loop does not run, and the error names "nothing".
    for (ui::Node* h = hit; h; h = h->parent()) inside = inside || h == &n;
    if (!inside)
        throw std::runtime_error("cannot tap " + path + ": covered by " + (hit ? hit->path() : std::string("nothing")));
    // No time passes between press and release, so work that falls due later has not run when
    // tap() returns.
    run_->scene.press(p);
    run_->scene.release(p);
}

void Harness::type(const std::string& path, const std::string& text) {
    // key() names no node, so the tap has to come first to direct the text. It also throws when
    // the field cannot be reached, before anything is typed.
    tap(path);
    key(text);
}

void Harness::key(const std::string& text) { run_->scene.keyText(text); }
void Harness::backspace() { run_->scene.keyBackspace(); }
void Harness::press(double x, double y) { run_->scene.press({x, y}); }
void Harness::move(double x, double y) { run_->scene.move({x, y}); }
void Harness::release(double x, double y) { run_->scene.release({x, y}); }

// Time advances before each move, and the release follows the last move at once. From x = 0 to 100
// in 5 steps the moves land on 20, 40, 60, 80 and 100, taking 0.1 s at the default pace. With zero
// steps there is just a press and a release.
void Harness::drag(double x0, double y0, double x1, double y1, int steps, double seconds) {
    press(x0, y0);
    for (int i = 1; i <= steps; ++i) {
        advance(seconds);
        move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    release(x1, y1);
}

void Harness::resize(double width, double height) {
    run_->scene.setSize(width, height);
    // Runs work already due after the size change, without moving to a later time.
    settle();
}

void Harness::activate() { run_->runtime.fire(device::RuntimeEvent::Activate); }
void Harness::deactivate() { run_->runtime.fire(device::RuntimeEvent::Deactivate); }
void Harness::invoke() { run_->runtime.fire(device::RuntimeEvent::Invoke); }

// The view holds references to the node and the scene, so it must not be used after restart() has
// destroyed them.
NodeView Harness::node(const std::string& path) { return NodeView(run_->scene.at(path), run_->scene); }
bool Harness::exists(const std::string& path) { return run_->scene.find(path) != nullptr; }

bool NodeView::inView() const {
    if (!node_.shownInTree()) return false;
    // One visible corner is enough; only an empty intersection with the drawing area counts as out
    // of view.
    return !node_.stageBounds().intersected({0, 0, scene_.width(), scene_.height()}).empty();
}

std::string NodeView::text() const {
    auto* t = dynamic_cast<ui::TextNode*>(&node_);
    if (!t) throw std::runtime_error(node_.path() + " is not a text field");
    return t->text();
}

std::string NodeView::displayText() const {
    auto* t = dynamic_cast<ui::TextNode*>(&node_);
    if (!t) throw std::runtime_error(node_.path() + " is not a text field");
    return t->displayText();
}

std::optional<nlohmann::json> Harness::db(const std::string& path) const {
    return run_->backend.readNow(backend::Path::parse(path));
}

// Writes straight to the back end without running the loop. Call settle() or advance() for work
// that the write may have queued.
void Harness::seed(const std::string& path, const nlohmann::json& value) {
    run_->backend.writeNow(backend::Path::parse(path), value);
}

std::vector<backend::OutboxMail> Harness::outbox() const { return run_->backend.outbox(); }
std::vector<backend::OutboxFormPost> Harness::keptPosts() const { return run_->backend.outboxFormPosts(); }
std::vector<std::string> Harness::opened() const { return run_->opener.opened(); }
std::vector<std::string> Harness::refusedLinks() const { return run_->opener.refused(); }
std::vector<ReceivedPost> Harness::posts() const { return peer_->posts(); }
std::vector<std::string> Harness::logLines() const { return run_->log.lines(); }

device::FolderPhotoLibrary& Harness::photoLibrary() { return run_->photos; }

fs::path Harness::photoLibraryFolder() const { return folder_ / "photos"; }

fs::path Harness::makePhoto(const std::string& name, int width, int height, std::uint32_t rgb) {
    // The casts keep the low byte of each shift. For 0x996633 they give red 0x99, green 0x66 (from
    // 0x9966) and blue 0x33.
    const auto img = image::Image::filled(width, height, static_cast<std::uint8_t>(rgb >> 16),
                                          static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
    const auto bytes = sharedCodec().encodeJpeg(img, 90);
    // Source pictures lie in "camera", apart from "photos", so making one does not add it to the
    // photo library.
    fs::create_directories(folder_ / "camera");
    const fs::path file = folder_ / "camera" / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
}

image::Image Harness::snapshot(const std::string& path, double scale) {
    return sharedRenderer().snapshot(run_->scene.at(path), scale);
}

bool Harness::savePng(const std::string& path, const fs::path& file, double scale) {
    const auto bytes = sharedCodec().encodePng(snapshot(path, scale));
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream failed, the write does nothing, and the
    // result is false.
    return static_cast<bool>(out);
}

// The references returned from here on point into the current run, except the codec, which is
// shared. Fetch them again after restart().
app::App& Harness::app() { return *run_->app; }
backend::EmbeddedBackend& Harness::backend() { return run_->backend; }
device::Preferences& Harness::preferences() { return run_->preferences; }
device::KeepAwake& Harness::keepAwake() { return run_->keepAwake; }
device::Runtime& Harness::runtime() { return run_->runtime; }
ui::Scene& Harness::scene() { return run_->scene; }
loop::Loop& Harness::loop() { return run_->loop; }
tween::Tweener& Harness::tweener() { return run_->tweener; }
log::Log& Harness::log() { return run_->log; }
const image::ImageCodec& Harness::codec() const { return sharedCodec(); }

}  // namespace hb::testkit
