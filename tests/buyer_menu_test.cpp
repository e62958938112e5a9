// The buyer menu: its labels in each language, the pages and social pages it
// opens, the slides of its entries, the language buttons, and where its
// account and my-offers entries lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/buyer/buyer.hpp"
#include "app/buyer/buyer_menu_links.hpp"
#include "app/settings.hpp"
#include "app/shell/shell.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offers;
using testkit::Harness;

// The helpers below take the entry number counted from 1 and subtract one, so this order is part
// of the tests: 1 leads to the account, 2 to the offer list, 3 to 6 to web pages. Reordering it
// changes which entry the case tables mean and which height the slide test expects.
const char* const kEntries[] = {"U_MENU_PROFIL",     "U_MENU_EL_AJANLATAIM", "U_MENU_EL_CONDITION",
                                "U_MENU_EL_PRIVACY", "U_MENU_EL_CONTACT",    "U_MENU_EL_WEBSITE"};
// Paired with kEntries by position: icon(k) joins the k-th name of both arrays, so the two must
// stay in the same order and of the same length.
const char* const kIcons[] = {"icon_menu_user",    "icon_menu_ajanlataim", "icon_menu_condition",
                              "icon_menu_privacy", "icon_menu_contact",    "icon_menu_website"};

// k runs from 1 to 6; 0 or 7 would read past the array. entry(2) ends in U_MENU_EL_AJANLATAIM, and
// callers append ".BT" for the tap area or ".menuTX" for the label.
std::string entry(int k) { return std::string("U_PROFIL_MENUK.U_MENU_LIST.U_MENU_ENTRIES.") + kEntries[k - 1]; }
std::string icon(int k) { return entry(k) + "." + kIcons[k - 1]; }
std::string label(Harness& h, int k) { return h.node(entry(k) + ".menuTX").text(); }

// Taps the header button and lets the slides finish. The entries start 0.2 s after the panel, so a
// test that taps one needs this wait; a shorter one could catch the entry still moving.
void openMenu(Harness& h) {
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(1.1);
}

// Open means the panel stands exactly one scene width from the left; closed it rests at two
// widths. The comparison is exact, so it answers false while the panel is still sliding.
bool menuOpen(Harness& h) { return h.node("U_PROFIL_MENUK").x() == h.scene().width(); }

TEST(BuyerMenu, LabelsTheEntriesAndTheOfferListTitleInTheLanguageInForce) {
    struct Case {
        const char* lang;
        std::vector<std::string> labels;  // entries 1 to 5
    };
    // The second label serves twice: as the text of entry 2 and as the title of the offer list,
    // checked below through c.labels[1].
    const Case cases[] = {
        {"hu", {"FIÓKOM", "AJÁNLATAIM", "SZERZŐDÉSI FELTÉTELEK", "ADATVÉDELMI SZABÁLYZAT", "KAPCSOLAT"}},
        {"en", {"MY ACCOUNT", "MY PRICE QUOTE", "TERMS AND CONDITIONS", "PRIVACY POLICY", "CONTACT"}},
        {"de", {"MEIN KONTO", "ANGEBOTSPREIS", "ALLGEMEINEN GESCH.", "DATENSCHUTZERKLARUNG", "KONTAKT"}},
    };
    // One session runs through the three languages, so the second and third rounds also prove that
    // texts already set in another language are replaced.
    Harness h;
    signedInBuyer(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        testkit::useLanguage(h, c.lang);
        openMenu(h);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(label(h, k), c.labels[static_cast<std::size_t>(k - 1)]) << k;
        // Entry 6 shows the site's host name instead of a translated word, which is why the label
        // lists stop at five.
        EXPECT_EQ(label(h, 6), app::buyer::siteName(h.settings().siteUrl)) << "the same in every language";
        EXPECT_EQ(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_NULL.cimTX").text(), c.labels[1]);
        // The panel is closed and given time to leave, so that the next round's openMenu starts
        // from a closed menu.
        h.tap("U_PROFIL_MENUK.BACK_BT.BT");
        h.advance(0.6);
    }
}

TEST(BuyerMenu, TheSiteNameIsTheHostInCapitalsWithoutWww) {
    struct Case {
        const char* url;
        const char* name;
    };
    const Case cases[] = {
        {"https://www.example-stud.hu", "EXAMPLE-STUD.HU"},
        {"https://Stud.Example.de/", "STUD.EXAMPLE.DE"},
        {"http://127.0.0.1:8080", "127.0.0.1"},
        {"https://www.lovak.hu/?lang=en#top", "LOVAK.HU"},
        {"www.", "WWW."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::buyer::siteName(c.url), c.name) << c.url;
}

TEST(BuyerMenu, WebEntriesOpenTheSitePageOfTheLanguageAndLeaveThePanelOpen) {
    struct Case {
        const char* lang;
        int entry;
        const char* path;
    };
    // Hungarian pages carry no lang parameter, the other languages do. The contact page also
    // changes its path, from /kapcsolat/ to /contact/, while terms and privacy keep the Hungarian
    // path and differ in the parameter alone.
    const Case cases[] = {
        {"hu", 3, "/altalanos-szerzodesi-feltetelek/"},
        {"hu", 4, "/adatkezelesi-szabalyzat/"},
        {"hu", 5, "/kapcsolat/"},
        {"hu", 6, "/"},
        {"en", 3, "/altalanos-szerzodesi-feltetelek/?lang=en"},
        {"en", 4, "/adatkezelesi-szabalyzat/?lang=en"},
        {"en", 5, "/contact/?lang=en"},
        {"en", 6, "/?lang=en"},
        // No German privacy or contact page: the English one.
        {"de", 3, "/altalanos-szerzodesi-feltetelek/?lang=de"},
        {"de", 4, "/adatkezelesi-szabalyzat/?lang=en"},
        {"de", 5, "/contact/?lang=en"},
        {"de", 6, "/?lang=de"},
    };
    Harness h;
    signedInBuyer(h);
    // Opened once for all twelve cases: a web entry leaves the panel where it is, so the next case
    // can tap straight away.
    openMenu(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " entry " + std::to_string(c.entry));
        testkit::useLanguage(h, c.lang);
        // The count taken before the tap proves that exactly one address was opened; looking at
        // the last address alone could match one left from an earlier case.
        const auto before = h.opened().size();
        h.tap(entry(c.entry) + ".BT");
        h.advance(0.6);
        ASSERT_EQ(h.opened().size(), before + 1);
        // Joined without trimming, so this holds only while the harness's siteUrl has no slash at
        // its end; pageAddress itself drops trailing slashes, as a later test shows.
        EXPECT_EQ(h.opened().back(), h.settings().siteUrl + c.path);
        EXPECT_TRUE(menuOpen(h));
        EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView()) << "no screen moves";
    }
}

