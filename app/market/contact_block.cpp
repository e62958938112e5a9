/*
 * Draws the contact rows once and refills them from a stored record at each opening of the sheet.
 * clear() has to come before LOAD_KAPCSOLAT_ADATLAPRA(), because a missing record changes nothing
 * and would leave the former texts standing. A tap builds its link from the text its label holds
 * at that moment, so the labels themselves are the only state the taps depend on.
 */
#include "app/market/contact_block.hpp"

#include <functional>

#include "app/app.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

constexpr double kRowTop = 140, kRowStep = 80, kRowH = 72;

}  // namespace

ContactBlock::ContactBlock(App& app, ui::Node& sheet, double top) : app_(app) {
    block_ = &build::group(sheet, "E_L_KAPCSOLAT_MC", 0, top);
    // The height is 140 + 3 * 80 + 12 = 392. The rows start at 140, 220 and 300, and the last ends
    // at 372, which leaves 20 below it.
    build::panel(*block_, "CARD", {20, 0, 600, kRowTop + 3 * kRowStep + 12}, theme::groundLift).setHitEnabled(false);
    focim_ = &build::label(*block_, "focimTX", {40, 16, 560, 48}, "", theme::oneLine(theme::heading()),
                           ui::Fit::ShrinkThenEllipsis);
    nev_ = &build::label(*block_, "nevTX", {40, 72, 560, 52}, "", theme::oneLine(theme::strong()),
                         ui::Fit::ShrinkThenEllipsis);
    const auto row = [this](const char* name, int index, std::function<void()> tapped) {
        auto& r = build::group(*block_, name, 40, kRowTop + kRowStep * index);
        Row made;
        made.tap = &build::panel(r, "BT", {0, 0, 560, kRowH}, theme::field);
        made.tap->onTap(std::move(tapped));
        made.text = &build::label(r, "telTX", {20, 0, 520, kRowH}, "", theme::oneLine(theme::coloured(theme::body(), theme::gold)),
                                  ui::Fit::ShrinkThenEllipsis);
        // The label lies over the tap panel, so it must not take the touch meant for the panel.
        made.text->setHitEnabled(false);
        return made;
    };
    tel1_ = row("K_TEL_1", 0, [this] { BT_E_L_TEL_1(); });
    tel2_ = row("K_TEL_2", 1, [this] { BT_E_L_TEL_2(); });
    email_ = row("K_EMAIL", 2, [this] { BT_E_L_EMAIL(); });
}

void ContactBlock::clear() {
    for (ui::TextNode* t : {focim_, nev_, tel1_.text, tel2_.text, email_.text}) t->setText("");
}

void ContactBlock::LOAD_KAPCSOLAT_ADATLAPRA(const AnswerGuard& answers) {
    const bool issued = app_.platform().backend.database().readOnce(
        contactPlace(), answers.guard(answers.ticket(), [this](std::optional<backend::Json> stored) {
            if (stored) show(ContactRecord::fromJson(*stored));
        }));
    if (!issued) app_.platform().log.trace("LOAD_KAPCSOLAT_ADATLAPRA", "read not issued");
}

void ContactBlock::show(const ContactRecord& stored) {
    // The title's language is the one at the answer's arrival.
    focim_->setText(stored.focim(app_.shell().select_LANG()));
    nev_->setText(stored.kapcsolat_nev);
    tel1_.text->setText(stored.telefon_1);
    tel2_.text->setText(stored.telefon_2);
    email_.text->setText(stored.email_1);
}

void ContactBlock::BT_E_L_TEL_1() { hand("BT_E_L_TEL_1", "tel:", *tel1_.text); }
void ContactBlock::BT_E_L_TEL_2() { hand("BT_E_L_TEL_2", "tel:", *tel2_.text); }
void ContactBlock::BT_E_L_EMAIL() { hand("BT_E_L_EMAIL", "mailto:", *email_.text); }

// An empty label is not held back: the link is then the bare scheme.
void ContactBlock::hand(const char* who, const std::string& scheme, const ui::TextNode& text) {
    // The text as shown; only its blanks are written as a link writes them
    // ("+36 30 123 4567" is how numbers are written, and a link holds no
    // blank). The system decides what it makes of the rest.
    std::string link = scheme;
    // "tel:" with "+36 30 123 4567" becomes "tel:+36%2030%20123%204567".
    for (const char c : text.text()) {
        if (c == ' ')
            link += "%20";
        else
            link += c;
    }
    // A refusal is only traced; nothing on the sheet changes.
    if (!app_.platform().opener.open(link))
        app_.platform().log.trace(who, "the system refused the link");
}

}  // namespace hb::app::market
