// The offer e-mails as posts: the decision's timing, two decisions close
// together, a recipient that is no address, the script's reply, and the four
// posts of one offer's life as the web site (or, without one, the outbox)
// receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "app/offers/offer_mail_post.hpp"
#include "app/offers/offer_mail_request.hpp"
#include "tests/market_offer_scene.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offers;
using app::accounts::CustomerProfileRecord;
using app::offers::OfferRecord;
using Decision = app::offers::Offers::Decision;
using testkit::Harness;

// Works out VAT and total at 27%, so a test names only the amount: 1000 gives 270 and 1270, 2000
// gives 540 and 2540.
OfferRecord offerOn(const std::string& horse, double amount) {
    OfferRecord r;
    r.idn = 3;
    r.lo_nev = horse;
    r.osszeg_ajanlott = amount;
    r.osszeg_afa = 27;
    r.osszeg_afa_osszege = amount * 0.27;
    r.osszeg_osszesen = amount * 1.27;
    return r;
}

// The given name is the same for each customer. Tests with two customers tell them apart by family
// name, address and language.
CustomerProfileRecord customerOf(const std::string& email, const std::string& family, const std::string& lang) {
    CustomerProfileRecord c;
    c.user_email = email;
    c.user_csaladi_nev = family;
    c.user_kereszt_nev = "Anna";
    c.user_language = lang;
    return c;
}

