/*
 * Lays out text and keeps the 512 most recently used results, so that asking again for the same
 * text, font, wrapping, alignment and width costs only a lookup. A hit moves to the front of a
 * list, and a miss is laid out there and may push out the last. The cache is one static object
 * without a lock, so callers must share a thread.
 */
#include "platform/qt/text/qt_layout_cache.hpp"

#include <QHash>

#include <algorithm>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/qt/text/qt_text_layout.hpp"

namespace hb::qt {
namespace {

constexpr std::size_t kKept = 512;

// Everything layOut depends on must be here, or one text could get another's layout. Widths match
// only when exactly equal.
struct Key {
    QString text;
    QString font;  // QFont::key(): family, size, weight and the rest
    bool wrap;
    ui::Align align;
    double width;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return qHashMulti(0, k.text, k.font, k.wrap, static_cast<int>(k.align), k.width);
    }
};

// Most recently used first; the map points into the list.
struct Cache {
    std::list<std::pair<Key, std::unique_ptr<LaidOutText>>> order;
    std::unordered_map<Key, decltype(order)::iterator, KeyHash> index;
    long made = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::unique_ptr<LaidOutText> layOut(const Key& k, const QFont& font) {
    auto out = std::make_unique<LaidOutText>();
    out->layout = layoutOf(k.text, font, k.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    QTextLayout& layout = *out->layout;
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(k.wrap ? std::max(1.0, k.width) : 1e6);
        line.setPosition(QPointF(ui::alignedOffset(k.align, k.width, line.naturalTextWidth()), y));
        out->lines = out->lines.united(line.naturalTextRect());
        y += line.height();
    }
    layout.endLayout();
    return out;
}

}  // namespace

// The reference holds until the entry is dropped by later calls, so use it at once.
const LaidOutText& laidOut(const QString& text, const QFont& font, bool wrap, ui::Align align, double boxWidth) {
    Cache& c = cache();
    Key key{text, font.key(), wrap, align, boxWidth};
    if (auto it = c.index.find(key); it != c.index.end()) {
        // Splicing moves the entry without copying it, and the iterators in the index stay valid.
        c.order.splice(c.order.begin(), c.order, it->second);
        return *it->second->second;
    }
    auto made = layOut(key, font);
    ++c.made;
    c.order.emplace_front(key, std::move(made));
    c.index.emplace(std::move(key), c.order.begin());
    if (c.order.size() > kKept) {
        // The index goes first, because the key it is looked up by lives in the list entry.
        c.index.erase(c.order.back().first);
        c.order.pop_back();
    }
    return *c.order.front().second;
}

long layoutsMade() { return cache().made; }

}  // namespace hb::qt
