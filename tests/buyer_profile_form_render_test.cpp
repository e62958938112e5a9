// The profile form and the registration-completion form painted at a small
// and a large phone in each language, filled with real-world lengths
// (60-character names, long addresses and company names): every text that
// is in view paints inside its box, at no less than the smallest size, and
// the two forms are paged through from top to bottom. Set HB_RENDER_DIR to
// keep the PNGs for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/buyer_profile_form_scene.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::buyer_forms;
using testkit::Harness;

const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe II";  // 60 characters
const std::string kStreet = "Hódmezővásárhelyi út 128/B, III. emelet 14. ajtó, Kistelek";
const std::string kCompany = "Szent György Lovasközpont és Tenyésztő Korlátolt Felelősségű Társaság";

// The texts both forms show: every input with its caption, the headings, the
// pairs' captions and the language buttons'.
std::vector<std::string> sharedTexts() {
    std::vector<std::string> texts{"TX_szemelyes", "TX_ceges", "TX_euceg", "TX_email.inputTX", "TX_email.inputnameTX",
                                   "TX_szuletesi_datum.inputnameTX_ev", "TX_szuletesi_datum.inputnameTX_honap",
                                   "TX_szuletesi_datum.inputnameTX_nap"};
    for (const auto& input : typedInputs()) {
        texts.push_back(input.row);
        const std::string row = input.row;
        if (row.rfind("TX_szuletesi_datum", 0) != 0) texts.push_back(row.substr(0, row.find('.')) + ".inputnameTX");
    }
    for (const char* box : {"CB_maganszemely", "CB_ceg", "CB_eu_igen", "CB_eu_nem"})
        texts.push_back(std::string(box) + ".cb_nameTX");
    for (const char* lang : {"LANG_HUN_MC", "LANG_ENG_MC", "LANG_GER_MC"}) texts.push_back(std::string(lang) + ".TX");
    return texts;
}

// Pages the form from its top to its bottom, keeping a PNG of each page and
// checking the texts in view; every text must have been seen whole once.
void pageThrough(Harness& h, const std::string& root, const std::vector<std::string>& texts, const std::string& name) {
    std::set<std::string> checked;
    const double w = h.scene().width(), hh = h.scene().height();
    for (int page = 0; page < 16; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        keep(frame(h), name + "_" + std::to_string(page) + ".png");
        expectTextsInTheirBoxes(h, root.substr(0, root.size() - 1), texts, checked);
        const double before = h.node(root.substr(0, root.size() - 1)).y();
        h.drag(w * 0.93, hh * 0.75, w * 0.93, hh * 0.35);
        h.advance(1);
        if (h.node(root.substr(0, root.size() - 1)).y() == before) break;  // the bottom
    }
    for (const std::string& path : texts) {
        if (!h.node(root + path).shown() || h.node(root + path).text().empty()) continue;
        EXPECT_TRUE(checked.count(path)) << path << " never seen whole";
    }
}

class BuyerFormsRender : public ::testing::TestWithParam<std::tuple<Phone, const char*>> {};

TEST_P(BuyerFormsRender, BothFormsTextsStayInTheirBoxes) {
    const auto [phone, lang] = GetParam();
    const std::string size = phone.size();
    {
        Harness h({.width = phone.w, .height = phone.h});
        const std::string uid = testkit::offers::makeBuyer(h, {.language = lang, .name = kName});
        auto profile = *h.db("users/" + uid + "/profil");
        for (const auto& input : typedInputs()) profile[input.key] = kStreet;
        for (const char* key : {"user_csaladi_nev", "user_kereszt_nev", "user_name"}) profile[key] = kName;
        profile["user_ceg_nev"] = kCompany;
        profile["user_email"] = "nagyszentmiklosi.oszi.villam.dijugrato@lovaskozpont-example.hu";
        h.seed("users/" + uid + "/profil", profile);
        testkit::signInThroughThePanel(h, testkit::offers::kEmail, testkit::offers::kPassword);
        h.app().shell().chooseLanguage(lang);
        h.advance(3);
        openProfileForm(h);
        h.advance(0.6);
        auto texts = sharedTexts();
        texts.push_back("BT_MENTES.TX");
        pageThrough(h, P, texts, "buyer_profile_" + size + "_" + lang);
    }
    {
        Harness h({.width = phone.w, .height = phone.h});
        testkit::offers::signedInBuyer(h, {.registrationFull = false, .language = lang, .name = kName});
        h.advance(3);
        openRegistrationForm(h);
        for (const char* row : {"TX_csaladi_nev.inputTX", "TX_utca.inputTX", "TX_ceg_nev.inputTX"})
            retype(h, std::string(G) + row, std::string(row) == "TX_ceg_nev.inputTX" ? kCompany : kStreet);
        tapOn(h, std::string(G) + "CB_feltetelek.BT");
        tapOn(h, std::string(G) + "CB_adatfelhasznalas.BT");
        tapOn(h, std::string(G) + "BT_BEFEJEZES.BT");  // the missing first name is marked
        h.app().shell().drag("ausereg").zero();
        h.app().shell().openScreen(h.node("USER_ADATLAP_REG").raw(), 0.1);
        h.advance(0.6);
        auto texts = sharedTexts();
        for (const char* t : {"CB_feltetelek.cb_nameTX", "CB_feltetelek.linkTX", "CB_adatfelhasznalas.cb_nameTX",
                              "TX_elfogadta", "BT_BEFEJEZES.TX"})
            texts.push_back(t);
        pageThrough(h, G, texts, "buyer_registration_" + size + "_" + lang);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, BuyerFormsRender, bothPhonesInEachLanguage());

}  // namespace
