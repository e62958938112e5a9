/*
 * Draws and runs the horse data form, for the new-horse wizard and the staff sheet alike, from one
 * table of rows. The constructor plans each row's place, builds and draws one form from the
 * collected fields, then adds what that form does not draw and connects the taps. Ticks and picks
 * change the draft held by form_, and syncTicks() copies the flags back to the screen; typed texts
 * stay in their input nodes until formForSave() merges them into a copy of the draft. reset() or
 * fill() must bring the draft and the nodes to the same state before the user edits.
 */
#include "app/register/new_horse_data_page.hpp"

#include <cmath>
#include <tuple>
#include <type_traits>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/date_stamp.hpp"
#include "app/register/form_controls.hpp"
#include "app/register/horse_values.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horse_register {
namespace {

using R = HorseRecord;
using P = NewHorseDataPage;
using K = RowKind;
using namespace controls;

constexpr double kTop = 204;  // below the header bar
constexpr double kErrorH = 28;
constexpr double kBoxCaptionSize = 20;  // "EMBRIO TRANSZ." fits a half-width box
constexpr const char* kNumberError = "Csak szám: tizedesponttal, vessző nélkül (pl. 27 vagy 337.5)";
constexpr const char* kWarningTitle = "Figyelmeztetés!";
constexpr const char* kNameWarning =
    "Elképzelhető, hogy ezen a néven már szerepel egy ló az adatbázisban. Kérlek ellenőrizd!";
constexpr const char* kChipWarning =
    "Elképzelhető, hogy ez a Mikrochip szám már szerepel az adatbázisban. Kérlek ellenőrizd!";
constexpr const char* kSkillFieldText = "KÉPESSÉG";

// The handlers of the sex and size rows of the value tables, in table order.
constexpr std::array<void (P::*)(), 5> kSexTaps{&P::UJ_LO_NEME_KANCA, &P::UJ_LO_NEME_MEN, &P::UJ_LO_NEME_TENYESZKANCA,
                                               &P::UJ_LO_NEME_FEDEZOMEN, &P::UJ_LO_NEME_HERELT};
constexpr std::array<void (P::*)(), 4> kSizeTaps{&P::UJ_LO_SIZE_S, &P::UJ_LO_SIZE_M, &P::UJ_LO_SIZE_L,
                                                &P::UJ_LO_SIZE_XL};
// These checks compare counts alone. The order still has to be kept by hand, since handler i is
// given to row i of the value table.
static_assert(kSexTaps.size() == std::tuple_size_v<std::remove_cvref_t<decltype(values::sexes)>>);
static_assert(kSizeTaps.size() == std::tuple_size_v<std::remove_cvref_t<decltype(values::sizes)>>);

constexpr std::array<const char*, 3> kDateParts{"TX_EV", "TX_HONAP", "TX_NAP"};
constexpr std::array<Lang, 3> kLangs{Lang::HU, Lang::EN, Lang::DE};

// The rows by kind; the rows' own rules are added to them in the table.
constexpr DataRow text(const char* node, const char* caption, std::string R::*key) {
    // The braces hold up to three record keys; a row with one text leaves the other two null, and
    // later loops test for that.
    return {K::Text, node, caption, {key}};
}
constexpr DataRow scannedText(const char* node, const char* caption, std::string R::*key) {
    return {K::ScannedText, node, caption, {key}};
}
constexpr DataRow number(const char* node, const char* caption, double R::*key) {
    return {K::Number, node, caption, {}, key};
}
constexpr DataRow date(const char* node, const char* yearCaption, std::string R::*y, std::string R::*m,
                       std::string R::*d) {
    return {K::Date, node, yearCaption, {y, m, d}};
}
constexpr DataRow pick(const char* node, const char* caption, void (P::*open)()) {
    // The empty braces and the two nulls skip the text, number and flag members, so that the
    // opener lands in the tap member. finishInput() connects it to both the field and its arrow.
    return {K::Pick, node, caption, {}, nullptr, nullptr, open};
}
constexpr DataRow box(const char* node, const char* caption, void (P::*tap)(), bool R::*flag) {
    return {K::Box, node, caption, {}, nullptr, flag, tap};
}
// A sale box: only the staff sheet shows it, and its taps are the sheet's.
constexpr DataRow saleBox(const char* node, const char* caption, bool R::*flag) {
    return {K::HiddenBox, node, caption, {}, nullptr, flag};
}
// One box per row of a value table (the sexes, the sizes).
constexpr DataRow valueBoxes(RowKind kind) { return {kind, "", ""}; }
constexpr DataRow licence(const char* node, const char* caption, std::string R::*year, void (P::*tap)(),
                          bool R::*flag) {
    // The year is stored as the row's first text key, beside the flag, because drawLicence() makes
    // two fields out of this one row.
    return {K::Licence, node, caption, {year}, nullptr, flag, tap};
}
// A private note, in Hungarian only.
DataRow note(const char* node, const char* caption, std::string R::*key,
             std::unique_ptr<LanguageTabbedText> P::*held) {
    DataRow r{K::TabbedHu, node, caption, {key}};
    r.textHeight = 170;
    r.tabbedHeld = held;
    return r;
}
// A public description in three languages behind its tabs.
DataRow description(const char* node, const char* caption, std::array<std::string R::*, 3> keys, double height,
                    std::unique_ptr<LanguageTabbedText> P::*held, std::array<void (P::*)(), 3> tabs) {
    DataRow r{K::Tabbed3, node, caption, keys};
    r.textHeight = height;
    r.tabbedHeld = held;
    r.tabTaps = tabs;
    return r;
}

// Pick rows are left out although they also have an inputTX: their text is chosen from a list and
// not typed. Callers that want both kinds add K::Pick themselves.
bool singleInput(RowKind k) { return k == K::Text || k == K::ScannedText || k == K::Number; }
// HiddenBox is left out because its place depends on the use of the page; plan() tests for it
// separately.
bool boxRow(RowKind k) { return k == K::Box || k == K::Sexes || k == K::Sizes || k == K::Licence; }

// Tick fields take a caption for each language, while these captions exist in one wording, so it
// is given three times.
Tr same(std::string_view caption) { return {caption, caption, caption}; }

}  // namespace

