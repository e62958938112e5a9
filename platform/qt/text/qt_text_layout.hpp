#pragma once
// What the text painter, the fitting rules and the measurement share: one
// way to lay out a line, so that what is measured is what is painted.
// Internal to platform/qt.
#include <QFont>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/utf8/utf8.hpp"

namespace hb::qt {

// UTF-8 as a QString, with the byte offset where each UTF-16 unit starts.
struct Utf16Text {
    QString text;
    std::vector<std::size_t> byteAt;  // one per unit, then the byte length

    explicit Utf16Text(std::string_view s) {
        text.reserve(static_cast<qsizetype>(s.size()));
        byteAt.reserve(s.size() + 1);
        for (std::size_t i = 0; i < s.size();) {
            const utf8::Decoded d = utf8::decode(s, i);
            if (d.code >= 0x10000) {
                text.append(QChar(QChar::highSurrogate(d.code)));
                text.append(QChar(QChar::lowSurrogate(d.code)));
                byteAt.insert(byteAt.end(), 2, i);
            } else {
                text.append(QChar(static_cast<char16_t>(d.code)));
                byteAt.push_back(i);
            }
            i += d.length;
        }
        byteAt.push_back(s.size());
    }
    int indexOf(std::size_t byte) const {
        return static_cast<int>(std::lower_bound(byteAt.begin(), byteAt.end(), byte) - byteAt.begin());
    }
};

bool lineBreak(QChar c);
// One line: every break a space, so indices stay those of the text.
QString flattened(QString s);
// Paragraphs: every break (CR LF counts as one) a line separator.
QString paragraphs(QString s);
// Without the spaces and breaks at its end.
QString trimmedEnd(QString s);

// A layout of s in the font, its emoji runs in the colour emoji font, left
// to right as its base direction.
std::unique_ptr<QTextLayout> layoutOf(const QString& s, const QFont& font, QTextOption::WrapMode wrap);

// One unbroken line, at x 0 and y 0.
struct OneLine {
    std::unique_ptr<QTextLayout> layout;
    QTextLine line;
    double width = 0, height = 0;
};
OneLine oneLine(const QString& s, const QFont& font);

// The UTF-16 indices where the grapheme clusters of s begin, then s's length.
std::vector<int> clusterStops(const QString& s);

}  // namespace hb::qt
