/*
 * Builds both cards once as node trees and from then on changes only their texts and the profile
 * picture. fill() has to run before LOAD_A_LO_SZARMAZAS_VIDEOFRAME(), because it sets the horse to
 * read and blanks the texts that the answer writes later. A save goes through the hooks given to
 * connect(), and until an export hook is there a tap does nothing. The name helpers work on UTF-8
 * bytes by hand and know only one-byte and two-byte letters; longer characters are replaced in
 * file names and copied unchanged in capitals.
 */
#include "app/media/title_cards.hpp"

#include <cstdint>

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/opening_read.hpp"
#include "app/common/values.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"

namespace hb::app::media {
namespace {

constexpr double kCardW = 1920, kCardH = 1080;

// The small letters of Latin-1 (not ÷ or ÿ) and of Latin Extended-A, where
// ő and ű live, to their capitals.
unsigned upperCodePoint(unsigned cp) {
    // In Latin-1 a capital stands 0x20 below its small letter: á 0xE1 becomes Á 0xC1.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    // In Latin Extended-A a capital stands just before its small letter, but whether the small one
    // is odd or even changes between ranges: ő 0x151 becomes 0x150, ž 0x17E becomes 0x17D. The
    // dotless i, 0x131, is left out because the code before it is not its capital.
    const bool smallOnOdd = (cp >= 0x101 && cp <= 0x137 && cp != 0x131) || (cp >= 0x14B && cp <= 0x177);
    const bool smallOnEven = (cp >= 0x13A && cp <= 0x148) || (cp >= 0x17A && cp <= 0x17E);
    if ((smallOnOdd && cp % 2 == 1) || (smallOnEven && cp % 2 == 0)) return cp - 1;
    return cp;
}

std::string textOf(const nlohmann::json& record, const char* key) { return textField(record, key).value_or(""); }

// Letters of Latin-1 and Latin Extended-A, not the signs × and ÷.
bool accentedLetter(unsigned cp) { return cp >= 0xC0 && cp <= 0x17F && cp != 0xD7 && cp != 0xF7; }

bool plainNameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ' ';
}

// The name's characters made safe, each one whole; invalid bytes count as one character each.
std::string safeNameCharacters(std::string_view name) {
    std::string out;
    // The limit counts bytes written, not characters read. One-byte additions can reach it
    // exactly; a two-byte letter needs its own check below.
    for (std::size_t i = 0; i < name.size() && out.size() < kCardNameBytes;) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out += plainNameByte(static_cast<char>(c)) ? static_cast<char>(c) : '_';
            ++i;
            continue;
        }
        // Takes the lead byte with up to three continuation bytes, so a four-byte emoji gives a
        // single "_" and not four.
        std::size_t len = 1;
        while (i + len < name.size() && len < 4 && (static_cast<unsigned char>(name[i + len]) & 0xC0) == 0x80) ++len;
        const bool twoBytes = (c & 0xE0) == 0xC0 && len == 2;
        // The length test also guarantees that name[i + 1] exists. For ő, bytes 0xC5 0x91, this
        // gives (5 << 6) | 0x11 = 0x151.
        const unsigned cp = twoBytes ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu) : 0;
        if (twoBytes && accentedLetter(cp)) {
            // With 79 bytes written a two-byte letter would pass the limit, so the name ends there
            // instead of keeping half a letter.
            if (out.size() + 2 > kCardNameBytes) break;
            out.append(name.substr(i, 2));
        } else {
            out += '_';
        }
        i += len;
    }
    return out;
}

}  // namespace

std::string titleCardFileName(std::string_view sheetName, Card card) {
    // Cut to length first and trimmed afterwards, so a blank or dot that the cut leaves at the end
    // goes too.
    std::string name = safeNameCharacters(sheetName);
    const auto edge = [](char c) { return c == ' ' || c == '.'; };
    while (!name.empty() && edge(name.back())) name.pop_back();
    std::size_t from = 0;
    while (from < name.size() && edge(name[from])) ++from;
    name.erase(0, from);
    if (name.find_first_not_of('_') == std::string::npos) name = kCardFallbackName;
    return name + (card == Card::Video ? " Videoframe.JPG" : " Pedigree.JPG");
}

TitleCardTexts titleCardTexts(const SheetTexts& s) {
    // Empty fields keep their separators: with only the year 2015 filled in, this is "* 2015 -  -
    // ".
    const std::string yearColourSex = "* " + s.year + " - " + s.colourEn + " - " + s.sexEn;
    return {s.name, yearColourSex, s.breed, yearColourSex + " - " + s.height + " CM" + " - " + s.breed};
}

std::string sireLine(const nlohmann::json& pedigree) {
    // A field that yields no text counts as empty and its dashes stay, so a pedigree with only
    // "apa" set to "A" gives "A -  - ".
    return textOf(pedigree, "apa") + " - " + textOf(pedigree, "anya_apa") + " - " + textOf(pedigree, "anya_anya_apa");
}

