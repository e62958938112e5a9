#pragma once
// The test harness: the whole application, headless, on a manual clock, with
// the embedded back end in a fresh data folder, scripted photo-library picks, a
// recording system opener and an HTTP peer on 127.0.0.1 standing in for the
// business's web site. Tests speak the user's language: tap, type, drag,
// advance time, then look at what is on screen and what is stored.
//
//   testkit::Harness h;                 // fresh data folder, drawing area 720x1280
//   h.start();                          // the window is first shown: init_app runs
//   h.advance(1.5);                     // runs, in due order, what falls due
//   h.tap("LOGIN_SIGNUP_MC.BELEP_REG.BT_REGISTER.L_BT");
//   h.type("LOGIN_SIGNUP_MC.BELEP_REG.LOGIN_TEXT_INPUT_MAIL.mailTX", "a@b.hu");
//   h.node("HEADER_MC").y();
//   h.db("users/" + uid + "/profil");
//   h.restart();                        // a new start on the same data and device stores
//
// See README.md beside this file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/horselist/horselist.hpp"
#include "app/market/market.hpp"
#include "app/media/media.hpp"
#include "app/offers/offers.hpp"
#include "app/register/horse_register.hpp"
#include "app/shell/shell.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/device/folder_photo_library.hpp"
#include "platform/loop/clock.hpp"
#include "tests/testkit/http_peer.hpp"

namespace hb::testkit {

struct HarnessOptions {
    double width = 720;
    double height = 1280;
    // The calendar at start: 2021-04-01 9:05:07 in UTC+1; it moves with the clock.
    std::int64_t calendarStart = 1617264307;
    int utcMinusLocalMinutes = -60;
    // The back end's folder; empty: the run's own (<data>/backend). Two
    // harnesses, or two processes, given one folder are two phones on one back end.
    std::filesystem::path backendFolder{};
    // The settings name the HTTP peer as the web site; false: no siteUrl is set,
    // and the mail scripts' posts are kept in the back end's outbox.
    bool webSite = true;
};

// What a user can see of one node, read at the moment of the call.
class NodeView {
public:
    explicit NodeView(ui::Node& node, const ui::Scene& scene) : node_(node), scene_(scene) {}
    double x() const { return node_.x(); }
    double y() const { return node_.y(); }
    double width() const { return node_.width(); }
    double height() const { return node_.height(); }
    double alpha() const { return node_.alpha(); }
    // The node's own visibility flag.
    bool visible() const { return node_.visible(); }
    // Visible itself and all its ancestors.
    bool shown() const { return node_.shownInTree(); }
    // Shown and at least partly inside the drawing area.
    bool inView() const;
    // A text field's text; throws for other nodes.
    std::string text() const;
    // What a text field paints (a password entry masked).
    std::string displayText() const;
    ui::Rect stageBounds() const { return node_.stageBounds(); }
    ui::Node& raw() const { return node_; }

private:
    ui::Node& node_;
    const ui::Scene& scene_;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The main screen is shown for the first time: init_app runs.
    void start();
    // A new start of the process on the same data folder and device stores
    // (the clock starts again at 0); then start().
    void restart();

    // Moves the clock forward, running in due order everything that falls due;
    // waits for worker results (HTTP) at each step.
    void advance(double seconds);
    // Runs what is due now, after waiting for worker results.
    void settle();
    double now() const;

    // A finger tap at the centre of the node's part inside the drawing area.
    // Fails (throws) when a user could not tap it: hidden, outside the drawing
    // area, or covered there by a node that is not inside it.
    void tap(const std::string& path);
    // Taps the field, then types the text into it.
    void type(const std::string& path, const std::string& text);
    void key(const std::string& text);
    void backspace();
    // Pointer input in drawing-area units.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // A drag from one point to another in `steps` moves, with `seconds` between moves.
    void drag(double x0, double y0, double x1, double y1, int steps = 5, double seconds = 0.02);
    void resize(double width, double height);

    // Runtime events of the device.
    void activate();
    void deactivate();
    void invoke();

    NodeView node(const std::string& path);
    bool exists(const std::string& path);

    // The stored tree.
    std::optional<nlohmann::json> db(const std::string& path) const;
    void seed(const std::string& path, const nlohmann::json& value);

    std::vector<backend::OutboxMail> outbox() const;  // e-mails the auth service sent
    std::vector<std::string> opened() const;          // links handed to the browser, dialler, mail client
    std::vector<std::string> refusedLinks() const;    // links the opener refused
    std::vector<ReceivedPost> posts() const;          // form posts the web site received
    std::vector<backend::OutboxFormPost> keptPosts() const;  // form posts kept in the outbox (no web site)
    HttpPeer& peer() { return *peer_; }
    std::vector<std::string> logLines() const;        // the developer log of this run

    // Photo library: script what the user picks next, see what was added.
    device::ScriptedChooser& photoPicks() { return picks_; }
    // The device's photo library, for its gate's states (setPermission, setAvailable).
    device::FolderPhotoLibrary& photoLibrary();
    std::filesystem::path photoLibraryFolder() const;
    // Writes a solid-colour JPEG of the given size into the data folder (for picks).
    std::filesystem::path makePhoto(const std::string& name, int width, int height, std::uint32_t rgb = 0x996633);

    // Draws a node (stage-aligned, white paper) into a picture / a PNG file.
    image::Image snapshot(const std::string& path, double scale = 1.0);
    bool savePng(const std::string& path, const std::filesystem::path& file, double scale = 1.0);

    app::App& app();
    backend::EmbeddedBackend& backend();
    device::Preferences& preferences();
    device::KeepAwake& keepAwake();
    device::Runtime& runtime();
    ui::Scene& scene();
    loop::Loop& loop();
    tween::Tweener& tweener();
    log::Log& log();
    const image::ImageCodec& codec() const;
    const app::Settings& settings() const { return settings_; }
    const std::filesystem::path& dataFolder() const { return folder_; }

private:
    struct Run;
    void build();

    HarnessOptions options_;
    std::filesystem::path folder_;
    app::Settings settings_;
    std::unique_ptr<HttpPeer> peer_;
    device::ScriptedChooser picks_;
    std::unique_ptr<Run> run_;
};

}  // namespace hb::testkit
