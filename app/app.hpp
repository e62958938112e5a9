#pragma once
// The application object: owns one object per subsystem, each holding the
// state that several of its screens share and owning its screens, and lends
// them the platform services. A subsystem asks another for something through
// its intent methods, never by writing its fields.
#include <memory>

#include "app/common/trouble.hpp"
#include "app/platform_services.hpp"

// Declared only: a subsystem includes the headers of the subsystems it uses.
namespace hb::app::shell {
class Shell;
}
namespace hb::app::accounts {
class Accounts;
}
namespace hb::app::horse_register {
class HorseRegister;
}
namespace hb::app::horselist {
class HorseList;
}
namespace hb::app::media {
class Media;
}
namespace hb::app::market {
class Market;
}
namespace hb::app::buyer {
class Buyer;
}
namespace hb::app::offers {
class Offers;
}

namespace hb::app {

class App {
    // First, so that the subsystems and their screens may hold on to the
    // services as they are built.
    PlatformServices services_;
    Trouble trouble_;

public:
    explicit App(PlatformServices services);
    ~App();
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

    shell::Shell& shell() { return *shell_; }
    accounts::Accounts& accounts() { return *accounts_; }
    horse_register::HorseRegister& horseRegister() { return *horseRegister_; }
    horselist::HorseList& horseList() { return *horseList_; }
    media::Media& media() { return *media_; }
    market::Market& market() { return *market_; }
    buyer::Buyer& buyer() { return *buyer_; }
    offers::Offers& offers() { return *offers_; }

private:
    // What the shell's services run in the subsystems, connected once.
    void connectShell();

    bool started_ = false, rested_ = false;
    // Built in this order (a subsystem may ask an earlier one for something
    // while it is built), and destroyed in the reverse.
    std::unique_ptr<shell::Shell> shell_;
    std::unique_ptr<accounts::Accounts> accounts_;
    std::unique_ptr<horse_register::HorseRegister> horseRegister_;
    std::unique_ptr<horselist::HorseList> horseList_;
    std::unique_ptr<media::Media> media_;
    std::unique_ptr<market::Market> market_;
    std::unique_ptr<buyer::Buyer> buyer_;
    std::unique_ptr<offers::Offers> offers_;
};

}  // namespace hb::app
