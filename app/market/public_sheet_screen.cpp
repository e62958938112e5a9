/*
 * Lays out the sheet's nodes in build and refills those same nodes for each horse opened. An
 * opening empties the stored records and texts, takes a new ticket from answers_ and sends its
 * reads side by side; an answer reaches stored_, pedigree_ or a node only through the guard with
 * that ticket. The horse and the pedigree may answer in either order, so a flag for each tells
 * what has arrived, and the long text draws on both. The profile picture runs its own chain from
 * record to address to load, and its showing starts the picture strip.
 */
#include "app/market/public_sheet_screen.hpp"

#include <cmath>

#include "app/app.hpp"
#include "app/market/market.hpp"
#include "app/market/public_sheet_data.hpp"
#include "app/market/public_sheet_texts.hpp"
#include "app/media/image_records.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/title_cards.hpp"
#include "app/register/register_paths.hpp"
#include "app/register/site_links.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

using backend::Json;
using horse_register::PedigreeRecord;
using ui::Rect;
namespace t = sheet_texts;

// Tops of the blocks down the page. Each block places its children from its own top, so a card
// that grows must still end above the next one: the offer card runs from 620 for 450 units to
// 1070, and the properties start at 1090.
constexpr double kPictureTop = 200, kPictureH = 330, kPictureW = 600;
constexpr double kOfferTop = 620, kInfoTop = 1090, kPedigreeTop = 1580, kLongTop = 2240;
constexpr double kPicturesTop = 2980, kVideosTop = 3240, kDocumentsTop = 3520, kContactTop = 3760;
// The profile picture shown, the strip starts this much later.
constexpr double kStripAfterProfile = 0.5;
constexpr double kPropertyStep = 64, kAncestorStep = 64;

// The pedigree block: each ancestor in the column of its generation, over
// the rows of its own ancestors of the third generation.
struct AncestorPlace {
    const char* name;
    // A pointer to the record's field, so one loop can fill all the ancestor nodes without a
    // branch for each name.
    std::string PedigreeRecord::*member;
    int generation;  // 1 to 3
    int firstRow;    // of the eight third-generation rows
};
// Entry i belongs to ancestors_[i] both in drawPedigree and in showPedigree. The array's size is
// fixed by kAncestors: an entry left out would still compile, with a null name and a null member
// pointer that showPedigree would then read through.
constexpr std::array<AncestorPlace, PublicSheetScreen::kAncestors> kAncestorPlaces{{
    {"apa", &PedigreeRecord::apa, 1, 0},
    {"apa_apa", &PedigreeRecord::apa_apa, 2, 0},
    {"apa_anya", &PedigreeRecord::apa_anya, 2, 2},
    {"apa_apa_apa", &PedigreeRecord::apa_apa_apa, 3, 0},
    {"apa_apa_anya", &PedigreeRecord::apa_apa_anya, 3, 1},
    {"apa_anya_apa", &PedigreeRecord::apa_anya_apa, 3, 2},
    {"apa_anya_anya", &PedigreeRecord::apa_anya_anya, 3, 3},
    {"anya", &PedigreeRecord::anya, 1, 4},
    {"anya_apa", &PedigreeRecord::anya_apa, 2, 4},
    {"anya_anya", &PedigreeRecord::anya_anya, 2, 6},
    {"anya_apa_apa", &PedigreeRecord::anya_apa_apa, 3, 4},
    {"anya_apa_anya", &PedigreeRecord::anya_apa_anya, 3, 5},
    {"anya_anya_apa", &PedigreeRecord::anya_anya_apa, 3, 6},
    {"anya_anya_anya", &PedigreeRecord::anya_anya_anya, 3, 7},
}};
// Indexed by the generation itself, so entry 0 only fills the place. The columns stand 6 apart: 40
// + 180 = 220 and the next starts at 226; the last ends at 412 + 188 = 600.
constexpr double kColumnX[] = {0, 40, 226, 412};
constexpr double kColumnW[] = {0, 180, 180, 188};

