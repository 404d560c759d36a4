// What the registry routines do, through registry.h and registry_raw.h only,
// so the same suite runs against every backend.
#include "support/registry_seam.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using namespace std::string_literals;
using detail::GetRawValue;
using detail::PutRawValue;
using detail::RawValue;
using detail::SubKeyNames;
using detail::ValueNames;
using detail::ValueType;

// The expected messages in the read tables spell this name out, so changing it means changing them
// too.
constexpr const char* Name = "Some Value";

// How a read ends: with a result or with exactly this error message.
template <class T>
struct Outcome {
    // Holding a value means the read must return it; empty means the read must raise, and only
    // then is error compared.
    std::optional<T> result;
    std::string error;
};

// T is deduced from the argument, which is why text cases pass ""s: a plain literal would give an
// Outcome<const char*> that does not fit the table.
template <class T>
Outcome<T> Returns(T value)
{
    return {value, {}};
}

// T cannot be deduced from the message, so callers name it.
template <class T>
Outcome<T> Fails(const char* message)
{
    return {std::nullopt, message};
}

template <class T>
struct ReadCase {
    // Becomes part of the test's name through CaseLabel, so it must be unique within its table and
    // hold only letters, digits and underscores.
    const char* label;
    std::optional<RawValue> stored; // nothing: the value is missing
    Outcome<T> expected;
};

template <class T>
std::string CaseLabel(const testing::TestParamInfo<ReadCase<T>>& info)
{
    return info.param.label;
}

// OwnKeyTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
template <class T>
class ReadTest : public OwnKeyTest, public testing::WithParamInterface<ReadCase<T>> {
protected:
    using Read = T (*)(RootKey, const std::string&, const std::string&);

    void Check(Read read)
    {
        // The base depends on T, so GetParam is found only through this->.
        const ReadCase<T>& c = this->GetParam();
        // With nothing stored, not even the key exists yet, because SetUp removed it. A "Missing"
        // case therefore covers a missing key as well as a missing value.
        if (c.stored)
            PutRawValue(HKCU, Key(), Name, *c.stored);
        // This asks whether a result is present, not whether it is true: a bool case with
        // Returns(false) must take this branch, not the one expecting an error.
        if (c.expected.result)
            EXPECT_EQ(read(HKCU, Key(), Name), *c.expected.result);
        else
            EXPECT_EQ(RegistryErrorOf([&] { read(HKCU, Key(), Name); }), c.expected.error);
    }
};

// --- text reads -------------------------------------------------------------

using TextReadTest = ReadTest<std::string>;
TEST_P(TextReadTest, ReadsStoredValue)
{
    Check(RegGetString);
}

// The s suffix keeps zero bytes in the data: "abc\0"s is four bytes, while a plain literal would
// be cut at its first zero. Text ends at the first zero byte or at the end of the data, so
// "ab\0cd\0" reads as "ab" and unterminated "abc" is read whole. A missing value reads as empty
// text without an error, unlike the integer and bool reads. ExpandString is accepted, but its
// %PATH% is left unexpanded.
const ReadCase<std::string> textReads[] = {
    {"Missing", std::nullopt, Returns(""s)},
    {"EmptyStringData", RawValue{ValueType::String, ""}, Returns(""s)},
    {"EmptyBinaryData", RawValue{ValueType::Binary, ""}, Returns(""s)},
    {"Terminated", RawValue{ValueType::String, "abc\0"s}, Returns("abc"s)},
    {"Unterminated", RawValue{ValueType::String, "abc"}, Returns("abc"s)},
    {"ZeroByteInside", RawValue{ValueType::String, "ab\0cd\0"s}, Returns("ab"s)},
    {"ExpandStringAsStored", RawValue{ValueType::ExpandString, "%PATH%\\x\0"s},
     Returns("%PATH%\\x"s)},
    {"Dword", RawValue{ValueType::Dword, "\1\0\0\0"s},
     Fails<std::string>("Invalid data type for 'Some Value'")},
    {"Binary", RawValue{ValueType::Binary, "abc\0"s},
     Fails<std::string>("Invalid data type for 'Some Value'")},
};
INSTANTIATE_TEST_SUITE_P(Cases, TextReadTest, testing::ValuesIn(textReads), CaseLabel<std::string>);