TEST(BuyerMenu, SocialButtonsOpenTheirSettingInEveryLanguage) {
    Harness h;
    signedInBuyer(h);
    openMenu(h);
    const app::Settings& s = h.settings();
    // The expected addresses come straight from the settings and stay the same in the three
    // rounds: unlike the site pages, they gain no language parameter.
    for (const char* lang : {"hu", "en", "de"}) {
        testkit::useLanguage(h, lang);
        for (const auto& [button, address] : {std::pair{"BT_FACEBOOK", s.facebookUrl},
                                              std::pair{"BT_YOUTUBE", s.youtubeUrl},
                                              std::pair{"BT_INSTA", s.instagramUrl}}) {
            h.tap(std::string("U_PROFIL_MENUK.") + button + ".BT");
            ASSERT_FALSE(h.opened().empty());
            EXPECT_EQ(h.opened().back(), address) << lang << " " << button;
        }
    }
    EXPECT_TRUE(menuOpen(h));
}

TEST(BuyerMenu, AddressesThatAreNoWebAddressesAreNotOpened) {
    struct Case {
        const char* site;
        const char* social;
        bool opens;
    };
    // A row needs http or https, in capitals or not, and a host without spaces. Site and social
    // address share one verdict, so both must be good or both bad within a row.
    const Case cases[] = {
        {"https://www.example-stud.hu", "https://www.facebook.com/stud", true},
        {"https://www.example-stud.hu/", "HTTP://facebook.com/x", true},
        {"javascript:alert(1)", "javascript:alert(1)", false},
        {"file:///etc", "file:///etc/passwd", false},
        {"https://www.exa mple.hu", "https://face book.com", false},
        {"", "", false},
        {"mailto:info@example.hu", "tel:+3612345", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        // No session is needed here: the address functions work on a plain Settings value, so each
        // row simply fills in its own.
        app::Settings s;
        s.siteUrl = c.site;
        s.facebookUrl = s.youtubeUrl = s.instagramUrl = c.social;
        for (auto page : {app::buyer::WebPage::Terms, app::buyer::WebPage::Privacy, app::buyer::WebPage::Contact,
                          app::buyer::WebPage::Home})
            for (const char* lang : {"hu", "en", "de"})
                EXPECT_EQ(app::buyer::pageAddress(s, page, lang).has_value(), c.opens);
        for (auto page : {app::buyer::SocialPage::Facebook, app::buyer::SocialPage::YouTube,
                          app::buyer::SocialPage::Instagram})
            EXPECT_EQ(app::buyer::socialAddress(s, page).has_value(), c.opens);
        // A language with no page of its own yields no address, even in the rows whose site
        // address is good.
        EXPECT_FALSE(app::buyer::pageAddress(s, app::buyer::WebPage::Home, "fr").has_value());
    }
    app::Settings s;
    // Both slashes at the end are dropped before the path is joined, otherwise the result would
    // read "hu///kapcsolat/".
    s.siteUrl = "https://www.example-stud.hu//";
    EXPECT_EQ(app::buyer::pageAddress(s, app::buyer::WebPage::Contact, "hu"), "https://www.example-stud.hu/kapcsolat/");
}

TEST(BuyerMenu, OpeningSlidesTheEntriesInAndClosingFoldsThemAway) {
    Harness h;
    signedInBuyer(h);
    const double W = h.scene().width();
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    // Caught inside the entries' 0.2 s wait: the panel is already on its way while entry 1 still
    // sits at height 0.
    h.advance(0.15);
    EXPECT_DOUBLE_EQ(h.node(entry(1)).y(), 0) << "the entries wait 0.2 s";
    h.advance(1);
    EXPECT_DOUBLE_EQ(h.node("U_PROFIL_MENUK").x(), W);
    EXPECT_DOUBLE_EQ(h.node("U_PROFIL_MENUK").y(), 0);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(h.node(entry(k)).x(), 0);
        // The entries unfold downwards in steps of 60 below a first gap of 100: entry 1 stops at
        // 100, entry 3 at 220, entry 6 at 400.
        EXPECT_DOUBLE_EQ(h.node(entry(k)).y(), 100 + 60 * (k - 1));
        EXPECT_DOUBLE_EQ(h.node(icon(k)).x(), -40);
        EXPECT_DOUBLE_EQ(h.node(icon(k)).y(), 30);
        EXPECT_TRUE(h.node(entry(k) + ".BT").inView());
    }
    h.tap("U_PROFIL_MENUK.BACK_BT.BT");
    h.advance(0.6);
    // Closed, the panel is parked two widths out. The entries return to 0 and the icons to -100,
    // the places they must start from for the next opening to look the same.
    EXPECT_DOUBLE_EQ(h.node("U_PROFIL_MENUK").x(), 2 * W);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(h.node(entry(k)).y(), 0);
        EXPECT_DOUBLE_EQ(h.node(icon(k)).x(), -100);
    }
    // Opened again, the same slides.
    openMenu(h);
    EXPECT_DOUBLE_EQ(h.node(entry(6)).y(), 400);
    EXPECT_DOUBLE_EQ(h.node(icon(6)).x(), -40);
}