// The table order is the order down the page. The rows are static because each Drawn keeps a
// pointer to its row for the life of the page, and form fields use the row's names.
std::span<const DataRow> dataPageRows() {
    static const DataRow rows[] = {
        scannedText("TX_lo_nev", "LÓ NEVE", &R::nev).scanned(kNameScan, kNameWarning, &P::nameScan_).withLevelField(),
        box("CB_embriotranszfer", "EMBRIO TRANSZ.", &P::UJ_LO_EMBRIO_TRANSZFER, &R::embrio_transfer),
        box("CB_fagyasztottembrio", "EMBRIO FAGY.", &P::UJ_LO_EMBRIO_FAGYASZTVA, &R::embrio_fagyasztva),
        saleBox("CB_elado_lo", "ELADÓ LÓ", &R::elado),
        saleBox("CB_aukcios_lo", "AUKCIÓS LÓ", &R::aukcio),
        saleBox("CB_ujdonsag", "ÚJDONSÁG", &R::ujdonsag),
        box("CB_allomanyban", "ÁLLOMÁNYBAN", &P::UJ_LO_ALLOMANYBAN, &R::allomanyban),
        box("CB_archivum", "ARCHIVUM", &P::UJ_LO_ARCHIVUMBAN, &R::archivum),
        box("CB_elhullott", "ELHULLOTT", &P::UJ_LO_ELHULLOTT, &R::elhullott),
        box("CB_eladasalatt", "ELADÁS ALATT", &P::UJ_LO_ELADASALATT, &R::eladasalatt),
        text("TX_azonosito", "AZONOSÍTÓ SZÁM", &R::azonosito_szam),
        text("TX_UELN", "UELN", &R::ueln).keeps(&P::ueln_, &P::uj_lo_ueln_focusInHandler),
        scannedText("TX_mikrochip", "MIKROCHIP", &R::mikrochip)
            .scanned(kChipScan, kChipWarning, &P::chipScan_)
            .keeps(&P::chip_),
        text("TX_feiregszam", "FEI REG.SZÁM", &R::fei_reg_szam),
        date("TX_szuletesi_datum", "SZÜLETÉSI ÉV", &R::szuletesi_ev, &R::szuletesi_honap, &R::szuletesi_nap)
            .keeps(&P::birthYear_, &P::uj_lo_szev_focusInHandler),
        valueBoxes(K::Sexes),
        box("CB_vemhes", "VEMHES", &P::UJ_LO_VEMHES, &R::vemhes),
        text("TX_szuletes_helye", "SZÜLETÉS HELYE", &R::szuletes_helye),
        text("TX_fajta", "FAJTA", &R::fajta),
        pick("TX_szine_hu", "SZÍNE / HUN", &P::UJ_LO_BT_SZINEK).keeps(&P::colourText_),
        text("TX_apa", "APA", &R::apa),
        text("TX_anya", "ANYA", &R::anya),
        text("TX_anya_apa", "ANYAI-APA", &R::anya_apa),
        text("TX_anya_anya_apa", "ANYAI-ANYA-APA", &R::anya_anya_apa),
        number("TX_afa", "ÁFA: 0 vagy 27", &R::elado_afa).opens("27", "27"),
        text("TX_katalogus_szam", "KATALÓGUSSZÁM", &R::katalogus_szam).opens("0"),
        pick("TX_keszseg", "KIVÁLASZTÁSA", &P::UJ_LO_BT_KESZSEGEK).opens(kSkillFieldText, kSkillFieldText),
        text("TX_elado_ar", "ÁRKATEGÓRIA 5000-15000", &R::elado_ar),
        number("TX_aukcios_ar", "AUKCIÓ INDULÓ ÁR (AZ ÖSSZEG SZÁMOKKAL)", &R::aukcio_ar),
        box("CB_ivartalanitva", "IVARTALANÍTVA", &P::UJ_LO_IVARTALANITVA, &R::ivartalanitva),
        date("TX_ivartalanitva_datum", "I. DÁTUM ÉV", &R::ivartalanitva_ev, &R::ivartalanitva_honap,
             &R::ivartalanitva_nap),
        text("TX_tenyeszto", "TENYÉSZTŐ", &R::tenyeszto),
        text("TX_tulajdonos", "TULAJDONOS", &R::tulajdonos).opens("BRENMOOR KFT."),
        text("TX_licenc_szam", "LICENC IM SZÁM", &R::licenc_szam),
        licence("UJ_LO_LICENC_MC", "LICENC", &R::licenc_ev, &P::UJ_LO_LICENC, &R::licenc_van),
        text("TX_egyeb", "Egyéb", &R::egyeb),
        text("TX_magassag", "MARMAGASSÁG (cm)", &R::magassag),
        note("TX_megjegyzes", "PRIVÁT MEGJEGYZÉS", &R::megjegyzes, &P::megjegyzes_),
        note("TX_vemhesseg_leirasa", "VEMHESSÉG, FEDEZTETÉS LEÍRÁSA (PRIVÁT)", &R::vemhesseg_leirasa,
             &P::vemhesseg_),
        date("TX_fedeztetes_datum", "FEDEZÉS ÉV", &R::fedeztetes_ev, &R::fedeztetes_honap, &R::fedeztetes_nap),
        date("TX_elles_datum", "VÁR. ELLÉS ÉV", &R::elles_ev, &R::elles_honap, &R::elles_nap),
        text("TX_csiko_apa", "CSIKÓ APA", &R::csiko_apa),
        text("TX_csiko_anya", "CSIKÓ ANYA", &R::csiko_anya),
        text("TX_csiko_anya_apa", "CSIKÓ ANYAI APA", &R::csiko_anya_apa),
        box("CB_csiko_kanca", "CS. KANCA", &P::UJ_LO_CSIKO_KANCA, &R::csiko_neme_kanca),
        box("CB_csiko_men", "CS. MÉN", &P::UJ_LO_CSIKO_MEN, &R::csiko_neme_men),
        text("TX_csiko_neve", "CSIKÓ NEVE", &R::csiko_nev),
        date("TX_csiko_szuletesi_datum", "CSIKÓ SZ. ÉV", &R::csiko_szuletesi_ev, &R::csiko_szuletesi_honap,
             &R::csiko_szuletesi_nap),
        valueBoxes(K::Sizes),
        description("TX_rovid_leiras", "PUBLIKUS RÖVID LEÍRÁS",
                    {&R::rovid_leiras_hu, &R::rovid_leiras_en, &R::rovid_leiras_de}, 230, &P::rovid_,
                    {&P::UJ_LO_ROVID_TX_LANG_HU, &P::UJ_LO_ROVID_TX_LANG_EN, &P::UJ_LO_ROVID_TX_LANG_DE}),
        description("TX_hosszu_leiras", "PUBLIKUS TELJES LEÍRÁS",
                    {&R::hosszu_leiras_hu, &R::hosszu_leiras_en, &R::hosszu_leiras_de}, 380, &P::hosszu_,
                    {&P::UJ_LO_HOSSZU_TX_LANG_HU, &P::UJ_LO_HOSSZU_TX_LANG_EN, &P::UJ_LO_HOSSZU_TX_LANG_DE}),
        number("TX_fedezes_ar", "FEDEZTETÉSI ÁR (AZ ÖSSZEG SZÁMOKKAL)", &R::fedeztetesi_ar),
        text("TX_versenymagassag", "VERSENYZÉSI SZÍNTJE (1.60m sj.)", &R::versenymagassag),
    };
    return rows;
}

