#pragma once
// The pictures the nodes keep for one renderer (layers, groups, sprites,
// scaled bitmaps), in the order they were last drawn. After a frame, the
// pictures of nodes out of sight are let go, the longest undrawn first, while
// all of them take more than the budget: a list scrolled from end to end
// keeps the pictures of the rows last seen, not of every row ever seen.
// Pictures of nodes in sight stay, though a frame that repaints only part of
// the window does not draw them: painted again, they could land a fraction
// of a pixel from what the window still shows of them. Internal to
// platform/qt; the caches enter it as they are drawn (paint::cacheOf).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>

namespace hb::ui {
class Node;
}

namespace hb::qt::paint {

struct NodeCache;

class PictureLedger {
public:
    using Place = std::list<NodeCache*>::iterator;

    // The cache's pictures are drawn in `frame`; a cache not in the ledger enters it.
    Place enter(NodeCache& cache);
    void drawn(NodeCache& cache, std::uint64_t frame);
    // Counts the pictures drawn in `frame` at their present size, then lets
    // go of the bands of pages not `inSight`, and of the pictures of other
    // nodes not in sight until all take at most `budget` bytes.
    void endFrame(std::uint64_t frame, std::size_t budget, const std::function<bool(const ui::Node&)>& inSight);
    // The cache goes away.
    void forget(NodeCache& cache);
    std::size_t bytes() const { return bytes_; }

private:
    std::list<NodeCache*> order_;  // the least recently drawn first
    std::size_t bytes_ = 0;
};

}  // namespace hb::qt::paint
