#include "app/register/sale_catalogue.hpp"

#include <array>
#include <string>

#include "app/accounts/counters.hpp"
#include "app/common/values.hpp"

namespace hb::app::horse_register {
namespace {

using E = SaleCatalogueEntry;
constexpr std::array<RecordKey<E>, 2> kKeys{{key("lo_elado", &E::lo_elado), key("lo_idn", &E::lo_idn)}};

constexpr const char* kWho = "SAVE_ELADO_LO_KATSZAM_ID_LO_ID";

}  // namespace

nlohmann::ordered_json SaleCatalogueEntry::toJson() const { return recordToJson(*this, keys()); }
RecordKeys<SaleCatalogueEntry> SaleCatalogueEntry::keys() { return kKeys; }

backend::Path saleCatalogueEntryPath(std::int64_t number) {
    if (number < 1) throw backend::PathError("catalogue number below 1");
    return backend::Path::parse("elado_katalogus") / number;
}

std::optional<std::int64_t> catalogueNumber(double number) {
    if (!isWholeNumber(number) || number < 1) return std::nullopt;
    return static_cast<std::int64_t>(number);
}

std::optional<std::int64_t> catalogueNumber(std::string_view text) { return catalogueNumber(textNumber(text)); }

void SaleCatalogue::open(double horse) {
    ++opening_;
    horse_ = catalogueNumber(horse).value_or(0);
    stored_.reset();
    given_.reset();
    editListing_ = 0;
    wanted_ = false;
}

void SaleCatalogue::storedNumber(std::string_view katalogusSzam) { stored_ = catalogueNumber(katalogusSzam); }

void SaleCatalogue::beginEdit() { editListing_ = 0; }

bool SaleCatalogue::allowed(std::string_view who) const {
    if (!ports_.adminAllowed()) {
        ports_.trouble.log().trace(who, "refused: no administrator right");
        return false;
    }
    if (horse_ == 0) {
        ports_.trouble.log().trace(who, "refused: no horse number");
        return false;
    }
    return true;
}

void SaleCatalogue::list() {
    if (!allowed("A_LO_ELADO")) return;
    const std::uint64_t listing = ++latestListing_;
    editListing_ = listing;
    wanted_ = true;
    ++pending_;
    const bool started = ports_.database.raiseCounter(
        accounts::counter_paths::saleCatalogue(),
        [this, listing, opening = opening_, horse = horse_](std::optional<std::int64_t> number) {
            --pending_;
            const bool thisOpening = opening == opening_;
            if (!number || *number < 1) {
                ports_.trouble.report("A_LO_ELADO", "catalogue counter is not a whole number");
                if (thisOpening) ports_.numbered(std::nullopt);
                return;
            }
            const bool latest = thisOpening && listing == latestListing_;
            writeEntry(*number, latest && wanted_ && ports_.forSale(), horse);
            if (latest) given_ = *number;
            if (thisOpening) ports_.numbered(latest ? number : std::nullopt);
        });
    if (!started) {
        --pending_;
        wanted_ = false;
        ports_.trouble.report("A_LO_ELADO", "catalogue counter raise not started");
    }
}

void SaleCatalogue::withdraw() {
    if (!allowed("CATALOGUE_WITHDRAWAL")) return;
    wanted_ = false;
    // A listing still waiting for its number writes false itself when it comes.
    if (numberPending()) return;
    const std::optional<std::int64_t> held = given_ ? given_ : stored_;
    if (!held) return ports_.trouble.log().trace("CATALOGUE_WITHDRAWAL", "no catalogue number held: nothing written");
    withdrawChecked(*held);
}

bool SaleCatalogue::cancelEdit() {
    const bool listedInEdit = editListing_ != 0 && editListing_ == latestListing_ && wanted_;
    editListing_ = 0;
    if (listedInEdit) withdraw();
    return listedInEdit;
}

void SaleCatalogue::withdrawChecked(std::int64_t number) {
    const auto place = ports_.trouble.path(kWho, [number] { return saleCatalogueEntryPath(number); });
    if (!place) return;
    const auto check = [this, number, horse = horse_](std::optional<backend::Json> entry) {
        if (!entry || catalogueNumber(numberField(*entry, "lo_idn")) != horse)
            return ports_.trouble.log().trace(
                kWho, "entry " + std::to_string(number) + " does not name horse " + std::to_string(horse) + ": kept");
        writeEntry(number, false, horse);
    };
    if (!ports_.database.readOnce(*place, check)) ports_.trouble.report(kWho, "entry read not issued");
}

void SaleCatalogue::writeEntry(std::int64_t number, bool forSale, std::int64_t horse) {
    if (!ports_.adminAllowed()) return ports_.trouble.log().trace(kWho, "refused: no administrator right");
    const auto place = ports_.trouble.path(kWho, [number] { return saleCatalogueEntryPath(number); });
    if (!place) return;
    const SaleCatalogueEntry entry{forSale, static_cast<double>(horse)};
    ports_.trouble.set(ports_.database, kWho, *place, entry.toJson());
}

}  // namespace hb::app::horse_register
