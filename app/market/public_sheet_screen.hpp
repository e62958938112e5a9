#pragma once
// U_LO_ELADO_ADATLAP, the buyer's read-only sheet of one horse on sale: its
// profile picture and name, the offer block (invitation, price, VAT note,
// short description, offer button), the properties block, the pedigree to
// the third generation with the pedigree-site button, the long text, the
// picture and video strips, the X-ray and report buttons and the contact
// block.
//
// Every opening empties it, labels it in the buyer's language, slides it in
// and reads the horse's record, its pedigree, its slot-1 picture record, its
// video slots and the contact record, all at once; the picture strip starts
// 0.5 s after the profile picture has shown. Each answer carries the opening
// and the horse, so an answer of an earlier opening never fills the sheet. The horse's data show only
// when its record says it is on sale; the offer button acts only once the
// record has answered so.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"
#include "app/market/contact_block.hpp"
#include "app/market/sheet_picture_strip.hpp"
#include "app/market/sheet_video_strip.hpp"
#include "app/media/slot_picture.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/pedigree_record.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class PublicSheetScreen : public Screen {
public:
    static constexpr std::size_t kAncestors = 14;

    explicit PublicSheetScreen(App& app);
    ~PublicSheetScreen() override;

    // ELADO_LO_ADATLAP_CLEAR: the sheet of `horse`, reset, labelled, in view and read.
    void open(HorseNumber horse);

    std::optional<HorseNumber> horse() const { return horse_; }
    // The model: the records as their answers left them.
    const horse_register::HorseRecord& stored() const { return stored_; }
    const horse_register::PedigreeRecord& pedigree() const { return pedigree_; }
    bool u_load_elado_lo_lap_elado() const { return stored_.elado; }
    const std::string& elado_lo_load_profil_url() const { return elado_lo_load_profil_url_; }
    SheetPictureStrip& pictures() { return *pictures_; }
    SheetVideoStrip& videos() { return *videos_; }
    ContactBlock& contact() { return *contact_; }

    // --- Tap handlers.
    void BT_AJANLAT();
    void U_E_A_LOAD_PEDIGREE_LINK();

private:
    void build(ui::Node& page) override;
    void drawOffer(ui::Node& page);
    void drawProperties(ui::Node& page);
    void drawPedigree(ui::Node& page);
    void drawDocumentButtons(ui::Node& page);
    void label();
    void LOAD_LO_ELADO_SELECT();
    void LOAD_ELADO_LO_SZARMAZAS();
    void LOAD_ELADO_LO_ADATLAP_PROFILKEP();
    void showHorse();
    void showPedigree();
    void showLongText();
    // Opens `link` when it is a web address; says so in the log when not.
    void openSite(const std::string& link);

    App& app_;
    std::optional<HorseNumber> horse_;
    AnswerGuard answers_;
    horse_register::HorseRecord stored_;
    horse_register::PedigreeRecord pedigree_;
    bool horseAnswered_ = false, pedigreeAnswered_ = false;
    std::string elado_lo_load_profil_url_;


    std::unique_ptr<media::SlotPicture> picture_;
    std::unique_ptr<SheetPictureStrip> pictures_;
    std::unique_ptr<SheetVideoStrip> videos_;
    std::unique_ptr<ContactBlock> contact_;
    build::Control xrays_, report_;
    ui::TextNode *nev_ = nullptr, *marketing_ = nullptr, *price_ = nullptr, *vat_ = nullptr, *short_ = nullptr;
    build::Control offer_, pedigreeOpen_;
    ui::TextNode *propertiesTitle_ = nullptr, *pedigreeTitle_ = nullptr, *longText_ = nullptr;
    struct Property {
        ui::TextNode *caption = nullptr, *data = nullptr;
    };
    std::array<Property, 6> properties_{};  // birth date, sex, breed, colour, size, location
    std::array<ui::TextNode*, kAncestors> ancestors_{};
};

}  // namespace hb::app::market
