// Enter in the forms of the built screens: each Enter moves to the form's
// next field, and Enter on the last field does what the form's main button
// does (sign in, register, save the staff grant).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/door_scenes.hpp"

using hb::testkit::Harness;
using Json = nlohmann::json;
using Key = hb::ui::Scene::EditKey;

namespace {

using namespace hb::testkit::door;
const std::string kAdd = "ADD_Admin_MC.";
const std::string kEdit = "EDIT_ADMIN_MC.";
const std::string kRow1 = "ADMIN_LIST_MC.ADMIN_LIST.ADMIN_LIST_ITEM_1.";

struct Entry {
    std::string field;
    std::string typed;  // at the end of what the field holds once it has the focus
};

struct FormCase {
    const char* what;                     // also the test's name
    std::function<void(Harness&)> scene;  // the form in view
    std::vector<Entry> entries;           // in the form's order
    std::function<void(Harness&)> expectDone;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.what; }

const std::vector<FormCase>& forms() {
    static const std::vector<FormCase> f = {
        {"registration", firstStart,
         {{kReg + "LOGIN_TEXT_INPUT_USER.nameTX", "Kiss Anna"},
          {kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX", "kiss.anna@stud.test"},
          {kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", "+36 30 123 4567"},
          {kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "lovak-2021"}},
         [](Harness& h) {
             const auto mails = h.outbox();
             ASSERT_EQ(mails.size(), 1u) << "the verification e-mail";
             EXPECT_EQ(mails[0].to, "kiss.anna@stud.test");
             EXPECT_TRUE(h.node("VERIFIED_EMAIL_TX_MC").inView());
         }},
        {"login",
         [](Harness& h) {
             hb::testkit::makeAccount(h, hb::testkit::Person(kAdminEmail, kAdminSecret));
             onTheLoginSide(h);
         },
         {{kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", kAdminEmail}, {kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", kAdminSecret}},
         [](Harness& h) {
             EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC").inView()) << "the panel goes away once signed in";
             EXPECT_TRUE(h.node("HEADER_MC").inView());
         }},
        {"add_staff_dialog",
         [](Harness& h) {
             administratorOnTheStaffList(h);
             h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
             h.advance(0.6);
         },
         {{kAdd + "TEXT_INPUT_NAME.nameTX", "Nagy P\u00e9ter"}, {kAdd + "TEXT_INPUT_MAIL.mailTX", "peter@stud.test"}},
         [](Harness& h) {
             EXPECT_EQ(h.db("admin_jog/2").value_or(Json()),
                       hb::testkit::staffGrant("Nagy P\u00e9ter", "peter@stud.test", 2, true, false));
             EXPECT_FALSE(h.node("ADD_Admin_MC").inView());
         }},
        // The edit dialog's fields keep their texts when tapped: the entry goes on at the end.
        {"edit_staff_dialog",
         [](Harness& h) {
             administratorOnTheStaffList(h);
             h.tap(kRow1 + "ADMIN_ITEM_EDIT.BT");
             h.advance(0.6);
         },
         {{kEdit + "TEXT_INPUT_NAME.nameTX", " dr."}, {kEdit + "TEXT_INPUT_MAIL.mailTX", ""}},
         [](Harness& h) {
             EXPECT_EQ(h.db("admin_jog/1").value_or(Json()),
                       hb::testkit::staffGrant("Kov\u00e1cs Anna dr.", kAdminEmail, 1, true, false));
             EXPECT_FALSE(h.node("EDIT_ADMIN_MC").inView());
         }},
    };
    return f;
}

class EnterInForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(EnterInForms, MovesThroughTheFieldsAndTheLastOneDoesWhatTheMainButtonDoes) {
    const FormCase& c = GetParam();
    Harness h;
    c.scene(h);
    h.tap(c.entries.front().field);
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        const Entry& e = c.entries[i];
        SCOPED_TRACE(e.field);
        ASSERT_EQ(h.scene().focus(), &h.node(e.field).raw()) << "Enter did not bring the focus here";
        h.scene().keyEdit(Key::End);
        h.key(e.typed);
        h.scene().keyEdit(Key::Enter);
        if (i + 1 < c.entries.size()) {
            // The form stays: nothing was sent before the last field.
            h.advance(0.6);
            EXPECT_TRUE(h.node(e.field).inView());
        }
    }
    h.advance(3.0);
    c.expectDone(h);
}

INSTANTIATE_TEST_SUITE_P(Forms, EnterInForms, ::testing::ValuesIn(forms()),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