// Lists the node paths of the typed inputs in table order, leaving out boxes and pick fields. A
// date gives three paths, such as "TX_szuletesi_datum.TX_EV_IN.TX_EV", the licence gives its year,
// and a three-language description gives one path per page.
std::vector<std::string> dataPageInputs() {
    std::vector<std::string> paths;
    for (const DataRow& r : dataPageRows()) {
        const std::string n = r.node;
        if (singleInput(r.kind)) paths.push_back(n + ".inputTX");
        if (r.kind == K::Date)
            for (const char* part : kDateParts) paths.push_back(n + "." + part + "_IN." + part);
        if (r.kind == K::Licence) paths.push_back(n + ".TX_EV_IN.TX_EV");
        if (r.kind == K::TabbedHu) paths.push_back(n + ".LANG_HU.inputTX");
        if (r.kind == K::Tabbed3)
            for (const char* page : kSheetTabs.pages) paths.push_back(n + "." + page + ".inputTX");
    }
    return paths;
}

// Where the rows land: the running height and the column of an open line of
// boxes (-1: none), and the form rows collected on the way.
struct NewHorseDataPage::Layout {
    double y = kTop;
    int column = -1;
    std::vector<form::Field<HorseRecord>> fields;

    // A line with one box or two takes the same single pitch. With no line open this changes
    // nothing, so it can be called before any row.
    void endBoxLine() {
        if (column >= 0) y += kBoxPitchY;
        column = -1;
    }
    // Fills two columns from left to right. From -1 the first box goes to column 0 and the second
    // to column 1 at the same y; the third finds column 1, moves down one pitch and starts again
    // at column 0. The last line's pitch is still owed, and endBoxLine() adds it.
    ui::Rect nextBox() {
        if (column == 1) y += kBoxPitchY;
        column = column == 0 ? 1 : 0;
        return {kMargin + column * (kBoxW + 16), y, kBoxW, kBoxH};
    }
};

// A scanned field's progress number, cross and tick.
struct NewHorseDataPage::Marks {
    // Marks are held through a pointer in Drawn, so their address stays the same when a Drawn is
    // moved into or within the vector. The scan callbacks keep a reference to them.
    ui::TextNode* id = nullptr;
    ui::Node* cross = nullptr;
    ui::Node* tick = nullptr;
};

// What the page keeps of each row: its first form row and how many, where it
// stands, and its own extra nodes.
struct NewHorseDataPage::Drawn {
    const DataRow* row = nullptr;
    // The range [first, first + count) indexes fields_. Licence and tabbed rows add nothing to
    // that form, so their count is 0 and first must not be used to look up a field.
    std::size_t first = 0, count = 0;
    double y = 0;
    // Parallel to flags: entry k of both belongs to field first + k. Both stay empty for rows
    // without ticks.
    std::vector<void (NewHorseDataPage::*)()> taps;
    std::vector<bool HorseRecord::*> flags;
    ui::TextNode* error = nullptr;
    LanguageTabbedText* tabbed = nullptr;
    std::unique_ptr<Marks> marks;  // a scanned field's
};

// Defined here because destroying the page needs the complete Drawn and Marks types, which this
// source file defines.
NewHorseDataPage::~NewHorseDataPage() = default;

NewHorseDataPage::NewHorseDataPage(App& app, ui::Node& screen, PickList& colours, PickList& skills, Use use,
                                   const char* pageName)
    : app_(app), use_(use), page_(build::group(screen, pageName)), colours_(colours), skills_(skills) {
    // These callbacks capture this page, so it must be alive whenever the lists can call them. Row
    // numbers arrive counted from 1.
    colours_.onRow = [this](std::size_t k) { UJ_LO_BT_SZIN(k); };
    colours_.onBack = [this] { UJ_LO_BT_SZINEK_BACK(); };
    skills_.onRow = [this](std::size_t k) { UJ_LO_BT_KESZSEG(k); };
    skills_.onBack = [this] { UJ_LO_BT_KESZSEGEK_BACK(); };
    Layout layout;
    // All rows are planned before anything is drawn, since the form is built once from the
    // complete field list.
    for (const DataRow& r : dataPageRows()) plan(r, layout);
    fields_ = std::make_unique<form::Form<HorseRecord>>(layout.fields);
    fields_->draw(page_);
    // Needs the drawn form: finish() looks up the nodes that draw() has just made.
    for (Drawn& d : drawn_) finish(d);
    fields_->showPlaceholders("hu");  // the boxes' captions
    syncTicks();                      // every flag false until the first opening

    // Over everything, so that it takes every tap while it is shown.
    shield_ = &page_.addContainer("PAJZS_MC");
    // The area has zero opacity, so the form stays readable beneath it. In this file it is open()
    // that lowers the shield, and only when admin_allowed() is true.
    shield_->add(std::make_unique<ui::ShapeNode>("AREA", ui::Rect{0, 0, 640, 7000}, ui::Color::rgb(0, 0)));

    // Comes after the finish() loop, because makeScan() uses the marks that drawMarks() creates
    // there.
    for (const Drawn& d : drawn_)
        if (d.row->scan) this->*d.row->scanHeld = makeScan(*d.row, d);
}

