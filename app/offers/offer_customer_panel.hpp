#pragma once
// A_AJANLAT_USERADATOK_MC, the customer behind an offer: a read-only panel of
// the customer's stored profile (personal and company data, private person
// or company, EU member or not, the customer's language), shown from half
// the drawing area's height down. It saves nothing.
//
// Each opening resets the panel and reads the customer 0.2 s later; the
// answer is taken only for that opening and that customer. The decision
// dialogs' customer read fills it too.
#include <optional>

#include "app/accounts/customer_profile.hpp"
#include "app/common/answer_guard.hpp"
#include "app/common/form.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::offers {

class OfferCustomerPanel : public Screen {
public:
    explicit OfferCustomerPanel(App& app);

    // The row button "ÜGYFÉL": the panel in view, reset, the customer read 0.2 s later.
    void START_A_LOAD_FELHASZNALO(CustomerNumber customer);
    // The back button: one horse's offers again, as they stand.
    void A_AJANLATOK_USER_BACK();
    // A customer read that belongs to `customer`, shown.
    void showCustomer(CustomerNumber customer, const accounts::CustomerProfileRecord& record);
    // The content back at its top, its drag state zeroed (one horse's offers open).
    void backToTop();

    std::optional<CustomerNumber> load_ajanlat_ugyfel_ID() const { return customer_; }
    // The customer the panel shows, once read.
    const std::optional<accounts::CustomerProfileRecord>& shown() const { return shown_; }

private:
    void build(ui::Node& page) override;
    void START_A_LOAD_FELHASZNALO_CLEAR();
    void LOAD_UGYFEL_DATA();

    App& app_;
    form::Form<accounts::CustomerProfileRecord> form_;
    ui::Node* content_ = nullptr;
    ui::Node *privateMark_ = nullptr, *companyMark_ = nullptr, *euYesMark_ = nullptr, *euNoMark_ = nullptr;
    ui::Node *langHu_ = nullptr, *langEn_ = nullptr, *langDe_ = nullptr;
    AnswerGuard answers_;
    std::optional<CustomerNumber> customer_;
    std::optional<accounts::CustomerProfileRecord> shown_;
};

}  // namespace hb::app::offers