// The node starts empty; label or an answer fills it later. A text too long for the box shrinks
// first and is cut with an ellipsis only after that.
ui::TextNode& dataLine(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    return build::label(parent, std::move(name), box, "", theme::oneLine(style), ui::Fit::ShrinkThenEllipsis);
}
// The same for texts that may take several lines: they wrap before they shrink.
ui::TextNode& dataBlock(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    return build::label(parent, std::move(name), box, "", theme::wrapped(style), ui::Fit::WrapShrinkThenEllipsis);
}

}  // namespace

PublicSheetScreen::PublicSheetScreen(App& app) : app_(app) {}
PublicSheetScreen::~PublicSheetScreen() = default;

void PublicSheetScreen::build(ui::Node& page) {
    auto& profile = build::group(page, "PROFIL_IMG", 0, kPictureTop);
    build::panel(profile, "PICTURE_FRAME", {20, 0, kPictureW, kPictureH}, theme::field).setHitEnabled(false);
    // A 4:3 picture stands centred; a wider one reaches to the right, within the frame.
    auto& area = build::group(profile, "PICTURE_AREA", 320 - 220, 0);
    // The height is fixed and the width follows the picture. At 4:3 a height of 330 gives 440,
    // half of it 220, so the area starts at 320 - 220 = 100 and the picture ends at 540, as far
    // from the frame's right edge at 620 as 100 is from its left edge at 20.
    picture_ = std::make_unique<media::SlotPicture>(
        app_, area, "IMAGE_MC",
        media::SlotFit{kPictureH, media::Anchor::TopLeft, media::OnFailure::LogOnly, media::FitSide::Height, 0, media::Parked::Kept});
    // Counted from the area at 100: -80 is the frame's left edge at 20, and 600 further on is its
    // right edge at 620.
    picture_->holder().setClip(Rect{-80, 0, kPictureW, kPictureH});
    nev_ = &dataLine(profile, "nevTX", {40, 346, 560, 52}, theme::sized(theme::title(), 34));

    drawOffer(page);
    drawProperties(page);
    drawPedigree(page);

    auto& longText = build::group(page, "TX_TELJES_PEDIGREE", 0, kLongTop);
    longText_ = &dataBlock(longText, "TX_hosszu", {40, 0, 560, 700}, theme::body());

    pictures_ = std::make_unique<SheetPictureStrip>(app_, page, kPicturesTop);
    videos_ = std::make_unique<SheetVideoStrip>(app_, page, kVideosTop);
    drawDocumentButtons(page);
    contact_ = std::make_unique<ContactBlock>(app_, page, kContactTop);

    // The delayed call holds the ticket current when the picture shows. If another sheet is opened
    // within the half second, that ticket is stale and the strip is not started by the old wait.
    // Nothing else in this screen starts the picture strip.
    picture_->onShown([this] {
        app_.platform().loop.after(kStripAfterProfile, answers_.guard(answers_.ticket(), [this] {
            pictures_->LOAD_ELADO_LO_ADATLAP_KEPEK();
        }));
    });
}

void PublicSheetScreen::drawDocumentButtons(ui::Node& page) {
    xrays_ = build::captionedButton(page, "BT_RONTGEN", {100, kDocumentsTop, 440, 88}, "");
    xrays_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    xrays_.tap->onTap([this] { app_.market().U_E_A_RONTGEN(); });
    report_ = build::captionedButton(page, "BT_RIPORT", {100, kDocumentsTop + 112, 440, 88}, "");
    report_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    report_.tap->onTap([this] { app_.market().U_E_A_RIPORT(); });
}

// Only the layout is made here: the invitation and the button's caption come from label, the
// price, VAT note and short description from showHorse.
void PublicSheetScreen::drawOffer(ui::Node& page) {
    auto& block = build::group(page, "E_L_AJANLATBT_MC", 0, kOfferTop);
    build::panel(block, "CARD", {20, 0, 600, 450}, theme::groundLift).setHitEnabled(false);
    marketing_ = &dataBlock(block, "TX_marketing", {40, 16, 560, 64}, theme::centred(theme::heading(), 24));
    price_ = &dataLine(block, "TX_ar", {40, 90, 380, 56}, theme::sized(theme::strong(), 34));
    vat_ = &dataLine(block, "TX_afa", {420, 98, 180, 42}, theme::aligned(theme::muted(), ui::Align::Right));
    short_ = &dataBlock(block, "TX_rovid", {40, 154, 560, 170}, theme::body());
    offer_ = build::captionedButton(block, "BT_AJANLAT", {100, 340, 440, 88}, "");
    offer_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    offer_.tap->onTap([this] { BT_AJANLAT(); });
}

