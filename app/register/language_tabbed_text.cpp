/*
 * Builds the three language pages in one place on top of each other and switches between them by
 * visibility, so each text stays in its own input node. show() is the single switch for page, tab
 * colours and label; the two openers empty the inputs, call it for Hungarian, and then decide
 * whether the tabs are seen. The numeric value of Lang indexes the pages, inputs, tabs and the tab
 * table alike.
 */
#include "app/register/language_tabbed_text.hpp"

#include <utility>

#include "app/common/builder.hpp"
#include "app/common/enum_table.hpp"
#include "app/common/form.hpp"
#include "app/register/form_controls.hpp"

namespace hb::app::horse_register {
namespace {

struct Tab {
    Lang lang;
    const char* name;
    const char* caption;
    const char* label;  // names the language of the page in view
};
constexpr std::array<Tab, 3> kTabs{{
    {Lang::HU, "BT_HU", "HU", "MAGYAR"},
    {Lang::EN, "BT_EN", "EN", "ENGLISH"},
    {Lang::DE, "BT_DE", "DE", "DEUTSCHE"},
}};
// The table is read by index(lang), so a row out of enum order would give a tab the wrong caption
// and label.
static_assert(followsEnum(kTabs, &Tab::lang));
constexpr double kTabW = 88, kTabH = 52, kTabsY = 34, kPagesY = 96, kPagesYWithoutTabs = 40;

}  // namespace

LanguageTabbedText::LanguageTabbedText(ui::Node& parent, const std::string& name, double y, double textHeight,
                                       const std::string& caption, TabbedTextNames names, Form form)
    : root_(build::group(parent, name, controls::kMargin, y)),
      textHeight_(textHeight),
      pagesY_(form == Form::ThreeLanguages ? kPagesY : kPagesYWithoutTabs) {
    const double w = controls::kWidth;
    caption_ = &build::label(root_, "inputnameTX", {0, 0, w, controls::kCaptionH}, caption, controls::captionStyle());
    ui::TextStyle labelStyle = theme::heading();
    labelStyle.size = 22;
    // The label ends 8 before the first tab: its width is w - 288, and that tab starts at w - 280.
    label_ = &build::label(root_, "langnameTX", {0, kTabsY + 12, w - 3 * (kTabW + 8), 30}, "", labelStyle);
    for (std::size_t i = 0; i < 3; ++i) {
        // Places the tabs from the right edge: with a pitch of 96, the third starts at w - 88 and
        // ends exactly at w.
        const double x = w - (3 - static_cast<double>(i)) * (kTabW + 8) + 8;
        tabs_[i] = build::captionedButton(root_, kTabs[i].name, {x, kTabsY, kTabW, kTabH}, kTabs[i].caption,
                                          build::ButtonLook::Quiet, "LANG_BT");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        auto& page = root_.addContainer(names.pages[i]);
        page.setPos(0, pagesY_);
        inputs_[i] = &controls::inputBox(page, names.input, {0, 0, w, textHeight}, true);
        page.setClip(ui::Rect{0, 0, w, textHeight});
        pages_[i] = &page;
    }
    show(Lang::HU);
}

// For example 96 + 230 = 326 with tabs, or 40 + 170 = 210 without.
double LanguageTabbedText::height() const { return pagesY_ + textHeight_; }

void LanguageTabbedText::show(Lang lang) {
    for (std::size_t i = 0; i < 3; ++i) {
        const bool on = i == index(lang);
        pages_[i]->setVisible(on);
        // The tab of the page in view is filled gold.
        static_cast<ui::ShapeNode*>(tabs_[i].tap)->setFill(on ? theme::gold : theme::groundLift);
        const ui::Color caption = on ? theme::onGold : theme::gold;
        // The comparison reads through a const view, so the writable style is taken only when the
        // colour really changes.
        if (!(std::as_const(*tabs_[i].caption).style().color == caption)) tabs_[i].caption->style().color = caption;
    }
    form::showText(*label_, kTabs[index(lang)].label);
}

void LanguageTabbedText::openThreeLanguages() {
    for (auto* in : inputs_) form::showText(*in, "");
    show(Lang::HU);
    showTabs(true);
}

void LanguageTabbedText::openHungarianOnly() {
    for (auto* in : inputs_) form::showText(*in, "");
    show(Lang::HU);
    showTabs(false);
    // Must follow show(), which has just written "MAGYAR" into the label.
    form::showText(*label_, "");
}

void LanguageTabbedText::showTabs(bool shown) {
    for (const auto& t : tabs_) t.node->setVisible(shown);
}

void LanguageTabbedText::setCaption(const std::string& caption) { form::showText(*caption_, caption); }

std::string LanguageTabbedText::text(Lang lang) const { return inputs_[index(lang)]->text(); }

void LanguageTabbedText::setText(Lang lang, const std::string& text) { form::showText(*inputs_[index(lang)], text); }

ui::Node& LanguageTabbedText::tapArea(Lang lang) { return *tabs_[index(lang)].tap; }

}  // namespace hb::app::horse_register
