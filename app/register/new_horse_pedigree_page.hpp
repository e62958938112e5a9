#pragma once
// The new-horse pedigree page UJ_LO_SZARMAZAS on the screen UJ_LO_MC: the
// horse's name and level, the 30 ancestor rows (sire and dam with a second
// input for the level, the others with a nested level field TX2), the two
// pedigree-site links with their buttons and the three-language pedigree text.
// Every text is free text, stored as typed.
//
// The staff pedigree screen draws the same page for a stored horse (its own
// page name): no shield of its own (the screen's covers the inputs only, so
// the tabs and site buttons stay usable), the record number idTX in the name
// row, and a tab tap that writes only the page shown and the label.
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
class LinkPrompt;

// The paths (below UJ_LO_SZARMAZAS) of every input a user can type into.
std::vector<std::string> pedigreePageInputs();

class NewHorsePedigreePage {
public:
    enum class Use { NewHorse, StaffPedigree };
    NewHorsePedigreePage(App& app, ui::Node& screen, Use use = Use::NewHorse,
                         const char* pageName = "UJ_LO_SZARMAZAS");
    ~NewHorsePedigreePage();

    ui::Node& page() { return page_; }
    // Clears the page and fills the name, the horse's level, the sire, the
    // dam and the dam's sire from the saved data sheet.
    void open(const HorseRecord& dataSheet);
    // Clears every field, caption and text to the opening's, keeping from
    // `taken` only what it holds (the rest of it is read as empty).
    void clearTo(const PedigreeRecord& taken);
    // Every key of `shown` but idn into its control, the three texts included.
    void fill(const PedigreeRecord& shown);
    // The page as a pedigree record (its idn is the writer's to set).
    PedigreeRecord record() const;

    // --- The staff use.
    void setRecordNumber(const std::string& text);
    const ui::TextNode& recordNumber() const { return *recordNumber_; }
    // Where the page takes typing, in the page's design units: the rows and
    // the pedigree text's pages (not the tabs and not the site buttons).
    std::vector<ui::Rect> inputAreas() const;

    void UJ_LO_OPEN_HORSETELEX();
    void UJ_LO_OPEN_HIPPOMUNDO();
    void UJ_LO_BT_PEDIGREE_HU();
    void UJ_LO_BT_PEDIGREE_EN();
    void UJ_LO_BT_PEDIGREE_DE();

private:
    void openSite(const PedigreeSite& site);
    void tab(Lang lang);
    void treeLines(std::size_t chartRow);  // the ancestor at that place of the chart

    App& app_;
    Use use_;
    ui::Node& page_;
    std::unique_ptr<form::Form<PedigreeRecord>> form_;
    std::vector<ui::TextNode*> captions_;  // one per form row
    ui::Node* tree_ = nullptr;             // the chart's lines
    ui::Node* shield_ = nullptr;
    ui::TextNode *recordNumber_ = nullptr, *recordNumberName_ = nullptr;  // staff use only
    std::unique_ptr<LanguageTabbedText> text_;
    std::vector<std::unique_ptr<LinkPrompt>> prompts_;  // one per site, in the sites' order
    double textTop_ = 0;
};

}  // namespace hb::app::horse_register