void PublicSheetScreen::drawProperties(ui::Node& page) {
    // Both lists follow the order of properties_. label and showHorse fill the rows by the same
    // index, so a property added or moved has to change in all of these places.
    static constexpr const char* kCaptions[] = {"cim_szuletesTX", "cim_nemTX",  "cim_fajtaTX",
                                                "cim_szinTX",     "cim_meretTX", "cim_locationTX"};
    static constexpr const char* kData[] = {"data_szuletesTX", "data_nemTX",  "data_fajtaTX",
                                            "data_szinTX",     "data_meretTX", "data_locationTX"};
    auto& block = build::group(page, "E_L_INFO_MC", 0, kInfoTop);
    build::panel(block, "CARD", {20, 0, 600, 470}, theme::groundLift).setHitEnabled(false);
    propertiesTitle_ = &dataLine(block, "cimTX", {40, 16, 560, 48}, theme::heading());
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        // Rows stand 64 apart: the sixth, i = 5, starts at 76 + 320 = 396 and ends at 448, within
        // the card's 470.
        const double y = 76 + kPropertyStep * static_cast<double>(i);
        properties_[i].caption = &dataLine(block, kCaptions[i], {40, y, 230, 52}, theme::muted());
        properties_[i].data = &dataLine(block, kData[i], {280, y, 320, 52}, theme::strong());
    }
}

void PublicSheetScreen::drawPedigree(ui::Node& page) {
    auto& block = build::group(page, "E_L_SZARMAZAS_MC", 0, kPedigreeTop);
    build::panel(block, "CARD", {20, 0, 600, 640}, theme::groundLift).setHitEnabled(false);
    pedigreeTitle_ = &dataLine(block, "cimTX", {40, 16, 560, 48}, theme::heading());
    const ui::TextStyle names = theme::sized(theme::body(), 20);
    for (std::size_t i = 0; i < kAncestorPlaces.size(); ++i) {
        const AncestorPlace& a = kAncestorPlaces[i];
        // The third-generation rows an ancestor covers: four for a parent, two for a grandparent,
        // one for a great-grandparent.
        const int span = a.generation == 1 ? 4 : a.generation == 2 ? 2 : 1;
        // Centres the 56-high box on the rows it covers. apa covers four rows from row 0: 76 +
        // (256 - 56) / 2 = 176. anya_anya covers two from row 6: 76 + 384 + (128 - 56) / 2 = 496.
        const double top = 76 + kAncestorStep * a.firstRow + (kAncestorStep * span - 56) / 2;
        ancestors_[i] = &dataBlock(block, a.name, {kColumnX[a.generation], top, kColumnW[a.generation], 56},
                                   a.generation == 1 ? theme::bold(names) : names);
    }
    // The caption is a general one until showPedigree puts a site's name there or hides the
    // button.
    pedigreeOpen_ = build::captionedButton(block, "BT_PEDIGREE_OPEN", {120, 608 - 64, 400, 80},
                                           t::pedigreeButton, build::ButtonLook::Quiet);
    pedigreeOpen_.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    pedigreeOpen_.tap->onTap([this] { U_E_A_LOAD_PEDIGREE_LINK(); });
}

// --- The opening.

