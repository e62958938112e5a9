#pragma once
// The new-horse pedigree page UJ_LO_SZARMAZAS on the screen UJ_LO_MC: the
// horse's name and level, the 30 ancestor rows (sire and dam with a second
// input for the level, the others with a nested level field TX2), the two
// pedigree-site links with their buttons and the three-language pedigree text.
// Every text is free text, stored as typed.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/common/form.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/language_tabbed_text.hpp"
#include "app/register/pedigree_record.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horse_register {

struct PedigreeSite;

// The paths (below UJ_LO_SZARMAZAS) of every input a user can type into.
std::vector<std::string> pedigreePageInputs();

class NewHorsePedigreePage {
public:
    NewHorsePedigreePage(App& app, ui::Node& screen);
    ~NewHorsePedigreePage();

    ui::Node& page() { return page_; }
    // Clears the page and fills the name, the horse's level, the sire, the
    // dam and the dam's sire from the saved data sheet.
    void open(const HorseRecord& dataSheet);
    // The page as a pedigree record (its idn is the wizard's to set).
    PedigreeRecord record() const;

    void UJ_LO_OPEN_HORSETELEX();
    void UJ_LO_OPEN_HIPPOMUNDO();
    void UJ_LO_BT_PEDIGREE_HU();
    void UJ_LO_BT_PEDIGREE_EN();
    void UJ_LO_BT_PEDIGREE_DE();

private:
    void openSite(const PedigreeSite& site);
    void tab(Lang lang);
    void treeLines(std::size_t ancestor);

    App& app_;
    ui::Node& page_;
    std::unique_ptr<form::Form<PedigreeRecord>> form_;
    std::vector<ui::TextNode*> captions_;  // one per form row
    ui::Node* tree_ = nullptr;             // the chart's lines
    ui::Node* shield_ = nullptr;
    std::unique_ptr<LanguageTabbedText> text_;
};

}  // namespace hb::app::horse_register
