#pragma once
// The box rules of the new-horse data page, without the page: what each tap on
// a status, embryo, sex, pregnancy, castration, licence, foal-sex or size box
// and each colour or skill pick does to the form's state. The state is kept in
// a HorseRecord draft (flags, sex and colour texts, status stamps); the page
// mirrors every tick from it after each tap.
//
// Rules: in stock, archived and deceased exclude each other (at most one on);
// a status box stamps its own date only when a tap switches it on; a box
// switched on as a side effect gets no stamp; switching off keeps the stamp.
// The embryo pair, the foal-sex pair and the four sizes allow one box or none.
#include <span>
#include <string>

#include "app/register/horse_record.hpp"

namespace hb::app::horse_register {

enum class Status { InStock, Archived, Deceased, UnderSale };

// The groups that allow one box or none.
enum class OneOf { Embryo, FoalSex, Size };

class NewHorseForm {
public:
    // The opening values: in stock on, VAT 27, every other flag off, the sex
    // and colour texts and all six stamps empty.
    void open();
    // A stored record as the state: flags, sex and colour texts, stamps as stored.
    void load(const HorseRecord& stored) { draft_ = stored; }

    // `now` is the DateStamp of the tap, used when the tap stamps.
    void tapStatus(Status box, const std::string& now);
    void tapOneOf(OneOf group, std::size_t box);
    // A plain toggle: pregnant, castrated, a skill row.
    void toggle(bool HorseRecord::*flag);
    // Sex row of the value table; a male sex also switches pregnant off.
    void chooseSex(std::size_t row);
    void pickColour(std::size_t row);
    // Flips the licence and returns what the year input is to show: the year
    // as four digits when switched on, "0" when switched off.
    std::string tapLicence(int currentYear);

    const HorseRecord& draft() const { return draft_; }
    // The state for rules kept elsewhere (the staff sheet's status boxes).
    HorseRecord& draft() { return draft_; }
    bool flag(bool HorseRecord::*f) const { return draft_.*f; }
    static std::span<bool HorseRecord::* const> group(OneOf g);

private:
    HorseRecord draft_;
};

}  // namespace hb::app::horse_register
