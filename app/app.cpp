#include "app/app.hpp"

namespace hb::app {

App::App(PlatformServices services)
    : shell(*this),
      accounts(*this),
      horseRegister(*this),
      horseList(*this),
      media(*this),
      market(*this),
      buyer(*this),
      offers(*this),
      services_(services) {}

void App::init_app() {
    if (started_) return;
    started_ = true;
    shell.init_app();
}

}  // namespace hb::app
