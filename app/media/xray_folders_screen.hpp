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
// the new-folder row; a new start drops the answers of the one before.
//
// Each row keeps the record it shows (its date and public flag) as its
// model. The public box flips the flag the row shows and writes the folder's
// record whole with the row's date; the open buttons hand the folder to the
// images screen.
#include <array>
#include <optional>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_walk.hpp"
#include "app/media/xray_folder_record.hpp"

namespace hb::app::media {

class XrayFoldersScreen : public Screen {
public:
    static constexpr int kRows = kXrayFolders;

    XrayFoldersScreen(App& app, double& rontgen_mc_clear_mc_num, double& load_rontgen_mappa_num);
    ~XrayFoldersScreen() override;

    // The horse whose X-ray folders the screen lists, as its opening was given it.
    void setHorse(std::optional<HorseNumber> horse) { horse_ = horse; }
    void CLEAR_A_LO_RONTGEN_MAPPA();
    void LOAD_A_LO_RONTGEN_MAPPA_LISTA();
    // The three taps of row n.
    void A_LOAD_MAPPA_NUM_OPEN(int n);
    void A_LOAD_MAPPA_NUM_NEW(int n);
    void A_LOAD_MAPPA_NUM_PUBLIKUS(int n);

    // The flag of the folder the walk read last, and the date of the row
    // whose box was tapped last.
    bool load_rontgen_publikus() const { return load_rontgen_publikus_; }
    const std::string& select_mappa_upload_date() const { return select_mappa_upload_date_; }

private:
    enum class Shows { Nothing, Folder, NewFolder };
    struct Row {
        ui::Node* node = nullptr;
        ui::TextNode *id = nullptr, *caption = nullptr, *uploaded = nullptr, *date = nullptr, *publicCaption = nullptr;
        build::Control open, add;
        ui::Node *publicBox = nullptr, *publicTick = nullptr;
        Shows shows = Shows::Nothing;
        XrayFolderRecord record;  // what a folder row shows
    };
    void build(ui::Node& backing) override;
    void showFolder(int n, const backend::Json& record);
    void offerNewFolder(int n);
    // Into folder n: the images screen opened on it and slid in, this list parked.
    void openFolder(int n, bool existing);
    void SAVE_A_LO_RONTGEN_MAPPA_PUBLIC(XrayFolderNumber folder, const Row& row);

    App& app_;
    std::optional<HorseNumber> horse_;
    double& clearFrom_;
    double& readFrom_;
    bool load_rontgen_publikus_ = false;
    std::string select_mappa_upload_date_;
    std::array<Row, kRows> rows_;
    SlotWalk walk_;
};

}  // namespace hb::app::media
