#pragma once
// A duplicate scan of the new-horse data page, without the page: walks the
// horse numbers from 1 to the bound (the last number given out), one read in
// flight (RecordWalk), and compares one stored key of each record with the
// scanned field's text, lower-cased, whole text against whole text. Every
// match is reported (the page warns); the end reports whether any matched.
// Missing records are passed over.
//
// The bound is read again when the walk reaches it, so a horse saved during
// the scan is read too. The walk ends when the next number would pass the
// bound; a bound that is not a whole number counts as the whole number below
// it, and one below 1 or above the counters' range (a damaged counter) reads
// nothing. A start while a walk runs begins a new
// walk generation: answers of the earlier walk are dropped. A read that cannot
// be issued ends the walk with the banner and no end report, the position left
// at the number it tried.
#include <cstdint>
#include <functional>
#include <string>

#include "app/common/record_walk.hpp"
#include "app/common/trouble.hpp"

namespace hb::app::horse_register {

struct ScanPorts {
    backend::Database& database;
    loop::Loop& loop;
    std::function<double()> bound;
    const Trouble& trouble;
};

struct ScanKind {
    const char* name;         // for the log: LOAD_UJ_LO_NEV_ELLENORZES
    const char* comparedKey;  // kereso_nev, mikrochip
};
inline constexpr ScanKind kNameScan{"LOAD_UJ_LO_NEV_ELLENORZES", "kereso_nev"};
inline constexpr ScanKind kChipScan{"LOAD_UJ_LO_CHIP_ELLENORZES", "mikrochip"};

class DuplicateScan {
public:
    DuplicateScan(ScanKind kind, ScanPorts ports);

    // The scanned field's text at the moment an answer is compared.
    std::function<std::string()> typedText;
    // The number about to be read.
    std::function<void(double position)> onProgress;
    std::function<void(const std::string& storedName)> onMatch;
    std::function<void(bool matched)> onEnd;

    // Match flag false, position 0, then the walk from 1.
    void start();

    double position() const { return static_cast<double>(position_); }
    bool matched() const { return matched_; }
    std::uint64_t generation() const { return walk_.generation(); }

private:
    void walkFrom(std::int64_t first);
    std::int64_t boundNow() const;
    WalkStep compare(const std::optional<backend::Json>& stored);
    void ended(WalkEnd why, std::int64_t number);

    ScanKind kind_;
    ScanPorts ports_;
    RecordWalk walk_;
    std::int64_t position_ = 0;
    bool matched_ = false;
};

}  // namespace hb::app::horse_register