void NewHorseDataPage::plan(const DataRow& r, Layout& layout) {
    // A row that is not a box closes an open line of boxes first, so it starts below them. A
    // hidden sale box must not do so: on the new-horse page it takes no place in the flow, and on
    // the staff sheet it continues the line, which puts CB_elado_lo and CB_aukcios_lo side by
    // side.
    if (!boxRow(r.kind) && r.kind != K::HiddenBox) layout.endBoxLine();
    Drawn d;
    d.row = &r;
    d.first = layout.fields.size();
    auto addTick = [&](std::string_view node, std::string_view caption, ui::Rect box,
                       void (NewHorseDataPage::*tap)(), bool HorseRecord::*flag) {
        // The row names live in the static tables, so the views stay valid.
        layout.fields.push_back(form::tick<HorseRecord>(node.data(), "CB_COLOR", flag, same(caption)).at(box));
        // Pushed together with the field, which keeps taps and flags in step with the fields, as
        // finishBoxes() expects.
        d.taps.push_back(tap);
        d.flags.push_back(flag);
    };
    // Computed after the line of boxes was closed above; taken earlier, it would lay the input
    // over those boxes.
    const ui::Rect input{kMargin, layout.y + kCaptionH, kWidth, kInputH};
    switch (r.kind) {
    case K::Text:
    case K::ScannedText:
        layout.fields.push_back(form::text<HorseRecord>(r.node, "inputTX", r.texts[0], {}).at(input));
        d.y = layout.y;
        layout.y += kFieldPitch;
        break;
    case K::Number:
        layout.fields.push_back(form::number<HorseRecord>(r.node, "inputTX", r.number, {}).at(input));
        d.y = layout.y;
        // Room for the error line is reserved even while it is hidden, so showing it moves no row.
        layout.y += kFieldPitch + kErrorH;
        break;
    case K::Pick:
        // The field is narrower by the arrow button and a gap of 12. Its part names a node but no
        // record key, so the form cannot fill it from a record; fill() writes the colour text
        // itself.
        layout.fields.push_back(
            form::Field<HorseRecord>{r.node, form::Kind::Pick, {form::Part<HorseRecord>{"inputTX"}}, 1}.at(
                {kMargin, layout.y + kCaptionH, kWidth - kInputH - 12, kInputH}));
        d.y = layout.y;
        layout.y += kFieldPitch;
        break;
    case K::Date:
        layout.fields.push_back(form::date<HorseRecord>(r.node, {kDateParts[0], r.texts[0]}, {kDateParts[1], r.texts[1]},
                                                        {kDateParts[2], r.texts[2]})
                                    .at(input));
        d.y = layout.y;
        layout.y += kFieldPitch;
        break;
    case K::Box:
        addTick(r.node, r.caption, layout.nextBox(), r.tap, r.tick);
        break;
    case K::HiddenBox:
        // The staff sheet shows the sale boxes in the flow; the new-horse page
        // keeps them off it, hidden, over the place of the box before it.
        addTick(r.node, r.caption, use_ == Use::StaffSheet ? layout.nextBox() : ui::Rect{kMargin, layout.y, kBoxW, kBoxH},
                nullptr, r.tick);
        break;
    case K::Sexes:
        // The five sexes take two full lines and the left half of a third, and CB_vemhes, the next
        // row, fills the right half.
        for (std::size_t i = 0; i < values::sexes.size(); ++i)
            addTick(values::sexes[i].box, values::sexes[i].caption, layout.nextBox(), kSexTaps[i], values::sexes[i].flag);
        break;
    case K::Sizes:
        layout.endBoxLine();  // the sizes start a line of their own
        for (std::size_t i = 0; i < values::sizes.size(); ++i)
            addTick(values::sizes[i].box, values::sizes[i].caption, layout.nextBox(), kSizeTaps[i], values::sizes[i].flag);
        break;
    case K::Licence:
        layout.endBoxLine();
        d.y = layout.y;
        // Marking the right column as used makes the next box start one pitch lower, and makes
        // endBoxLine() add that same pitch before any other row.
        layout.column = 1;  // the holder fills its line
        break;
    case K::TabbedHu:
    case K::Tabbed3:
        d.y = layout.y;
        // 40 and 96 repeat the page offsets inside LanguageTabbedText and have to change with
        // them, or the rows below would overlap or drift. A note takes 40 + 170 + 28 = 238, the
        // short description 96 + 230 + 28 = 354, the long one 96 + 380 + 28 = 504.
        layout.y += (r.kind == K::TabbedHu ? 40 : 96) + r.textHeight + 28;
        break;
    }
    // Counts what this row added, which is several fields for the sexes and sizes, and none for
    // the licence and the tabbed texts.
    d.count = layout.fields.size() - d.first;
    drawn_.push_back(std::move(d));
}

// The parts the form table does not draw: captions, clips, marks, arrows,
// error lines, the description controls and the licence holder; and the taps.
void NewHorseDataPage::finish(Drawn& d) {
    finishBoxes(d);
    // Every entry fits its box: one line, shrinking, then "…".
    for (std::size_t i = d.first; i < d.first + d.count; ++i)
        if (fields_->field(i).kind != form::Kind::Tick)
            for (std::size_t p = 0; p < fields_->field(i).count; ++p)
                fields_->text(i, p).setFit(ui::Fit::ShrinkThenEllipsis);
    const RowKind kind = d.row->kind;
    if (singleInput(kind) || kind == K::Pick) finishInput(d);
    if (kind == K::Date) finishDate(d);
    if (kind == K::Licence) drawLicence(d);
    if (kind == K::TabbedHu || kind == K::Tabbed3) drawTabbed(d);
    // Hands the row's first text node to the page member named in the table, such as chip_ or
    // colourText_, for handlers that need that field directly. For a date this is the year.
    if (d.row->input && d.count > 0) this->*d.row->input = &fields_->text(d.first, 0);
    // Connected for a new horse only: these handlers empty the field when it is tapped, which
    // would lose a stored value on the staff sheet.
    if (d.row->focusIn && use_ == Use::NewHorse)
        fields_->text(d.first, 0).onTap([this, handler = d.row->focusIn] { (this->*handler)(); });
}

