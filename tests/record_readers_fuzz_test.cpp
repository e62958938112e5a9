// Hostile stored values against every reader of records and the store's
// write: random bytes (most of them no UTF-8), wrong types and nested values.
// A reader never throws and always hands out valid UTF-8; the store either
// takes a value whole or refuses it with BackendError and writes nothing; and
// what a reader made of a stored record can always be written back, so a
// record that was damaged elsewhere (an older store, another client) cannot
// stop the application at every start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/common/values.hpp"
#include "platform/utf8/utf8.hpp"
#include "tests/temp_store.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

namespace {

using hb::backend::BackendError;
using hb::backend::Json;
using hb::backend::Path;
namespace utf8 = hb::utf8;

constexpr int kRounds = 3000;

// The keys the readers look for, so that hostile values land where they read.
const std::vector<std::string> kKnownKeys = {
    "user_name", "user_email", "user_id",   "user_ugyfel_id", "user_timezone", "user_emailVerified",
    "admin_name", "admin_email", "admin_id", "jog_admin",     "jog_doktor",    "idn"};

class HostileValues {
public:
    explicit HostileValues(unsigned seed) : random_(seed) {}

    std::string bytes() {
        std::string s(static_cast<std::size_t>(pick(0, 12)), '\0');
        for (char& c : s) {
            switch (pick(0, 3)) {
                case 0: c = static_cast<char>(pick(0x20, 0x7e)); break;
                case 1: c = static_cast<char>(pick(0x80, 0xff)); break;  // mostly ill-formed
                case 2: c = static_cast<char>(pick(0, 0x1f)); break;
                default: c = "áőűé€"[pick(0, 9)]; break;                   // pieces of good sequences
            }
        }
        return s;
    }

    std::string key() { return pick(0, 2) == 0 ? bytes() : kKnownKeys[pick(0, static_cast<int>(kKnownKeys.size()) - 1)]; }

