#include "app/register/new_horse_pedigree_page.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/form.hpp"
#include "app/register/form_controls.hpp"
#include "app/register/site_links.hpp"

namespace hb::app::horse_register {
// A pedigree site: its link row, its button and the prompt an empty link gets.
struct PedigreeSite {
    const char* row;
    const char* linkCaption;
    const char* button;
    const char* label;
    const char* prompt;
    std::string PedigreeRecord::*member;
};
constexpr PedigreeSite kHorsetelex{"TX_horsetelex", "HORSETELEX LINK", "BT_OPEN_HORSETELEX", "HORSETELEX",
                           "Másold ide a Horsetelex linket", &PedigreeRecord::horsetelex};
constexpr PedigreeSite kHippomundo{"TX_hippomundo", "HIPPOMUNDO LINK", "BT_OPEN_HIPPOMUNDO", "HIPPOMUNDO",
                           "Másold ide a Hippomundo linket", &PedigreeRecord::hippomundo};
namespace {

using namespace controls;

constexpr double kTop = 204;
constexpr double kIndent = 28;      // per generation, so the rows read as a tree
constexpr double kLevelW = 200;
constexpr double kRowPitch = kInputH + 14;
constexpr double kTextHeight = 520;

constexpr const char* kSireCaption = "APA / SIRE / VATER";
constexpr const char* kDamCaption = "ANYA / DAM / MUTTER";
constexpr const char* kTextCaption = "TELJES SZÁRMAZÁS";
constexpr const char* kNumberCaption = "NYILVÁNTARTÁSI SZÁM";

constexpr std::array<const PedigreeSite*, 2> kSites{&kHorsetelex, &kHippomundo};

// The ancestors as the chart draws them, one under another: each one, then
// its sire's whole line, then its dam's. (The record's key order is not a
// tree read downwards: it puts the sire's dam before the sire's sire's sire.)
const std::array<const Ancestor*, kAncestorCount>& chartOrder() {
    static const auto order = [] {
        std::array<const Ancestor*, kAncestorCount> o{};
        for (std::size_t i = 0; i < kAncestorCount; ++i) o[i] = &ancestors()[i];
        // A path as its steps, sire before dam: "apa_anya" is "01", and a
        // line's start sorts before the rest of the line.
        auto steps = [](const Ancestor* a) {
            std::string out;
            for (std::string_view p = a->path; !p.empty();) {
                const std::size_t cut = std::min(p.find('_'), p.size());
                out += p.substr(0, cut) == "apa" ? '0' : '1';
                p.remove_prefix(std::min(cut + 1, p.size()));
            }
            return out;
        };
        std::sort(o.begin(), o.end(), [&](const Ancestor* a, const Ancestor* b) { return steps(a) < steps(b); });
        return o;
    }();
    return order;
}

// The form's rows: the name row, the 30 ancestors in the chart's order, the two links.
constexpr std::size_t kFirstAncestorRow = 1;
constexpr std::size_t kFirstLinkRow = kFirstAncestorRow + kAncestorCount;
// The sire's line is 15 rows: the sire and its 2 + 4 + 8 ancestors.
constexpr std::size_t kSireRow = kFirstAncestorRow + 0, kDamRow = kFirstAncestorRow + 15;

bool parentRow(const Ancestor& a) { return a.generation() == 1; }

// "TX_" and the ancestor's path, kept for the life of the program.
const std::array<std::string, kAncestorCount>& rowNames() {
    static const auto names = [] {
        std::array<std::string, kAncestorCount> n;
        for (std::size_t i = 0; i < kAncestorCount; ++i) n[i] = std::string("TX_") + ancestors()[i].path;
        return n;
    }();
    return names;
}

// The page's form table: the name row, the 30 ancestor rows (name and level
// side by side, indented by generation so that the rows read as a tree) and
// the two link rows, each placed below the one before. `captionTops` gets the
// top of each row, where its caption stands.
std::vector<form::Field<PedigreeRecord>> pedigreeFields(std::vector<double>* captionTops = nullptr) {
    using PR = PedigreeRecord;
    std::vector<form::Field<PR>> rows;
    double y = kTop;
    auto place = [&](form::Field<PR> f, double indent, bool captioned) {
        const double inputY = captioned ? y + kCaptionH : y;
        rows.push_back(f.at({kMargin + indent, inputY, kWidth - indent, kInputH}));
        if (captionTops) captionTops->push_back(y);
        y += captioned ? kFieldPitch : kRowPitch;
    };
    auto pair = [](const char* row, form::Part<PR> name, form::Part<PR> level) {
        return form::Field<PR>{row, form::Kind::Text, {name, level}, 2};
    };
    place(pair("TX_lo_nev", {"inputTX", &PR::nev}, {"TX2", &PR::versenymagassag}), 0, true);
    for (const Ancestor* chart : chartOrder()) {
        const Ancestor& a = *chart;
        const bool parent = parentRow(a);
        place(pair(rowNames()[static_cast<std::size_t>(&a - ancestors().data())].c_str(), {"inputTX", a.name},
                   {parent ? "inputTX2" : "TX2", a.level}),
              (a.generation() - 1) * kIndent, parent);
    }
    y += 16;
    for (const PedigreeSite* s : kSites) place(form::text<PR>(s->row, "inputTX", s->member, {}), 0, true);
    return rows;
}

}  // namespace

std::vector<std::string> pedigreePageInputs() {
    const auto fields = pedigreeFields();
    const form::Form<PedigreeRecord> f(fields);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < f.size(); ++i)
        for (std::size_t p = 0; p < f.field(i).count; ++p) paths.push_back(f.pathOf(i, p));
    for (const char* page : kPedigreeTabs.pages) paths.push_back(std::string("TX_PEDIGREE_MC.") + page + ".TX_hosszu");
    return paths;
}

