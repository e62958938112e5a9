#pragma once
// Text laid out once per text, font, wrapping, alignment and box width: the
// layouts asked for recently are kept and handed out again while those hold,
// so painting or measuring a text that did not change costs no layout. The
// lines are laid out from the top of the box as the text painter does: each
// at the box width when the text wraps (else unbroken), placed by alignment
// (ui::alignedOffset).
// Needs a QGuiApplication; one thread (the painting one).
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

#include "platform/ui/node.hpp"

namespace hb::qt {

struct LaidOutText {
    std::unique_ptr<QTextLayout> layout;  // as layoutOf (qt_text_layout.hpp) makes it
    QRectF lines;                         // what the lines cover, from the box's top left
};

// Valid until the next call.
const LaidOutText& laidOut(const QString& text, const QFont& font, bool wrap, ui::Align align, double boxWidth);

// Layouts made anew since the start (for tests and benchmarks).
long layoutsMade();

}  // namespace hb::qt
