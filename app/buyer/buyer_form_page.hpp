#pragma once
// What the buyer's profile form (USER_ADATLAP_USER) and the registration-
// completion form (USER_ADATLAP_REG) share: one table of the 23 inputs, each
// with its caption, the profile key it shows and the choice under which the
// completion requires it; the two section headings, the private/company and
// EU-member radio pairs, and the three language buttons. Each form draws one
// into its page and adds its own controls below the last row.
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "app/accounts/customer_profile.hpp"
#include "app/common/builder.hpp"
#include "app/common/form.hpp"

namespace hb::app {
class App;
}

namespace hb::app::buyer {

// The end of both forms' saves: both stored copies written from the loaded
// profile 0.2 s later (each saver reads it as it runs), the form parked and
// the catalogue opened.
void saveBothCopiesAndLeave(App& app, ui::Node& form);

using Profile = accounts::CustomerProfileRecord;

// The form's rows: one per input, the birth date one row of three parts.
enum Input : std::size_t {
    Email,
    FamilyName,
    FirstName,
    Title,
    Phone,
    Country,
    CountryCode,
    Postcode,
    City,
    Street,
    DisplayName,
    Birth,
    CompanyName,
    TaxNumber,
    EuTaxNumber,
    CompanyPhone,
    CompanyCountry,
    CompanyCountryCode,
    CompanyPostcode,
    CompanyCity,
    CompanyStreet,
    kInputRows,
};

// Under which choice the completion requires an input.
enum class Need { Never, PrivatePerson, Company };
Need needOf(Input row);

// The two radio pairs' ticks.
struct Ticks {
    bool privatePerson = false, company = false, euYes = false, euNo = false;
};
enum Tick : std::size_t { PrivateTick, CompanyTick, EuYesTick, EuNoTick };

// The y below the EU pair where a form's own controls start (design units).
inline constexpr double kOwnControlsTop = 3260;

class BuyerFormPage {
public:
    BuyerFormPage();

    // Draws the shared parts into `page`; `markers` adds the red marker of
    // each input that can be required. The tick taps and the language taps
    // run the handlers given.
    void draw(ui::Node& page, bool markers, std::function<void(Tick)> onTick,
              std::function<void(const char* code)> onLanguage);

    // Every caption in `lang`; after the Hungarian button the company's
    // country-code caption leaves out "(HUN)".
    void label(const std::string& lang, bool byHungarianButton);
    // The texts of `values` into the inputs, as they stand.
    void fill(const Profile& values);
    // The inputs' texts into the members of `typed` the table names.
    void typedInto(Profile& typed) const;
    const std::string& textOf(Input row, std::size_t part = 0) const;

    form::Form<Profile>& inputs() { return inputs_; }
    form::Form<Ticks>& ticks() { return ticks_; }
    bool ticked(Tick t) const { return ticks_.mark(t).visible(); }
    void setTicked(Tick t, bool on) { ticks_.mark(t).setVisible(on); }
    // A tap on one box of a radio pair: an unticked box is ticked and its
    // partner unticked; a ticked box is unticked and its partner ticked.
    // Answers whether the pair's first box (private, EU yes) is ticked now.
    bool switchPair(Tick tapped);

    // The red marker of a requirable input (none for the others).
    ui::Node* marker(Input row) const { return markers_[row]; }
    void hideMarkers();
    ui::Node& languageButton(std::size_t i) const { return *languages_[i].node; }

private:
    form::Form<Profile> inputs_;
    form::Form<Ticks> ticks_;
    std::array<ui::TextNode*, kInputRows> captions_{};
    std::array<ui::TextNode*, 2> dateCaptions_{};  // month and day; the year's is in captions_
    std::array<ui::Node*, kInputRows> markers_{};
    ui::TextNode *personal_ = nullptr, *company_ = nullptr, *euQuestion_ = nullptr;
    std::array<build::Control, 3> languages_{};
};

}  // namespace hb::app::buyer