NewHorsePedigreePage::~NewHorsePedigreePage() = default;

NewHorsePedigreePage::NewHorsePedigreePage(App& app, ui::Node& screen, Use use, const char* pageName)
    : app_(app), use_(use), page_(build::group(screen, pageName)) {
    std::vector<double> captionTops;
    form_ = std::make_unique<form::Form<PedigreeRecord>>(pedigreeFields(&captionTops));
    tree_ = &page_.addContainer("TREE");  // under the rows: a line passes behind a row it crosses
    tree_->setHitEnabled(false);
    form_->draw(page_);
    for (std::size_t i = 0; i < form_->size(); ++i) {
        const auto& f = form_->field(i);
        ui::Node& row = form_->row(i);
        // Each input keeps a long entry inside its own box (a one-input row's
        // holder is the row, caption included).
        for (std::size_t p = 0; p < f.count; ++p) {
            form_->text(i, p).setFit(ui::Fit::ShrinkThenEllipsis);
            ui::Node& holder = *form_->text(i, p).parent();
            const ui::Rect box = holder.as<ui::ShapeNode>("FIELD_BG").box();
            const double top = f.count == 1 ? captionTops[i] : box.y;
            holder.setClip(ui::Rect{box.x, top, box.w, box.bottom() - top});
        }
        captions_.push_back(&build::label(row, "inputnameTX", {f.box.x, captionTops[i], f.box.w, kCaptionH}, "",
                                          captionStyle()));
        if (i >= kFirstAncestorRow && i < kFirstLinkRow) treeLines(i - kFirstAncestorRow);
    }
    if (use_ == Use::StaffPedigree) {
        // The number above the level, named while there is one.
        const ui::Rect name = form_->field(0).box;
        const ui::TextStyle right = theme::aligned(captionStyle(), ui::Align::Right);
        recordNumberName_ = &build::label(form_->row(0), "idnameTX",
                                          {name.right() - 420, captionTops[0], 300, kCaptionH}, kNumberCaption, right);
        recordNumber_ = &build::label(form_->row(0), "idTX", {name.right() - 112, captionTops[0], 112, kCaptionH}, "",
                                      theme::bold(theme::coloured(captionStyle(), theme::gold)),
                                      ui::Fit::ShrinkThenEllipsis);
        recordNumberName_->setVisible(false);
    }
    for (std::size_t i = 0; i < kSites.size(); ++i)
        prompts_.push_back(std::make_unique<LinkPrompt>(form_->text(kFirstLinkRow + i), kSites[i]->prompt));
    double y = form_->field(form_->size() - 1).box.bottom() + 24;
    double x = kMargin;
    for (const PedigreeSite* s : kSites) {
        const build::Control b = build::captionedButton(page_, s->button, {x, y, kBoxW, theme::tapHeight}, s->label,
                                                        build::ButtonLook::Quiet, "L_BT");
        b.tap->onTap([this, s] { openSite(*s); });
        x += kBoxW + 16;
    }
    y += theme::tapHeight + 32;

    textTop_ = y;
    text_ = std::make_unique<LanguageTabbedText>(page_, "TX_PEDIGREE_MC", y, kTextHeight, kTextCaption, kPedigreeTabs);
    text_->tapArea(Lang::HU).onTap([this] { UJ_LO_BT_PEDIGREE_HU(); });
    text_->tapArea(Lang::EN).onTap([this] { UJ_LO_BT_PEDIGREE_EN(); });
    text_->tapArea(Lang::DE).onTap([this] { UJ_LO_BT_PEDIGREE_DE(); });

    if (use_ == Use::StaffPedigree) return;
    shield_ = &page_.addContainer("PAJZS_MC");
    shield_->add(std::make_unique<ui::ShapeNode>("AREA", ui::Rect{0, 0, 640, 7000}, ui::Color::rgb(0, 0)));
}

