#pragma once
// A signed-in buyer in front of the profile form or the registration-
// completion form; every field is scrolled into sight with the form's own
// drag scroll before a finger taps it, as a buyer drags before tapping.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/accounts/accounts.hpp"
#include "app/buyer/buyer.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

namespace hb::testkit::buyer_forms {

inline constexpr const char* P = "USER_ADATLAP_USER.";
inline constexpr const char* G = "USER_ADATLAP_REG.";

// The inputs, by the node that holds the typed text below the form.
struct InputNode {
    const char* row;
    const char* key;  // the profile key it is stored under
};
inline const std::vector<InputNode>& typedInputs() {
    static const std::vector<InputNode> inputs{
        {"TX_csaladi_nev.inputTX", "user_csaladi_nev"},
        {"TX_kereszt_nev.inputTX", "user_kereszt_nev"},
        {"TX_titulus.inputTX", "user_titulus"},
        {"TX_telefon.inputTX", "user_phone"},
        {"TX_orszag.inputTX", "user_orszag"},
        {"TX_orszagkod.inputTX", "user_orszagkod"},
        {"TX_iranyitoszam.inputTX", "user_iszam"},
        {"TX_varos.inputTX", "user_varos"},
        {"TX_utca.inputTX", "user_cim"},
        {"TX_displayname.inputTX", "user_name"},
        {"TX_szuletesi_datum.TX_EV_IN.TX_EV", "user_szuletesi_ev"},
        {"TX_szuletesi_datum.TX_HONAP_IN.TX_HONAP", "user_szuletesi_honap"},
        {"TX_szuletesi_datum.TX_NAP_IN.TX_NAP", "user_szuletesi_nap"},
        {"TX_ceg_nev.inputTX", "user_ceg_nev"},
        {"TX_ceg_adoszam.inputTX", "user_ceg_adoszam"},
        {"TX_ceg_eu_adoszam.inputTX", "user_ceg_eu_adoszam"},
        {"TX_ceg_telefon.inputTX", "user_ceg_telefon"},
        {"TX_ceg_orszag.inputTX", "user_ceg_orszag"},
        {"TX_ceg_orszagkod.inputTX", "user_ceg_orszagkod"},
        {"TX_ceg_iranyitoszam.inputTX", "user_ceg_iszam"},
        {"TX_ceg_varos.inputTX", "user_ceg_varos"},
        {"TX_ceg_utca.inputTX", "user_ceg_cim"},
    };
    return inputs;
}

// The 38 keys of a stored profile, in their order.
inline const std::vector<std::string>& profileKeys() {
    static const std::vector<std::string> keys{
        "user_name", "user_search_name", "user_email", "user_login_date", "user_phone", "user_timezone", "user_id",
        "user_ugyfel_id", "user_language", "user_notificationID", "user_emailVerified", "user_registration_full",
        "user_enable_buy", "user_csaladi_nev", "user_kereszt_nev", "user_titulus", "user_szuletesi_ev",
        "user_szuletesi_honap", "user_szuletesi_nap", "user_orszag", "user_orszagkod", "user_iszam", "user_varos",
        "user_cim", "user_ceg_maganszemely", "user_adatvedelem", "user_felhasznalasifeltetelek", "user_ceg_nev",
        "user_ceg_telefon", "user_ceg_orszag", "user_ceg_orszagkod", "user_ceg_iszam", "user_ceg_varos",
        "user_ceg_cim", "user_ceg_adoszam", "user_ceg_eu_adoszam", "user_ceg_tagjaeunak", "user_platform"};
    return keys;
}

// The store keeps a record's keys sorted: what can be seen of a whole write
// is that it holds the 38 keys and no other.
inline std::vector<std::string> sortedProfileKeys() {
    auto keys = profileKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The keys of a stored record, as the store lists them.
inline std::vector<std::string> keysOf(const nlohmann::json& record) {
    std::vector<std::string> keys;
    if (record.is_object())
        for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The form scrolled, within its bounds, until `path` stands between the bars.
inline void reach(Harness& h, const std::string& path) {
    const bool profile = path.rfind(P, 0) == 0;
    auto& drag = h.app().shell().drag(profile ? "u_profil_edit" : "ausereg");
    drag.bringIntoView(h.node(path).stageBounds(), 240, h.scene().height() - 260);
    h.advance(0.6);
}
inline void tapOn(Harness& h, const std::string& path) {
    reach(h, path);
    h.tap(path);
}

// Replaces what an input holds with `text`, as a finger and keys do.
inline void retype(Harness& h, const std::string& path, const std::string& text) {
    tapOn(h, path);
    h.scene().keyEdit(ui::Scene::EditKey::End);
    for (std::size_t left = h.node(path).text().size(); left > 0 && !h.node(path).text().empty(); --left)
        h.backspace();
    if (!text.empty()) h.key(text);
}

// The profile form opened as the buyer menu's account entry opens it.
inline void openProfileForm(Harness& h) {
    h.app().buyer().U_A_PROFIL_EDIT_START();
    openScreen(h, "USER_ADATLAP_USER");
}

// The completion form through the prompt's continue button.
inline void openRegistrationForm(Harness& h) {
    offers::openOfferWindow(h);
    h.tap("U_REG_FNISH.BT_FINISH.BT");
    h.advance(0.6);
}

}  // namespace hb::testkit::buyer_forms