// --- integer reads ----------------------------------------------------------

using IntegerReadTest = ReadTest<std::int32_t>;
TEST_P(IntegerReadTest, ReadsStoredValue)
{
    Check(RegGetInteger);
}

// Length is judged before type: the five bytes of "1234\0" fail with "Failed to get data" although
// the type is wrong too, while the four of "123\0" fail with "Invalid data type". Shorter Dword
// data is filled up with zeros at the high end, so the bytes 34 12 read as 0x00001234 and no bytes
// at all read as 0. A missing value raises here.
const ReadCase<std::int32_t> integerReads[] = {
    {"Missing", std::nullopt, Fails<std::int32_t>("Failed to get data for 'Some Value'")},
    {"LittleEndian", RawValue{ValueType::Dword, "\x78\x56\x34\x12"s}, Returns(0x12345678)},
    {"Negative", RawValue{ValueType::Dword, "\xFE\xFF\xFF\xFF"s}, Returns(-2)},
    {"Minimum", RawValue{ValueType::Dword, "\0\0\0\x80"s}, Returns(INT32_MIN)},
    {"ShortDataZeroFilled", RawValue{ValueType::Dword, "\x34\x12"s}, Returns(0x1234)},
    {"NoData", RawValue{ValueType::Dword, ""}, Returns(0)},
    {"DwordTooLong", RawValue{ValueType::Dword, "\1\0\0\0\0"s},
     Fails<std::int32_t>("Failed to get data for 'Some Value'")},
    {"ShortString", RawValue{ValueType::String, "12\0"s},
     Fails<std::int32_t>("Invalid data type for 'Some Value'")},
    {"FourByteString", RawValue{ValueType::String, "123\0"s},
     Fails<std::int32_t>("Invalid data type for 'Some Value'")},
    {"EmptyString", RawValue{ValueType::String, ""},
     Fails<std::int32_t>("Invalid data type for 'Some Value'")},
    {"LongString", RawValue{ValueType::String, "1234\0"s},
     Fails<std::int32_t>("Failed to get data for 'Some Value'")},
    {"FourByteBinary", RawValue{ValueType::Binary, "\1\0\0\0"s},
     Fails<std::int32_t>("Invalid data type for 'Some Value'")},
};
INSTANTIATE_TEST_SUITE_P(Cases, IntegerReadTest, testing::ValuesIn(integerReads),
                         CaseLabel<std::int32_t>);

// The quiet read answers what the raising one returns, and nothing wherever
// that one raises.
using QuietIntegerReadTest = ReadTest<std::int32_t>;
TEST_P(QuietIntegerReadTest, AnswersNothingWhereTheReadRaises)
{
    const ReadCase<std::int32_t>& c = GetParam();
    // Check is not used here because it expects an exception for the failing cases, and this read
    // must not raise.
    if (c.stored)
        PutRawValue(HKCU, Key(), Name, *c.stored);
    // Both sides are optionals: NoData must answer a present 0, while DwordTooLong must answer
    // nothing. The message in the table plays no part.
    EXPECT_EQ(RegFindInteger(HKCU, Key(), Name), c.expected.result);
}
// Sharing the table keeps both reads in step: a case added for RegGetInteger is checked here as
// well. The fixtures are aliases of one type, but GoogleTest tells the suites apart by name.
INSTANTIATE_TEST_SUITE_P(Cases, QuietIntegerReadTest, testing::ValuesIn(integerReads),
                         CaseLabel<std::int32_t>);

// --- bool reads -------------------------------------------------------------