// Thin lines from each ancestor's row to its parent's, so the rows read as a
// pedigree chart: a stroke down from the parent's left edge and one across
// to the row.
void NewHorsePedigreePage::treeLines(std::size_t chartRow) {
    const Ancestor& a = *chartOrder()[chartRow];
    if (a.generation() == 1) return;
    const std::string_view path = a.path;
    const std::string_view parentPath = path.substr(0, path.rfind('_'));
    std::size_t parent = 0;
    while (chartOrder()[parent]->path != parentPath) ++parent;
    const auto& self = form_->field(kFirstAncestorRow + chartRow).box;
    const auto& up = form_->field(kFirstAncestorRow + parent).box;
    const double x = up.x + kIndent / 2, fromY = up.bottom(), toY = self.y + self.h / 2;
    auto& lines = tree_->addContainer(a.path);
    build::panel(lines, "DOWN", {x - 1, fromY, 2, toY - fromY + 1}, theme::goldDeep, 0);
    build::panel(lines, "ACROSS", {x - 1, toY - 1, self.x - x + 1, 2}, theme::goldDeep, 0);
}

void NewHorsePedigreePage::open(const HorseRecord& data) {
    if (shield_ && app_.accounts().admin_allowed()) shield_->setVisible(false);
    PedigreeRecord taken;
    taken.nev = data.nev;
    taken.versenymagassag = data.versenymagassag;
    taken.apa = data.apa;
    taken.anya = data.anya;
    taken.anya_apa = data.anya_apa;
    clearTo(taken);
}

void NewHorsePedigreePage::clearTo(const PedigreeRecord& taken) {
    for (ui::TextNode* c : captions_) c->setText("");
    form_->read(taken, "hu");  // every other name, level and link emptied
    setRecordNumber("");
    captions_[kSireRow]->setText(kSireCaption);
    captions_[kDamRow]->setText(kDamCaption);
    for (std::size_t i = 0; i < form_->size(); ++i)
        if (form_->field(i).count == 2) form_->text(i, 1).parent()->setVisible(true);
    for (std::size_t i = 0; i < kSites.size(); ++i) captions_[kFirstLinkRow + i]->setText(kSites[i]->linkCaption);
    for (const auto& prompt : prompts_) prompt->withdraw();
    text_->openThreeLanguages();
}

void NewHorsePedigreePage::fill(const PedigreeRecord& shown) {
    form_->read(shown, "hu");
    for (const auto& prompt : prompts_) prompt->follow();
    text_->setText(Lang::HU, shown.pe_sire_hu);
    text_->setText(Lang::EN, shown.pe_sire_en);
    text_->setText(Lang::DE, shown.pe_sire_de);
}

void NewHorsePedigreePage::setRecordNumber(const std::string& text) {
    if (!recordNumber_) return;
    recordNumber_->setText(text);
    recordNumberName_->setVisible(!text.empty());
}

std::vector<ui::Rect> NewHorsePedigreePage::inputAreas() const {
    const double rowsBottom = form_->field(form_->size() - 1).box.bottom();
    const double pagesTop = textTop_ + text_->height() - kTextHeight;
    return {{0, 0, 640, rowsBottom + 8}, {kMargin, pagesTop, kWidth, kTextHeight}};
}

PedigreeRecord NewHorsePedigreePage::record() const {
    PedigreeRecord p;
    form_->write(p, form::Entry::Typed);
    p.pe_sire_hu = text_->text(Lang::HU);
    p.pe_sire_en = text_->text(Lang::EN);
    p.pe_sire_de = text_->text(Lang::DE);
    return p;
}

void NewHorsePedigreePage::openSite(const PedigreeSite& site) {
    const auto i = static_cast<std::size_t>(&site == &kHippomundo);
    ui::TextNode& link = form_->text(kFirstLinkRow + i);
    prompts_[i]->follow();
    if (link.text().empty()) return prompts_[i]->ask();
    if (!isAbsoluteWebAddress(link.text())) {
        app_.platform().log.trace(site.label, "not an absolute http(s) address; nothing opened");
        return;
    }
    if (!app_.platform().opener.open(link.text())) app_.platform().log.trace(site.label, "the system refused the link");
}

void NewHorsePedigreePage::UJ_LO_OPEN_HORSETELEX() { openSite(kHorsetelex); }
void NewHorsePedigreePage::UJ_LO_OPEN_HIPPOMUNDO() { openSite(kHippomundo); }

void NewHorsePedigreePage::tab(Lang lang) {
    text_->show(lang);
    if (use_ == Use::NewHorse) text_->setCaption(kTextCaption);
}

void NewHorsePedigreePage::UJ_LO_BT_PEDIGREE_HU() { tab(Lang::HU); }
void NewHorsePedigreePage::UJ_LO_BT_PEDIGREE_EN() { tab(Lang::EN); }
void NewHorsePedigreePage::UJ_LO_BT_PEDIGREE_DE() { tab(Lang::DE); }

}  // namespace hb::app::horse_register
