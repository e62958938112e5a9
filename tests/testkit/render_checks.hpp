#pragma once
// What the render suites look at: the scene as the Qt renderer paints it, the
// PNG kept for a look (HB_RENDER_DIR=<folder>), and whether each text paints
// only inside its box.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>
#include <vector>

#include "tests/testkit/harness.hpp"

namespace hb::testkit::render {

// The whole drawing area painted on black.
QImage frame(Harness& h);
// Also kept as `<keepAs>.png` when HB_RENDER_DIR is set and `keepAs` is not empty.
QImage frame(Harness& h, const std::string& keepAs);
// Writes `img` as HB_RENDER_DIR/<fileName> when HB_RENDER_DIR is set.
void keep(const QImage& img, const std::string& fileName);

// A phone's drawing area; `size()`, as "<w>x<h>", goes into the PNG names.
struct Phone {
    double w, h;
    std::string size() const;
};
// 720 x 1280 and 1080 x 2340.
std::vector<Phone> bothPhones();
// Both phones, each in Hungarian, English and German.
inline auto bothPhonesInEachLanguage() {
    return ::testing::Combine(::testing::ValuesIn(bothPhones()), ::testing::Values("hu", "en", "de"));
}

// A phone's drawing area and the language it shows; `name()`, as
// "<lang>_<w>x<h>", ends the PNG names.
struct Look {
    double width, height;
    const char* lang;
    std::string name() const;
};
// The two phones (720 x 1280, 1080 x 2340), each in Hungarian, English and German.
std::vector<Look> everyLook();

bool apart(const ui::Rect& a, const ui::Rect& b);
bool inside(const ui::Rect& inner, const ui::Rect& outer);

struct InTheirBoxes {
    // false: a text counts as shown by its own flag, whatever its ancestors.
    bool shownInTree = true;
    // Texts whose box starts above this stage row are passed over too (what
    // stays over a scrolled panel).
    double top = 0;
};

// Every text `<root>.<path>` that is shown, not empty and whose box stands
// whole between the header and the footer paints inside its box (the pixels
// it changes), at no less than the smallest size; the texts checked are added
// to `checked`.
void expectTextsInTheirBoxes(Harness& h, const std::string& root, const std::vector<std::string>& texts,
                             std::set<std::string>& checked, InTheirBoxes how = {});

struct InPlace {
    // Every text named must be shown and not empty; false: the others are passed over.
    bool everyTextShown = false;
    // The box must also stand inside the drawing area.
    bool insideDrawingArea = false;
    // Only the texts whose box stands between the header and the footer (and
    // below `band`) are checked, and at least one must be.
    bool onlyInView = false;
    // A node of the screen that covers what scrolls beneath it.
    std::string band = {};
};

// Each text `<screen>.<name>`: drawn, inside its box, its box inside the
// screen, and apart from the others'.
void expectTextsInPlace(Harness& h, const std::string& screen, const std::vector<std::string>& texts,
                        InPlace how = {});

}  // namespace hb::testkit::render