using BoolReadTest = ReadTest<bool>;
TEST_P(BoolReadTest, ReadsStoredValue)
{
    Check(RegGetBool);
}

// Any nonzero number is true. OnlyHighByteSet is 0x01000000, which would turn false if the number
// were cut to its low byte before the comparison. Errors are the same as for integer reads.
const ReadCase<bool> boolReads[] = {
    {"Zero", RawValue{ValueType::Dword, "\0\0\0\0"s}, Returns(false)},
    {"One", RawValue{ValueType::Dword, "\1\0\0\0"s}, Returns(true)},
    {"Five", RawValue{ValueType::Dword, "\5\0\0\0"s}, Returns(true)},
    {"OnlyHighByteSet", RawValue{ValueType::Dword, "\0\0\0\1"s}, Returns(true)},
    {"MinusOne", RawValue{ValueType::Dword, "\xFF\xFF\xFF\xFF"s}, Returns(true)},
    {"Missing", std::nullopt, Fails<bool>("Failed to get data for 'Some Value'")},
    {"Text", RawValue{ValueType::String, "1\0"s},
     Fails<bool>("Invalid data type for 'Some Value'")},
};
INSTANTIATE_TEST_SUITE_P(Cases, BoolReadTest, testing::ValuesIn(boolReads), CaseLabel<bool>);

// --- every value routine opens its key creating it --------------------------

using ValueRoutinesTest = OwnKeyTest;

// Even a read that finds nothing leaves its key behind, so a caller that must not create keys has
// to ask RegHasKey first.
TEST_F(ValueRoutinesTest, FailedReadsStillCreateTheKeyAndEveryKeyAbove)
{
    struct Reader {
        const char* label;
        std::function<void(const std::string& key)> read;
        // What RegistryErrorOf answers; for the text read that is its marker for no exception, as
        // missing text is no error.
        std::string error;
    };
    const Reader readers[] = {
        {"text", [](const std::string& key) { EXPECT_EQ(RegGetString(HKCU, key, "Missing"), ""); },
         "(no ERegistryException)"},
        {"integer", [](const std::string& key) { RegGetInteger(HKCU, key, "Missing"); },
         "Failed to get data for 'Missing'"},
        {"bool", [](const std::string& key) { RegGetBool(HKCU, key, "Missing"); },
         "Failed to get data for 'Missing'"},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.label);
        // Each reader gets its own parent, so a key created by one cannot make the check of the
        // next pass.
        const std::string parent = Key(reader.label);
        const std::string key = parent + "\\Leaf";
        EXPECT_EQ(RegistryErrorOf([&] { reader.read(key); }), reader.error);
        // RegHasKey creates nothing itself, so a true answer here can only come from the read.
        EXPECT_TRUE(RegHasKey(HKCU, parent));
        EXPECT_TRUE(RegHasKey(HKCU, key));
        // The key is created bare: the failed read leaves no value named "Missing" in it.
        EXPECT_TRUE(SubKeyNames(HKCU, key).empty());
        EXPECT_TRUE(ValueNames(HKCU, key).empty());
    }
}

TEST_F(ValueRoutinesTest, WritesStoreTypeAndExactBytes)
{
    struct Write {
        const char* label;
        std::function<void()> write;
        RawValue stored;
    };
    // Text is stored with its terminating zero, so "abc" takes four bytes and empty text takes one
    // rather than none. Integers are stored low byte first: 0x01020304 becomes 04 03 02 01. Bools
    // are stored as Dwords of 1 or 0.
    const Write writes[] = {
        {"text", [&] { RegPutString(HKCU, Key(), Name, "abc"); }, {ValueType::String, "abc\0"s}},
        {"empty text", [&] { RegPutString(HKCU, Key(), Name, ""); }, {ValueType::String, "\0"s}},
        {"integer",
         [&] { RegPutInteger(HKCU, Key(), Name, 0x01020304); },
         {ValueType::Dword, "\4\3\2\1"s}},
        {"negative integer",
         [&] { RegPutInteger(HKCU, Key(), Name, -2); },
         {ValueType::Dword, "\xFE\xFF\xFF\xFF"s}},
        {"true", [&] { RegPutBool(HKCU, Key(), Name, true); }, {ValueType::Dword, "\1\0\0\0"s}},
        {"false", [&] { RegPutBool(HKCU, Key(), Name, false); }, {ValueType::Dword, "\0\0\0\0"s}},
    };
    // The writes all go to the same value, so each one also has to replace what the one before it
    // left.
    for (const auto& w : writes) {
        SCOPED_TRACE(w.label);
        w.write();
        // GetRawValue answers an optional, so a value that was not written compares unequal
        // instead of throwing.
        EXPECT_EQ(GetRawValue(HKCU, Key(), Name), w.stored);
    }
}