std::string upperCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A lead byte at the very end has no partner to decode and is copied as it is.
        const bool twoBytes = (c & 0xE0) == 0xC0 && i + 1 < s.size();
        if (!twoBytes) {
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            continue;
        }
        const unsigned cp = upperCodePoint(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu));
        // A capital of a two-byte letter is at least 0xC0 here, so it needs two bytes again and
        // the text keeps its length: 0x150 is written as 0xC5 0x90.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
        ++i;
    }
    return out;
}

TitleCards::TitleCards(App& app, ui::Node& screen, double videoTop, double pedigreeTop, double left, double width)
    : app_(app) {
    // One factor serves both axes, which keeps the card's proportions: a width of 480 gives 0.25
    // and a height of 270.
    const double scale = width / kCardW;
    for (auto [name, top] : {std::pair{"MAKE_VIDEO_FRAME_MC", videoTop}, std::pair{"MAKE_PEDIGRE_FRAME_MC", pedigreeTop}}) {
        auto& card = build::group(screen, name, left, top);
        card.setScale(scale, scale);
        build::panel(card, "FRAME", {0, 0, kCardW, kCardH}, theme::ground, 0).setStroke(theme::goldDeep, 8);
        // The top decides which card this pass builds, so the two tops must differ.
        if (top == videoTop) {
            videoCard_ = &card;
            drawVideoCard(card);
        } else {
            pedigreeCard_ = &card;
            drawPedigreeCard(card);
        }
    }
    const double cardH = kCardH * scale;
    saveButton(screen, "BT_MENTES_FRAME", left, width, videoTop + cardH, &TitleCards::SAVE_VIDEOFRAME);
    saveButton(screen, "BT_MENTES_FRAME_SZ", left, width, pedigreeTop + cardH, &TitleCards::SAVE_VIDEOFRAME_SZ);
}

void TitleCards::saveButton(ui::Node& screen, const char* name, double left, double width, double top,
                            void (TitleCards::*save)()) {
    constexpr double kW = 240, kH = 68;
    // Flush with the card's right edge and centred in the room below it: (88 - 68) / 2 leaves 10
    // units above and below the button.
    build::Control b = build::captionedButton(screen, name, {left + width - kW, top + (kButtonRoom - kH) / 2, kW, kH},
                                              texts::save, build::ButtonLook::Gold, "L_BT");
    b.tap->onTap([this, save] { (this->*save)(); });
    (save == &TitleCards::SAVE_VIDEOFRAME ? saveVideo_ : savePedigree_) = b;
}

void TitleCards::SAVE_VIDEOFRAME() { exportCard(videoCard_, Card::Video, "SAVE_VIDEOFRAME"); }
void TitleCards::SAVE_VIDEOFRAME_SZ() { exportCard(pedigreeCard_, Card::Pedigree, "SAVE_VIDEOFRAME_SZ"); }

void TitleCards::exportCard(const ui::Node* card, Card kind, const char* who) {
    if (!card || !hooks_.exportJpeg) return;
    // A missing adminAllowed hook counts as a refusal.
    if (!hooks_.adminAllowed || !hooks_.adminAllowed()) {
        app_.trouble().log().trace(who, "refused: no administrator right");
        return;
    }
    // Without a name hook the name is empty, and the file gets the fallback name.
    const std::string name = hooks_.sheetName ? hooks_.sheetName() : std::string();
    hooks_.exportJpeg(*card, static_cast<int>(kCardW), static_cast<int>(kCardH), titleCardFileName(name, kind));
}

TitleCards::~TitleCards() = default;

ui::TextNode& TitleCards::cardText(ui::Node& card, const char* name, ui::Rect box, double size, bool bold,
                                   ui::Align align, bool wraps) {
    // The bold flag also picks the colour: full text colour for bold, muted for the rest. Callers
    // wanting gold set it afterwards.
    ui::TextStyle style{size, bold ? theme::text : theme::textMuted, bold, align, wraps};
    return build::label(card, name, box, "", style,
                        wraps ? ui::Fit::WrapShrinkThenEllipsis : ui::Fit::ShrinkThenEllipsis);
}

void TitleCards::drawVideoCard(ui::Node& card) {
    build::panel(card, "PICTURE_FRAME", {60, 90, 1200, 900}, theme::groundLift, 0);
    auto& holder = build::group(card, "VIDEO_FRAME_HOLDER", 60, 90);
    // The picture is fitted by height alone, so a 16:9 one is 1600 units wide; the clip, in the
    // holder's own coordinates, keeps the extra 400 from running into the texts. A 4:3 picture
    // fills the frame exactly.
    holder.setClip(ui::Rect{0, 0, 1200, 900});
    // One pixel is kept per card unit, because the export draws the card at full size while the
    // screen shows it scaled.
    videoPicture_ = std::make_unique<SlotPicture>(app_, holder, "VIDEO_FRAME_IMAGE",
                                                  SlotFit{900, Anchor::TopLeft, OnFailure::Banner, FitSide::Height, 1});
    videoName_ = &cardText(card, "TX_nev", {1310, 110, 560, 300}, 84, true, ui::Align::Left, true);
    build::panel(card, "RULE", {1310, 440, 540, 6}, theme::gold, 0);
    videoYearSex_ = &cardText(card, "TX_ev_neme", {1310, 480, 560, 170}, 52, false, ui::Align::Left, true);
    videoBreed_ = &cardText(card, "TX_fajta", {1310, 670, 560, 120}, 52, false, ui::Align::Left, true);
    videoSires_ = &cardText(card, "TX_szarmazas", {1310, 810, 560, 180}, 46, false, ui::Align::Left, true);
    videoSires_->style().color = theme::gold;
}

