// horse-app: the application in a desktop window, on the embedded back end.
// The one place that joins the platform to the application: it builds the
// platform services, lends them to the application and runs the front end.
//
//   horse-app [--data <folder>] [--backend <folder>] [--size <width>x<height>] [--quit-after <seconds>]
//             [--screenshot <file.png>]
//
// --backend gives the embedded back end's folder apart from the device's data
// folder (default <data>/backend): two windows with their own --data and one
// --backend are two phones on one back end (a buyer's and a staff member's).
// The store is SQLite between the processes: what one writes, the other's next
// read sees, and a number one takes the other cannot take.
//
// Data folder layout:
//   settings.json       the installation's settings (optional)
//   preferences.json    the "preferences" store
//   credentials         the sign-in credential where no keychain runs (user-only)
//   backend/            the embedded back end (database, stored files, outbox),
//                       unless --backend names another folder
//   photos/             the photo library that pictures are added to
//   tmp/                temporary files
//
// Photos are chosen in horse-photo-chooser, the file dialog as a program of its
// own beside this one: the application itself starts without the widgets.
//
// The folder and everything the application makes in it are the user's alone.
// When its store cannot be used (damaged, unreadable), the window says so and
// what to do, one log line names the folder, and nothing is written.
#include <QGuiApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/seeded_counters.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/backend/embedded/outbox_form_poster.hpp"
#include "platform/device/folder_photo_library.hpp"
#include "platform/device/http_client_curl.hpp"
#include "platform/device/private_files.hpp"
#include "platform/fetch/url_picture_fetcher.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/device/qt_credentials.hpp"
#include "platform/qt/device/qt_photo_chooser.hpp"
#include "platform/qt/device/qt_photo_reader.hpp"
#include "platform/qt/device/qt_system_opener.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/window/qt_front_end.hpp"
#include "program/store_trouble_screen.hpp"

namespace fs = std::filesystem;
using namespace hb;

namespace {

constexpr const char* kProgramName = "horse-register";  // the keychain service, the HTTP user agent
constexpr int kWindowWidth = 405;  // a phone's proportions that fit a laptop screen
constexpr int kWindowHeight = 720;

// Qt aborts when its platform cannot connect; say what to do instead.
bool displayAvailable() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    auto has = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const std::string platform = has("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    if (platform.empty()) return has("DISPLAY") || has("WAYLAND_DISPLAY");
    if (platform.starts_with("xcb")) return has("DISPLAY");
    if (platform.starts_with("wayland")) return has("WAYLAND_DISPLAY");
#endif
    return true;
}

// "720x1280": both sides whole numbers a screen can hold.
bool parseSize(const QString& text, int& width, int& height) {
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2) return false;
    bool okW = false;
    bool okH = false;
    const int w = sides[0].toInt(&okW);
    const int h = sides[1].toInt(&okH);
    constexpr int kLargest = 16384;
    if (!okW || !okH || w < 1 || h < 1 || w > kLargest || h > kLargest) return false;
    width = w;
    height = h;
    return true;
}

struct WindowRun {
    int width = kWindowWidth;
    int height = kWindowHeight;
    double quitAfter = -1;  // seconds; negative: until the user quits
    QString screenshot;     // the last frame goes here on quitting, when set
};

// Shows the window and runs it until it quits; the exit code.
int runWindow(qt::FrontEnd& frontEnd, const WindowRun& run, log::Log& log) {
    frontEnd.keepFrames(!run.screenshot.isEmpty());
    frontEnd.show(run.width, run.height, QStringLiteral("Horse register"));
    if (run.quitAfter >= 0) {
        QTimer::singleShot(static_cast<int>(run.quitAfter * 1000), qApp, [] { QGuiApplication::quit(); });
    }
    int code = QGuiApplication::exec();
    if (!run.screenshot.isEmpty()) {
        if (frontEnd.lastFrame().save(run.screenshot, "PNG")) {
            log.trace("main", "screenshot=" + run.screenshot.toStdString());
        } else {
            log.warn("could not write the screenshot " + run.screenshot.toStdString());
            if (code == 0) code = 1;
        }
    }
    log.trace("main", "exit=" + std::to_string(code));
    return code;
}