void PublicSheetScreen::open(HorseNumber horse) {
    // Set first, because the reads below dereference horse_ to form their paths. build must have
    // run as well, since the clearing loops write to its nodes without a null check.
    horse_ = horse;
    auto& shell = app_.shell();
    shell.drag("lo_adatlap").zeroPressAndTarget();
    shell.openScreen(node());
    shell.parkScreen(*shell.screens().U_LO_ELADO_LISTA);

    // The records are emptied along with the texts: a pedigree that answers first builds the long
    // text from stored_, which would otherwise still be the last horse's, and a tap on the
    // pedigree button would open that horse's links.
    stored_ = {};
    pedigree_ = {};
    horseAnswered_ = pedigreeAnswered_ = false;
    elado_lo_load_profil_url_.clear();
    for (ui::TextNode* text : {nev_, short_, price_, vat_, longText_}) text->setText("");
    for (Property& p : properties_) p.data->setText("");
    for (ui::TextNode* a : ancestors_) a->setText("");
    // Must follow the loops above: label also writes the fixed location into the last data node,
    // which they have just emptied.
    label();

    // Comes before the reads, which take their ticket from answers_ when they are sent. The strips
    // and the profile picture get this same ticket, so one new opening outdates them all together.
    const auto ticket = answers_.open(horse.segment());
    const std::string& lang = app_.shell().select_LANG();
    pictures_->reset(ticket, horse, lang);
    videos_->reset(ticket, horse, lang);
    app_.market().pictureZoom().dropAnswers();
    picture_->open(ticket);
    LOAD_LO_ELADO_SELECT();
    LOAD_ELADO_LO_SZARMAZAS();
    LOAD_ELADO_LO_ADATLAP_PROFILKEP();
    videos_->LOAD_U_LO_ELADO_VID_BORITO();
    contact_->clear();
    contact_->LOAD_KAPCSOLAT_ADATLAPRA(answers_);
}

void PublicSheetScreen::label() {
    const std::string& lang = app_.shell().select_LANG();
    const auto pick = [&lang](const Tr& tr) { return inLanguage(tr, lang).value_or(std::string(tr.hu)); };
    marketing_->setText(pick(t::marketing));
    offer_.caption->setText(pick(t::makeOffer));
    propertiesTitle_->setText(pick(t::properties));
    // Six captions in the order of properties_, indexed by the loop below without a check against
    // this list's length.
    const Tr* captions[] = {&t::birthDate, &t::sex, &t::breed, &t::colour, &t::size, &t::location};
    for (std::size_t i = 0; i < properties_.size(); ++i) properties_[i].caption->setText(pick(*captions[i]));
    // The location is one fixed text for each horse, not a field of the record, so it is set with
    // the labels.
    properties_[5].data->setText(pick(t::locationValue));
    pedigreeTitle_->setText(pick(t::pedigree));
    xrays_.caption->setText(pick(t::xrays));
    report_.caption->setText(pick(t::report));
    app_.shell().header().setBackCaptions(pick(t::backToCatalogue), pick(t::backToSheet));
}

// Each read is issued at once, with the opening's ticket; one not issued
// raises the banner and the others go on.
template <class Handler>
static void readFor(App& app, const AnswerGuard& answers, const char* who, const backend::Path& place, Handler h) {
    // The handler is tied to the ticket current at sending, not at answering. A read that was not
    // issued is reported and not tried again; the fields it would have filled stay as the opening
    // cleared them.
    if (!app.platform().backend.database().readOnce(place, answers.guard(answers.ticket(), std::move(h))))
        app.trouble().report(who, "read not issued");
}

void PublicSheetScreen::LOAD_LO_ELADO_SELECT() {
    readFor(app_, answers_, "LOAD_LO_ELADO_SELECT", horse_register::paths::horse(horse_->segment()),
            [this](std::optional<Json> stored) {
                // Without a record horseAnswered_ stays false, so the horse's lines stay empty and
                // BT_AJANLAT does nothing.
                if (!stored) return;
                stored_ = horse_register::HorseRecord::fromJson(*stored);
                horseAnswered_ = true;
                showHorse();
                // While the pedigree is still out its own handler will build the text. If no
                // pedigree is stored, the long text stays empty even though the horse has
                // answered.
                if (pedigreeAnswered_) showLongText();
            });
}

void PublicSheetScreen::showHorse() {
    const PublicSheetData d = publicSheetData(stored_, app_.shell().select_LANG());
    nev_->setText(d.name);
    price_->setText(d.price);
    vat_->setText(d.vat);
    short_->setText(d.shortText);
    // Five texts for six rows: the loop ends with this list and leaves the location in the last
    // row alone.
    const std::string* data[] = {&d.birthDate, &d.sex, &d.breed, &d.colour, &d.size};
    for (std::size_t i = 0; i < std::size(data); ++i) properties_[i].data->setText(*data[i]);
}

