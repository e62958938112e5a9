#include "app/app.hpp"

#include "app/accounts/accounts.hpp"
#include "app/buyer/buyer.hpp"
#include "app/horselist/horselist.hpp"
#include "app/market/market.hpp"
#include "app/media/media.hpp"
#include "app/offers/offers.hpp"
#include "app/register/horse_register.hpp"
#include "app/shell/shell.hpp"

namespace hb::app {

App::App(PlatformServices services)
    : services_(services), trouble_(services_.log, [this] { shell().banner().ERROR_NO_INTERNET(); }) {
    shell_ = std::make_unique<shell::Shell>(*this);
    accounts_ = std::make_unique<accounts::Accounts>(*this);
    horseRegister_ = std::make_unique<horse_register::HorseRegister>(*this);
    horseList_ = std::make_unique<horselist::HorseList>(*this);
    media_ = std::make_unique<media::Media>(*this);
    market_ = std::make_unique<market::Market>(*this);
    buyer_ = std::make_unique<buyer::Buyer>(*this);
    offers_ = std::make_unique<offers::Offers>(*this);
}

App::~App() = default;

void App::init_app() {
    init_first_frame();
    init_rest();
}

void App::init_first_frame() {
    if (started_) return;
    started_ = true;
    shell().init_first_frame();
}

void App::init_rest() {
    if (!started_ || rested_) return;
    rested_ = true;
    shell().init_rest();
}

}  // namespace hb::app