// A data folder whose store cannot be used: one log line and a window that says
// what is wrong and where, until the user quits. Nothing is written.
int runStoreTrouble(loop::Loop& loop, ui::Scene& scene, const qt::QtRenderer& renderer, const fs::path& data,
                    const std::string& problem, const WindowRun& run, log::Log& log) {
    log.warn("data folder " + data.string() + ": " + problem);
    device::Runtime runtime;
    program::StoreTroubleScreen screen(scene, data.string(), problem, [] { QGuiApplication::quit(); });
    qt::FrontEnd frontEnd(loop, scene, renderer, runtime, [] {});
    return runWindow(frontEnd, run, log);
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fputs("horse-app: no display available; run with QT_QPA_PLATFORM=offscreen to start without a window\n",
                   stderr);
        return 2;
    }
    QGuiApplication::setApplicationName(QStringLiteral("horse-register"));
    QGuiApplication qtApp(argc, argv);

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("The horse register"));
    args.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("folder"));
    const QCommandLineOption backendOption(QStringLiteral("backend"),
                                           QStringLiteral("The back end's folder (default <data>/backend)."),
                                           QStringLiteral("folder"));
    const QCommandLineOption quitOption(QStringLiteral("quit-after"), QStringLiteral("Quit after this many seconds."),
                                        QStringLiteral("seconds"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the last painted frame to this PNG file on quitting."),
                                        QStringLiteral("file"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Window size, e.g. 720x1280 (default 405x720)."),
                                        QStringLiteral("width>x<height"));
    args.addOptions({dataOption, backendOption, sizeOption, quitOption, shotOption});
    args.process(qtApp);

    WindowRun run;
    run.screenshot = args.value(shotOption);
    if (args.isSet(sizeOption) && !parseSize(args.value(sizeOption), run.width, run.height)) {
        std::fputs("horse-app: --size needs <width>x<height>, e.g. 720x1280\n", stderr);
        return 2;
    }
    if (args.isSet(quitOption)) {
        bool ok = false;
        run.quitAfter = args.value(quitOption).toDouble(&ok);
        if (!ok || run.quitAfter < 0) {
            std::fputs("horse-app: --quit-after needs a number of seconds\n", stderr);
            return 2;
        }
    }
    const fs::path data = args.isSet(dataOption)
                              ? fs::path(args.value(dataOption).toStdString())
                              : fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    // Made user-only: it holds the store, the outbox and the credential file.
    if (!device::files::makePrivateFolder(data)) {
        std::fprintf(stderr, "horse-app: cannot make the data folder %s\n", data.string().c_str());
        return 1;
    }

    const fs::path backendFolder =
        args.isSet(backendOption) ? fs::path(args.value(backendOption).toStdString()) : data / "backend";
    if (backendFolder.empty()) {
        std::fputs("horse-app: --backend needs a folder\n", stderr);
        return 2;
    }

    log::Log log;
    app::Settings settings;
    if (!settings.loadFrom(data)) log.warn("settings.json is not valid JSON; the defaults stay");
    log.trace("main", "data=" + data.string());
    log.trace("main", "backend=" + backendFolder.string());

    loop::SystemClock clock;
    loop::Loop loop(clock);
    ui::Scene scene(run.width, run.height);
    tween::Tweener tweener(loop);
    qt::QtCodec codec;
    qt::QtRenderer renderer;

    std::optional<backend::EmbeddedBackend> opened;
    try {
        opened.emplace(loop, backendFolder);
    } catch (const std::exception& e) {
        return runStoreTrouble(loop, scene, renderer, args.isSet(backendOption) ? backendFolder : data, e.what(), run,
                               log);
    }
    backend::EmbeddedBackend& backend = *opened;
    backend.seedCounters(app::seededCounters());
    device::Preferences preferences(data / "preferences.json");
    const std::unique_ptr<device::CredentialStore> credentials =
        qt::makeCredentialStore(loop, log, kProgramName, data / "credentials");
    device::FolderPhotoLibrary photos(loop, data / "photos", codec,
                                      qt::processChooser(log, QCoreApplication::applicationDirPath() +
                                                                  QStringLiteral("/horse-photo-chooser")));
    photos.useReader(qt::photoReader(codec));
    qt::QtSystemOpener opener;
    // A desktop has no idle inhibitor we can rely on everywhere: the mode is
    // remembered for the application and not applied.
    device::KeepAwakeFlag keepAwake;
    device::Runtime runtime;
    device::TempFiles temp(data / "tmp");
    device::CurlHttpOptions httpOptions;
    httpOptions.userAgent = kProgramName;
    device::CurlHttpClient http(loop, log, httpOptions);
    fetch::UrlPictureFetcher pictures(loop, backend.files(), http);
    // No web site set: the mail scripts' posts are kept in the back end's outbox.
    backend::embedded::OutboxFormPoster keptPosts(loop, backend.outboxFolder(), http);
    device::HttpClient& formPosts = settings.siteUrlSet ? static_cast<device::HttpClient&>(http) : keptPosts;
    log.trace("main", settings.siteUrlSet ? "form posts go to " + settings.siteUrl
                                          : std::string("form posts are kept in the outbox (no siteUrl set)"));

    loop::SystemWallClock wallClock;
    app::App application(app::PlatformServices{loop, wallClock, tweener, scene, renderer, codec, pictures, backend, preferences,
                                               *credentials, photos, opener, keepAwake, runtime, temp, formPosts, log,
                                               settings});

    // The first frame needs only the background: the other screens are drawn once it is painted.
    qt::FrontEnd frontEnd(
        loop, scene, renderer, runtime, [&application] { application.init_first_frame(); },
        [&application] { application.init_rest(); });
    return runWindow(frontEnd, run, log);
}