TEST(BuyerMenu, ALanguageButtonRelabelsAtOnceAndIsForgottenAtTheNextStart) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    openMenu(h);
    // Kept as found and compared later, so the check holds whatever the preference contained after
    // signing in.
    const auto storedLanguage = h.preferences().get("Languages");
    h.tap("U_PROFIL_MENUK.LANG_GER_MC.LANG_BT");
    // Read straight after the tap with no time passed: the labels, the offer list's title and the
    // selected mark change within the tap itself.
    EXPECT_EQ(h.app().shell().select_LANG(), "de");
    EXPECT_EQ(label(h, 1), "MEIN KONTO");
    EXPECT_EQ(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_NULL.cimTX").text(), "ANGEBOTSPREIS");
    EXPECT_TRUE(h.node("U_PROFIL_MENUK.LANG_GER_MC.SELECTED").visible());
    EXPECT_FALSE(h.node("U_PROFIL_MENUK.LANG_HUN_MC.SELECTED").visible());
    // Gives a write that might follow the tap time to arrive before the profile and the preference
    // are checked for being unchanged.
    h.advance(1);
    EXPECT_TRUE(menuOpen(h));
    EXPECT_EQ(h.app().accounts().load().user_language, "hu") << "the profile's language stays";
    EXPECT_EQ((*h.db("users/" + uid + "/profil"))["user_language"], "hu");
    EXPECT_EQ(h.preferences().get("Languages"), storedLanguage);

    h.tap("U_PROFIL_MENUK.LANG_HUN_MC.LANG_BT");
    EXPECT_EQ(label(h, 1), "FIÓKOM");
    h.tap("U_PROFIL_MENUK.LANG_ENG_MC.LANG_BT");
    EXPECT_EQ(label(h, 2), "MY PRICE QUOTE");

    // English was the last language tapped, so coming back in Hungarian shows that the choice did
    // not outlive the session.
    h.restart();
    h.advance(4);
    EXPECT_EQ(h.app().shell().select_LANG(), "hu");
}

