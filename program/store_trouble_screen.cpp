/*
 * Builds a small tree of nodes in the scene once, with empty boxes, and leaves all geometry to
 * layout(), which runs at the end of construction and again at each size change. The two halves
 * meet only through the node names: layout() finds each node by the name the constructor gave it,
 * so a rename must be made in both.
 */
#include "program/store_trouble_screen.hpp"

#include <algorithm>

#include "platform/utf8/utf8.hpp"

namespace hb::program {

namespace {

constexpr ui::Color kGround = ui::Color::rgb(0x16130e);
constexpr ui::Color kGold = ui::Color::rgb(0xd9b45a);
constexpr ui::Color kText = ui::Color::rgb(0xf2efe8);

const char* const kTitle = "Az adatok nem nyithatók meg\nThe data cannot be opened\nDie Daten lassen sich nicht öffnen";
const char* const kQuit = "Kilépés · Quit · Beenden";

// Both inputs pass through printable(), so a line break in a folder name or an error text shows as
// \n and cannot disturb the paragraphs built here.
std::string bodyText(const std::string& dataFolder, const std::string& problem) {
    const std::string folder = utf8::printable(dataFolder);
    std::string what = utf8::printable(problem);
    // Only an ASCII small letter is raised ("file is locked" gives "File is locked"); the first
    // byte of a longer UTF-8 sequence is outside the range and stays.
    if (!what.empty() && what[0] >= 'a' && what[0] <= 'z') what[0] = static_cast<char>(what[0] - 'a' + 'A');
    return what + "\n\nData folder:\n" + folder +
           "\n\nNothing was changed or written. To go on, keep the damaged file as it is, and either start on a "
           "new data folder (--data <folder>) or put back a copy of this folder. backend-console --data " +
           folder + " check shows what SQLite finds.";
}

ui::TextNode& addText(ui::Node& parent, const char* name, ui::TextStyle style, ui::Fit fit, std::string text) {
    auto& node = parent.add(std::make_unique<ui::TextNode>(name, ui::Rect{}, style, std::move(text)));
    node.setFit(fit);
    // The text takes no hits itself, so the caption does not stand between a tap and the button it
    // belongs to.
    node.setHitEnabled(false);
    return node;
}

}  // namespace

StoreTroubleScreen::StoreTroubleScreen(ui::Scene& scene, const std::string& dataFolder, const std::string& problem,
                                       std::function<void()> quit)
    : scene_(scene), screen_(scene.root().addContainer(kName)) {
    screen_.add(std::make_unique<ui::ShapeNode>("BG", ui::Rect{}, kGround));
    addText(screen_, "TITLE_TX", {.size = 30, .color = kGold, .bold = true, .align = ui::Align::Center, .wrap = true},
            ui::Fit::WrapShrinkThenEllipsis, kTitle);
    addText(screen_, "BODY_TX", {.size = 20, .color = kText, .bold = false, .align = ui::Align::Left, .wrap = true},
            ui::Fit::WrapShrinkThenEllipsis, bodyText(dataFolder, problem));
    auto& button = screen_.add(std::make_unique<ui::ShapeNode>("QUIT_BT", ui::Rect{}, kGold, 8));
    button.onTap(std::move(quit));
    addText(button, "TX", {.size = 22, .color = kGround, .bold = true, .align = ui::Align::Center, .wrap = false},
            ui::Fit::ShrinkThenEllipsis, kQuit);
    resize_ = scene_.onResize([this] { layout(); });
    // All nodes must exist by now, since layout() looks them up; until this call their boxes are
    // empty.
    layout();
}

// The listener holds `this`, so it has to go before the object does. The nodes stay in the scene.
StoreTroubleScreen::~StoreTroubleScreen() { scene_.offResize(resize_); }

// At 405x720 the margin is 20.25, the button 57.6 high and the title 129.6. The body then runs
// from 159.975 to 621.9, half a margin below the title and one margin above the button's top at
// 642.15.
void StoreTroubleScreen::layout() {
    const double w = scene_.width(), h = scene_.height();
    const double shorter = std::min(w, h);
    const double margin = std::max(12.0, shorter * 0.05);
    const double buttonH = std::clamp(h * 0.08, 40.0, 96.0);
    const double titleH = h * 0.18;
    screen_.as<ui::ShapeNode>("BG").setBox({0, 0, w, h});
    auto& title = screen_.as<ui::TextNode>("TITLE_TX");
    title.setBox({margin, margin, w - 2 * margin, titleH});
    // Replaces the size given in the constructor, as is done for the body and the caption, so the
    // texts grow with the window.
    title.style().size = shorter * 0.06;
    auto& body = screen_.as<ui::TextNode>("BODY_TX");
    const double bodyTop = margin * 1.5 + titleH;
    body.setBox({margin, bodyTop, w - 2 * margin, h - bodyTop - buttonH - 2 * margin});
    body.style().size = shorter * 0.04;
    const ui::Rect buttonBox{margin, h - margin - buttonH, w - 2 * margin, buttonH};
    screen_.as<ui::ShapeNode>("QUIT_BT").setBox(buttonBox);
    auto& label = screen_.as<ui::TextNode>("QUIT_BT.TX");
    // The caption's box starts from the button's own x and y: a child's box is in the same
    // coordinates as its parent's, not relative to it.
    label.setBox({buttonBox.x + 8, buttonBox.y, buttonBox.w - 16, buttonBox.h});
    label.style().size = buttonH * 0.45;
    scene_.markDirty();
}

}  // namespace hb::program
