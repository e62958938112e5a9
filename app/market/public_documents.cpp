// The public sheet's X-ray and report screens: how they are reached.
#include "app/app.hpp"
#include "app/market/market.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

void showDocuments(App& app, ui::Node* shown, ui::Node* parked) {
    auto& shell = app.shell();
    shell.header().showBackToSheet();
    shell.openScreen(*shown);
    shell.parkScreen(*shell.screens().U_LO_ELADO_ADATLAP);
    shell.parkScreen(*parked);
}

}  // namespace

void Market::U_E_A_RONTGEN() {
    const auto& s = app_.shell().screens();
    publicXray_.CLEAR_ELADO_LO_RONTGEN(publicSheet_.horse());
    showDocuments(app_, s.U_LO_ELADO_RONTGEN, s.U_LO_ELADO_RIPORT);
}

void Market::U_E_A_RIPORT() {
    const auto& s = app_.shell().screens();
    publicReport_.CLEAR_ELADO_LO_RIPORT(publicSheet_.horse());
    showDocuments(app_, s.U_LO_ELADO_RIPORT, s.U_LO_ELADO_RONTGEN);
}

}  // namespace hb::app::market