TEST(BuyerMenu, TheAccountEntryLeadsByTheOfferRightAndTheRegistration) {
    enum class Leads { ProfileForm, PromptResend, PromptContinue, Nothing };
    struct Case {
        BuyerProfile profile;
        Leads leads;
    };
    // The right to buy is looked at first and opens the form whether or not the registration is
    // complete. Without it a complete registration leads nowhere, and an incomplete one brings the
    // prompt, whose button depends on the e-mail being verified.
    const Case cases[] = {
        {{.registrationFull = true, .enableBuy = true}, Leads::ProfileForm},
        {{.registrationFull = false, .enableBuy = true}, Leads::ProfileForm},
        {{.registrationFull = true, .enableBuy = false}, Leads::Nothing},
        {{.registrationFull = false, .enableBuy = false, .verified = false}, Leads::PromptResend},
        {{.registrationFull = false, .enableBuy = false, .verified = true}, Leads::PromptContinue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.leads));
        Harness h;
        signedInBuyer(h, c.profile);
        openMenu(h);
        h.tap(entry(1) + ".BT");
        h.advance(1);
        // Checked in all five cases: the menu closes even when the entry leads to nothing.
        EXPECT_FALSE(h.node("U_PROFIL_MENUK").inView());
        EXPECT_EQ(h.node("USER_ADATLAP_USER").y() == 0, c.leads == Leads::ProfileForm);
        EXPECT_EQ(promptOpen(h), c.leads == Leads::PromptResend || c.leads == Leads::PromptContinue);
        EXPECT_EQ(h.node("U_LO_ELADO_LISTA").inView(), c.leads != Leads::ProfileForm)
            << "only the profile form puts the catalogue away";
        if (c.leads == Leads::PromptContinue || c.leads == Leads::PromptResend) {
            // The prompt has two buttons and shows one of them: continue for a verified address,
            // resend for one still unverified. They are compared only in the cases where the
            // prompt is open.
            EXPECT_EQ(h.node("U_REG_FNISH.BT_FINISH").visible(), c.leads == Leads::PromptContinue);
            EXPECT_EQ(h.node("U_REG_FNISH.BT_VERIFYEMAILSEND").visible(), c.leads == Leads::PromptResend);
        }
    }
}

TEST(BuyerMenu, TheOfferEntryLeavesThePublicSheetAndItsBackButtonInPlace) {
    Harness h;
    h.seed("lovak/adatlap/7", {{"idn", 7}, {"nev", "Villám"}, {"elado", true}});
    signedInBuyer(h);
    h.app().market().openPublicSheet(*app::HorseNumber::fromStored(7));
    h.advance(1);
    // The sheet must really be up before the menu opens, or finding it in place afterwards would
    // prove nothing.
    ASSERT_DOUBLE_EQ(h.node("U_LO_ELADO_ADATLAP").y(), 0);
    openMenu(h);
    h.tap(entry(2) + ".BT");
    h.advance(1);
    EXPECT_DOUBLE_EQ(h.node("U_EL_AJANLATOK_MC").y(), 0);
    EXPECT_DOUBLE_EQ(h.node("U_EL_AJANLATOK_MC").x(), 0);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_ADATLAP").y(), 0);
    EXPECT_TRUE(h.node("HEADER_MC.ELADO_LO_L_BACK").visible());
    EXPECT_FALSE(h.node("U_PROFIL_MENUK").inView());
    EXPECT_EQ(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_NULL.cimTX").text(), "AJÁNLATAIM");
}

TEST(BuyerMenu, AStaffUserHasTheSameMenu) {
    Harness h;
    const std::string email = "kata.admin@stud.test", password = "Istallo-2021";
    testkit::Person kata(email, password);
    kata.name = "Kata";
    testkit::makeAccount(h, kata);
    // The grant is stored before signing in, so that it is already there when the session begins.
    h.seed("admin_jog/1", testkit::staffGrant("Kata", email, 1, true, false));
    testkit::signInThroughThePanel(h, email, password);
    // Stops the test if the grant did not take effect; otherwise it would only repeat the ordinary
    // buyer's case.
    ASSERT_TRUE(h.app().accounts().admin_allowed());
    openMenu(h);
    EXPECT_TRUE(menuOpen(h));
    EXPECT_EQ(label(h, 1), "FIÓKOM");
    h.tap(entry(2) + ".BT");
    h.advance(1);
    EXPECT_DOUBLE_EQ(h.node("U_EL_AJANLATOK_MC").y(), 0);
}

}  // namespace
