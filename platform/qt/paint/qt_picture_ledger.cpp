/*
 * Keeps a recency list of node caches and a running byte total. Drawing a cache moves it to the
 * tail, so at the end of a frame the caches just drawn form the tail and eviction candidates wait
 * at the head. The total relies on each cache's `bytes` holding the size last counted for it.
 */
#include "platform/qt/paint/qt_picture_ledger.hpp"

#include "platform/qt/paint/qt_paint.hpp"

namespace hb::qt::paint {

PictureLedger::Place PictureLedger::enter(NodeCache& cache) { return order_.insert(order_.end(), &cache); }

void PictureLedger::drawn(NodeCache& cache, std::uint64_t frame) {
    if (cache.drawnAt == frame) return;
    cache.drawnAt = frame;
    // Splicing relinks the entry without invalidating `cache.place`.
    order_.splice(order_.end(), order_, cache.place);
}

void PictureLedger::endFrame(std::uint64_t frame, std::size_t budget,
                             const std::function<bool(const ui::Node&)>& inSight) {
    // Stops at the first cache not drawn this frame, since none drawn lies before it.
    for (auto it = order_.rbegin(); it != order_.rend() && (*it)->drawnAt == frame; ++it) {
        NodeCache& cache = **it;
        const std::size_t now = cache.pictureBytes();
        // With 100 in total, a cache growing from 30 to 50 gives 120.
        bytes_ = bytes_ - cache.bytes + now;
        cache.bytes = now;
    }
    // The bands of a page out of sight (parked, or scrolled away) go at once:
    // only those in sight are ever kept.
    for (auto it = order_.begin(); it != order_.end();) {
        NodeCache& cache = **it;
        if (cache.banded && cache.drawnAt != frame && !inSight(*cache.node)) {
            it = order_.erase(it);
            bytes_ -= cache.bytes;
            cache.letGo();
        } else {
            ++it;
        }
    }
    // Each pass removes the head or stamps it with this frame, so the loop ends even when what is
    // in sight exceeds the budget.
    while (bytes_ > budget && !order_.empty() && order_.front()->drawnAt != frame) {
        NodeCache& cache = *order_.front();
        if (inSight(*cache.node)) {
            drawn(cache, frame);  // looked at again only after the others
            continue;
        }
        order_.pop_front();
        bytes_ -= cache.bytes;
        cache.letGo();
    }
}

void PictureLedger::forget(NodeCache& cache) {
    // Takes off the size last counted, not the present one, so the total stays balanced.
    bytes_ -= cache.bytes;
    order_.erase(cache.place);
}

}  // namespace hb::qt::paint
