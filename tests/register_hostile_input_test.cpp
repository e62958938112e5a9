// Every field of both wizard pages typed full of hostile input: a text ten
// thousand characters long, emoji, the characters of a database path, numbers
// that are not numbers and a number with a comma. Each ends in the value
// stored exactly as typed or in a clear line under a number field; never a
// crash, a record at another path or a half-written record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/common/values.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/new_horse_pedigree_page.hpp"
#include "app/register/pedigree_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_hostile_values.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;
using hb::app::horse_register::PedigreeRecord;
using hb::testkit::Harness;
using Json = nlohmann::json;

const char* kNumberFields[] = {"TX_afa", "TX_aukcios_ar", "TX_fedezes_ar"};

// A hidden language page is typed into after a tap on its tab.
void typeAnywhere(Harness& h, const std::string& page, const std::string& path, const std::string& value) {
    for (const char* lang : {"EN", "DE"}) {
        for (const char* pageName : {".LANG_", ".P_"}) {
            const auto at = path.find(std::string(pageName) + lang + ".");
            if (at != std::string::npos) tapOnPage(h, page + path.substr(0, at) + ".BT_" + lang + ".LANG_BT");
        }
    }
    // A field the pedigree page took over from the data page holds the value already.
    if (h.node(page + path).text() == value) return;
    tapOnPage(h, page + path);
    // What the opening put there (the VAT's 27, the owner) goes first.
    h.scene().keyEdit(hb::ui::Scene::EditKey::End);
    for (int i = 0; i < 100 && !h.node(page + path).text().empty(); ++i) h.backspace();
    h.key(value);
}

// Long values are compared without printing them.
#define EXPECT_SAME(a, b) EXPECT_TRUE((a) == (b)) << #a << " (" << std::string(a).size() << " bytes)"

std::size_t keysHolding(const Json& stored, const std::string& value) {
    std::size_t n = 0;
    for (const auto& [k, v] : stored.items()) n += v.is_string() && v.get<std::string>() == value;
    return n;
}

// One case per value, so the cases run side by side.
class HostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, EveryFieldOfBothPagesEndsStoredAsTypedOrInAClearLine) {
    {
        const std::string value = GetParam().value;
        Harness h;
        signInAsStaff(h);
        openNewHorseFromTheSideMenu(h);
        const auto inputs = hb::app::horse_register::dataPageInputs();
        for (const std::string& path : inputs) typeAnywhere(h, kData, path, value);
        h.tap(kSave);
        h.advance(1.0);

        const double number = hb::app::textNumber(value);
        if (!std::isfinite(number)) {
            // Refused before a number is taken: the lines say why, the texts stay.
            for (const char* f : kNumberFields) {
                EXPECT_TRUE(h.node(kData + f + ".hibaTX").shown()) << f;
                EXPECT_SAME(h.node(kData + f + ".inputTX").text(), value) << f;
            }
            EXPECT_FALSE(h.db("lovak/adatlap"));
            EXPECT_EQ((*h.db("ids/uj_lo_id"))["idn"], 0);
            EXPECT_FALSE(h.app().horseRegister().uj_lo_adatlap_mentes());
            for (const char* f : kNumberFields) {
                tapOnPage(h, kData + f + ".inputTX");
                h.scene().keyEdit(hb::ui::Scene::EditKey::End);
                for (std::size_t i = 0; i < value.size(); ++i) h.backspace();
            }
            h.tap(kSave);
            h.advance(1.0);
            for (const char* f : kNumberFields) EXPECT_FALSE(h.node(kData + f + ".hibaTX").shown()) << f;
        }
        const auto horse = h.db("lovak/adatlap/1");
        ASSERT_TRUE(horse);
        EXPECT_EQ(horse->size(), 106u);
        const HorseRecord r = HorseRecord::fromJson(*horse);
        EXPECT_SAME(r.nev, value);
        EXPECT_SAME(r.kereso_nev, hb::app::lowerCase(value));
        EXPECT_SAME(r.hosszu_leiras_de, value);
        EXPECT_SAME(r.licenc_ev, value);
        EXPECT_EQ(r.elado_afa, std::isfinite(number) ? number : 0);
        EXPECT_SAME(r.ueln, value) << "the tap empties the field before the typing";
        // Every text the page holds: 44 inputs less the three numbers, plus the copies that equal their source.
        EXPECT_GE(keysHolding(*horse, value), inputs.size() - 3);
        EXPECT_EQ(h.db("lovak/adatlap")->size(), 1u) << "one horse, at its own number";

        const auto pedigreeInputs = hb::app::horse_register::pedigreePageInputs();
        for (const std::string& path : pedigreeInputs) typeAnywhere(h, kPedigree, path, value);
        h.tap(kSave);
        h.advance(1.5);
        const auto pedigree = h.db("lovak/szarmazas/1");
        ASSERT_TRUE(pedigree);
        EXPECT_EQ(pedigree->size(), 68u);
        EXPECT_EQ(keysHolding(*pedigree, value), 67u) << "every text key as typed";
        EXPECT_EQ((*pedigree)["idn"], 1);
        EXPECT_EQ(h.db("lovak/szarmazas")->size(), 1u);
    }
}

// Only a decimal number with a point passes a number field; what the reader
// would also take ("+5", "1e3") is refused with the field's line.
TEST(NumberFieldEntry, OnlyADecimalNumberWithAPointIsWritten) {
    struct Case {
        const char* typed;
        double stored;  // NaN: refused
    };
    for (Case c : {Case{"12", 12}, Case{"12.5", 12.5}, Case{"0.5", 0.5}, Case{".5", 0.5}, Case{"5.", 5},
                   Case{"-3", -3}, Case{" 5 ", 5}, Case{"", 0}, Case{"1e3", NAN}, Case{"+5", NAN}, Case{"0x10", NAN},
                   Case{"inf", NAN}, Case{"nan", NAN}, Case{"1,5", NAN}, Case{"1.2.3", NAN}, Case{"-", NAN},
                   Case{".", NAN}, Case{"1 5", NAN}}) {
        Harness h;
        signInAsStaff(h);
        openNewHorseFromTheSideMenu(h);
        typeAnywhere(h, kData, "TX_afa.inputTX", c.typed);
        h.tap(kSave);
        h.advance(1.0);
        const auto horse = h.db("lovak/adatlap/1");
        if (std::isnan(c.stored)) {
            EXPECT_TRUE(h.node(kData + "TX_afa.hibaTX").shown()) << c.typed;
            EXPECT_FALSE(horse) << c.typed;
            continue;
        }
        EXPECT_FALSE(h.node(kData + "TX_afa.hibaTX").shown()) << c.typed;
        ASSERT_TRUE(horse) << c.typed;
        EXPECT_DOUBLE_EQ(HorseRecord::fromJson(*horse).elado_afa, c.stored) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, HostileInput,
                         hostileValues(), hostileName);

}  // namespace