void NewHorseDataPage::finishBoxes(const Drawn& d) {
    for (std::size_t k = 0; k < d.count; ++k) {
        const std::size_t i = d.first + k;
        // Must come before d.taps is read: a text row has a field but no entry in taps or flags.
        if (fields_->field(i).kind != form::Kind::Tick) continue;
        // Sale boxes carry a null handler and get no tap here.
        if (auto tap = d.taps[k]) fields_->tapArea(i).onTap([this, tap] { (this->*tap)(); });
        fields_->row(i).setClip(ui::Rect{0, 0, kBoxW, kBoxH});
        // Remembers the mark with its flag, so that syncTicks() can update it without knowing the
        // row.
        ticks_.emplace_back(&fields_->mark(i), d.flags[k]);
        fields_->row(i).as<ui::TextNode>("cb_nameTX").style().size = kBoxCaptionSize;
        // Hidden until reset() decides by use: shown on the staff sheet, hidden for a new horse.
        if (d.row->kind == K::HiddenBox) fields_->row(i).setVisible(false);
    }
}

// A one-input row: its caption and clip, and what its kind and rules add.
void NewHorseDataPage::finishInput(Drawn& d) {
    const DataRow& r = *d.row;
    ui::Node& holder = page_.at(r.node);
    build::label(holder, "inputnameTX", {kMargin, d.y, kWidth, kCaptionH}, r.caption, captionStyle());
    // The holder is clipped, so a number row needs extra room: the error line starts 2 below the
    // input and is 28 high, which fits into the added 32.
    const double errorRoom = r.kind == K::Number ? kErrorH + 4 : 0;
    holder.setClip(ui::Rect{kMargin, d.y, kWidth, kCaptionH + kInputH + errorRoom});
    if (r.kind == K::Number) {
        d.error = &build::label(holder, "hibaTX", {kMargin, d.y + kCaptionH + kInputH + 2, kWidth, kErrorH},
                                kNumberError, theme::oneLine(errorStyle()));
        d.error->setVisible(false);
    }
    if (r.kind == K::Pick) {
        auto open = [this, handler = r.tap] { (this->*handler)(); };
        holder.at("BT").onTap(open);
        const build::Control arrow = build::roundIconButton(
            holder, "NYIL_BT", {kMargin + kWidth - kInputH, d.y + kCaptionH, kInputH, kInputH}, build::Icon::Next);
        arrow.tap->onTap(open);
        // Kept so that reset() can show the arrows again.
        arrows_.push_back(arrow.node);
    }
    if (r.scan) drawMarks(d, holder, fields_->text(d.first));
    if (r.levelField) {
        // The name control's level field belongs to the pedigree page; here it stays hidden.
        nameLevel_ = &build::group(holder, "TX2");
        nameLevelInput_ =
            &inputBox(*nameLevel_, "inputTX", {kMargin + kWidth / 2, d.y + kCaptionH, kWidth / 2, kInputH});
        nameLevel_->setVisible(false);
    }
}

// A scanned field's marks at the right end of its input.
void NewHorseDataPage::drawMarks(Drawn& d, ui::Node& holder, ui::TextNode& input) {
    // Created during finish(), before makeScan() binds its callbacks to it.
    d.marks = std::make_unique<Marks>();
    Marks& m = *d.marks;
    const double top = d.y + kCaptionH, right = kMargin + kWidth;
    // An opaque patch under the marks covers a long entry's overflow.
    // It repeats the field's right end, border included, and joins the
    // field without an edge on its left.
    // The marks are drawn over the field but take no taps: a tap anywhere on
    // the box is for the field.
    auto& ground = build::panel(holder, "MARKS_BG", {right - 178, top, 178, kInputH}, theme::field);
    ground.setStroke(theme::line, 2);
    ground.setHitEnabled(false);
    const ui::Rect b = input.box();  // the entry ends, fitted, before the marks
    // Shortens the text to end 4 before the patch. With the right edge at 600 the patch starts at
    // 422 and the text stops at 418, so its ellipsis stays visible beside the marks.
    input.setBox({b.x, b.y, right - 182 - b.x, b.h});
    // This strip has square corners and is inset by 2 at top and bottom, so it hides the patch's
    // rounded left edge while leaving the field's border lines unbroken.
    build::panel(holder, "MARKS_JOIN", {right - 178, top + 2, 28, kInputH - 4}, theme::field, 0).setHitEnabled(false);
    m.id = &build::label(holder, "idTX", {right - 176, top + 20, 100, 26}, "",
                         theme::oneLine(theme::aligned(theme::sized(theme::muted(), 20), ui::Align::Right)));
    m.id->setFit(ui::Fit::ShrinkThenEllipsis);
    // Cross and tick share this square, so at most one of them may be visible at a time.
    const ui::Rect mark{right - 62, top + 11, 44, 44};
    m.cross = &build::icon(holder, "input_ellenorzes_x", mark, build::Icon::Close, theme::danger);
    m.tick = &tickMark(holder, "input_ellenorzes_pipa", mark, theme::success);
    m.cross->setVisible(false);
    m.tick->setVisible(false);
    m.cross->setHitEnabled(false);
    m.tick->setHitEnabled(false);
}

void NewHorseDataPage::finishDate(const Drawn& d) {
    ui::Node& row = page_.at(d.row->node);
    const char* captions[] = {"inputnameTX_ev", "inputnameTX_honap", "inputnameTX_nap"};
    const char* texts[] = {d.row->caption, "HÓNAP", "NAP"};
    for (std::size_t p = 0; p < 3; ++p) {
        ui::Node& part = row.at(std::string(kDateParts[p]) + "_IN");
        // Reads each part's place from its drawn background, so caption and clip follow whatever
        // widths the form gave to year, month and day.
        const ui::Rect box = part.as<ui::ShapeNode>("FIELD_BG").box();
        part.setClip(box);
        build::label(row, captions[p], {box.x, d.y, box.w, kCaptionH}, texts[p], captionStyle());
    }
}

