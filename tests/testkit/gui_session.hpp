#pragma once
#include <functional>

namespace hb::testkit {
// Makes sure one offscreen Qt GUI application exists for painting and fonts.
void ensureGuiSession();
// Runs Qt's event loop until `done` holds (true) or `seconds` passed (false).
bool spinUntil(const std::function<bool()>& done, double seconds = 2);
}
