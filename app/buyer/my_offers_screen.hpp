#pragma once
// U_EL_AJANLATOK_MC, "AJÁNLATAIM": the buyer's own offers, newest first, at
// most 30, each with the horse's name, number and profile picture, the date
// of sending, the four figures and the state as a text and a coloured stripe.
//
// Every opening blanks the 30 slots and walks down the buyer's offer index
// from the buyer's offer counter (users/<uid>/ajanlatom_id), one read at a
// time: index entry k (users/<uid>/ajanlataim/<k>), the offer it names
// (elado_ajanlat/<n>), which fills the next slot, and the horse's slot-1
// picture record, whose picture loads beside the walk. The walk ends after
// the 30th slot, at a missing counter, entry or offer, or at a read that
// cannot be issued; an index entry whose offer number is not a positive
// whole number is passed over.
//
// Each read carries the opening's ticket, and each slot's picture the
// opening and the horse of the offer it shows: an answer or a picture of an
// earlier opening never fills a slot of a later one.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"
#include "app/shell/list_ground.hpp"

namespace hb::app {
class App;
}

namespace hb::app::buyer {

struct MyOfferSlotTexts;

class MyOffersScreen : public Screen {
public:
    static constexpr int kSlots = 30;

    explicit MyOffersScreen(App& app);
    ~MyOffersScreen() override;

    // The opening's own part: the slots blanked and a new walk started.
    void restart();
    // The title, set with the buyer menu's labels.
    void setTitle(const std::string& title);

    // The offer slot m (1 to 30) shows; none for a blank slot.
    std::optional<OfferNumber> offerIn(int slot) const;
    std::optional<HorseNumber> horseIn(int slot) const;

    // --- Walk state.
    bool u_e_lo_ajanlat_lista_process() const { return u_e_lo_ajanlat_lista_process_; }
    double ajanlat_u_el_lista_mc_clear_num() const { return ajanlat_u_el_lista_mc_clear_num_; }
    double ajanlat_u_el_lista_load_num() const { return ajanlat_u_el_lista_load_num_; }        // k
    double ajanlat_u_el_lista_mc_load_id() const { return ajanlat_u_el_lista_mc_load_id_; }    // n
    double ajanlat_u_el_lista_mc_load_num() const { return ajanlat_u_el_lista_mc_load_num_; }  // m
    double ajanlat_u_el_lista_load_lo_idn() const { return ajanlat_u_el_lista_load_lo_idn_; }
    // A read of this walk is awaited.
    bool walking() const { return walking_; }

private:
    struct Slot {
        std::optional<OfferNumber> offer;
        std::optional<HorseNumber> horse;
        ui::Node* node = nullptr;
        ui::Node* stripe = nullptr;  // C_CSIK
        ui::TextNode *name = nullptr, *horseId = nullptr, *date = nullptr;
        ui::TextNode *amountLabel = nullptr, *amount = nullptr, *rateLabel = nullptr, *rate = nullptr;
        ui::TextNode *vatLabel = nullptr, *vat = nullptr, *totalLabel = nullptr, *total = nullptr;
        ui::TextNode* state = nullptr;  // biralatTX
        std::unique_ptr<media::SlotPicture> picture;
    };

    void build(ui::Node& page) override;
    void drawSlot(ui::Node& list, int m);

    void U_EL_AJANLATAIM_LISTA_CLEAR();
    void U_EL_AJANLATAIM_LISTA_CLEAR_LOOP();
    void LOAD_USER_EL_AJANLAT_ID_LISTA();
    void LOAD_AJANLATOK_USER_ID_LISTA_A_ID();
    WalkStep entryAnswered(std::int64_t k, const std::optional<backend::Json>& entry);
    void LOAD_AJANLATOK_GLOBAL_USER_ID_A_ID(OfferNumber offer);
    void offerAnswered(OfferNumber offer, const std::optional<backend::Json>& stored);
    void fill(Slot& slot, OfferNumber offer, const MyOfferSlotTexts& texts);
    void LOAD_U_AJANLATAIM_LISTA_I_PROFIL(HorseNumber horse, int slot);
    void LOAD_AJANLATOK_USER_ID_LISTA_A_ID_LOOP();
    void endWalk() { walking_ = false; }
    Slot* slotAt(int m);
    // The list's ground down to its last shown slot.
    void fitGround();

    App& app_;
    std::array<Slot, kSlots> slots_{};
    ui::Node* list_ = nullptr;  // U_EL_AJANLATOK_LISTA
    std::optional<shell::ListGround> ground_;
    ui::TextNode* title_ = nullptr;
    RecordWalk entries_;
    AnswerGuard answers_;
    AnswerGuard::Ticket opening_{};
    std::string uid_;  // the buyer whose index the walk reads
    bool walking_ = false;

    bool u_e_lo_ajanlat_lista_process_ = false;
    double ajanlat_u_el_lista_mc_clear_num_ = 1;
    double ajanlat_u_el_lista_load_num_ = 0;
    double ajanlat_u_el_lista_mc_load_id_ = 0;
    double ajanlat_u_el_lista_mc_load_num_ = 0;
    double ajanlat_u_el_lista_load_lo_idn_ = 0;
};

}  // namespace hb::app::buyer
