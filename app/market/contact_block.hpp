#pragma once
// E_L_KAPCSOLAT_MC, the contact block at the end of the public sheet: the
// title in the buyer's language, the contact name, two phone rows and an
// e-mail row, filled from ContactRecord at every opening of the sheet. A
// phone row hands the dialler "tel:" and its text as shown, the e-mail row
// the mail client "mailto:" and its text; the rows react whatever they show.
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/market/contact_record.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class ContactBlock {
public:
    // Draws the block at (0, top) of the sheet.
    ContactBlock(App& app, ui::Node& sheet, double top);

    // The sheet's opening: the five texts emptied.
    void clear();
    // LOAD_KAPCSOLAT_ADATLAPRA: the record read for `opening` of `answers`;
    // the answer of another opening is dropped. A read not issued and a
    // missing record leave the block empty, without the banner.
    void LOAD_KAPCSOLAT_ADATLAPRA(const AnswerGuard& answers);

    // --- Taps on the rows.
    void BT_E_L_TEL_1();
    void BT_E_L_TEL_2();
    void BT_E_L_EMAIL();

    ui::Node& block() const { return *block_; }

private:
    void show(const ContactRecord& stored);
    void hand(const char* who, const std::string& scheme, const ui::TextNode& text);

    App& app_;
    ui::Node* block_ = nullptr;
    ui::TextNode *focim_ = nullptr, *nev_ = nullptr;
    struct Row {
        ui::TextNode* text = nullptr;
        ui::Node* tap = nullptr;
    };
    Row tel1_, tel2_, email_;
};

}  // namespace hb::app::market
