#pragma once
// A_UGYFEL_ADATLAP_MC: one customer's profile as the customer list stores
// it (ugyfel_lista/<customer number>), read-only, with the allow and forbid
// buttons and their confirmation dialogs A_U_ENGEDELYEZ and A_U_LETILT. The
// data panel A_UGY_A_DATA scrolls by drag; the title, the back button and
// the dialogs stay where they are, in view or parked out of view.
//
// The record read is the sheet's model. A confirm changes only
// user_enable_buy, in both stored copies, each re-read as it is written, so
// whatever the customer saved since the sheet's read is kept; it acts only
// on a record this opening loaded, which numbers the customer tapped and
// names a valid account.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "app/common/answer_guard.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::offers {

class CustomerSheet : public Screen {
public:
    explicit CustomerSheet(App& app);

    // The list's row tap: the sheet reset and in view, the read 0.2 s later.
    void START_A_LOAD_UGYFEL_CLEAR(CustomerNumber customer);
    // The customer the sheet opened on (none before the first opening).
    std::optional<CustomerNumber> ugyfel_adat_load_id() const { return customer_; }
    // The sheet's copy of the record (reset at every opening).
    const accounts::CustomerProfileRecord& copy() const { return copy_; }
    // Whether this opening's read brought a record of the tapped customer.
    bool loaded() const { return loaded_; }
    ui::Node& dataPanel() const { return *data_; }

    // --- Tap handlers and their steps.
    void A_LS_UGYFEL_DATA();
    void A_UGYFEL_ADAT_BACK();
    void A_UGYFEL_BUY_ENGED();
    void A_UGYFEL_BUY_LETILT();
    void A_U_ENGED_OK();
    void A_U_LETILT_OK();
    void A_U_ENGED_MEGSEM();
    void A_U_LETILT_MEGSEM();

private:
    struct Dialog {
        ui::Node* node = nullptr;
        ui::TextNode *question = nullptr, *caption = nullptr, *name = nullptr, *extra = nullptr;
    };
    struct Pair {
        ui::Node *first = nullptr, *second = nullptr;  // the marks
    };
    // What a confirm stores, fixed when it is given.
    struct Decision {
        CustomerNumber customer;
        std::string uid;
        bool mayOffer;
        accounts::CustomerProfileRecord record;
    };

    void build(ui::Node& sheet) override;
    void drawData();
    void drawDialog(Dialog& d, const char* name, std::string_view confirm, void (CustomerSheet::*ok)(),
                    void (CustomerSheet::*cancel)());
    Pair drawTickPair(double y, const char* first, std::string_view firstCaption, const char* second,
                      std::string_view secondCaption);
    void showOpeningState();
    void show(const accounts::CustomerProfileRecord& r);
    void openDialog(Dialog& open, Dialog& other, std::string_view question);
    void closeDialogs();
    void confirm(const char* who, bool mayOffer);
    void ADMIN_SAVE_USER_DATA(const Decision& d);
    void ADMIN_SAVE_UGYFEL_DATA(const Decision& d);

    App& app_;
    AnswerGuard answers_;
    std::optional<CustomerNumber> customer_;
    accounts::CustomerProfileRecord copy_;
    bool loaded_ = false;

    ui::Node* data_ = nullptr;
    std::vector<std::vector<ui::TextNode*>> values_;  // per field of the table, per part
    Pair privateOrCompany_, euMember_;
    std::array<ui::Node*, 3> languages_{};
    ui::TextNode* permission_ = nullptr;
    ui::TextNode *allowCaption_ = nullptr, *forbidCaption_ = nullptr;
    Dialog allow_, forbid_;
};

}  // namespace hb::app::offers
