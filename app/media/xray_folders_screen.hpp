#pragma once
// A_LO_RONTGEN_MAPPAK_MC, the X-ray folder list: 24 rows A_RONTGEN_M_MC_<n>,
// row n for folder n, each with its number TX_mappa_ID, caption TX_mappa,
// "FELTÖLTVE:" and date, the open and new-folder buttons BT_OPEN and BT_ADD
// and the public box CB_publikus.
//
// CLEAR_A_LO_RONTGEN_MAPPA empties the rows from rontgen_mc_clear_mc_num to
// 24 in one go, sets that counter and load_rontgen_mappa_num back to 1,
// starts LOAD_A_LO_RONTGEN_MAPPA_LISTA and zeroes the drag state of this
// screen and of the X-ray images screen. The list read goes from folder 1
// with no delay and stops at the first missing folder, whose row becomes
// the new-folder row.
#include <array>
#include <optional>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_walk.hpp"

namespace hb::app::media {

class XrayFoldersScreen : public Screen {
public:
    static constexpr int kRows = 24;

    XrayFoldersScreen(App& app, double& rontgen_mc_clear_mc_num, double& load_rontgen_mappa_num);
    ~XrayFoldersScreen() override;

    // The horse whose X-ray folders the screen lists, as its opening was given it.
    void setHorse(std::optional<HorseNumber> horse) { horse_ = horse; }
    void CLEAR_A_LO_RONTGEN_MAPPA();
    void LOAD_A_LO_RONTGEN_MAPPA_LISTA();

private:
    struct Row {
        ui::Node* node = nullptr;
        ui::TextNode *id = nullptr, *caption = nullptr, *uploaded = nullptr, *date = nullptr, *publicCaption = nullptr;
        build::Control open, add;
        ui::Node *publicBox = nullptr, *publicTick = nullptr;
    };
    void build(ui::Node& backing) override;
    void showFolder(int n, const backend::Json& record);
    void offerNewFolder(int n);
    // Into the folder's images: the images screen in, this list parked.
    void openFolder(int n);

    App& app_;
    std::optional<HorseNumber> horse_;
    double& clearFrom_;
    double& readFrom_;
    std::array<Row, kRows> rows_;
    SlotWalk walk_;
};

}  // namespace hb::app::media
