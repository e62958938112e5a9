#pragma once
// The two title cards of the pictures screen (TitleCard): the video card
// MAKE_VIDEO_FRAME_MC (name, year and colour and sex, breed, sire line and
// the profile picture) and the pedigree card MAKE_PEDIGRE_FRAME_MC (name,
// one line of year, colour, sex, height and breed, SIRE / DAM and fourteen
// ancestors). Each is drawn at 1920 x 1080 units, scaled into the screen.
//
// fill() keeps the horse, writes what the sheet shows and empties what the
// loaders bring; LOAD_A_LO_SZARMAZAS_VIDEOFRAME() then reads its pedigree once: the sire
// line and the ancestors in capitals. A pedigree answer of an earlier fill is
// dropped; a missing pedigree changes nothing.
//
// Under each card its save button (BT_MENTES_FRAME, BT_MENTES_FRAME_SZ,
// "MENTÉS") exports the card as a 1920 x 1080 JPEG to the photo library,
// named after the sheet's name at the tap; only for an administrator.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/media/slot_picture.hpp"
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::media {

// What the staff sheet shows at the moment, as the cards take it.
struct SheetTexts {
    std::string name, year, breed, height, colourEn, sexEn;
};

// The cards' texts made from the sheet's, joined as they stand, untrimmed.
struct TitleCardTexts {
    std::string name, yearColourSex, breed, fullLine;
};
TitleCardTexts titleCardTexts(const SheetTexts& sheet);

// The fourteen ancestors the pedigree card shows, sire's side first per generation.
inline constexpr std::array<const char*, 14> kCardAncestors{
    "apa",         "anya",         "apa_apa",      "apa_anya",      "anya_apa",      "anya_anya",
    "apa_apa_apa", "apa_apa_anya", "apa_anya_apa", "apa_anya_anya", "anya_apa_apa", "anya_apa_anya",
    "anya_anya_apa", "anya_anya_anya"};
// Sire, dam's sire and dam's dam's sire joined by " - ", as stored.
std::string sireLine(const nlohmann::json& pedigree);
// Capitals, accented letters included (á -> Á, ő -> Ő).
std::string upperCase(std::string_view utf8);

enum class Card { Video, Pedigree };
// The exported file's name: the sheet's name, then " Videoframe.JPG" or
// " Pedigree.JPG". The name keeps letters (the accented Latin ones too),
// digits, blanks, "_", "-" and "."; any other character becomes "_", blanks
// and dots at its ends go, and it is cut to kCardNameBytes so the ending
// stays; with nothing left it is kCardFallbackName.
inline constexpr std::size_t kCardNameBytes = 80;
inline constexpr const char* kCardFallbackName = "lo";
std::string titleCardFileName(std::string_view sheetName, Card card);

// What the cards ask of the rest of the application when a save is tapped.
struct TitleCardHooks {
    std::function<bool()> adminAllowed;
    std::function<std::string()> sheetName;  // the sheet's name field now
    // ClipSnapshotExport: the element drawn at its own scale into a width x height JPEG.
    std::function<void(const ui::Node& element, int width, int height, const std::string& fileName)> exportJpeg;
};

class TitleCards {
public:
    TitleCards(App& app, ui::Node& screen, double videoTop, double pedigreeTop, double left, double width);
    ~TitleCards();

    void connect(TitleCardHooks hooks) { hooks_ = std::move(hooks); }

    void fill(std::optional<HorseNumber> horse, const SheetTexts& sheet);
    void LOAD_A_LO_SZARMAZAS_VIDEOFRAME();
    SlotPicture& videoPicture() { return *videoPicture_; }
    // The save buttons' handlers.
    void SAVE_VIDEOFRAME();
    void SAVE_VIDEOFRAME_SZ();
    // The room a card's save button takes below the card.
    static constexpr double kButtonRoom = 88;

private:
    ui::TextNode& cardText(ui::Node& card, const char* name, ui::Rect box, double size, bool bold,
                           ui::Align align = ui::Align::Left, bool wraps = false);
    void drawVideoCard(ui::Node& card);
    void drawPedigreeCard(ui::Node& card);
    void saveButton(ui::Node& screen, const char* name, double left, double width, double top, void (TitleCards::*save)());
    void exportCard(const ui::Node* card, Card kind, const char* who);

    App& app_;
    TitleCardHooks hooks_;
    ui::Node *videoCard_ = nullptr, *pedigreeCard_ = nullptr;
    build::Control saveVideo_, savePedigree_;
    std::optional<HorseNumber> horse_;
    std::unique_ptr<SlotPicture> videoPicture_;
    ui::TextNode *videoName_ = nullptr, *videoYearSex_ = nullptr, *videoBreed_ = nullptr, *videoSires_ = nullptr;
    ui::TextNode *pedigreeName_ = nullptr, *pedigreeLine_ = nullptr, *sire_ = nullptr, *dam_ = nullptr;
    std::array<ui::TextNode*, kCardAncestors.size()> ancestors_{};
    AnswerGuard answers_;
};

}  // namespace hb::app::media