TEST_F(ValueRoutinesTest, WriteCreatesEveryMissingKeyAbove)
{
    // Neither A, B, C nor the test's own key exists before this write.
    RegPutInteger(HKCU, Key("A\\B\\C"), Name, 1);
    EXPECT_EQ(SubKeyNames(HKCU, Key()), std::vector<std::string>{"A"});
    EXPECT_EQ(SubKeyNames(HKCU, Key("A")), std::vector<std::string>{"B"});
    EXPECT_EQ(RegGetInteger(HKCU, Key("A\\B\\C"), Name), 1);
}

TEST_F(ValueRoutinesTest, ValuesRoundTrip)
{
    // Besides the extremes, 0x7F, 0x80 and 0xFFFF sit where a value squeezed through one or two
    // bytes would change its sign or size.
    for (const std::int32_t value : {INT32_MIN, -1, 0, 1, 0x7F, 0x80, 0xFFFF, INT32_MAX}) {
        RegPutInteger(HKCU, Key(), Name, value);
        EXPECT_EQ(RegGetInteger(HKCU, Key(), Name), value);
    }
    // The second text is not valid UTF-8, so it survives only if bytes are passed through
    // unconverted. The third is long enough to show that reads do not depend on a small fixed
    // buffer.
    for (const std::string& text : {"plain"s, "caf\xE9 \xFF\x80 \x01"s, std::string(20000, 'x')}) {
        RegPutString(HKCU, Key(), Name, text);
        EXPECT_EQ(RegGetString(HKCU, Key(), Name), text);
    }
    for (const bool value : {true, false}) {
        RegPutBool(HKCU, Key(), Name, value);
        EXPECT_EQ(RegGetBool(HKCU, Key(), Name), value);
    }
}

TEST_F(ValueRoutinesTest, WriteReplacesValueOfAnotherType)
{
    // The type is switched in both directions, from Dword to String and back, and the raw bytes
    // show that nothing of the longer text remains.
    RegPutInteger(HKCU, Key(), Name, 7);
    RegPutString(HKCU, Key(), Name, "seven");
    EXPECT_EQ(GetRawValue(HKCU, Key(), Name), (RawValue{ValueType::String, "seven\0"s}));
    RegPutInteger(HKCU, Key(), Name, 8);
    EXPECT_EQ(GetRawValue(HKCU, Key(), Name), (RawValue{ValueType::Dword, "\x08\0\0\0"s}));
    // One name left means the value was replaced, not stored twice under different types.
    EXPECT_EQ(ValueNames(HKCU, Key()), std::vector<std::string>{Name});
}

