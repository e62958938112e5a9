#pragma once
// U_REG_FNISH: the prompt of a buyer whose registration is not complete, a
// dialog 640 x 640 around its centre. Before the e-mail address is verified it
// offers the verification e-mail again; after, the registration-completion
// form.
#include <functional>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class RegistrationPrompt : public Screen {
public:
    explicit RegistrationPrompt(App& app) : app_(app) {}

    // What the resend button asks for (the sign-in service's resend, with its
    // confirmation), connected by the application.
    void connectResend(std::function<void()> resend) { resend_ = std::move(resend); }
    // What the continue button opens (the buyer account's completion form),
    // connected by the application.
    void connectContinue(std::function<void()> open) { continue_ = std::move(open); }

    // The prompt for `name`: the resend case while the address is not verified,
    // else the continue case; then in view.
    void show(const std::string& name, bool emailVerified);
    bool offersResend() const;

    void U_REG_FNISH_BACK();
    void U_E_START_USER_ADATLAP_REG();
    void U_E_USER_EMAIL_VERIFY_SEND();

private:
    void build(ui::Node& backing) override;
    App& app_;
    std::function<void()> resend_, continue_;
    ui::TextNode *title_ = nullptr, *text_ = nullptr;
    build::Control resend_button_, continue_button_;
};

}  // namespace hb::app::market
