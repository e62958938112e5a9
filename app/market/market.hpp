#pragma once
// The for-sale market: catalogue, public horse sheet, offer window.
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/record_number.hpp"
#include "app/common/subsystem.hpp"
#include "app/market/offer_sending.hpp"
#include "app/market/offer_window.hpp"
#include "app/market/registration_prompt.hpp"
#include "app/market/catalogue_screen.hpp"
#include "app/market/public_sheet_screen.hpp"
#include "app/market/public_report_screen.hpp"
#include "app/market/public_xray_screen.hpp"
#include "app/market/picture_zoom_screen.hpp"

namespace hb::app::market {

// What an offer button knows where the buyer tapped it: a catalogue row or a
// public sheet.
struct OfferContext {
    HorseNumber horse;
    double vatRate = 0;     // per cent, as the horse's record gives it
    std::string horseName;  // as shown where the buyer tapped
};

class Market : Subsystem {
public:
    using Subsystem::Subsystem;

    // The horse whose public sheet or offer window is open.
    double u_elado_lo_selected_ID() const { return u_elado_lo_selected_ID_; }
    // The VAT rate, in per cent, of the horse being offered.
    double u_load_elado_lo_lap_elado_afa() const { return u_load_elado_lo_lap_elado_afa_; }
    // The amount in the offer window at its latest pass (not-a-number when the
    // field held none) and its VAT, rounded to the cent.
    double ELADO_LO_ARAJANLAT_BEIRVA() const;
    double ELADO_LO_ARAJANLAT_AFA_FIXED() const;

    // --- The catalogue opener: the catalogue as the first screen, every other
    // buyer screen and the staff header put away.
    void U_MENU_ELADO_LO_LISTA();
    // Tap on the footer's brand button: back to the catalogue from anywhere.
    void U_MENU_ELADO_LO_L();

    // --- The catalogue and the public sheet.
    CatalogueScreen& catalogue() { return catalogue_; }
    PublicSheetScreen& publicSheet() { return publicSheet_; }
    // A catalogue row's info button: the horse's public sheet opens on it.
    void openPublicSheet(HorseNumber horse);

    // --- The public sheet's X-ray and report screens (U_E_A_RONTGEN, U_E_A_RIPORT open them).
    PublicXrayScreen& publicXray() { return publicXray_; }
    PublicReportScreen& publicReport() { return publicReport_; }

    // --- Between the public sheet and its screens, and back.
    // The sheet's X-ray and report buttons: that screen reset and in view,
    // the header's way back to the sheet shown.
    void U_E_A_RONTGEN();
    void U_E_A_RIPORT();
    // The header's back to the sheet: the sheet in view again, its screens
    // and zooms parked.
    void U_E_A_INFO();
    // The header's back to the catalogue, at its last scroll, not reloaded.
    void U_E_A_ELADO_LISTA_ADATLAPROL();

    // --- The offer buttons of the catalogue's rows and of the public sheet:
    // the offer is for this horse, then the gate.
    void offerFor(const OfferContext& context);

    // --- The offer gate and its two screens.
    OfferWindow& offerWindow() { return offerWindow_; }
    RegistrationPrompt& registrationPrompt() { return registrationPrompt_; }
    // The offer window's title: the horse's name as shown where the buyer tapped.
    const std::string& offerTitle() const { return offerTitle_; }
    // The gate: the signed-in buyer's stored profile read afresh; an incomplete
    // registration gets the prompt, one with the right to make offers the
    // window, any other buyer nothing.
    void U_E_START_AJANLAT();

    // --- The public sheet's picture zoom.
    PictureZoomScreen& pictureZoom() { return pictureZoom_; }

private:
    double u_elado_lo_selected_ID_ = 1;
    double u_load_elado_lo_lap_elado_afa_ = 0;
    std::string offerTitle_;
    AnswerGuard gate_;  // the gate's profile read, one opening per tap
    OfferSender offerSender_{app_};
    OfferWindow offerWindow_{app_, offerSender_};
    RegistrationPrompt registrationPrompt_{app_};
    CatalogueScreen catalogue_{app_};
    PublicSheetScreen publicSheet_{app_};
    PublicXrayScreen publicXray_{app_};
    PublicReportScreen publicReport_{app_};
    PictureZoomScreen pictureZoom_{app_};
};

}  // namespace hb::app::market