// Counts the log lines that contain the text anywhere, so a caller need not know what else a line
// holds. The lines are copied once, because both iterators must come from the same container.
std::size_t linesWith(Harness& h, const std::string& text) {
    const auto lines = h.logLines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

TEST(OfferMailPosts, ADecisionIsBuiltAtTheConfirmAndPosted02sLater) {
    Harness h;
    h.start();
    // Neither record is const, because the test changes both after handing them over.
    OfferRecord offer = offerOn("Villám", 1000);
    CustomerProfileRecord customer = customerOf("anna@buyer.test", "Kovács", "en");
    h.app().offers().mailDecision(Decision::Accepted, offer, customer);
    // What the caller holds may change at once; the request was made already.
    offer.lo_nev = "Másik";
    customer.user_email = "eve@evil.test";
    // 0.15 s is short of the 0.2 s delay and the next step brings the clock to 0.25 s, so the two
    // checks enclose the moment of the post.
    h.advance(0.15);
    EXPECT_TRUE(h.posts().empty());
    h.advance(0.1);
    // Ends the test when there is no post, because the next line takes the first element.
    ASSERT_EQ(h.posts().size(), 1u);
    const auto post = h.posts()[0];
    EXPECT_EQ(post.path, "/air/sendem_e_ajanlat_elfogad.php");
    // Only the start is compared, so a charset may follow the media type.
    EXPECT_EQ(post.contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << post.contentType;
    // Address and horse are those from before the change above, which shows that the request does
    // not look at the caller's records when it is posted.
    EXPECT_EQ(post.field("email_to"), "anna@buyer.test");
    EXPECT_EQ(post.field("lo_nev"), "Villám");
    EXPECT_EQ(post.field("megszolitas"), "Dear Kovács Anna!");
    EXPECT_EQ(post.field("ajanlat_vegosszeg"), "THE TOTAL AMOUNT : 1270 EUR");
    h.advance(5);
    EXPECT_EQ(h.posts().size(), 1u) << "posted once, never repeated";
}

TEST(OfferMailPosts, TwoDecisionsCloseTogetherKeepTheirOwnContentAndRecipient) {
    Harness h;
    h.start();
    // The two decisions differ in verdict, horse, amount, customer and language. If the second
    // confirm overwrote anything of the waiting first one, at least one field below would show it.
    h.app().offers().mailDecision(Decision::Accepted, offerOn("Villám", 1000),
                                  customerOf("anna@buyer.test", "Kovács", "hu"));
    h.advance(0.1);  // the second confirm falls between the first one's build and its post
    h.app().offers().mailDecision(Decision::Rejected, offerOn("Csillag", 2000),
                                  customerOf("bela@buyer.test", "Nagy", "de"));
    // The posts fall due at about 0.2 s and 0.3 s, so one second covers both.
    h.advance(1);
    const auto posts = h.posts();
    ASSERT_EQ(posts.size(), 2u);
    // The posts come in the order of the confirms, the acceptance first, each to its own script.
    EXPECT_EQ(posts[0].path, "/air/sendem_e_ajanlat_elfogad.php");
    EXPECT_EQ(posts[0].field("email_to"), "anna@buyer.test");
    EXPECT_EQ(posts[0].field("megszolitas"), "Kedves Kovács Anna!");
    EXPECT_EQ(posts[0].field("targy"), "Ajánlatát elfogadtuk!");
    EXPECT_EQ(posts[0].field("ajanlat"), "AJÁNLAT : 1000 EUR");
    EXPECT_EQ(posts[0].field("ajanlat_biralat"), "ELFOGADVA");
    EXPECT_EQ(posts[0].field("lo_nev"), "Villám");
    EXPECT_EQ(posts[1].path, "/air/sendem_e_ajanlat_elutasit.php");
    EXPECT_EQ(posts[1].field("email_to"), "bela@buyer.test");
    EXPECT_EQ(posts[1].field("megszolitas"), "Lieber Nagy Anna!");
    EXPECT_EQ(posts[1].field("targy"), "Ihr Angebot wurde abgelehnt!");
    EXPECT_EQ(posts[1].field("ajanlat"), "ZITIEREN : 2000 EUR");
    EXPECT_EQ(posts[1].field("ajanlat_biralat"), "BESTRITTEN");
    EXPECT_EQ(posts[1].field("lo_nev"), "Csillag");
}

TEST(OfferMailPosts, ARecipientThatIsNotOneAddressGetsNoPostAndTheLogSaysSo) {
    // No address, one with a header smuggled in, and two addresses. The builder turns each into an
    // empty "email_to", and such a request must not be posted.
    for (const char* to : {"", "anna@buyer.test\r\nBcc: eve@evil.test", "anna@buyer.test, eve@evil.test"}) {
        SCOPED_TRACE(to);
        // A new harness for each recipient, so that the log count below belongs to this case
        // alone.
        Harness h;
        h.start();
        h.app().offers().mailDecision(Decision::Rejected, offerOn("Villám", 1000), customerOf(to, "Kovács", "hu"));
        // Well past the 0.2 s delay, so an empty list of posts means refused and not merely still
        // waiting.
        h.advance(1);
        EXPECT_TRUE(h.posts().empty());
        // Exactly one line: the refusal is neither silent nor logged again while the clock runs
        // on.
        EXPECT_EQ(linesWith(h, "T_EMAIL_AJANLAT_ELUTASIT not posted: the recipient is not one valid e-mail address"),
                  1u);
    }
}

TEST(OfferMailPosts, TheScriptsReplyIsOnlyALogLine) {
    // An empty optional means that the reply says nothing usable and gives no feedback line.
    struct Case {
        bool ok;
        const char* body;
        std::optional<std::string_view> line;
    };
    // The body is read as form data. The name must be exactly "result" and the value must match by
    // case, and of two results the first counts. In the HTML page the name would be
    // "<html><body>result", so it does not match. Broken percent signs yield nothing.
    const Case cases[] = {
        {true, "result=Successful", "SENT_SUCCESS"},
        {true, "result=Unsuccessful", "SENT_FAILED"},
        {true, "mail=1&result=Successful&x=2", "SENT_SUCCESS"},
        {true, "result=Unsuccessful&result=Successful", "SENT_FAILED"},
        {true, "", std::nullopt},
        {true, "OK", std::nullopt},
        {true, "result=", std::nullopt},
        {true, "result=successful", std::nullopt},
        {true, "results=Successful", std::nullopt},
        {true, "<html><body>result=Successful</body></html>", std::nullopt},
        {true, "%%%&&=&result=%GG", std::nullopt},
        {false, "result=Successful", std::nullopt},  // an HTTP error's page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        device::HttpResult reply;
        // With ok false the body does not count, even when it says "Successful".
        reply.ok = c.ok;
        reply.status = c.ok ? 200 : 500;
        reply.body = c.body;
        EXPECT_EQ(app::offers::serverFeedback(reply), c.line);
    }

    // Through the web site: the line of each reply, nothing shown.
    struct Served {
        int status;
        const char* body;
        const char* line;
        const char* notLine;
    };
    // The last row has a success body under status 500: the log must name the status and must not
    // claim that the mail was sent.
    const Served served[] = {
        {200, "result=Successful", "T_EMAIL_AJANLAT_ELFOGAD SENT_SUCCESS", "SENT_FAILED"},
        {200, "result=Unsuccessful", "T_EMAIL_AJANLAT_ELFOGAD SENT_FAILED", "SENT_SUCCESS"},
        {500, "result=Successful", "T_EMAIL_AJANLAT_ELFOGAD not sent: status 500", "SENT_SUCCESS"},
    };
    for (const Served& s : served) {
        SCOPED_TRACE(s.body);
        Harness h;
        h.start();
        // The reply has to be set before the decision is mailed, because the post goes out while
        // the clock advances.
        h.peer().setReply(s.status, s.body);
        h.app().offers().mailDecision(Decision::Accepted, offerOn("Villám", 1000),
                                      customerOf("anna@buyer.test", "Kovács", "hu"));
        h.advance(1);
        // One post even after the error status: a failed mail is not sent again within this
        // second.
        EXPECT_EQ(h.posts().size(), 1u);
        EXPECT_EQ(linesWith(h, s.line), 1u);
        EXPECT_EQ(linesWith(h, s.notLine), 0u);
        // The reply stays in the log, so the user sees no error window, not even for status 500.
        EXPECT_FALSE(h.node("ERROR_MC").inView());
    }
}

TEST(OfferMailPosts, TheNewOfferMailsSayTheNumbersTheRecordStores) {
    // The amount is text because the test types it into the offer window as a user would.
    struct Case {
        const char* amount;
        double rate;
        const char* vat;
        const char* total;
    };
    // VAT and total are rounded to cents: 5% of 250.5 is 12.525 and becomes 12.53, the total
    // 263.03. For 0.01 the VAT of 0.0027 becomes 0. For the largest amount 269999999.9973 rounds
    // up to 270000000, written without an exponent.
    const Case cases[] = {
        {"1001", 27, "270.27", "1271.27"},
        {"250.5", 5, "12.53", "263.03"},
        {"0.01", 27, "0", "0.01"},
        {"999999999.99", 27, "270000000", "1269999999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // A new harness per case also makes each offer the first one, which is why the record is
        // read at "elado_ajanlat/1".
        Harness h;
        signedInBuyer(h);
        openOfferWindow(h, 7, c.rate, "Villám");
        enterAmount(h, c.amount);
        tickTerms(h);
        tapSend(h);
        h.advance(2);
        const auto stored = h.db("elado_ajanlat/1");
        // Checked before the dereference below; a missing record ends the test here with a clear
        // message.
        ASSERT_TRUE(stored.has_value());
        const auto record = OfferRecord::fromJson(*stored);
        const auto posts = h.posts();
        // The buyer's mail and the staff notice. Both are in Hungarian here, so the loop can
        // expect the same labels from each.
        ASSERT_EQ(posts.size(), 2u);
        for (const auto& post : posts) {
            EXPECT_EQ(post.field("ajanlat"), "AJÁNLAT : " + app::offers::plainNumber(record.osszeg_ajanlott).value() +
                                                 " EUR");
            EXPECT_EQ(post.field("ajanlat_afa_osszeg"), std::string("ÁFA ÖSSZEG : ") + c.vat + " EUR");
            EXPECT_EQ(post.field("ajanlat_vegosszeg"), std::string("TELJES ÖSSZEG : ") + c.total + " EUR");
        }
        // The stored record must give the very texts that the mails were checked against, so mail
        // and database cannot drift apart.
        EXPECT_EQ(app::offers::plainNumber(record.osszeg_afa_osszege), c.vat);
        EXPECT_EQ(app::offers::plainNumber(record.osszeg_osszesen), c.total);
    }
}

// One offer's life: sent, then accepted and rejected on the stored record
// and the stored customer, as the confirms hand them on.
void offerLife(Harness& h) {
    // A German buyer, so that the Hungarian staff notice stands out among the four mails.
    const std::string uid = signedInBuyer(h, {.language = "de"});
    auto profile = *h.db("users/" + uid + "/profil");
    profile["user_csaladi_nev"] = "Kovács";
    profile["user_kereszt_nev"] = "Anna";
    // The profile is read, given its two names and written back whole, so the address and language
    // from the sign-in survive. It must happen before the decisions, whose greetings use the
    // names.
    h.seed("users/" + uid + "/profil", profile);
    openOfferWindow(h, 7, 27, "Villám");
    enterAmount(h, "1001");
    tickTerms(h);
    tapSend(h);
    h.advance(2);
    // Read only after the two seconds above, in which the offer is stored. The dereference relies
    // on that.
    const auto offer = OfferRecord::fromJson(*h.db("elado_ajanlat/1"));
    const auto customer = CustomerProfileRecord::fromJson(*h.db("users/" + uid + "/profil"));
    h.app().offers().mailDecision(Decision::Accepted, offer, customer);
    // Lets the acceptance go out before the rejection is requested. The order of the last two
    // posts, on which the test below relies, comes from here.
    h.advance(1);
    h.app().offers().mailDecision(Decision::Rejected, offer, customer);
    h.advance(1);
}

TEST(OfferMailPosts, TheWebSiteReceivesTheFourPostsAndWithoutOneTheOutboxKeepsThemAlike) {
    Harness online;
    offerLife(online);
    const auto posts = online.posts();
    // The loop below uses the index for the expected rows too, so any other number of posts must
    // end the test here.
    ASSERT_EQ(posts.size(), 4u);
    const std::vector<std::string> names{"megszolitas", "email", "email_to", "targy", "uzenet", "ajanlat",
                                         "ajanlat_afa", "ajanlat_afa_osszeg", "ajanlat_vegosszeg",
                                         "ajanlat_biralat", "lo_nev"};
    struct Expected {
        const char* path;
        const char* to;
        const char* salutation;
        const char* subject;
        const char* total;
        const char* verdict;
    };
    // In the order of sending: buyer, staff, acceptance, rejection. The new-offer mails carry no
    // verdict, and the buyer's has no salutation either. The total is 1271.27 throughout, only its
    // label follows the language.
    const Expected expected[] = {
        {"/air/sendem_e_ajanlat.php", "anna@buyer.test", "", "Danke für das Angebot!",
         "DER GESAMTBETRAG : 1271.27 EUR", ""},
        {"/air/sendem_e_ajanlat_admin.php", "staff@stud.test", "ÚJ AJÁNLAT ÉRKEZETT", "ÚJ AJÁNLAT",
         "TELJES ÖSSZEG : 1271.27 EUR", ""},
        {"/air/sendem_e_ajanlat_elfogad.php", "anna@buyer.test", "Lieber Kovács Anna!",
         "Ihr Angebot wurde angenommen!", "DER GESAMTBETRAG : 1271.27 EUR", "AKZEPTIERT"},
        {"/air/sendem_e_ajanlat_elutasit.php", "anna@buyer.test", "Lieber Kovács Anna!",
         "Ihr Angebot wurde abgelehnt!", "DER GESAMTBETRAG : 1271.27 EUR", "BESTRITTEN"},
    };
    for (std::size_t i = 0; i < posts.size(); ++i) {
        SCOPED_TRACE(posts[i].path);
        const Expected& e = expected[i];
        EXPECT_EQ(posts[i].path, e.path);
        // Collects the names alone and compares them as a sequence, so a missing, extra or
        // displaced field is noticed even where its value is not checked below.
        std::vector<std::string> sent;
        for (const auto& field : posts[i].fields) sent.push_back(field.first);
        EXPECT_EQ(sent, names);
        EXPECT_EQ(posts[i].field("email"), "info@stud.test");
        EXPECT_EQ(posts[i].field("email_to"), e.to);
        EXPECT_EQ(posts[i].field("megszolitas"), e.salutation);
        EXPECT_EQ(posts[i].field("targy"), e.subject);
        EXPECT_EQ(posts[i].field("ajanlat_vegosszeg"), e.total) << "the same total in all four";
        EXPECT_EQ(posts[i].field("ajanlat_biralat"), e.verdict);
        EXPECT_EQ(posts[i].field("lo_nev"), "Villám");
    }

    // The same steps without a web site. The posts of the first run serve as the expected values.
    Harness kept({.webSite = false});
    offerLife(kept);
    EXPECT_TRUE(kept.posts().empty()) << "nothing left the machine";
    const auto keptPosts = kept.keptPosts();
    // Guards the shared index of the loop below, and shows that the outbox lost or doubled
    // nothing.
    ASSERT_EQ(keptPosts.size(), posts.size());
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(keptPosts[i].path, posts[i].path);
        // Compares names, values and order at once, so a kept post is the same as the one the web
        // site would have received.
        EXPECT_EQ(keptPosts[i].fields, posts[i].fields);
    }
}

}  // namespace