void PublicSheetScreen::LOAD_ELADO_LO_SZARMAZAS() {
    readFor(app_, answers_, "LOAD_ELADO_LO_SZARMAZAS", horse_register::paths::pedigree(horse_->segment()),
            [this](std::optional<Json> stored) {
                if (!stored) return;
                pedigree_ = PedigreeRecord::fromJson(*stored);
                pedigreeAnswered_ = true;
                showPedigree();
                showLongText();
            });
}

void PublicSheetScreen::showPedigree() {
    for (std::size_t i = 0; i < kAncestorPlaces.size(); ++i)
        ancestors_[i]->setText(media::upperCase(pedigree_.*kAncestorPlaces[i].member));
    // The second site's label wins when both are given.
    if (pedigree_.horsetelex.empty()) {
        // Not final: the second test may show the button again, so it ends hidden only when both
        // links are empty.
        pedigreeOpen_.node->setVisible(false);
    } else {
        pedigreeOpen_.node->setVisible(true);
        pedigreeOpen_.caption->setText(t::horsetelexButton);
    }
    if (!pedigree_.hippomundo.empty()) {
        pedigreeOpen_.node->setVisible(true);
        pedigreeOpen_.caption->setText(t::hippomundoButton);
    }
}

void PublicSheetScreen::showLongText() {
    // Built again when the horse's own answer comes after the pedigree's, so
    // the order of the two answers does not matter.
    longText_->setText(publicSheetLongText(stored_, pedigree_, app_.shell().select_LANG()));
}

void PublicSheetScreen::LOAD_ELADO_LO_ADATLAP_PROFILKEP() {
    // Slot 1 of the horse's picture slots serves as the profile picture.
    const auto place = media::paths::slotsOf(media::paths::kPictures, horse_->value()) / 1;
    readFor(app_, answers_, "LOAD_ELADO_LO_ADATLAP_PROFILKEP", place,
            [this, ticket = answers_.ticket()](std::optional<Json> stored) {
                if (!stored || !stored->is_object()) return;
                const auto url = stored->find("kep_url");
                // Only a stored text is an address: anything else is a damaged record.
                if (url == stored->end() || !url->is_string()) return;
                // An empty address is kept but not loaded, so it starts no strip either. The
                // captured ticket is the one picture_ was opened with in open.
                elado_lo_load_profil_url_ = media::ProfileImageRecord::fromJson(*stored).kep_url;
                if (!elado_lo_load_profil_url_.empty()) picture_->load(elado_lo_load_profil_url_, ticket);
            });
}

// --- Taps.

void PublicSheetScreen::BT_AJANLAT() {
    // Answered is tested apart from on sale, so a tap between the opening and the horse's answer
    // makes no offer.
    if (!horse_ || !horseAnswered_ || !stored_.elado) return;
    // A VAT that is no number goes on as 0, and the name is taken as the sheet shows it.
    app_.market().offerFor({*horse_, std::isnan(stored_.elado_afa) ? 0 : stored_.elado_afa, nev_->text()});
}

void PublicSheetScreen::U_E_A_LOAD_PEDIGREE_LINK() {
    // Before the pedigree has answered both links are empty: a tap then opens nothing and hides
    // the button, until showPedigree sets it again.
    if (pedigree_.horsetelex.empty()) {
        pedigreeOpen_.node->setVisible(false);
    } else {
        openSite(pedigree_.horsetelex);
    }
    // A test of its own, not an else: with both links stored each goes to openSite, horsetelex
    // first.
    if (!pedigree_.hippomundo.empty()) {
        pedigreeOpen_.node->setVisible(true);
        openSite(pedigree_.hippomundo);
    }
}

void PublicSheetScreen::openSite(const std::string& link) {
    // The link is stored text, so its form is tested before the platform gets it. The warning
    // leaves the link itself out of the log.
    if (!horse_register::isAbsoluteWebAddress(link)) {
        app_.platform().log.warn("U_E_A_LOAD_PEDIGREE_LINK: a stored pedigree link that is no web address was not opened");
        return;
    }
    app_.platform().opener.open(link);
}

}  // namespace hb::app::market
