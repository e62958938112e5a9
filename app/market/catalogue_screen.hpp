#pragma once
// U_LO_ELADO_LISTA, the for-sale catalogue: 30 fixed rows LISTA_ITEM_1 to
// LISTA_ITEM_30, each a horse on sale with its profile picture, its texts in
// the buyer's language, an info button (the horse's public sheet) and an
// offer button.
//
// Every opening empties the rows and walks the catalogue entries downward
// from the last catalogue number given out (ids/elado_lo_katszam_id), one
// read at a time: entry n (elado_katalogus/<n>), then for an entry on sale
// its horse (lovak/adatlap/<h>), then for a horse on sale the slot-1 picture
// record (lovak/profilkep/<h>/1), whose picture loads beside the walk. A row
// is filled for each horse that both records say is on sale, until 30 rows
// are filled, an entry or a horse on sale is missing, or entry 0 is handled.
//
// Each read carries the opening's generation and the horse it is for, and
// each row's picture slot the same ticket: an answer or a picture of an
// earlier opening never fills a row of a later one.
//
// A row's picture is decoded only while the row is within reach of the
// drawing area: an opening decodes the rows in view, a drag brings the others
// in as they come near (decoded off the loop, so the drag's frames do not wait)
// and lets go of those it leaves far behind, as the media pages do; every
// picture fades in from transparent when it is shown. Thirty decoded pictures
// would hold some 40 to 90 MB on a phone, while an opening always starts at
// the top and needs only the first rows.
//
// A row's loader keeps its picture while the row is emptied and hidden. When
// the next opening's picture record names the same address (a new upload
// gets a new one) and the drawing area has kept its size, that picture is
// shown and faded in at the record's answer, without being brought and
// decoded again.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/common/values.hpp"
#include "app/media/slot_picture.hpp"
#include "app/media/view_follower.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horse_register {
struct HorseRecord;
}

namespace hb::app::market {

class CatalogueScreen : public Screen {
public:
    static constexpr int kRows = 30;

    explicit CatalogueScreen(App& app);
    ~CatalogueScreen() override;

    // The opening's own part: the rows emptied and a new walk started.
    void restart();

    // The horse row `row` shows; none for a hidden row.
    std::optional<HorseNumber> horseIn(int row) const;

    // --- Walk state.
    double elado_lo_lista_load_num() const { return elado_lo_lista_load_num_; }        // n
    double elado_lo_lista_load_mc_num() const { return elado_lo_lista_load_mc_num_; }  // k
    double elado_lo_lista_load_lo_idn() const { return elado_lo_lista_load_lo_idn_; }  // h
    bool elado_lo_lista_load_process() const { return elado_lo_lista_load_process_; }
    // A read of this walk is awaited.
    bool walking() const { return walking_; }

    // --- Tap handlers of row k (1 to 30).
    void BT_LOAD_ELADO_L(int row);
    void BT_AJANLAT(int row);

private:
    struct Row {
        std::optional<HorseNumber> horse;
        double vatRate = 0;
        ui::Node* item = nullptr;
        build::Control more, bid;
        ui::TextNode *name = nullptr, *description = nullptr;
        ui::Node* panel = nullptr;  // U_E_L_WTEXT
        ui::TextNode *pedigree = nullptr, *shortText = nullptr, *price = nullptr, *vat = nullptr,
                     *countdown = nullptr;
        std::unique_ptr<media::SlotPicture> picture;
        // What the row's loader was last asked for, and the drawing area's size then.
        std::string pictureUrl;
        double pictureForW = 0, pictureForH = 0;
    };

    void build(ui::Node& page) override;
    void drawRow(ui::Node& page, int k);

    void ELADO_LO_LISTA_CLEAR_LOOP();
    void ELADO_LO_LISTA_CLEAR();
    void LOAD_ELADO_LO_KATSZAM_ID_LISTA();
    void LOAD_ELADO_LO_KATSZAM_LO_ID();
    WalkStep entryAnswered(std::int64_t number, const std::optional<backend::Json>& entry);
    void LOAD_LO_ELADO_LISTA(HorseNumber horse);
    void horseAnswered(HorseNumber horse, const std::optional<backend::Json>& stored);
    void fill(Row& row, HorseNumber horse, const horse_register::HorseRecord& record);
    void LOAD_ELADO_LO_LISTA_I_PROFIL(HorseNumber horse, int row);
    void showPicture(Row& row, const std::string& url, media::SlotOpening ticket);
    void LOAD_ELADO_LOVAK_LISTA_LOOP();
    void endWalk() { walking_ = false; }
    // A read not issued: the banner, and the walk ends with the rows it filled.
    void notIssued(const char* who);
    Row* rowAt(int k);

    App& app_;
    std::unique_ptr<media::ViewFollower> follower_;
    std::array<Row, kRows> rows_{};
    RecordWalk entries_;
    WalkGeneration openings_;
    std::uint64_t opening_ = 0;  // the generation of the walk under way
    bool walking_ = false;

    double elado_lo_lista_mc_clear_num_ = 0;
    double elado_lo_lista_load_num_ = 1;
    double elado_lo_lista_load_mc_num_ = 0;
    double elado_lo_lista_load_lo_idn_ = 0;
    bool elado_lo_lista_load_process_ = false;
};

}  // namespace hb::app::market
