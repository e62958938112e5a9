#pragma once
// What a test of the real window sets up beside it: the GUI session, a loop
// on the system clock, a scene of the window's size, a renderer and a runtime.
//   testkit::WindowParts parts{160, 200};
//   auto& [clock, loop, scene, renderer, runtime] = parts;
#include "platform/device/runtime.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

namespace hb::testkit {

struct WindowParts {
    WindowParts(double width, double height) : scene(width, height) { ensureGuiSession(); }

    loop::SystemClock clock;
    loop::Loop loop{clock};
    ui::Scene scene;
    qt::QtRenderer renderer;
    device::Runtime runtime;
};

}  // namespace hb::testkit
