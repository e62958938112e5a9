#pragma once
// A signed-in buyer in front of the offer gate: the account and its stored
// profile made before the start, the sign-in through the panel, and the offer
// buttons' way in (Market::offerFor) for a horse.
#include <nlohmann/json.hpp>
#include <string>

#include "app/market/market.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

namespace hb::testkit::offers {

inline constexpr const char* kEmail = "anna@buyer.test";
inline constexpr const char* kPassword = "secret-anna";
inline constexpr const char* W = "U_E_AJANLAT.";

// What the buyer's stored profile says, over a complete private buyer's.
struct BuyerProfile {
    bool registrationFull = true;
    bool enableBuy = true;
    bool verified = true;
    bool privatePerson = true;
    bool euCompany = false;
    std::string language = "hu";
    std::string name = "Kovács Anna";
};

inline std::string makeBuyer(Harness& h, const BuyerProfile& p, const std::string& email = kEmail) {
    Person person(email, kPassword);
    person.verified = p.verified;
    person.language = p.language;
    person.name = p.name;
    person.customerNumber = "17";
    const std::string uid = makeAccount(h, person);
    auto profile = *h.db("users/" + uid + "/profil");
    profile["user_registration_full"] = p.registrationFull;
    profile["user_enable_buy"] = p.enableBuy;
    profile["user_ceg_maganszemely"] = p.privatePerson;
    profile["user_ceg_tagjaeunak"] = p.euCompany;
    profile["user_orszag"] = "Magyarország";
    profile["user_orszagkod"] = "HUN";
    h.seed("users/" + uid + "/profil", profile);
    return uid;
}

// The buyer signed in, in the catalogue; returns the uid.
inline std::string signedInBuyer(Harness& h, const BuyerProfile& p = {}, const std::string& email = kEmail) {
    const std::string uid = makeBuyer(h, p, email);
    signInThroughThePanel(h, email, kPassword);
    h.app().shell().chooseLanguage(p.language);
    return uid;
}

inline void tapOfferFor(Harness& h, double horse, double rate, const std::string& name) {
    h.app().market().offerFor({*app::HorseNumber::fromStored(horse), rate, name});
}

// The gate for the horse, and the window (or prompt) in place.
inline void openOfferWindow(Harness& h, double horse = 7, double rate = 27, const std::string& name = "Villám") {
    tapOfferFor(h, horse, rate, name);
    h.advance(0.6);
}

inline bool windowOpen(Harness& h) { return h.node("U_E_AJANLAT").x() == h.scene().width(); }
inline bool promptOpen(Harness& h) { return h.node("U_REG_FNISH").y() == h.scene().height() / 2; }

// A tap on the amount field (which puts "0" there), then the amount typed in its place.
inline void enterAmount(Harness& h, const std::string& amount) {
    h.tap(std::string(W) + "TX_ar.inputTX");
    h.backspace();
    h.key(amount);
}

inline void tickTerms(Harness& h) { h.tap(std::string(W) + "CB_feltetelek.BT"); }
inline void tapSend(Harness& h) { h.tap(std::string(W) + "BT_SEND_AJANLAT.BT"); }
inline std::string shown(Harness& h, const std::string& element) { return h.node(W + element).text(); }

inline double counter(Harness& h, const std::string& path) {
    const auto c = h.db(path);
    return c && c->contains("idn") ? (*c)["idn"].get<double>() : 0;
}

}  // namespace hb::testkit::offers
