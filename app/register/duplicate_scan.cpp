#include "app/register/duplicate_scan.hpp"

#include "app/register/register_paths.hpp"

namespace hb::app::horse_register {

void DuplicateScan::start() {
    walk_.begin();
    matched_ = false;
    position_ = 0;
    step();
}

void DuplicateScan::step() {
    const double bound = ports_.bound();
    if (!(position_ + 1 <= bound)) {
        position_ = 0;
        if (onEnd) onEnd(matched_);
        return;
    }
    position_ += 1;
    if (onProgress) onProgress(position_);
    const bool issued = ports_.database.readOnce(
        paths::horse(position_), [this, walk = walk_.value()](std::optional<backend::Json> stored) {
            answer(walk, std::move(stored));
        });
    if (!issued) {
        ports_.trace(kind_.name, "read not issued at " + numberText(position_));
        ports_.banner();
    }
}

void DuplicateScan::answer(std::uint64_t walk, std::optional<backend::Json> stored) {
    if (!walk_.current(walk)) return;
    if (stored && stored->is_object()) {
        const auto it = stored->find(kind_.comparedKey);
        const std::string typed = lowerCase(typedText ? typedText() : std::string());
        if (it != stored->end() && it->is_string() && it->get<std::string>() == typed) {
            matched_ = true;
            if (onMatch) onMatch(textField(*stored, "nev").value_or(""));
        }
    }
    step();
}

}  // namespace hb::app::horse_register
