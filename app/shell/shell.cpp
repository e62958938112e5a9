#include "app/shell/shell.hpp"

#include "app/shell/shell.hpp"

namespace hb::app::shell {

Shell::Shell(App& app, PlatformServices& platform, const ScreenTable& table)
    : Subsystem(app),
      platform_(platform),
      header_(*this),
      footer_(*this),
      banner_(*this),
      warning_(*this),
      sideMenu_(*this, platform.tweener),
      table_(table) {}

Shell::~Shell() = default;

// The start-up runs once, from its first step to its last, with no wait (the
// first back-end read is the stored-login restore's, 1 s later), in two parts.
// The first goes up to the background: all that the first frame shows, as
// every other screen starts parked outside the drawing area.
void Shell::init_first_frame() {
    auto& p = platform_;
    // Drawing quality, the tweens' tint capability and the touch input mode are
    // the front end's and always on here.

    // The application runtime's three events.
    p.runtime.on(device::RuntimeEvent::Activate, [this](device::RuntimeEvent) { handleActivate(); });
    p.runtime.on(device::RuntimeEvent::Deactivate, [this](device::RuntimeEvent) { handleDeactivate(); });
    invokeListener_ = p.runtime.on(device::RuntimeEvent::Invoke, [this](device::RuntimeEvent) { onInvoke(); });

    // Initial values, block by block.
    PLATFORM_ = "android_phone";
    chooseLanguage("hu");
    setSignedIn(false);
    if (!p.preferences.open()) p.log.warn("preferences: the stored file was damaged; starting empty");

    init_firebase();
    init_auth();
    init_storage();
    startPhotoLibrary();

    // The drawing area is unscaled with its origin top-left; the screens are
    // drawn once at their design sizes, then sized and parked.
    drawScreens(ScreenKind::Background);
    layoutScreens();
}

// The other screens, in the table's order after the background, and the rest
// of the start-up as it follows them.
void Shell::init_rest() {
    auto& p = platform_;
    drawScreens();
    p.scene.onResize([this] { resizeListener(); });
    layoutScreens();

    // Every screen wired its taps as it was drawn. The login panel's start-up
    // block, then the sign-out that every start begins with and the
    // stored-login restore 1 s later.
    run(session_.setUpLoginPanel);
    run(session_.signOut);
    p.loop.after(1.0, [this] { run(session_.loadStoredLogin); });

    // The remaining screens' start-up blocks, in the order of reference.
    sideMenu_.setUp();
    header_.setUp();
    footer_.setUp();
    attachDragScrolls();
    p.log.trace("init_app", "done");
}

void Shell::init_firebase() {
    auto& p = platform_;
    if (!p.backend.clientAvailable()) {
        p.log.trace("init_firebase", "client not available");
        return;
    }
    if (!p.backend.initialise()) p.log.trace("init_firebase", "initialisation refused");
}

void Shell::init_auth() {
    auto& p = platform_;
    if (!p.backend.clientAvailable()) {
        p.log.trace("init_auth", "client not available");
        return;
    }
    if (!p.backend.initialise()) p.log.trace("init_auth", "initialisation refused");
    authListener_ = p.backend.auth().onStateChanged([this](bool) { authState_changedHandler(); });
}

void Shell::init_storage() {
    auto& p = platform_;
    if (p.backend.clientAvailable() && !p.backend.initialise()) p.log.trace("init_storage", "initialisation refused");
}

void Shell::startPhotoLibrary() {
    auto& photos = platform_.photos;
    const bool available = photos.available();
    platform_.log.trace("photo library", std::string("available=") + (available ? "true" : "false") +
                                                   (available ? " version=" + photos.version() : ""));
}

void Shell::authState_changedHandler() {
    setSignedIn(platform_.backend.auth().signedIn());
    // The rights end with the sign-in, once there is a staff view to clear.
    if (!user_isSignedIn() && screens_.HEADER_MC) run(session_.endStaffRights);
}

void Shell::handleActivate() { platform_.keepAwake.set(true); }

void Shell::handleDeactivate() { platform_.keepAwake.set(false); }

void Shell::onInvoke() {
    if (invokeListener_) platform_.runtime.off(*invokeListener_);
    invokeListener_.reset();
}

void Shell::enterFrame() {
    footer_.writeCaptions();
    background_.crossFadeToDark(platform_.tweener);
    footer_.slideIn();
    header_.slideIn();
}

}  // namespace hb::app::shell
