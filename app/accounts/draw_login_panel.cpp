// The door's two dialogs on the 640 x 640 design, reference point at the
// centre, y down. The input rows and the language buttons are drawn at their
// stowed places, where the panel's set-up puts them anyway; their shown places
// (rows at y -190 to 5, 56 high; languages at y -270) are kept clear of every
// element that never moves, in each of the three languages.
#include "app/accounts/drawings.hpp"
#include "app/accounts/login_texts.hpp"
#include "app/common/builder.hpp"

namespace hb::app::accounts {
namespace {

// Rows: 560 wide, 56 high around the row's reference point. The field text is
// sized so that the longest placeholder or error text (German) fits one line.
constexpr ui::Rect kRowBox{-280, -28, 560, 56};
constexpr double kFieldTextSize = 22;
constexpr ui::Point kRowStowed{0, 200};
constexpr ui::Point kLanguageStowed{-100, -270};
constexpr double kLanguageDiameter = 72;

// What never moves, the same on both sides (below the lowest row, which ends at y 33).
constexpr ui::Rect kTitleBox{-290, -294, 270, 40};  // left of the language buttons
constexpr ui::Rect kForgotBox{120, -26, 160, 52};   // login side: under the password row
constexpr ui::Rect kPromptBox{-280, 42, 560, 52};   // two wrapped lines
constexpr ui::Rect kMainButtonBox{-180, 102, 360, 72};
constexpr ui::Rect kQuestionBox{-300, 186, 600, 28};
constexpr ui::Rect kSwitchButtonBox{-160, 222, 320, 64};

ui::TextStyle titleStyle() {
    ui::TextStyle s = theme::heading();
    s.size = 32;
    return s;
}

ui::TextStyle centred(ui::TextStyle s, double size) {
    s.size = size;
    s.align = ui::Align::Center;
    return s;
}

void row(ui::Node& side, const char* name, const char* field, const Tr& placeholder, bool password = false) {
    auto& text = build::input(side, name, field, kRowBox, std::string(placeholder.hu), password);
    text.style().size = kFieldTextSize;
    // A line of the smaller text sits in the middle of the row.
    const ui::Rect box = text.box();
    text.setBox({box.x, box.y + 4, box.w, box.h - 4});
    side.at(name).setPos(kRowStowed.x, kRowStowed.y);
}

void languages(ui::Node& side) {
    struct Language {
        const char* name;
        const char* caption;
    };
    for (const Language l :
         {Language{"LANG_ENG_MC", "EN"}, Language{"LANG_GER_MC", "DE"}, Language{"LANG_HUN_MC", "HU"}}) {
        const double r = kLanguageDiameter / 2;
        auto& b = build::button(side, l.name, {-r, -r, kLanguageDiameter, kLanguageDiameter}, l.caption,
                                build::ButtonLook::Icon, "LANG_BT");
        b.setPos(kLanguageStowed.x, kLanguageStowed.y);
    }
}

// The elements every side has below its rows, drawn over the moving ones.
void sideFrame(ui::Node& side, const char* title, const Tr& titleText, const Tr& question, const Tr& main,
               const Tr& other) {
    build::label(side, title, kTitleBox, std::string(titleText.hu), titleStyle());
    build::label(side, "promptTX", kPromptBox, "", centred(theme::muted(), 20));
    build::button(side, "BT_REGISTER", kMainButtonBox, std::string(main.hu), build::ButtonLook::Gold, "L_BT");
    build::label(side, "noacountTX", kQuestionBox, std::string(question.hu), centred(theme::muted(), 22));
    build::button(side, "BT_LOGIN_REGISTER", kSwitchButtonBox, std::string(other.hu), build::ButtonLook::Quiet, "L_BT");
}

void forgotLink(ui::Node& side) {
    auto& link = side.addContainer("ELFELEJTETT_MC");
    // The tap area is the whole link; only its text is painted.
    build::panel(link, "FORGOT_BT", kForgotBox, ui::Color::rgb(0x000000, 0));
    ui::TextStyle style = theme::body();
    style.size = 22;
    style.color = theme::gold;
    style.align = ui::Align::Right;
    style.wrap = false;
    build::label(link, "forgotTX", {kForgotBox.x, kForgotBox.y + (kForgotBox.h - 28) / 2, kForgotBox.w - 8, 28},
                 std::string(texts::logForgot.hu), style);
}

}  // namespace

ui::Node& drawLoginPanel(App&, ui::Node& root) {
    auto& panel = build::centredPanel(root, "LOGIN_SIGNUP_MC", 640, 640);
    panel.as<ui::ShapeNode>("FACE").setStroke(theme::goldDeep, 2);

    auto& login = panel.addContainer("BELEP_LOG");
    row(login, "LOGIN_TEXT_INPUT_MAIL", "mailTX", texts::placeholderMail);
    row(login, "LOGIN_TEXT_INPUT_PASWD", "passwdTX", texts::placeholderPassword, true);
    languages(login);
    sideFrame(login, "logTX", texts::logTitle, texts::logNoAccount, texts::logMain, texts::logSwitch);
    forgotLink(login);

    auto& registration = panel.addContainer("BELEP_REG");
    row(registration, "LOGIN_TEXT_INPUT_USER", "nameTX", texts::placeholderName);
    row(registration, "LOGIN_TEXT_INPUT_MAIL", "mailTX", texts::placeholderMail);
    row(registration, "LOGIN_TEXT_INPUT_PHONE", "phoneTX", texts::placeholderPhone);
    row(registration, "LOGIN_TEXT_INPUT_PASWD", "passwdTX", texts::placeholderPassword, true);
    languages(registration);
    sideFrame(registration, "regTX", texts::regTitle, texts::regNoAccount, texts::regMain, texts::regSwitch);

    // One side at a time; the first-start show chooses.
    login.setVisible(false);
    return panel;
}

ui::Node& drawVerificationNote(App&, ui::Node& root) {
    auto& note = build::centredPanel(root, "VERIFIED_EMAIL_TX_MC", 640, 640);
    note.as<ui::ShapeNode>("FACE").setStroke(theme::goldDeep, 2);
    build::iconButton(note, "BACK_BT", {212, -300, 80, 80}, build::Icon::Close, "BT");

    ui::TextStyle greeting = titleStyle();
    greeting.wrap = true;
    build::label(note, "TX1", {-270, -200, 540, 84}, "", greeting);
    build::stroke(note, {-270, -100}, {-150, -100}, 4, theme::gold);
    ui::TextStyle thanks = theme::body();
    thanks.size = 28;
    thanks.bold = true;
    build::label(note, "TX2", {-270, -70, 540, 72}, "", thanks);
    ui::TextStyle message = theme::body();
    message.size = 26;
    message.color = theme::textMuted;
    build::label(note, "TX3", {-270, 10, 540, 200}, "", message);
    return note;
}

}  // namespace hb::app::accounts
