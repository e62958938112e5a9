#pragma once
// The application object: owns one object per subsystem, each holding the
// state that several of its screens share and owning its screens, and lends
// them the platform services. A subsystem asks another for something through
// its intent methods, never by writing its fields.
#include "app/accounts/accounts.hpp"
#include "app/buyer/buyer.hpp"
#include "app/common/trouble.hpp"
#include "app/horselist/horselist.hpp"
#include "app/market/market.hpp"
#include "app/media/media.hpp"
#include "app/offers/offers.hpp"
#include "app/platform_services.hpp"
#include "app/register/horse_register.hpp"
#include "app/shell/shell.hpp"

namespace hb::app {

class App {
    // First, so that the subsystems and their screens may hold on to the
    // services as they are built.
    PlatformServices services_;
    Trouble trouble_;

public:
    explicit App(PlatformServices services);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Run by the front end when the main screen is first shown; later calls do
    // nothing. It is init_first_frame then init_rest, which a front end may
    // run apart: the first once the window shows, the second once its first
    // frame is painted (each once, the second only after the first).
    void init_app();
    void init_first_frame();
    void init_rest();
    bool started() const { return started_; }

    PlatformServices& platform() { return services_; }
    // A step that cannot start: a log line and the error banner.
    const Trouble& trouble() const { return trouble_; }

    shell::Shell shell;
    accounts::Accounts accounts;
    horse_register::HorseRegister horseRegister;
    horselist::HorseList horseList;
    media::Media media;
    market::Market market;
    buyer::Buyer buyer;
    offers::Offers offers;

private:
    // What the shell's services run in the subsystems, connected once.
    void connectShell();

    bool started_ = false, rested_ = false;
};

}  // namespace hb::app