void TitleCards::drawPedigreeCard(ui::Node& card) {
    pedigreeName_ = &cardText(card, "TX_nev", {60, 50, 1800, 130}, 92, true, ui::Align::Center);
    pedigreeLine_ = &cardText(card, "TX_ev_szin_fajta", {60, 190, 1800, 70}, 46, false, ui::Align::Center);
    build::panel(card, "RULE", {60, 285, 1800, 4}, theme::goldDeep, 0);
    // The tree: a column per generation, the sire's side above the dam's.
    struct Column {
        double x, w, size;
        std::size_t first, count;
    };
    // Fields are x, width, text size, first index into kCardAncestors and count. The counts 2 + 4
    // + 8 must cover its fourteen names, as fill() writes to every ancestor node without a null
    // check.
    constexpr Column kColumns[] = {{60, 520, 50, 0, 2}, {620, 560, 44, 2, 4}, {1220, 640, 38, 6, 8}};
    constexpr double kTop = 310, kHeight = 740, kWordRoom = 100;
    for (const Column& c : kColumns)
        for (std::size_t k = 0; k < c.count; ++k) {
            // The columns share one height, so rows are 370, 185 and 92.5 units tall, and a box
            // stands level with the two boxes of its own parents.
            const double rowH = kHeight / static_cast<double>(c.count);
            const double y = kTop + rowH * static_cast<double>(k);
            const std::string name = std::string("TX_") + kCardAncestors[c.first + k];
            build::panel(card, "BOX", {c.x, y + 8, c.w, rowH - 16}, theme::groundLift, 12);
            // The parents' and grandparents' boxes are tall enough for lines
            // that wrap; a parent's name stands under its SIRE or DAM word.
            const double wordRoom = c.first == 0 ? kWordRoom : 0;
            // For the sire the name starts at 310 + 8 + 100 = 418 and is 370 - 16 - 100 = 254
            // tall.
            ancestors_[c.first + k] =
                &cardText(card, name.c_str(), {c.x + 24, y + 8 + wordRoom, c.w - 48, rowH - 16 - wordRoom}, c.size,
                          c.first == 0, ui::Align::Left, c.count < 8);
        }
    // The SIRE and DAM words stand over the first column's two boxes.
    sire_ = &cardText(card, "TX_sire", {84, kTop + 30, 472, 60}, 40, false);
    // The lower box starts at 310 + 370 + 8 = 688, so the word at 710 lies inside it; x 84 and
    // width 472 match the name below.
    dam_ = &cardText(card, "TX_dam", {84, kTop + kHeight / 2 + 30, 472, 60}, 40, false);
    for (ui::TextNode* word : {sire_, dam_}) word->style().color = theme::gold;
}

void TitleCards::fill(std::optional<HorseNumber> horse, const SheetTexts& sheet) {
    horse_ = horse;
    const TitleCardTexts t = titleCardTexts(sheet);
    videoName_->setText(t.name);
    videoYearSex_->setText(t.yearColourSex);
    videoBreed_->setText(t.breed);
    videoSires_->setText("");
    videoPicture_->clear(0.5);
    pedigreeName_->setText(t.name);
    pedigreeLine_->setText(t.fullLine);
    sire_->setText(texts::sire);
    dam_->setText(texts::dam);
    for (ui::TextNode* a : ancestors_) a->setText("");
    // Closed so that a pedigree still on its way for the previous horse cannot fill the texts just
    // emptied.
    answers_.close();
}

void TitleCards::LOAD_A_LO_SZARMAZAS_VIDEOFRAME() {
    if (!horse_) return answers_.close();
    readForOpening(app_.platform().backend.database(), app_.trouble(), answers_, "LOAD_A_LO_SZARMAZAS_VIDEOFRAME",
                   horse_->value(), [](double horse) { return paths::pedigreeOf(horse); },
                   [this](std::optional<backend::Json> pedigree) {
                       // Without a usable pedigree the texts stay blank as fill() left them.
                       if (!pedigree || !pedigree->is_object()) return;
                       videoSires_->setText(sireLine(*pedigree));
                       for (std::size_t k = 0; k < kCardAncestors.size(); ++k)
                           ancestors_[k]->setText(upperCase(textOf(*pedigree, kCardAncestors[k])));
                   });
}

}  // namespace hb::app::media
