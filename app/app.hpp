#pragma once
// The application object: owns one object per subsystem, each holding that
// subsystem's state in named fields and its actions as methods, and lends them
// the platform services.
#include "app/accounts/accounts.hpp"
#include "app/buyer/buyer.hpp"
#include "app/horselist/horselist.hpp"
#include "app/market/market.hpp"
#include "app/media/media.hpp"
#include "app/offers/offers.hpp"
#include "app/platform_services.hpp"
#include "app/register/horse_register.hpp"
#include "app/shell/shell.hpp"

namespace hb::app {

class App {
public:
    explicit App(PlatformServices services);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Run by the front end when the main screen is first shown; later calls do nothing.
    void init_app();
    bool started() const { return started_; }

    PlatformServices& platform() { return services_; }

    shell::Shell shell;
    accounts::Accounts accounts;
    horse_register::HorseRegister horseRegister;
    horselist::HorseList horseList;
    media::Media media;
    market::Market market;
    buyer::Buyer buyer;
    offers::Offers offers;

private:
    PlatformServices services_;
    bool started_ = false;
};

}  // namespace hb::app
