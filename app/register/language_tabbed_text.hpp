#pragma once
// One text per language behind three tabs (Hungarian, English, German).
// Exactly one page is visible; the label names its language ("MAGYAR",
// "ENGLISH", "DEUTSCHE"); the three texts are independent, so switching tabs
// changes no text, and the tab of the page in view is marked. A Hungarian-only
// control hides its tabs and the other two pages and shows an empty label.
//
// Nodes: <name>.inputnameTX (caption), <name>.langnameTX (label),
// <name>.BT_HU / BT_EN / BT_DE with the tap area LANG_BT, and the pages
// <name>.<page>.<input> (LANG_HU.inputTX on the data sheets, P_HU.TX_hosszu on
// the pedigree pages).
#include <array>
#include <string>

#include "app/common/builder.hpp"

namespace hb::app::horse_register {

enum class Lang { HU = 0, EN = 1, DE = 2 };

struct TabbedTextNames {
    std::array<const char*, 3> pages;
    const char* input;
};
inline constexpr TabbedTextNames kSheetTabs{{"LANG_HU", "LANG_EN", "LANG_DE"}, "inputTX"};
inline constexpr TabbedTextNames kPedigreeTabs{{"P_HU", "P_EN", "P_DE"}, "TX_hosszu"};

class LanguageTabbedText {
public:
    // Draws the control at (x, y) of `parent`; `textHeight` is the pages'
    // height. A Hungarian-only control leaves no room for the tabs' row.
    enum class Form { ThreeLanguages, HungarianOnly };
    LanguageTabbedText(ui::Node& parent, const std::string& name, double y, double textHeight,
                       const std::string& caption, TabbedTextNames names, Form form = Form::ThreeLanguages);

    // Shows the page of `lang`, hides the others, writes the label and marks its tab.
    void show(Lang lang);
    // The three-language form's opening: texts emptied, Hungarian page, tabs shown.
    void openThreeLanguages();
    // The Hungarian-only form: tabs and the other pages hidden, label empty, text emptied.
    void openHungarianOnly();
    void showTabs(bool shown);
    void setCaption(const std::string& caption);

    std::string text(Lang lang) const;
    void setText(Lang lang, const std::string& text);
    ui::TextNode& input(Lang lang) { return *inputs_[index(lang)]; }
    ui::Node& tapArea(Lang lang);
    ui::Node& root() { return root_; }
    double height() const;

private:
    static std::size_t index(Lang l) { return static_cast<std::size_t>(l); }

    ui::Node& root_;
    std::array<ui::Node*, 3> pages_{};
    std::array<ui::TextNode*, 3> inputs_{};
    std::array<build::Control, 3> tabs_{};
    ui::TextNode* label_ = nullptr;
    ui::TextNode* caption_ = nullptr;
    double textHeight_;
    double pagesY_;
};

}  // namespace hb::app::horse_register