TEST_F(ValueRoutinesTest, NamesIgnoreCaseAndKeepTheCaseTheyWereCreatedWith)
{
    RegPutString(HKCU, Key("MixedCase"), "ValueName", "first");
    EXPECT_EQ(RegGetString(HKCU, Key("MIXEDCASE"), "valuename"), "first");

    // Writing in another case must find the existing key and value. The lists below would show a
    // second entry if it had made new ones, or the new spelling if it had renamed them.
    RegPutString(HKCU, Key("mixedcase"), "VALUENAME", "second");
    EXPECT_EQ(RegGetString(HKCU, Key("MixedCase"), "ValueName"), "second");
    EXPECT_EQ(SubKeyNames(HKCU, Key()), std::vector<std::string>{"MixedCase"});
    EXPECT_EQ(ValueNames(HKCU, Key("MixedCase")), std::vector<std::string>{"ValueName"});
    EXPECT_TRUE(RegHasKey(HKCU, Key("mIxEdCaSe")));
    // Messages quote the name as the caller wrote it, not as it is stored.
    EXPECT_EQ(RegistryErrorOf([&] { RegGetInteger(HKCU, Key("MixedCase"), "VALUEname"); }),
              "Failed to get data for 'VALUEname'");
}

// --- removing and probing keys ----------------------------------------------

using RemoveKeyTest = OwnKeyTest;

const char* const elementNames[] = {"Background", "Comment", "Reserved", "Identifier",
                                    "Symbol",     "String",  "Number",   "Assembler"};

// Builds a tree two levels deep: one value in the style key itself and three in each element's
// subkey, so removal has to deal with values and subkeys alike.
void WriteStyle(const std::string& style)
{
    RegPutString(HKCU, style, "Name", "A style");
    for (const char* element : elementNames) {
        const std::string key = style + "\\" + element;
        RegPutInteger(HKCU, key, "Color", 0x123456);
        RegPutBool(HKCU, key, "Bold", true);
        RegPutString(HKCU, key, "Font", "Courier");
    }
}

TEST_F(RemoveKeyTest, RemovesStyleWithItsElementsAndSparesItsSiblings)
{
    const std::string style = Key("Style_0");
    WriteStyle(style);
    // This name starts with "Style_0", so a removal that matched by prefix alone would take it
    // along.
    WriteStyle(Key("Style_00"));
    RegPutInteger(HKCU, Key(), "Count", 2);

    // The case differs from the one written, since removal has to ignore case like the other
    // routines.
    RegRemoveKey(HKCU, Key("STYLE_0"));

    EXPECT_FALSE(RegHasKey(HKCU, style));
    for (const char* element : elementNames)
        EXPECT_FALSE(RegHasKey(HKCU, style + "\\" + element)) << element;
    EXPECT_EQ(SubKeyNames(HKCU, Key()), std::vector<std::string>{"Style_00"});
    EXPECT_EQ(RegGetInteger(HKCU, Key("Style_00\\Assembler"), "Color"), 0x123456);
    EXPECT_EQ(RegGetInteger(HKCU, Key(), "Count"), 2);
    // Made again, the key is empty: no value of the old one comes back.
    EXPECT_EQ(RegGetString(HKCU, style + "\\Comment", "Font"), "");
    // The text read just above created Comment and, with it, the style key. It exists again here,
    // but must not have its old "Name" value.
    EXPECT_TRUE(ValueNames(HKCU, style).empty());
}

TEST_F(RemoveKeyTest, MissingKeyIsNoError)
{
    EXPECT_NO_THROW(RegRemoveKey(HKCU, Key("Missing\\Deeper")));
    // The removal must not create keys on its way to the missing one.
    EXPECT_FALSE(RegHasKey(HKCU, Key()));
}

TEST_F(RemoveKeyTest, RootIsNeverRemoved)
{
    RegPutInteger(HKCU, Key(), Name, 3);
    // An empty path means the root itself. The call is accepted but leaves the keys below in
    // place, as the next read shows.
    EXPECT_NO_THROW(RegRemoveKey(HKCU, ""));
    EXPECT_EQ(RegGetInteger(HKCU, Key(), Name), 3);
}

using HasKeyTest = OwnKeyTest;