// The licence box and its year, a form of their own in the holder.
void NewHorseDataPage::drawLicence(const Drawn& d) {
    const DataRow& r = *d.row;
    auto& holder = build::group(page_, r.node, kMargin, d.y);
    // Positions are relative to the holder and not to the page. Index 0 is the box and index 1 the
    // year; the rest of the page addresses licence_ by these numbers.
    const form::Field<HorseRecord> rows[] = {
        form::tick<HorseRecord>("CB_licence_van", "CB_COLOR", r.tick, same(r.caption)).at({0, 0, kBoxW, kBoxH}),
        form::text<HorseRecord>("TX_EV_IN", "TX_EV", r.texts[0], {}).at({kBoxW + 16, 3, kWidth - kBoxW - 16, kInputH}),
    };
    licence_ = std::make_unique<form::Form<HorseRecord>>(rows);
    licence_->draw(holder);
    licence_->text(1).setFit(ui::Fit::ShrinkThenEllipsis);
    licence_->row(0).as<ui::TextNode>("cb_nameTX").style().size = kBoxCaptionSize;
    licence_->showPlaceholders("hu");
    licence_->tapArea(0).onTap([this, tap = r.tap] { (this->*tap)(); });
    // Joins the common tick list, so syncTicks() covers the licence as well although it belongs to
    // another form.
    ticks_.emplace_back(&licence_->mark(0), r.tick);
    holder.setClip(ui::Rect{0, 0, kWidth, kBoxH});
}

void NewHorseDataPage::drawTabbed(Drawn& d) {
    const DataRow& r = *d.row;
    const auto form =
        r.kind == K::Tabbed3 ? LanguageTabbedText::Form::ThreeLanguages : LanguageTabbedText::Form::HungarianOnly;
    auto text = std::make_unique<LanguageTabbedText>(page_, r.node, d.y, r.textHeight, r.caption, kSheetTabs, form);
    // The raw pointer stays valid after the move below, since moving the unique_ptr does not move
    // the control. It holds as long as the page member keeps that control.
    d.tabbed = text.get();
    // The notes have null tab handlers, so their hidden tabs stay unconnected.
    for (std::size_t l = 0; l < kLangs.size(); ++l)
        if (const auto tap = r.tabTaps[l]) text->tapArea(kLangs[l]).onTap([this, tap] { (this->*tap)(); });
    this->*r.tabbedHeld = std::move(text);
}

std::unique_ptr<DuplicateScan> NewHorseDataPage::makeScan(const DataRow& row, const Drawn& d) {
    auto& p = app_.platform();
    // The horse number is passed as a function and not as a value: open() loads it later than this
    // scan is built, and the scan must not keep an earlier one.
    auto scan = std::make_unique<DuplicateScan>(
        *row.scan, ScanPorts{p.backend.database(), p.loop, [this] { return app_.accounts().uj_lo_ID(); }, app_.trouble()});
    ui::TextNode* field = &fields_->text(d.first);
    // Reads the field at the moment of the call, so the scan sees the text as it then stands.
    scan->typedText = [field] { return field->text(); };
    Marks& marks = *d.marks;
    scan->onProgress = [&marks](double position) { marks.id->setText(numberText(position)); };
    scan->onMatch = [this, message = row.scanWarning](const std::string& storedName) {
        auto& warning = app_.shell().warning();
        warning.setLines(kWarningTitle, storedName, message);
        warning.START_FIGYELMEZTETES();
    };
    // Clears the progress number and shows exactly one result: the cross for a match, the tick for
    // none.
    scan->onEnd = [&marks](bool matched) {
        marks.id->setText("");
        marks.cross->setVisible(matched);
        marks.tick->setVisible(!matched);
    };
    return scan;
}

void NewHorseDataPage::open() {
    // Requested before the form is reset, because the scans read the number through uj_lo_ID().
    app_.accounts().LOAD_UJ_LO_ID();
    if (app_.accounts().admin_allowed()) shield_->setVisible(false);
    reset();
    app_.shell().drag("a_ujloas").zero();
}

// Brings both uses of the page to their opening state: the nodes first, then the draft, then the
// ticks and list rows that mirror it.
void NewHorseDataPage::reset() {
    const bool sheet = use_ == Use::StaffSheet;
    // Every text part empty and every box caption written, then the openings.
    fields_->showPlaceholders("hu");
    licence_->showPlaceholders("hu");
    for (const Drawn& d : drawn_) {
        const DataRow& r = *d.row;
        // Comes after showPlaceholders(), which has emptied the texts and would wipe these
        // openings. The same row may open with different text on the staff sheet and in the
        // wizard.
        if (singleInput(r.kind) || r.kind == K::Pick) fields_->fill(d.first, sheet ? r.sheetOpening : r.opening);
        if (d.error) d.error->setVisible(false);
        if (r.kind == K::Tabbed3) d.tabbed->openThreeLanguages();
        if (r.kind == K::TabbedHu) d.tabbed->openHungarianOnly();
        if (r.kind == K::HiddenBox) fields_->row(d.first).setVisible(sheet);
        if (d.marks) {
            d.marks->cross->setVisible(false);
            d.marks->tick->setVisible(false);
        }
    }
    for (ui::Node* arrow : arrows_) arrow->setVisible(true);
    form::showText(*nameLevelInput_, "");
    nameLevel_->setVisible(false);

    form_.open();
    if (sheet) {
        // A stored horse starts from nothing: no box ticked, only VAT 27.
        HorseRecord cleared;
        // Agrees with the "27" that the TX_afa field opens with on the sheet, so the draft and the
        // visible field start with the same value.
        cleared.elado_afa = 27;
        form_.load(cleared);
    }
    // Needed after the draft was replaced, or the boxes would still show the previous horse's
    // flags.
    syncTicks();
    for (std::size_t k = 1; k <= values::colours.size(); ++k) colours_.setRowText(k, values::colours[k - 1].hu);
    for (std::size_t k = 1; k <= values::skills.size(); ++k) {
        skills_.setRowText(k, values::skills[k - 1].caption);
        // The skill ticks belong to the pick list and not to ticks_, so syncTicks() does not reach
        // them.
        skills_.setTick(k, false);
    }
}

