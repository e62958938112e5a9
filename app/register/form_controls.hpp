#pragma once
// The register's form controls, drawn with the shared builder in the kinds the
// horse forms address by name:
//   text field   <name>.inputnameTX (caption) and <name>.inputTX (input)
//   date field   <name>.TX_EV / TX_HONAP / TX_NAP with inputnameTX_ev / _honap / _nap
//   check box    <name>.BT (tap area), <name>.CB_COLOR (tick), <name>.cb_nameTX
//   arrow        <name>.NYIL_BT.BT beside a field
// A field clips what it holds to its own extent, and what is drawn after an
// input covers the input's overflow, so a long entry never paints outside its box.
#include <string>

#include "app/common/builder.hpp"

namespace hb::app::horse_register::controls {

inline constexpr double kMargin = 24;
inline constexpr double kWidth = 640 - 2 * kMargin;
inline constexpr double kCaptionH = 30;
inline constexpr double kInputH = 66;
inline constexpr double kFieldPitch = 108;  // caption, input and the gap below
inline constexpr double kBoxW = 288, kBoxH = 72, kBoxPitchY = 84;

ui::TextStyle captionStyle();
ui::TextStyle errorStyle();

// An input text field `field` over its own backing, both directly in `parent`.
ui::TextNode& inputBox(ui::Node& parent, const std::string& field, ui::Rect box, bool multiLine = false);
// A text field at (x, y) of `parent`: caption above, input below.
ui::Node& textField(ui::Node& parent, const std::string& name, double x, double y, double width,
                    const std::string& caption);
// Three inputs side by side under their captions.
ui::Node& dateField(ui::Node& parent, const std::string& name, double y, const std::string& yearCaption);
// A check box with its caption; the tick starts hidden.
ui::Node& checkBox(ui::Node& parent, const std::string& name, ui::Rect box, const std::string& caption);
// The arrow button NYIL_BT that opens a pick list, at the right end of a field's input.
ui::Node& arrowButton(ui::Node& field);
// A tick mark drawn with strokes in `box`.
ui::Node& tickMark(ui::Node& parent, const std::string& name, ui::Rect box, ui::Color color);

}  // namespace hb::app::horse_register::controls
