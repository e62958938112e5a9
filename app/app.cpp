#include "app/app.hpp"

namespace hb::app {

App::App(PlatformServices services)
    : services_(services),
      trouble_(services_.log, [this] { shell.banner().ERROR_NO_INTERNET(); }),
      shell(*this),
      accounts(*this),
      horseRegister(*this),
      horseList(*this),
      media(*this),
      market(*this),
      buyer(*this),
      offers(*this) {}

void App::init_app() {
    if (started_) return;
    started_ = true;
    shell.init_app();
}

}  // namespace hb::app