TEST_F(HasKeyTest, AnswersWithoutCreatingAnything)
{
    // The deepest key is asked for first: had that question created anything, the questions about
    // the keys above it would answer true.
    EXPECT_FALSE(RegHasKey(HKCU, Key("A\\B")));
    EXPECT_FALSE(RegHasKey(HKCU, Key("A")));
    EXPECT_FALSE(RegHasKey(HKCU, Key()));

    RegPutInteger(HKCU, Key("A"), Name, 1);
    EXPECT_TRUE(RegHasKey(HKCU, Key("A")));
    EXPECT_FALSE(RegHasKey(HKCU, Key("A\\B")));
    EXPECT_TRUE(RegHasKey(HKCU, ""));
}

// --- copying keys -----------------------------------------------------------

// Relative key path ("" for the key itself) to its values, for a whole tree.
using TreeValues = std::map<std::string, std::map<std::string, RawValue>>;

// Walks the tree depth first. Paths are kept relative to top, and the empty one is handled apart
// so that no key path ends in a backslash.
void CollectTree(const std::string& top, const std::string& below, TreeValues& tree)
{
    const std::string key = below.empty() ? top : top + "\\" + below;
    // Makes the entry before any value is read, so a key without values still appears in the
    // result.
    auto& values = tree[below];
    for (const auto& name : ValueNames(HKCU, key))
        values[name] = GetRawValue(HKCU, key, name).value();
    for (const auto& sub : SubKeyNames(HKCU, key))
        CollectTree(top, below.empty() ? sub : below + "\\" + sub, tree);
}

// As the paths are relative, trees read from two different keys compare equal when their contents
// match.
TreeValues TreeAt(const std::string& key)
{
    TreeValues tree;
    CollectTree(key, "", tree);
    return tree;
}

// Adds to whatever is already there; values not named in the tree stay.
void PutTree(const std::string& top, const TreeValues& tree)
{
    for (const auto& [below, values] : tree) {
        const std::string key = below.empty() ? top : top + "\\" + below;
        // Reading opens the key and creates it if missing. It has to be the text read, since an
        // integer read would raise for the missing value.
        RegGetString(HKCU, key, "(opening makes even a key without values)");
        for (const auto& [name, value] : values)
            PutRawValue(HKCU, key, name, value);
    }
}

// Holds data a copy made through the typed routines would damage: read as text, "a\0b\0" would
// shrink to "a". The empty data, the binary value and the key without values must also arrive
// unchanged.
const TreeValues sourceTree = {
    {"",
     {{"Text", {ValueType::String, "a\0b\0"s}},
      {"Path", {ValueType::ExpandString, "%PATH%;%TEMP%\0"s}},
      {"Number", {ValueType::Dword, "\x2A\0\0\0"s}},
      {"Blob", {ValueType::Binary, "\0\1\xFF"s}},
      {"Empty", {ValueType::String, ""}},
      {"Same", {ValueType::String, "from source\0"s}}}},
    {"Child", {{"Inner", {ValueType::Dword, "\1\2\3\4"s}}}},
    {"Child\\GrandChild", {{"Deep", {ValueType::String, "deep\0"s}}}},
    {"EmptyChild", {}},
};

using CopyKeyTest = OwnKeyTest;

TEST_F(CopyKeyTest, CopiesWholeTreeExactlyAndKeepsOtherDestinationValues)
{
    PutTree(Key("From"), sourceTree);
    // "Same" is a Dword here but a String in the source, so the copy must replace its type along
    // with its data. "Other" and "Extra" exist only here and must survive.
    PutTree(Key("To"), {{"",
                         {{"Same", {ValueType::Dword, "\7\0\0\0"s}},
                          {"Other", {ValueType::String, "stays\0"s}}}},
                        {"Child", {{"Extra", {ValueType::Binary, "x"}}}}});

    RegCopyKey(HKCU, Key("From"), Key("To"));

    // The expected result is the union of both trees, with the source winning where names meet.
    TreeValues expected = sourceTree;
    expected[""]["Other"] = {ValueType::String, "stays\0"s};
    expected["Child"]["Extra"] = {ValueType::Binary, "x"};
    EXPECT_EQ(TreeAt(Key("To")), expected);
    EXPECT_EQ(TreeAt(Key("From")), sourceTree);
}