    Json value(int depth = 0) {
        switch (pick(0, depth > 36 ? 6 : 9)) {
            case 0: return nullptr;
            case 1: return pick(0, 1) == 1;
            case 2: return static_cast<std::int64_t>(random_());
            case 3: return std::ldexp(static_cast<double>(random_()), pick(-40, 40)) * (pick(0, 1) ? 1 : -1);
            case 4: return pick(0, 1) ? "true" : "false";
            case 5:
            case 6: return bytes();
            case 7: {
                Json a = Json::array();
                for (int i = pick(0, 3); i > 0; --i) a.push_back(value(depth + 1));
                return a;
            }
            default: {
                Json o = Json::object();
                for (int i = pick(0, 4); i > 0; --i) o[key()] = value(depth + 1);
                return o;
            }
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937_64 random_;
};

// Whether every text and key anywhere in `value` is valid UTF-8.
bool allUtf8(const Json& value) {
    if (value.is_string()) return utf8::valid(value.get_ref<const std::string&>());
    if (value.is_object())
        for (const auto& [k, v] : value.items())
            if (!utf8::valid(k) || !allUtf8(v)) return false;
    if (value.is_array())
        for (const auto& v : value)
            if (!allUtf8(v)) return false;
    return true;
}

// Every reader of the application on one stored record; none may throw, and
// each text it hands out is valid UTF-8.
void readEveryWay(const Json& record) {
    for (const std::string& k : kKnownKeys) {
        const auto text = hb::app::textField(record, k);
        if (text) {
            ASSERT_TRUE(utf8::valid(*text)) << utf8::printable(*text);
        }
        hb::app::numberField(record, k);
        hb::app::booleanField(record, k);
        hb::app::notABoolean(record, k);
    }
    const auto profile = hb::app::accounts::CustomerProfileRecord::fromJson(record);
    ASSERT_TRUE(allUtf8(Json(profile.toJson())));
    hb::app::accounts::grantRights(record);
}

class RecordReadersFuzz : public ::testing::Test {
protected:
    hb::testing::TempStore store{"hb-fuzz-test"};
    std::unique_ptr<hb::backend::EmbeddedBackend>& backend = store.backend;
};

TEST_F(RecordReadersFuzz, ReadersNeverThrowOnHostileValuesAndHandOutValidUtf8) {
    HostileValues hostile(20210401);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Json record = hostile.value();
        ASSERT_NO_THROW(readEveryWay(record));
        Json object = Json::object();  // the same values where the readers look for them
        for (const std::string& k : kKnownKeys) object[k] = hostile.value();
        ASSERT_NO_THROW(readEveryWay(object));
        if (HasFatalFailure()) return;
    }
}

TEST_F(RecordReadersFuzz, StoreTakesAValueWholeOrRefusesItAndWhatItHoldsIsValidUtf8) {
    HostileValues hostile(1617264307);
    const Path place = Path::parse("users/u1/profil");
    const Path neighbour = Path::parse("users/u1/jelszo_nelkul");
    backend->database().set(neighbour, {{"megmarad", true}});
    int taken = 0, refused = 0;
    constexpr int kWrites = kRounds / 3;  // each one a synced commit
    for (int round = 0; round < kWrites; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Json value = hostile.value();
        const auto before = backend->readNow(place);
        try {
            backend->database().set(place, value);
            ++taken;
            const auto stored = backend->readNow(place);
            if (stored) {
                ASSERT_TRUE(allUtf8(*stored));
                ASSERT_NO_THROW(readEveryWay(*stored));
            }
        } catch (const BackendError&) {
            ++refused;
            ASSERT_EQ(backend->readNow(place), before) << "a refused set wrote something";
        }
        ASSERT_EQ(backend->readNow(neighbour), Json({{"megmarad", true}}));
    }
    EXPECT_GT(taken, kWrites / 10) << "the generator must give good values too";
    EXPECT_GT(refused, kWrites / 10) << "the generator must give bad values too";
}

TEST_F(RecordReadersFuzz, CounterOverAnyStoredRecordAnswersANumberOrNothingAndNeverThrows) {
    HostileValues hostile(42);
    const Path counter = Path::parse("ids/uj_lo_id");
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        try {
            backend->database().set(counter, {{"idn", hostile.value()}, {hostile.key(), hostile.value()}});
        } catch (const BackendError&) {
            continue;
        }
        bool answered = false;
        ASSERT_TRUE(backend->database().raiseCounter(counter, [&](std::optional<std::int64_t>) { answered = true; }));
        store.loop.runDue();
        ASSERT_TRUE(answered);
    }
}

// Rows written by something that did not check UTF-8 (an older build, another
// tool): put into the file past the store's checks.
void storeRawText(const std::filesystem::path& database, const std::string& key, const std::string& bytes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO tree_leaves (path, kind, value) VALUES (?1, 1, ?2)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

TEST_F(RecordReadersFuzz, AProfileStoredWithBadBytesReadsWithReplacementsAndWritesBack) {
    const Path profile = Path::parse("users/u1/profil");
    backend->database().set(profile, {{"user_name", "placeholder"}, {"user_id", "u1"}, {"user_timezone", -60}});
    storeRawText(store.folder / "backend.sqlite", "users/u1/profil/user_name", "Vill\xE1m \xC3");
    storeRawText(store.folder / "backend.sqlite", "users/u1/profil/user_cim", "\xFF\xFE");
    const auto stored = backend->readNow(profile);
    ASSERT_TRUE(stored);
    const auto record = hb::app::accounts::CustomerProfileRecord::fromJson(*stored);
    EXPECT_EQ(record.user_name, "Vill\xEF\xBF\xBDm \xEF\xBF\xBD");
    EXPECT_EQ(record.user_cim, "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_NO_THROW(backend->database().set(profile, record.toJson()));
    EXPECT_EQ(hb::app::textField(*backend->readNow(profile), "user_name"), record.user_name);
}

// The whole application over a profile and a grant holding bad bytes: the
// sign-in, the profile read, the permission scan and the next start's stored
// login all come through.
TEST(RecordReadersJourney, ASignInOverRecordsWithBadBytesComesThroughAndSoDoesTheNextStart) {
    hb::testkit::Harness h;
    hb::testkit::Person anna("anna@stud.test", "lovak-2021");
    const std::string uid = hb::testkit::makeAccount(h, anna);
    h.seed("admin_jog/1", hb::testkit::staffGrant("Anna", "anna@stud.test", 1, true, false));
    const auto database = h.dataFolder() / "backend" / "backend.sqlite";
    storeRawText(database, "users/" + uid + "/profil/user_name", "Kov\xE1" "cs \xC3");
    storeRawText(database, "users/" + uid + "/profil/user_varos", "\xED\xA0\x80");
    storeRawText(database, "admin_jog/1/admin_name", "\xFF");
    ASSERT_NO_THROW(hb::testkit::signInThroughThePanel(h, anna.email, anna.password));
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.app().accounts().load().user_name, "Kov\xEF\xBF\xBD" "cs \xEF\xBF\xBD");
    ASSERT_NO_THROW(h.restart());
    ASSERT_NO_THROW(h.advance(5));
    EXPECT_TRUE(h.app().shell().user_isSignedIn()) << "the stored login signed in again";
    EXPECT_EQ(h.app().accounts().user_id(), uid);
}

}  // namespace
