#pragma once
// Scenes a test sets without walking through every tap that leads there, each
// named as the user would see it. They are the one place where the suites
// reach into the application to set a scene; what a test then checks it reads
// off the screen and the stored tree.
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "tests/testkit/harness.hpp"

namespace hb::app::media {
enum class MediaScreen;
}

namespace hb::testkit {

// The application entered without a sign-in, as a buyer sees it: the first
// start, the panel put away, the catalogue and the bars in.
void enterAsBuyer(Harness& h);
// The same, with the staff right set and the header's staff buttons shown as
// the permission scan would; the side menu's entries 1 and 2 stay tappable,
// so their handlers' own check of the right is what a test sees.
void enterWithStaffButtons(Harness& h, bool administrator);

// A screen of the screen table slid in to its shown place, or to its parked one.
void openScreen(Harness& h, const std::string& screen, double seconds = 0.5);
void parkScreen(Harness& h, const std::string& screen, double delay = 0);
// The buyer menu, forms and offer list and the catalogue with its public
// screens put away, as every staff entry does.
void putBuyerSideAway(Harness& h);
// Every staff screen put away and the side menu closed, as the buyer side's openers do.
void putStaffSideAway(Harness& h);

// The language in force, as the stored login or a language button leaves it.
void useLanguage(Harness& h, const std::string& code);
// The error banner withdrawn, wherever it is.
void dismissBanner(Harness& h);
// `strokes` upward drags from 80 % to 30 % of the height in the middle, each
// in a finger's small moves (a drag stops short of its limit by up to one
// move), with time for each glide.
void dragUp(Harness& h, int strokes);

// The staff list read again from slot 1, as its side-menu entry does; and the
// slot its walk read last.
void restartStaffListWalk(Harness& h);
double staffListSlot(Harness& h);

// The side menu's entries "LÓ NYÍLVÁNTARTÁS" (the horse list walked from
// horse 1, in view) and "NYOMTATÁS" (page 1 of the stock, in view).
void openHorseList(Harness& h);
void openPrintPage(Harness& h);

// --- The staff horse screens, on a horse given by its number.
// The staff sheet opened on horse `number` as a list row opens it; a number
// that numbers no horse (0, 2.5, ...) fails the test and opens nothing.
void openSheetOn(Harness& h, double number);
// The new-horse wizard's end for horse `number`: the current staff horse at
// once, its sheet a second later.
void endWizardOn(Harness& h, double number);
// The current staff horse's number; 0 while none is chosen.
double currentStaffHorse(Harness& h);
// The staff pedigree of the current staff horse, as the per-horse menu's entry opens it.
void openStaffPedigree(Harness& h);

// One screen drawn into the bare drawing area as start-up draws it, nothing
// else started (for the checks of a drawing).
ui::Node& drawOnly(Harness& h, const std::string& screen);

// --- State that only the application sets: the signed-in user, the profile
// copy, the staff right, the id counters' copies, the market's horse and the
// staff lists' walks. Their fields are private to their subsystems, and these
// presets are the one way a test puts a value there (a test reaches it the
// way the application does where it can: a seeded record and its read). Each
// writes the named state alone: nothing is shown, read or written with it.
void presetUserId(Harness& h, const std::string& uid);
// What the registration side's form leaves: the name, e-mail and phone typed.
void presetTypedUser(Harness& h, const std::string& name, const std::string& email, const std::string& phone);
// Whether the service reported the address confirmed at this sign-in.
void presetEmailVerified(Harness& h, bool verified);
// The in-memory profile copy, as the profile read (and a buyer's edit) leave it.
void presetProfileCopy(Harness& h, const app::accounts::CustomerProfileRecord& copy);
// The administrator right as the permission scan sets it; the view stays as it is.
void presetAdministratorRight(Harness& h, bool administrator);
// The slot the permission scan read last.
void presetPermissionScanSlot(Harness& h, double slot);
// The slot the staff grant editor works on, as a row's tap leaves it.
void presetStaffDialogSlot(Harness& h, double slot);
// An id counter's copy on Accounts, named by its field.
enum class CounterCopy {
    admin_lista_id,
    ugyfel_lista_id,
    uj_lo_ID,
    elado_lo_katszam_ID,
    elado_lo_ajanlat_ID,
    elado_lo_ID_ajanlat_ID,
    user_ajanlat_ID,
    admin_id,
    ugyfel_id,
};
void presetCounterCopy(Harness& h, CounterCopy counter, double value);
// The staff offer and customer lists left part-way through their walks: rows
// filled (44, 37), the offer walk stopped at offer 2, the customer walk at
// customer 52 and stopped, the customer search on e-mail.
void leaveStaffListsMidWalk(Harness& h);

// --- The same for the media and the horse list.
// The photo picker's flags of `screens` set true, the others left as they
// are (the menu itself keeps one true: this reaches the other mixes).
void presetPickerFlags(Harness& h, const std::vector<app::media::MediaScreen>& screens);
// The horse list's walk marked running or stopped, no read started or dropped.
void presetHorseListWalk(Harness& h, bool running);

}  // namespace hb::testkit
