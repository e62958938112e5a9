#pragma once
// A duplicate scan of the new-horse data page, without the page: walks the
// horse numbers from 1 to the bound (the last number given out, read afresh at
// every step), one read in flight, and compares one stored key of each record
// with the scanned field's text, lower-cased. Every match is reported (the
// page warns); the end reports whether any matched. Missing records are passed
// over. The walk ends when the next number would pass the bound, so a bound
// that is not a whole number, or one below the position, ends it too. A start
// while a walk runs begins a new generation: answers of the earlier walk are
// dropped. A read that cannot be issued ends the walk with the banner and no
// end report, the position left where it was.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/common/values.hpp"
#include "platform/backend/database.hpp"

namespace hb::app::horse_register {

struct ScanPorts {
    backend::Database& database;
    std::function<double()> bound;
    std::function<void()> banner;
    std::function<void(std::string_view what, std::string_view detail)> trace;
};

struct ScanKind {
    const char* name;         // for the log: LOAD_UJ_LO_NEV_ELLENORZES
    const char* comparedKey;  // kereso_nev, mikrochip
};
inline constexpr ScanKind kNameScan{"LOAD_UJ_LO_NEV_ELLENORZES", "kereso_nev"};
inline constexpr ScanKind kChipScan{"LOAD_UJ_LO_CHIP_ELLENORZES", "mikrochip"};

class DuplicateScan {
public:
    DuplicateScan(ScanKind kind, ScanPorts ports) : kind_(kind), ports_(std::move(ports)) {}

    // The scanned field's text at the moment an answer is compared.
    std::function<std::string()> typedText;
    std::function<void(double position)> onProgress;
    std::function<void(const std::string& storedName)> onMatch;
    std::function<void(bool matched)> onEnd;

    // Match flag false, position 0, then the first step.
    void start();
    // One step: the end, or the read of the next number.
    void step();

    double position() const { return position_; }
    bool matched() const { return matched_; }
    std::uint64_t generation() const { return walk_.value(); }

private:
    void answer(std::uint64_t walk, std::optional<backend::Json> stored);

    ScanKind kind_;
    ScanPorts ports_;
    double position_ = 0;
    bool matched_ = false;
    WalkGeneration walk_;
};

}  // namespace hb::app::horse_register
