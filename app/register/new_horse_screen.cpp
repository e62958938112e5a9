/*
 * Keeps the wizard's two pages under one backing node and shows one at a time, the data page
 * first; build() must run before either show method, because it creates the pages they use.
 */
#include "app/register/new_horse_screen.hpp"

#include "app/register/new_horse_data_page.hpp"
#include "app/register/new_horse_pedigree_page.hpp"

namespace hb::app::horse_register {

NewHorseScreen::NewHorseScreen(App& app, PickList& colours, PickList& skills)
    : app_(app), colours_(colours), skills_(skills) {}

// Placed where both page types are complete, as unique_ptr needs.
NewHorseScreen::~NewHorseScreen() = default;

void NewHorseScreen::build(ui::Node& backing) {
    data_ = std::make_unique<NewHorseDataPage>(app_, backing, colours_, skills_);
    pedigree_ = std::make_unique<NewHorsePedigreePage>(app_, backing);
    show(true);
}

void NewHorseScreen::show(bool dataPage) {
    data_->page().setVisible(dataPage);
    pedigree_->page().setVisible(!dataPage);
}

void NewHorseScreen::showDataPage() { show(true); }
void NewHorseScreen::showPedigreePage() { show(false); }

}  // namespace hb::app::horse_register
