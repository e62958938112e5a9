#pragma once
// VERIFIED_EMAIL_TX_MC: the note after a registration that the verification
// e-mail is on its way, 640 x 640 around its centre: a close button, the
// greeting with the user's name, the thanks and the message.
#include <string>

#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

class VerificationNote : public Screen {
public:
    explicit VerificationNote(App& app) : app_(app) {}

    // The three lines in the user's language for `userName`, and the note in view.
    void show(const std::string& userName);
    void VERIFIED_EMAIL_TX_BACK();

private:
    void build(ui::Node& backing) override;
    App& app_;
    ui::TextNode *greeting_ = nullptr, *thanks_ = nullptr, *message_ = nullptr;
};

}  // namespace hb::app::accounts
