// What the store refuses to hold: values nested deeper than the limit below
// their path, over-long keys and texts, and text that is not UTF-8. A refused
// set throws BackendError with a one-line message and writes nothing, and no
// value, however deep, can exhaust the stack on its way in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/utf8/utf8.hpp"
#include "tests/temp_store.hpp"

namespace {

using hb::backend::BackendError;
using hb::backend::EmbeddedBackend;
using hb::backend::Json;
using hb::backend::kMaxDepth;
using hb::backend::kMaxKeyBytes;
using hb::backend::kMaxTextBytes;
using hb::backend::Path;

const Path kHorse = Path::parse("lovak/adatlap/42");
const Json kBefore = {{"nev", "Villám"}, {"ar", 18500}};

class StoreLimits : public ::testing::Test {
protected:
    StoreLimits() {
        // Two neighbouring records, so that a refused set which damaged the one beside its target
        // would show in the whole-tree comparison too.
        backend->database().set(kHorse, kBefore);
        backend->database().set(Path::parse("lovak/adatlap/43"), kBefore);
    }

    // Sets `value` at `at` and expects the refusal, with the whole tree as it was.
    std::string refusal(const Path& at, const Json& value) {
        // The empty path reads the root, so the later comparison covers places far from `at` as
        // well. An exception of another type is not caught here and fails the test.
        const auto before = backend->readNow(Path());
        std::string message;
        try {
            backend->database().set(at, value);
            ADD_FAILURE() << "the set was not refused";
        } catch (const BackendError& e) {
            message = e.what();
        }
        EXPECT_EQ(backend->readNow(Path()), before) << "a refused set wrote something";
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // A key one byte over the 768-byte limit is already longer than 600, so a message about it
        // cannot quote the key in full.
        EXPECT_LT(message.size(), 600u) << "the message must stay one readable line";
        return message;
    }

