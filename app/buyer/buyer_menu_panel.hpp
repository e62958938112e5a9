#pragma once
// U_PROFIL_MENUK, the buyer menu: a panel along the right edge with the back
// button, six entries (the account, the buyer's own offers, and four pages of
// the business's web site), the three social pages and the three language
// buttons. The entries fold up above the list while the panel is away and
// slide into place, their icons after them, as it comes in.
//
// The panel holds no data: its labels are set from the language code on every
// opening, on the my-offers entry and on every language button.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/buyer/buyer_menu_links.hpp"
#include "app/common/builder.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::buyer {

class BuyerMenuPanel : public Screen {
public:
    static constexpr int kEntries = 6;

    explicit BuyerMenuPanel(App& app) : app_(app) {}

    // The six entries labelled in `lang` and the chosen language marked.
    void label(std::string_view lang);
    // The entries to their places after 0.2 s, the icons after 0.5 s.
    void slideIn();
    // The entries folded up and the icons drawn back, at once.
    void fold();
    // The label of entry k (1 to 6).
    const std::string& entryLabel(int k) const;

    // --- Tap handlers of the web entries, the social buttons and the language buttons.
    void BT_U_M_SZERZODESIFELTETEL_LINK() { openPage(WebPage::Terms); }
    void BT_U_M_ADATKEZEL_LINK() { openPage(WebPage::Privacy); }
    void BT_U_M_CONTACT_LINK() { openPage(WebPage::Contact); }
    void BT_U_M_WEB_LINK() { openPage(WebPage::Home); }
    void BT_U_M_FACEBOOK_LINK() { openSocial(SocialPage::Facebook); }
    void BT_U_M_YOUTUBE_LINK() { openSocial(SocialPage::YouTube); }
    void BT_U_M_INSTA_LINK() { openSocial(SocialPage::Instagram); }
    void BT_UM_SELECT_HU() { chooseLanguage("hu"); }
    void BT_UM_SELECT_EN() { chooseLanguage("en"); }
    void BT_UM_SELECT_DE() { chooseLanguage("de"); }

private:
    struct Entry {
        ui::Node* node = nullptr;
        ui::Node* icon = nullptr;
        ui::TextNode* label = nullptr;
    };
    struct LanguageButton {
        const char* code;
        build::Control control;
        ui::Node* marker = nullptr;
    };

    void build(ui::Node& panel) override;
    void drawEntry(ui::Node& entries, int k);
    void openPage(WebPage page);
    void openSocial(SocialPage page);
    void openAddress(const char* who, const std::optional<std::string>& address);
    void chooseLanguage(const char* code);

    App& app_;
    std::array<Entry, kEntries> entries_{};
    std::array<LanguageButton, 3> languages_{{{"hu", {}, nullptr}, {"en", {}, nullptr}, {"de", {}, nullptr}}};
    build::Control back_;
};

}  // namespace hb::app::buyer
