#include "app/shell/shell.hpp"

#include "app/app.hpp"

namespace hb::app::shell {

void Shell::init_app() {
    auto& p = app_.platform();
    p.runtime.on(device::RuntimeEvent::Activate, [this](device::RuntimeEvent) { handleActivate(); });
    p.runtime.on(device::RuntimeEvent::Deactivate, [this](device::RuntimeEvent) { handleDeactivate(); });
    if (!p.preferences.open()) p.log.warn("preferences: the stored file was damaged; starting empty");
    BG_MC = &drawBackground(p.scene.root());
    p.scene.onResize([this] { resizeListener(); });
    layoutScreens();
    p.log.trace("init_app", "done");
}

void Shell::layoutScreens() {
    auto& scene = app_.platform().scene;
    const double W = scene.width(), H = scene.height();
    BG_MC->setSize(W, H);
    BG_MC->setPos(W / 2, H / 2);
}

void Shell::resizeListener() { layoutScreens(); }

void Shell::handleActivate() { app_.platform().keepAwake.set(true); }

void Shell::handleDeactivate() { app_.platform().keepAwake.set(false); }

}  // namespace hb::app::shell
