// The texts of the built screens that show user data or messages, painted
// through the screens themselves on phones 720 x 1280 and 1080 x 2340: a short, a realistic
// long (60 characters) and an extreme (10 000 characters, accents and emoji)
// text in each, put there the way the application puts it (typed into a
// field, read from a stored grant, a message handed to the screen). What a
// text paints stays inside its box, it is never smaller than the minimum
// size, a short text keeps its style's size, a realistic long one shows whole
// where the box is meant for it, and an extreme one ends in "…". A field is
// checked while it is being edited and after.
//
// HB_FIT_PNG_DIR=<folder> keeps each screen's frame with every sample as a PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/accounts/login_panel.hpp"
#include "app/app.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/door_scenes.hpp"

using hb::testkit::Harness;
namespace ui = hb::ui;

namespace {

using namespace hb::testkit::door;
const std::string kNote = "VERIFIED_EMAIL_TX_MC.";
const std::string kList = "ADMIN_LIST_MC.ADMIN_LIST.ADMIN_LIST_ITEM_2.";
const std::string kAdd = "ADD_Admin_MC.";
const std::string kEdit = "EDIT_ADMIN_MC.";
const std::string kBanner = "ERROR_MC.";
const std::string kWarning = "FIGYELMEZTETES_MC.";
const std::string kHeader = "HEADER_MC.";

std::string repeatedTo(const std::string& piece, qsizetype codePoints) {
    std::string out;
    while (QString::fromStdString(out).toUcs4().size() < codePoints) out += piece;
    return out;
}

enum class Holds { Name, Email, Phone, Message };

struct Sample {
    enum Length { Short, Long, Extreme } length;
    const char* what;
    std::string name, email, phone, message;
    const std::string& of(Holds h) const {
        switch (h) {
        case Holds::Name: return name;
        case Holds::Email: return email;
        case Holds::Phone: return phone;
        case Holds::Message: return message;
        }
        return name;
    }
};

const std::vector<Sample>& samples() {
    static const std::string extreme = repeatedTo("L\u00f3 \u00e9s lovas \U0001F434 \u0150r\u00fcl\u0151 ", 10000);
    static const std::vector<Sample> s = {
        {Sample::Short, "short", "Kiss Anna", "anna@stud.hu", "+36 30 123 4567", "Hib\u00e1s jelsz\u00f3."},
        {Sample::Long, "60 characters",
         "Szentgy\u00f6rgyv\u00f6lgyi-Kov\u00e1csn\u00e9 \u00c1rv\u00e1ndi Erzs\u00e9bet \u00c9va Ildik\u00f3, Gy\u0151r",
         "erzsebet.szentgyorgyvolgyi-kovacsne@lovastanyak-hajdusagi.hu",
         "+36 30 123 4567 / +36 20 765 4321 / +43 664 123 4567 (iroda)",
         "Ezzel az e-mail-c\u00edmmel m\u00e1r regisztr\u00e1ltak. K\u00e9rj\u00fck, l\u00e9pjen be!"},
        {Sample::Extreme, "10 000 characters", extreme, extreme, extreme, extreme},
    };
    return s;
}

ui::TextNode& textAt(Harness& h, const std::string& path) { return dynamic_cast<ui::TextNode&>(h.node(path).raw()); }

// How a sample gets into a text: the text for what the place holds, and the
// whole sample for the places that are filled together (a stored grant).
using Put = std::function<void(Harness&, const std::string& path, const std::string& text, const Sample&)>;

// A field tapped (its own handler may empty it first) and typed into.
void typed(Harness& h, const std::string& path, const std::string& text, const Sample&) {
    h.tap(path);
    h.key(text);
}
// A text the screen's code writes (a translation, or what another subsystem sets).
void written(Harness& h, const std::string& path, const std::string& text, const Sample&) {
    textAt(h, path).setText(text);
}

void storedGrant(Harness& h, const Sample& s) {
    h.seed("admin_jog/2", hb::testkit::staffGrant(s.name, s.email, 2, false, true));
    hb::testkit::restartStaffListWalk(h);
    h.advance(0.1);
}
void readIntoTheList(Harness& h, const std::string&, const std::string&, const Sample& s) { storedGrant(h, s); }
// The row opened in the edit dialog, and the field tapped into.
void openedFromTheList(Harness& h, const std::string& path, const std::string&, const Sample& s) {
    if (h.node("EDIT_ADMIN_MC").inView()) {
        h.tap(kEdit + "BACK_BT.BT");
        h.advance(0.6);
    }
    storedGrant(h, s);
    h.tap(kList + "ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    h.tap(path);
}
void typedIntoTheAddDialog(Harness& h, const std::string& path, const std::string& text, const Sample& s) {
    if (!h.node("ADD_Admin_MC").inView()) {
        h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
        h.advance(0.6);
    }
    typed(h, path, text, s);
}

// Bullets are wider than most letters: 60 of them may end in "…", which
// hides nothing a mask shows.
constexpr bool kMaskMayCut = false;

struct Place {
    std::string path;
    Holds holds;
    Put put;
    bool wholeAt60 = true;  // the box is meant for a realistic long text
};

struct ScreenCase {
    const char* what;  // also the test's name
    std::function<void(Harness&)> scene;
    std::vector<Place> places;
};
void PrintTo(const ScreenCase& s, std::ostream* os) { *os << s.what; }

void verificationNoteInView(Harness& h) {
    firstStart(h);
    hb::testkit::parkScreen(h, "LOGIN_SIGNUP_MC");
    h.app().accounts().verificationNote().show("Kiss Anna");
    h.advance(0.6);
}

// A message handed to the panel, as the service's answers are.
Put panelMessage(void (hb::app::accounts::LoginPanel::*show)(const std::string&)) {
    return [show](Harness& h, const std::string&, const std::string& text, const Sample&) {
        (h.app().accounts().loginPanel().*show)(text);
    };
}

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> s = {
        {"registration",
         firstStart,
         {{kReg + "LOGIN_TEXT_INPUT_USER.nameTX", Holds::Name, typed},
          {kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX", Holds::Email, typed},
          {kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", Holds::Phone, typed},
          {kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX", Holds::Name, typed, kMaskMayCut},
          {kReg + "promptTX", Holds::Message, panelMessage(&hb::app::accounts::LoginPanel::showRegistrationMessage)}}},
        {"login",
         onTheLoginSide,
         {{kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", Holds::Email, typed},
          {kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", Holds::Name, typed, kMaskMayCut},
          {kLog + "promptTX", Holds::Message, panelMessage(&hb::app::accounts::LoginPanel::showLoginMessage)}}},
        // The greeting last: showing it writes the other two lines as they read.
        {"verification_note",
         verificationNoteInView,
         {{kNote + "TX2", Holds::Message, written},
          {kNote + "TX3", Holds::Message, written},
          {kNote + "TX1", Holds::Name,
           [](Harness& h, const std::string&, const std::string& text, const Sample&) {
               h.app().accounts().verificationNote().show(text);
               h.advance(0.6);
           }}}},
        {"staff_list",
         administratorOnTheStaffList,
         {{kList + "nameTX", Holds::Name, readIntoTheList}, {kList + "emailTX", Holds::Email, readIntoTheList}}},
        {"edit_staff_dialog",
         administratorOnTheStaffList,
         {{kEdit + "TEXT_INPUT_NAME.nameTX", Holds::Name, openedFromTheList},
          {kEdit + "TEXT_INPUT_MAIL.mailTX", Holds::Email, openedFromTheList}}},
        {"add_staff_dialog",
         administratorOnTheStaffList,
         {{kAdd + "TEXT_INPUT_NAME.nameTX", Holds::Name, typedIntoTheAddDialog},
          {kAdd + "TEXT_INPUT_MAIL.mailTX", Holds::Email, typedIntoTheAddDialog},
          {kAdd + "refusalTX", Holds::Message, written}}},
        {"error_banner",
         [](Harness& h) {
             hb::testkit::enterAsBuyer(h);
             h.app().shell().banner().ERROR_NO_INTERNET();
             h.advance(0.6);
         },
         {{kBanner + "TX1", Holds::Message, written, false}, {kBanner + "TX2", Holds::Message, written}}},
        // The name last: the dialog is given its three lines at once.
        {"warning_dialog",
         [](Harness& h) {
             hb::testkit::enterAsBuyer(h);
             h.app().shell().warning().START_FIGYELMEZTETES();
             h.advance(0.6);
         },
         {{kWarning + "TX1", Holds::Message, written},
          {kWarning + "TX3", Holds::Message, written},
          {kWarning + "TX2", Holds::Name,
           [](Harness& h, const std::string&, const std::string& text, const Sample&) {
               h.app().shell().warning().setLines("Figyelem!", text,
                                                "Ilyen nev\u0171 l\u00f3 m\u00e1r szerepel a nyilv\u00e1ntart\u00e1sban.");
           }}}},
        // The horse's name between the arrows, as the staff sheet shows it.
        {"header",
         [](Harness& h) {
             hb::testkit::enterWithStaffButtons(h, true);
             h.node(kHeader + "LEPTETO_NYILAK").raw().setVisible(true);
         },
         {{kHeader + "HEADER_MENU_NAME_MC.TX", Holds::Name,
           [](Harness& h, const std::string&, const std::string& text, const Sample&) {
               h.app().shell().header().setTitle(text);
           },
           false},
          {kHeader + "LEPTETO_NYILAK.TX_nev", Holds::Name, written, false}}},
    };
    return s;
}

QSize areaOf(Harness& h) { return QSize(static_cast<int>(h.scene().width()), static_cast<int>(h.scene().height())); }

QImage frame(Harness& h) {
    static const hb::qt::QtRenderer renderer;
    QImage img(areaOf(h), QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    renderer.paintFrame(p, h.scene());
    return img;
}

// The text's box on the drawing area, with the pixels its edges run through.
QRect boxOnStage(const ui::TextNode& t) {
    const ui::Rect& b = t.box();
    const ui::Point a = t.toStage({b.x, b.y}), z = t.toStage({b.x + b.w, b.y + b.h});
    return QRectF(QPointF(a.x, a.y), QPointF(z.x, z.y)).toAlignedRect();
}

// Pixels the text changes, inside its box and outside it.
struct Ink {
    int inside = 0, outside = 0;
};
Ink inkOf(ui::TextNode& t, Harness& h, const QRect& box) {
    const QImage with = frame(h);
    t.setVisible(false);
    const QImage without = frame(h);
    t.setVisible(true);
    Ink ink;
    for (int y = 0; y < with.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < with.width(); ++x)
            if (a[x] != b[x]) ++(box.contains(x, y) ? ink.inside : ink.outside);
    }
    return ink;
}

void expectFits(Harness& h, const Place& place, const Sample& sample, bool editing) {
    SCOPED_TRACE(editing ? "while edited" : "as shown");
    ui::TextNode& t = textAt(h, place.path);
    ASSERT_TRUE(h.node(place.path).inView());
    ASSERT_EQ(h.scene().focus() == &t, editing);
    const QRect box = boxOnStage(t);
    EXPECT_TRUE(QRect(QPoint(0, 0), areaOf(h)).contains(box)) << "the box leaves the drawing area";
    const Ink ink = inkOf(t, h, box);
    EXPECT_EQ(ink.outside, 0) << "pixels painted outside the box";
    EXPECT_GT(ink.inside, 0) << "nothing painted";

    const double scale = t.toStage({0, 1}).y - t.toStage({0, 0}).y;
    const double minimum = ui::minimumTextPixels(h.scene().width());
    if (editing) {
        EXPECT_GE(t.style().size * scale, minimum - 1e-9) << "edited at " << t.style().size * scale << " px";
        return;
    }
    const hb::qt::TextFit fit = hb::qt::fitText(t);
    EXPECT_GE(fit.size * scale, minimum - 1e-9) << "drawn at " << fit.size * scale << " px";
    switch (sample.length) {
    case Sample::Short:
        EXPECT_FALSE(fit.cut);
        EXPECT_EQ(fit.size, std::max(std::round(t.style().size), std::ceil(t.minimumTextSize() - 1e-6)))
            << "a short text shrunk";
        break;
    case Sample::Long:
        if (place.wholeAt60) {
            EXPECT_FALSE(fit.cut) << "cut: " << fit.lines.join(QStringLiteral(" | ")).toStdString();
        }
        break;
    case Sample::Extreme:
        EXPECT_TRUE(fit.cut);
        EXPECT_TRUE(fit.lines.back().endsWith(QChar(0x2026))) << fit.lines.back().toStdString();
        break;
    }
}

struct Area {
    int width, height;
};
void PrintTo(const Area& a, std::ostream* os) { *os << a.width << "x" << a.height; }

class ScreenTexts : public ::testing::TestWithParam<std::tuple<ScreenCase, Area>> {};

TEST_P(ScreenTexts, StayInTheirBoxesAtTheMinimumSizeOrAbove) {
    const auto& [screen, area] = GetParam();
    const char* pngFolder = std::getenv("HB_FIT_PNG_DIR");
    Harness h({.width = static_cast<double>(area.width), .height = static_cast<double>(area.height)});
    screen.scene(h);
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.what);
        for (const Place& place : screen.places) {
            SCOPED_TRACE(place.path);
            place.put(h, place.path, sample.of(place.holds), sample);
            ui::TextNode& t = textAt(h, place.path);
            if (t.input()) {
                expectFits(h, place, sample, true);
                h.scene().setFocus(nullptr);
            }
            expectFits(h, place, sample, false);
        }
        if (pngFolder) {
            const std::string file = std::string(pngFolder) + "/" + screen.what + "-" + std::to_string(area.width) + "-" +
                                     sample.what + ".png";
            frame(h).save(QString::fromStdString(file));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTexts,
                         ::testing::Combine(::testing::ValuesIn(screens()), ::testing::Values(Area{720, 1280}, Area{1080, 2340})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).what) + "_" +
                                    std::to_string(std::get<1>(info.param).width);
                         });

}  // namespace
