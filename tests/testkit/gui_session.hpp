#pragma once
namespace hb::testkit {
// Makes sure one offscreen Qt GUI application exists for painting and fonts.
void ensureGuiSession();
}
