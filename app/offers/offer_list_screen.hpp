#pragma once
// A_AJANLATOK_MC, the list of all offers: 120 fixed rows, newest offer first,
// each the horse, the buyer, the total and a status disc. A row's tap opens
// the offers of its horse.
//
// The walk reads the offers one at a time from the offer counter's number
// down to 0, passing over numbers without a record, until 120 rows are
// filled. Every opening begins a new generation: the counter's answer and
// the offers of an earlier opening are dropped.
#include <array>
#include <cstdint>
#include <optional>

#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/common/values.hpp"
#include "app/offers/offer_records.hpp"
#include "app/shell/list_ground.hpp"

namespace hb::app {
class App;
}

namespace hb::app::offers {

class OfferListScreen : public Screen {
public:
    static constexpr int kRows = 120;

    explicit OfferListScreen(App& app);

    // Every row from ajanlatok_global_lista_mc_clear_num on cleared, then the
    // counter read and the walk (a new generation).
    void AJANLATOK_GLOBAL_LISTA_CLEAR();
    // The walk from ajanlatok_global_lista_load_num downwards.
    void LOAD_AJANLATOK_GLOBAL_LISTA();

    // The tap on row k (1 to 120): the offers of the row's horse.
    void A_LOAD_LO_ID_AJANLATOK(int row);

    // What row k holds: the offer as read; none while it is hidden.
    std::optional<OfferRecord> offerIn(int row) const;
    std::optional<HorseNumber> horseIn(int row) const;
    bool walking() const { return walk_.running(); }

private:
    struct Row {
        std::optional<OfferRecord> offer;
        std::optional<HorseNumber> horse;
        ui::Node* item = nullptr;
        ui::TextNode *nev = nullptr, *id = nullptr, *unev = nullptr, *orszag = nullptr, *ajanlat = nullptr,
                     *ar = nullptr, *datum = nullptr;
        ui::Node* disc = nullptr;
        ui::ShapeNode* discFace = nullptr;
        ui::Node *euro = nullptr, *tick = nullptr, *cross = nullptr;
    };
    void build(ui::Node& page) override;
    void drawRow(ui::Node& list, int k);
    void clearRow(Row& r);
    void fill(Row& r, const OfferRecord& offer, const backend::Json& stored);
    WalkStep offerAnswered(std::int64_t number, const std::optional<backend::Json>& stored);
    Row* rowAt(int k);
    // The list's ground down to its last shown row.
    void fitGround();

    App& app_;
    std::array<Row, kRows> rows_{};
    std::optional<shell::ListGround> ground_;
    RecordWalk walk_;
    WalkGeneration openings_;
};

}  // namespace hb::app::offers
