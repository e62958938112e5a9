#pragma once
// A_AJANLATOK_LO_ID_MC, the offers of one horse: a header with the horse,
// its best net offer and the counts of new and of all offers, and 100 fixed
// rows in the order the offers arrived, each with its three amounts, a
// stripe per state and the buttons for the customer, rejecting and
// accepting. The decision dialogs are drawn inside its header part.
//
// The walk reads the horse's index entries from 1 upward, and for each the
// offer it names, one read at a time; a missing entry ends it, an entry
// whose offer is missing is passed over. Every opening begins a new
// generation: index and offer answers of an earlier opening are dropped.
#include <array>
#include <cstdint>
#include <optional>

#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/common/values.hpp"
#include "app/offers/offer_list_states.hpp"
#include "app/offers/offer_records.hpp"
#include "app/shell/list_ground.hpp"

namespace hb::app {
class App;
}

namespace hb::app::offers {

class HorseOffersScreen : public Screen {
public:
    static constexpr int kRows = 100;

    explicit HorseOffersScreen(App& app);

    // The switch from the list of all offers: the horse's offers cleared and walked.
    void START_A_LOAD_LO_ID_AJANLATOK(HorseNumber horse);
    // The back button: to the list of all offers, rebuilt.
    void LO_ID_AJANLATOK_BACK();
    // Brought back into view as it stands (the customer panel's back button).
    void showAgain();

    // The row buttons of row k (1 to 100).
    void A_LOAD_USER_ADAT(int row);
    void A_LOAD_BT_ELUTASIT(int row);
    void A_LOAD_BT_ELFOGAD(int row);

    // --- What it shows and where its walk stands.
    std::optional<HorseNumber> load_ajanlat_lo_ID() const { return horse_; }
    double ajanlatok_lo_id_lista_load_num() const { return ajanlatok_lo_id_lista_load_num_; }
    double ajanlatok_lo_id_lista_mc_load_num() const { return ajanlatok_lo_id_lista_mc_load_num_; }
    bool elado_lo_id_ajanlat_l_load_process() const { return elado_lo_id_ajanlat_l_load_process_; }
    const HorseOfferTally& tally() const { return tally_; }
    std::optional<OfferRecord> offerIn(int row) const;
    std::optional<OfferNumber> offerNumberIn(int row) const;
    bool walking() const { return walk_.running() || offerReadPending_; }

private:
    struct Row {
        std::optional<OfferRecord> offer;
        std::optional<OfferNumber> number;
        std::optional<CustomerNumber> customer;
        ui::Node* item = nullptr;
        ui::TextNode *nev = nullptr, *datum = nullptr, *osszeg = nullptr, *osszegAr = nullptr, *afa = nullptr,
                     *afaAr = nullptr, *osszesen = nullptr, *osszesenAr = nullptr, *globalid = nullptr,
                     *userid = nullptr;
        ui::Node *gold = nullptr, *green = nullptr, *red = nullptr;
        build::Control user, reject, accept;
    };
    void build(ui::Node& page) override;
    void drawHeader(ui::Node& page);
    void drawRow(ui::Node& list, int k);
    void clearRow(Row& r);
    void A_CLEAR_LO_ID_AJANLATOK();
    void LOAD_AJANLATOK_LO_ID_LISTA_A_ID();
    void LOAD_AJANLATOK_GLOBAL_LO_ID_A_ID(std::int64_t entry, OfferNumber offer);
    void offerAnswered(std::int64_t entry, OfferNumber number, const std::optional<backend::Json>& stored);
    void LOAD_AJANLATOK_LO_ID_LISTA_A_ID_LOOP(std::int64_t entry);
    void fill(Row& r, OfferNumber number, const OfferRecord& offer);
    const Row* rowAt(int k) const;
    // The list's ground down to its last shown row.
    void fitGround();
    // The decision buttons' common part: the row's offer and customer, or none (logged).
    const Row* decidableRow(const char* who, int row) const;

    App& app_;
    std::array<Row, kRows> rows_{};
    ui::Node* list_ = nullptr;
    std::optional<shell::ListGround> ground_;
    ui::TextNode *loNev_ = nullptr, *id_ = nullptr, *ar_ = nullptr, *ujNum_ = nullptr, *osszesNum_ = nullptr;
    RecordWalk walk_;
    WalkGeneration openings_;
    std::uint64_t opening_ = 0;
    bool offerReadPending_ = false;

    std::optional<HorseNumber> horse_;
    double ajanlatok_lo_id_lista_load_num_ = 1;
    double ajanlatok_lo_id_lista_load_id_ = 1;
    double ajanlatok_lo_id_lista_mc_load_num_ = 0;
    bool elado_lo_id_ajanlat_l_load_process_ = false;
    HorseOfferTally tally_;
};

}  // namespace hb::app::offers
