#pragma once
// The shared builder every screen's drawing code uses, so that screens share
// one look and no screen repeats another's drawing code. All rectangles are in
// the design units of the screen being drawn.
#include <string>

#include "app/common/theme.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::build {

// A named container at (x, y) of its parent.
ui::Node& group(ui::Node& parent, std::string name, double x = 0, double y = 0);
// A filled rounded rectangle.
ui::ShapeNode& panel(ui::Node& parent, std::string name, ui::Rect box, ui::Color fill,
                     double radius = theme::radius);
// A static text field. A text that shows user data, or a message whose
// length the screen does not know, takes the fitting rule its box suits.
ui::TextNode& label(ui::Node& parent, std::string name, ui::Rect box, std::string text,
                    ui::TextStyle style = theme::body(), ui::Fit fit = ui::Fit::None);
// An input field: a named container `name` holding the field backing and the
// input text field `field` (for example "LOGIN_TEXT_INPUT_MAIL" and "mailTX").
// What it holds is one line that shrinks, then ends in "…".
ui::TextNode& input(ui::Node& parent, std::string name, std::string field, ui::Rect box, std::string placeholder,
                    bool password = false);

enum class ButtonLook { Gold, Quiet, Icon };
// A button: a named container holding the tap area `tap` (a shape) and, where
// it has a caption, the text field `TX` over it (the caption lets taps through).
ui::Node& button(ui::Node& parent, std::string name, ui::Rect box, std::string caption,
                 ButtonLook look = ButtonLook::Gold, std::string tap = "BT");

// Icons drawn with shapes inside a square box, in one colour; they let taps
// through to the tap area beneath them.
enum class Icon { Menu, List, Person, More, Previous, Next, First, Close, Alert, Signal };
ui::Node& icon(ui::Node& parent, std::string name, ui::Rect box, Icon kind, ui::Color color = theme::gold);
// A round button without a caption: the tap area `tap` with an icon over it.
ui::Node& iconButton(ui::Node& parent, std::string name, ui::Rect box, Icon kind, std::string tap = "BT");
// A straight stroke with round ends from `from` to `to` (for icons and rules).
void stroke(ui::Node& parent, ui::Point from, ui::Point to, double width, ui::Color color);

// Screens, each drawn at its design size around its reference point.
// A page: 640 x height, reference point at the top-left corner.
ui::Node& page(ui::Node& parent, std::string name, double height);
// A centred panel: width x height, reference point at the centre.
ui::Node& centredPanel(ui::Node& parent, std::string name, double width, double height);
// A panel whose reference point is its top-right corner (right side panels).
ui::Node& rightPanel(ui::Node& parent, std::string name, double width, double height);
// A panel whose reference point is the middle of its right edge.
ui::Node& rightMiddlePanel(ui::Node& parent, std::string name, double width, double height);
// A panel whose reference point is its top-left corner (the staff side menu).
ui::Node& leftPanel(ui::Node& parent, std::string name, double width, double height);
// Bars: reference point at the middle of the top edge, or of the bottom edge.
ui::Node& topBar(ui::Node& parent, std::string name, double width, double height);
ui::Node& bottomBar(ui::Node& parent, std::string name, double width, double height);

// A single line of `style` in the middle of the row `row` (its box is the
// line's height, as wide as the row).
ui::TextNode& rowLabel(ui::Node& parent, std::string name, ui::Rect row, std::string text, ui::TextStyle style,
                       ui::Fit fit = ui::Fit::None);

// A control's parts, kept by the screen that makes it so that nothing looks
// them up again: the named container, its tap area, and its caption (none on
// an icon button).
struct Control {
    ui::Node* node = nullptr;
    ui::Node* tap = nullptr;
    ui::TextNode* caption = nullptr;
};
Control captionedButton(ui::Node& parent, std::string name, ui::Rect box, std::string caption,
                        ButtonLook look = ButtonLook::Gold, std::string tap = "BT");
Control roundIconButton(ui::Node& parent, std::string name, ui::Rect box, Icon kind, std::string tap = "BT");
// The backing shape of a screen made by page(), centredPanel() and the panels and bars.
ui::ShapeNode& face(ui::Node& screen);

// Every container along a dotted path below `parent`, made where missing.
ui::Node& ensurePath(ui::Node& parent, const std::string& dottedPath);

}  // namespace hb::app::build