    hb::testing::TempStore store{"hb-limits-test"};
    // Bound to a member of `store`, which therefore has to be declared first.
    std::unique_ptr<EmbeddedBackend>& backend = store.backend;
};

// [[[...[1]...]]] with `levels` arrays, or the same with objects keyed "k".
Json nested(int levels, bool objects) {
    Json v = 1;
    // Wraps from the inside out in a loop, so building 30000 levels needs no recursion here. With
    // 2 levels of objects the result is {"k": {"k": 1}}.
    for (int i = 0; i < levels; ++i) v = objects ? Json{{"k", std::move(v)}} : Json::array({std::move(v)});
    return v;
}

TEST_F(StoreLimits, ValuesUpToTheDepthLimitAreStoredAndOneLevelMoreIsRefused) {
    for (const bool objects : {true, false}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        // The number 1 at the centre is not a level: 32 containers around it are stored, 33 are
        // refused.
        const Json deepest = nested(kMaxDepth, objects);
        backend->database().set(kHorse, deepest);
        Json expected = 1;  // arrays read back as objects keyed by index
        for (int i = 0; i < kMaxDepth; ++i) expected = Json{{objects ? "k" : "0", std::move(expected)}};
        EXPECT_EQ(backend->readNow(kHorse), expected);

        backend->database().set(kHorse, kBefore);
        const std::string message = refusal(kHorse, nested(kMaxDepth + 1, objects));
        EXPECT_NE(message.find("deeper than 32 levels"), std::string::npos) << message;
    }
}

TEST_F(StoreLimits, DepthCountsBelowThePathWhereverThePathLies) {
    Path deepPath;
    // The path alone has 40 segments, more than the depth limit. With 32 levels of value below it
    // the total is 72 and still accepted, because counting starts at the value.
    for (int i = 0; i < 40; ++i) deepPath = deepPath / ("p" + std::to_string(i));
    EXPECT_NO_THROW(backend->database().set(deepPath, nested(kMaxDepth, true)));
    refusal(deepPath, nested(kMaxDepth + 1, true));
}

TEST_F(StoreLimits, AValueNestedThirtyThousandLevelsIsRefusedWithoutExhaustingTheStack) {
    for (const bool objects : {false, true}) {
        const std::string message = refusal(kHorse, nested(30000, objects));
        EXPECT_NE(message.find("deeper than"), std::string::npos) << message;
    }
    // The same text as the console would parse it.
    const Json parsed = Json::parse(std::string(30000, '[') + "1" + std::string(30000, ']'));
    refusal(kHorse, parsed);
}

TEST_F(StoreLimits, KeysAndPathSegmentsUpToTheLimitAreStoredAndLongerOnesRefused) {
    const std::string longest(kMaxKeyBytes, 'k');
    // A list of pairs that start with a string becomes a JSON object, so this is one key with the
    // value 1.
    backend->database().set(kHorse, {{longest, 1}});
    EXPECT_EQ(backend->readNow(kHorse / longest), Json(1));
    // The same key arrives by the other route, as a path segment, and meets the same limit.
    backend->database().set(kHorse / longest, 2);
    EXPECT_EQ(backend->readNow(kHorse / longest), Json(2));

    const std::string tooLong(kMaxKeyBytes + 1, 'k');
    EXPECT_NE(refusal(kHorse, {{"nev", "x"}, {tooLong, 1}}).find("longer than 768 bytes"), std::string::npos);
    refusal(kHorse / tooLong, 1);
    // The long key sits two objects down, so checking only the top-level keys of a value would
    // miss it.
    refusal(kHorse, {{"a", {{"b", {{tooLong, true}}}}}});
}

TEST_F(StoreLimits, TextsUpToTheLimitAreStoredAndLongerOnesRefused) {
    const std::string longest(kMaxTextBytes, 'x');
    backend->database().set(kHorse / "megjegyzes", longest);
    // The limit is measured in bytes, as `size()` counts them, not in characters.
    EXPECT_EQ(backend->readNow(kHorse / "megjegyzes")->get_ref<const std::string&>().size(), kMaxTextBytes);

    // The message has to name the key whose text is too long. The valid "nev" beside it must not
    // be written either, since a set is refused as a whole.
    const std::string message = refusal(kHorse, {{"nev", "x"}, {"megjegyzes", std::string(kMaxTextBytes + 1, 'x')}});
    EXPECT_NE(message.find("megjegyzes"), std::string::npos) << message;
}

struct BadBytes {
    const char* what;
    std::string bytes;
};

const BadBytes kIllFormed[] = {
    {"a lone continuation byte", "ab\x80"},
    {"a sequence cut short", "Vill\xC3"},
    {"a sequence cut short in the middle", "\xE2\x82x"},
    {"an overlong form", "\xC0\xAF"},
    {"an overlong three-byte form", "\xE0\x80\xAF"},
    {"a surrogate half", "\xED\xA0\x80"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
    {"a byte that never starts a sequence", "\xF5\x80\x80\x80"},
    {"FE and FF", "\xFE\xFF"},
    {"Latin-1 instead of UTF-8", "Vill\xE1m"},
};

TEST_F(StoreLimits, TextsAndKeysThatAreNotUtf8AreRefusedWherePathOrValueHoldsThem) {
    for (const BadBytes& bad : kIllFormed) {
        SCOPED_TRACE(bad.what);
        // The bad bytes are tried in five places: a text, an array element further down, a key, a
        // path segment, and a bare text set at the root.
        EXPECT_NE(refusal(kHorse, {{"nev", bad.bytes}}).find("not valid UTF-8"), std::string::npos);
        refusal(kHorse, {{"ok", {{"deeper", Json::array({"fine", bad.bytes})}}}});
        refusal(kHorse, {{"nev" + bad.bytes, "x"}});
        refusal(kHorse / ("nev" + bad.bytes), "x");
        refusal(Path(), bad.bytes);
    }
}

TEST_F(StoreLimits, WellFormedTextOfEveryLengthOfSequenceIsStoredAsWritten) {
    // Covers sequences of one to four bytes, in keys as well as texts. They must read back
    // unchanged, with no normalising or escaping.
    const Json value = {{"nev", "Villám Ősz"}, {"jel", "€ 𝄞 🐎"}, {"ékezet_kulcs", "\x7F"}, {"utolsó", "\xF4\x8F\xBF\xBF"}};
    backend->database().set(kHorse, value);
    EXPECT_EQ(backend->readNow(kHorse), value);
}

TEST_F(StoreLimits, RefusalMessagesShowControlCharactersAndBadBytesEscaped) {
    // The unfinished sequence at the end gets the key refused; the escape character before it
    // shows how the message prints it.
    const std::string message = refusal(kHorse, {{"bad\x1b[31mkey\xC3", 1}});
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    // Here the backslash is a literal character: the message spells the control byte out as \x1B,
    // in upper-case hex.
    EXPECT_NE(message.find("\\x1B[31m"), std::string::npos) << message;
    // The message stays valid UTF-8 although the key it quotes is not.
    EXPECT_TRUE(hb::utf8::valid(message)) << message;
}

}  // namespace