// Puts a stored record into the draft, both forms, the tabbed texts, the colour field and the
// skill list. Each keeps its own copy for display, so leaving one out would show the previous
// horse's value there.
void NewHorseDataPage::fill(const HorseRecord& stored) {
    form_.load(stored);
    fields_->read(stored, "hu");
    licence_->read(stored, "hu");
    for (const Drawn& d : drawn_) {
        if (d.error) d.error->setVisible(false);  // the stored number replaced what was refused
        // Tabbed texts are not fields of the form and are copied one by one. A note has a key in
        // the first place only, and the null keys of the other two are skipped.
        if (d.tabbed)
            for (std::size_t i = 0; i < 3; ++i)
                if (d.row->texts[i]) d.tabbed->setText(kLangs[i], stored.*d.row->texts[i]);
    }
    form::showText(*colourText_, stored.szine_hu);
    syncTicks();
    // Reads the flags back from the draft loaded above, so load() has to come first.
    for (std::size_t k = 1; k <= values::skills.size(); ++k) skills_.setTick(k, form_.flag(values::skills[k - 1].flag));
}

void NewHorseDataPage::setCaption(const std::string& node, const std::string& caption) {
    page_.at(node).as<ui::TextNode>("inputnameTX").setText(caption);
}

ui::Node& NewHorseDataPage::control(std::string_view node) { return page_.at(std::string(node)); }

ui::Node& NewHorseDataPage::boxTapArea(std::string_view node) {
    // Compares by the field's row name. A box outside fields_, such as the licence box in its own
    // form, is not found here and is looked up below by its path on the page.
    for (std::size_t i = 0; i < fields_->size(); ++i)
        if (fields_->field(i).kind == form::Kind::Tick && node == fields_->field(i).row) return fields_->tapArea(i);
    return page_.at(std::string(node) + ".BT");
}

ui::TextNode& NewHorseDataPage::input(std::string_view node) {
    // Finds rows with a single typed input. Other names fall through to a path lookup, which lets
    // a caller reach a pick field by its row name or a note's page by a longer path.
    for (const Drawn& d : drawn_)
        if (singleInput(d.row->kind) && node == d.row->node) return fields_->text(d.first);
    return page_.as<ui::TextNode>(std::string(node) + ".inputTX");
}

// Lets a caller change the draft directly and then redraws the ticks alone. A text key that has a
// typed field should not be changed this way: the field would keep its old text, and formForSave()
// would write that text over the change.
void NewHorseDataPage::changeState(const std::function<void(HorseRecord&)>& change) {
    change(form_.draft());
    syncTicks();
}

std::optional<HorseRecord> NewHorseDataPage::formForSave() {
    // Works on a copy, so a refused save leaves the draft as it was and the user can correct the
    // field and try again.
    HorseRecord r = form_.draft();
    fields_->write(r, form::Entry::Typed);
    licence_->write(r, form::Entry::Typed);
    bool numbersRead = true;
    // Runs through all rows without stopping at the first bad number, so that each refused field
    // shows its own error line and a corrected one loses it.
    for (const Drawn& d : drawn_) {
        const DataRow& row = *d.row;
        if (row.kind == K::Number) {
            // Written as 0 when empty; refused when not a decimal number with a point.
            const bool readable = isDecimalNumber(fields_->text(d.first).text());
            // For example "337.5" hides the line, while "337,5" shows it because of the comma.
            d.error->setVisible(!readable);
            numbersRead = numbersRead && readable;
        }
        if (d.tabbed)
            for (std::size_t i = 0; i < 3; ++i)
                if (row.texts[i]) r.*row.texts[i] = d.tabbed->text(kLangs[i]);
    }
    // The caller gets no record at all when a number was refused, so it cannot save the 0 or
    // partial value that might stand in its place.
    if (!numbersRead) return std::nullopt;
    return r;
}

void NewHorseDataPage::syncTicks() {
    // Goes through every box and not just the tapped one, since one rule can change several flags,
    // as when choosing one of a group clears another.
    for (auto& [tick, flag] : ticks_) tick->setVisible(form_.flag(flag));
}

// --- Boxes.

// Each box's tap: the rule, then every tick mirrors its flag again.
void NewHorseDataPage::oneOf(OneOf group, std::size_t box) {
    form_.tapOneOf(group, box);
    syncTicks();
}
void NewHorseDataPage::status(Status box) {
    // The current date goes along with the tap, so the rule in form_ can date the change of
    // status.
    form_.tapStatus(box, dateStamp(app_.platform().wallClock.now()));
    syncTicks();
}
void NewHorseDataPage::toggle(bool HorseRecord::*flag) {
    form_.toggle(flag);
    syncTicks();
}

// The second argument is the box's position within its group and has to agree with the order form_
// uses for that group.
void NewHorseDataPage::UJ_LO_EMBRIO_TRANSZFER() { oneOf(OneOf::Embryo, 0); }
void NewHorseDataPage::UJ_LO_EMBRIO_FAGYASZTVA() { oneOf(OneOf::Embryo, 1); }
void NewHorseDataPage::UJ_LO_ALLOMANYBAN() { status(Status::InStock); }
void NewHorseDataPage::UJ_LO_ARCHIVUMBAN() { status(Status::Archived); }
void NewHorseDataPage::UJ_LO_ELHULLOTT() { status(Status::Deceased); }
void NewHorseDataPage::UJ_LO_ELADASALATT() { status(Status::UnderSale); }
// An independent flag, switched without a group; the same holds for UJ_LO_IVARTALANITVA.
void NewHorseDataPage::UJ_LO_VEMHES() { toggle(&R::vemhes); }
void NewHorseDataPage::UJ_LO_IVARTALANITVA() { toggle(&R::ivartalanitva); }
void NewHorseDataPage::UJ_LO_CSIKO_KANCA() { oneOf(OneOf::FoalSex, 0); }
void NewHorseDataPage::UJ_LO_CSIKO_MEN() { oneOf(OneOf::FoalSex, 1); }
// The positions 0 to 3 follow the size table: S, M, L, XL.
void NewHorseDataPage::UJ_LO_SIZE_S() { oneOf(OneOf::Size, 0); }
void NewHorseDataPage::UJ_LO_SIZE_M() { oneOf(OneOf::Size, 1); }
void NewHorseDataPage::UJ_LO_SIZE_L() { oneOf(OneOf::Size, 2); }
void NewHorseDataPage::UJ_LO_SIZE_XL() { oneOf(OneOf::Size, 3); }

