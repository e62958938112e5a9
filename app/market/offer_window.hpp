#pragma once
// U_E_AJANLAT: the offer window, a side panel 640 x 1400 around the middle of
// its right edge. The horse's name, a greeting, the amount field, the rate,
// VAT and total with their captions, the terms box with its link, the send
// button and the back button.
//
// While it is open (the polling flag ELADO_LO_AR_AFAT_SZAMOL), each tap on the
// amount field starts a chain of computation passes, 1 s after the tap and
// every 2 s then, that shows the VAT and total of what the field holds; a
// text that is no amount leaves the figures of the pass before. The send
// computes once more on the field as it stands and refuses, with a line in
// the window, an amount that is not a number above 0 with at most two
// decimals, an unticked terms box, a horse rate that is no rate, and a buyer
// whose stored profile no longer allows offers (read again at the send).
#include <cstdint>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/form.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"
#include "app/market/offer_money.hpp"
#include "app/offers/offer_records.hpp"
#include "app/market/offer_sending.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

// The window's form: the typed amount and the terms tick.
struct OfferEntry {
    std::string amount;
    bool terms = false;
};

class OfferWindow : public Screen {
public:
    OfferWindow(App& app, OfferSender& sender);

    // E_LO_AJANLATOT_TESZ_ABLAK_OPEN: the window for this horse and buyer,
    // its texts in the buyer's language, its figures 0, and in view.
    void open(HorseNumber horse, double vatRate, const std::string& title, const OfferBuyer& buyer,
              const std::string& uid);

    void beirt_szam_focusInHandler();
    void ELADO_LO_AFAT_SZAMOL();
    void ELADO_LO_AFAT_SZAMOL_LOOP();
    void BT_U_E_SZERZODES_ELFOGAD_AJANLATNAL();
    void BT_U_E_SZERZODES_LINK_AJANLATNAL();
    void U_E_AJANLAT_BACK();
    void BT_U_E_AJANLAT_ELKULDESE();

    bool ELADO_LO_AR_AFAT_SZAMOL() const { return polling_; }
    // The latest pass: the amount in the field, when it held one, and its figures.
    bool amountIsNumber() const { return amountIsNumber_; }
    const OfferFigures& figures() const { return figures_; }

private:
    void build(ui::Node& backing) override;
    // The figures' three texts and the VAT caption.
    void showFigures();
    void refuse(const Tr& why);
    void sendFor(const OfferBuyer& stored, const OfferFigures& figures);

    App& app_;
    OfferSender& sender_;
    form::Form<OfferEntry> form_;
    ui::TextNode *title_ = nullptr, *greeting_ = nullptr;
    ui::TextNode *rateName_ = nullptr, *rate_ = nullptr;
    ui::TextNode *vatName_ = nullptr, *vat_ = nullptr;
    ui::TextNode *totalName_ = nullptr, *total_ = nullptr;
    ui::TextNode* link_ = nullptr;
    build::Control send_;

    // The opening: what the window is for.
    std::int64_t horse_ = 0;
    std::optional<std::int64_t> rateHundredths_;  // none: the horse's stored rate is no rate
    OfferBuyer buyer_;
    std::string uid_;
    std::string title_text_;

    bool polling_ = false;
    bool amountIsNumber_ = true;
    OfferFigures figures_;
    bool sending_ = false;  // a send tapped and not yet through or refused
    AnswerGuard answers_;   // the reads of this opening
};

}  // namespace hb::app::market
