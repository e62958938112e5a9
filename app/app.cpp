#include "app/app.hpp"

#include "app/screen_table.hpp"

namespace hb::app {

App::App(PlatformServices services)
    : services_(services),
      trouble_(services_.log, [this] { shell.banner().ERROR_NO_INTERNET(); }),
      shell(*this, screenTable()),
      accounts(*this),
      horseRegister(*this),
      horseList(*this),
      media(*this),
      market(*this),
      buyer(*this),
      offers(*this) {}

void App::init_app() {
    init_first_frame();
    init_rest();
}

void App::init_first_frame() {
    if (started_) return;
    started_ = true;
    shell.init_first_frame();
}

void App::init_rest() {
    if (!started_ || rested_) return;
    rested_ = true;
    shell.init_rest();
}

}  // namespace hb::app