void NewHorseDataPage::UJ_LO_LICENC() {
    // The rule returns the text for the year field, which is row 1 of the licence form. It has to
    // run before syncTicks(), because it also changes the flag that the tick shows.
    licence_->fill(1, form_.tapLicence(app_.platform().wallClock.now().year));
    syncTicks();
    // Reads the mark just synchronised: if the tap switched the licence off, there is no year to
    // edit and the focus stays where it was.
    if (!licence_->mark(0).visible()) return;
    // The year written is offered for replacing, as a phone offers a
    // prefilled value: the field takes the typing with it selected.
    ui::TextNode& year = licence_->text(1);
    app_.platform().scene.setFocus(&year);
    year.selectAll();
}

// The number is the row in the sex table, so it must follow that table's order.
void NewHorseDataPage::UJ_LO_NEME_KANCA() { chooseSex(0); }
void NewHorseDataPage::UJ_LO_NEME_MEN() { chooseSex(1); }
void NewHorseDataPage::UJ_LO_NEME_TENYESZKANCA() { chooseSex(2); }
void NewHorseDataPage::UJ_LO_NEME_FEDEZOMEN() { chooseSex(3); }
void NewHorseDataPage::UJ_LO_NEME_HERELT() { chooseSex(4); }

void NewHorseDataPage::chooseSex(std::size_t row) {
    form_.chooseSex(row);
    syncTicks();
    // For a new horse with a chip number already entered, choosing the sex also starts the
    // duplicate check. The staff sheet starts none here, and an empty chip field has nothing to
    // look for.
    if (use_ == Use::NewHorse && !chip_->text().empty()) startChipScan();
}

// --- Pick lists.

void NewHorseDataPage::UJ_LO_BT_SZINEK() { colours_.open(); }
void NewHorseDataPage::UJ_LO_BT_SZINEK_BACK() { colours_.close(); }

void NewHorseDataPage::UJ_LO_BT_SZIN(std::size_t k) {
    // Rows count from 1, so 1 to 17 reach colours 0 to 16. Without the lower bound, k = 0 would
    // wrap to a huge index at k - 1.
    if (k < 1 || k > values::colours.size()) return;
    colours_.close();
    colourText_->setText(std::string(values::colours[k - 1].hu));
    // The field shows the Hungarian name, while the draft receives the table index, from which the
    // colour's other languages can be found.
    form_.pickColour(k - 1);
}

void NewHorseDataPage::UJ_LO_BT_KESZSEGEK() { skills_.open(); }
void NewHorseDataPage::UJ_LO_BT_KESZSEGEK_BACK() { skills_.close(); }

void NewHorseDataPage::UJ_LO_BT_KESZSEG(std::size_t k) {
    // Same bounds as for colours. The list stays open after a tap, so several skills can be
    // switched in one visit.
    if (k < 1 || k > values::skills.size()) return;
    const auto flag = values::skills[k - 1].flag;
    form_.toggle(flag);
    // Takes the new state from the draft and not from the old tick, so list and record cannot
    // drift apart.
    skills_.setTick(k, form_.flag(flag));
}

// --- Description tabs: the page, the label, the tabs shown, the caption again.

void NewHorseDataPage::tabTap(LanguageTabbedText& text, Lang lang, const char* caption) {
    text.show(lang);
    // The tabs are shown again with each switch, and the caption is rewritten, so the control is
    // complete whatever state it was in before.
    text.showTabs(true);
    text.setCaption(caption);
}

// The caption repeats the text of the matching row in the table. Change both together, or the
// first tap on a tab would bring back the old wording.
void NewHorseDataPage::UJ_LO_ROVID_TX_LANG_HU() { tabTap(*rovid_, Lang::HU, "PUBLIKUS RÖVID LEÍRÁS"); }
void NewHorseDataPage::UJ_LO_ROVID_TX_LANG_EN() { tabTap(*rovid_, Lang::EN, "PUBLIKUS RÖVID LEÍRÁS"); }
void NewHorseDataPage::UJ_LO_ROVID_TX_LANG_DE() { tabTap(*rovid_, Lang::DE, "PUBLIKUS RÖVID LEÍRÁS"); }
void NewHorseDataPage::UJ_LO_HOSSZU_TX_LANG_HU() { tabTap(*hosszu_, Lang::HU, "PUBLIKUS TELJES LEÍRÁS"); }
void NewHorseDataPage::UJ_LO_HOSSZU_TX_LANG_EN() { tabTap(*hosszu_, Lang::EN, "PUBLIKUS TELJES LEÍRÁS"); }
void NewHorseDataPage::UJ_LO_HOSSZU_TX_LANG_DE() { tabTap(*hosszu_, Lang::DE, "PUBLIKUS TELJES LEÍRÁS"); }

// --- Duplicate scans.

void NewHorseDataPage::uj_lo_ueln_focusInHandler() {
    // Entering the UELN field empties it and starts the check of the horse's name, which stands
    // higher on the page and is likely to be filled in by then.
    ueln_->setText("");
    startNameScan();
}

void NewHorseDataPage::uj_lo_szev_focusInHandler() {
    // The year is emptied even when the chip field is empty and no scan follows.
    birthYear_->setText("");
    if (chip_->text().empty()) return;
    startChipScan();
}

// The scan objects are made at the end of the constructor, so neither start may be called before
// the page is fully built.
void NewHorseDataPage::startNameScan() { nameScan_->start(); }
void NewHorseDataPage::startChipScan() { chipScan_->start(); }

}  // namespace hb::app::horse_register
