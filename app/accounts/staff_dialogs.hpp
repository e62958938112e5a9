#pragma once
// What the add and the edit dialog share: the right choice and the writes.
#include <string>

#include "platform/backend/database.hpp"
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

// Long names and addresses are shown smaller rather than running out of
// their box: the normal size of a text and the smallest it may shrink to.
struct FittedSize {
    double normal, smallest;
};
inline constexpr FittedSize kRowNameSize{24, 14};
inline constexpr FittedSize kRowMailSize{20, 13};
inline constexpr FittedSize kInputSize{26, 16};
// Sets the text's size for its current text: the normal size when the text
// fits its box, else smaller, by the font's average advance.
void fitStaffText(ui::TextNode& text, FittedSize size);

// Chooses one right for both dialogs (the choice fields are shared) and shows
// its tick in `dialog`, hiding the other.
void chooseStaffRight(App& app, ui::Node& dialog, bool administrator);

// The text of a dialog's input (`field` is "TEXT_INPUT_NAME.nameTX" or
// "TEXT_INPUT_MAIL.mailTX").
ui::TextNode& staffInput(ui::Node& dialog, const std::string& field);
// Puts a text into a dialog's input from code, at the size it fits.
void setStaffInput(ui::Node& dialog, const std::string& field, const std::string& text);

// One set of a whole staff record; false (and a log line) when the write
// could not be started. Whether that shows the banner is the caller's rule.
bool writeStaffRecord(App& app, const char* who, const backend::Path& place, const backend::Json& value);

// Written by the handlers that only an administrator may run, when someone
// else runs them: a log line, nothing else.
void refusedWithoutRight(App& app, const char* who);

}  // namespace hb::app::accounts