TEST_F(CopyKeyTest, CopiesToSiblingWhoseNameStartsLikeTheSource)
{
    PutTree(Key("Style"), sourceTree);
    // "Style_1" starts with "Style" but lies beside it, so the check that refuses copies into the
    // source must compare whole key names.
    RegCopyKey(HKCU, Key("Style"), Key("Style_1"));
    EXPECT_EQ(TreeAt(Key("Style_1")), sourceTree);
}

TEST_F(CopyKeyTest, MissingSourceCopiesNothing)
{
    RegCopyKey(HKCU, Key("Missing"), Key("To"));
    // Unlike the value routines, a copy must not create the source by opening it.
    EXPECT_FALSE(RegHasKey(HKCU, Key("Missing")));
    EXPECT_FALSE(RegHasKey(HKCU, Key("To")));
}

TEST_F(CopyKeyTest, CopyIntoItselfOrBelowIsRefused)
{
    PutTree(Key("From"), sourceTree);
    // The last target differs in case and lies below a child that already exists. The refusal is
    // silent: no exception is raised, and the source tree shows no new key.
    for (const auto& to : {Key("From"), Key("From\\Sub"), Key("FROM\\child\\More")}) {
        SCOPED_TRACE(to);
        RegCopyKey(HKCU, Key("From"), to);
        EXPECT_EQ(TreeAt(Key("From")), sourceTree);
    }
}

// --- the write probe tests use ---------------------------------------------

using WriteProbeTest = OwnKeyTest;

TEST_F(WriteProbeTest, SeesEveryWriteFirstAndWhatItThrowsLeavesTheStoreAsItWas)
{
    RegPutInteger(HKCU, Key("From"), "Kept", 1);
    std::vector<std::string> seen;
    // Setting a probe answers the one it replaces, which is put back below.
    const auto previous =
        detail::SetWriteProbe([&](const std::string& key, const std::string& name) {
            seen.push_back(key + "|" + name);
            // The exception has to reach the caller of the write and stop it before anything is
            // changed.
            throw ERegistryException("refused");
        });
    const struct {
        const char* label;
        std::function<void()> write;
    } writes[] = {
        {"string", [&] { RegPutString(HKCU, Key("From"), "Kept", "x"); }},
        {"integer", [&] { RegPutInteger(HKCU, Key("New"), "V", 2); }},
        {"bool", [&] { RegPutBool(HKCU, Key("From"), "Kept", false); }},
        {"copy", [&] { RegCopyKey(HKCU, Key("From"), Key("To")); }},
        {"remove", [&] { RegRemoveKey(HKCU, Key("From")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.label);
        EXPECT_EQ(RegistryErrorOf(w.write), "refused");
    }
    // Reads are no writes.
    EXPECT_EQ(RegGetInteger(HKCU, Key("From"), "Kept"), 1);
    // Must happen before the test ends: TearDown removes the key, which would call this probe
    // again, after seen is gone, and raise.
    detail::SetWriteProbe(previous);
    // One entry for each write, in order. A value write reports its key and name; a copy reports
    // its destination and a removal its key, both with an empty name.
    EXPECT_EQ(seen, (std::vector<std::string>{Key("From") + "|Kept", Key("New") + "|V",
                                              Key("From") + "|Kept", Key("To") + "|",
                                              Key("From") + "|"}));
    // The refused write to a missing key must not even have created that key.
    EXPECT_FALSE(RegHasKey(HKCU, Key("New")));
    EXPECT_FALSE(RegHasKey(HKCU, Key("To")));
    EXPECT_EQ(ValueNames(HKCU, Key("From")), std::vector<std::string>{"Kept"});
}

} // namespace
} // namespace lanterna::test
