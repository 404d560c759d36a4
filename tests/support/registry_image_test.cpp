// The image a read batch answers from: the same answers as the hive, and
// never an answer the hive no longer holds.
#include "common/hivefaults.h"
#include "common/tempdir.h"
#include "support/registry_sqlite_image.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;
using detail::GetRawValue;
using detail::PutRawValue;
using detail::RawValue;
using detail::SubKeyNames;
using detail::ValueNames;
using detail::ValueType;

const std::string key = "Software\\LanternaTests\\Image";

// Everything the read routines answer about the test's keys, as one text.
std::string Answers()
{
    std::string text;
    // Writes the type's number next to the bytes, so two texts are equal only if the types agree
    // as well. A missing value reads "(none)", which sets it apart from an empty one.
    const auto value = [&](const std::string& path, const std::string& name) {
        const auto raw = GetRawValue(HKCU, path, name);
        text +=
            path + "|" + name + " = "
            + (raw ? std::to_string(static_cast<unsigned>(raw->type)) + ":" + raw->bytes : "(none)")
            + "\n";
    };
    // The keys are stored as Sub and Deeper; asking for SUB and sub checks that the image ignores
    // case as the hive does.
    for (const std::string path : {key, key + "\\SUB", key + "\\sub\\Deeper", key + "\\Missing"}) {
        text += path + (RegHasKey(HKCU, path) ? " is there\n" : " is missing\n");
        for (const auto& name : SubKeyNames(HKCU, path))
            text += "  key " + name + "\n";
        for (const auto& name : ValueNames(HKCU, path))
            text += "  value " + name + "\n";
        // The name with a zero byte inside is five characters long and is not stored, so a lookup
        // that stopped at the zero would search for Te instead.
        for (const std::string& name : std::vector<std::string>{"Text", "TEXT", "Number", "Zero",
                                                                std::string("Te\0xt", 5), "Absent"})
            value(path, name);
    }
    return text;
}

void FillHive()
{
    PutRawValue(HKCU, key, "Text", {ValueType::String, "some words"});
    // The length is given because a string made from the literal alone would end at its first zero
    // byte.
    PutRawValue(HKCU, key, "Number", {ValueType::Dword, std::string("\x2a\0\0\0", 4)});
    PutRawValue(HKCU, key, "Zero", {ValueType::Binary, std::string("a\0b", 3)});
    // A type number without a name in ValueType must come back unchanged from hive and image.
    PutRawValue(HKCU, key, "odd", {static_cast<ValueType>(77), "type of its own"});
    PutRawValue(HKCU, key + "\\Sub", "text", {ValueType::ExpandString, "%HOME%"});
    PutRawValue(HKCU, key + "\\Sub\\Deeper", "Number", {ValueType::Dword, "\1\0\0\0"});
    // Answers() lists zeta and Alpha as names without reading their values. They are written out
    // of alphabetical order and differ in case, so a listing sorted differently by the image would
    // show.
    PutRawValue(HKCU, key + "\\zeta", "Text", {ValueType::String, ""});
    PutRawValue(HKCU, key + "\\Alpha", "Text", {ValueType::String, "first"});
}

// Runs `work` in a read batch on a thread of its own, which has never used
// the hive, so it starts from what is on disk.
std::string InFreshReadBatch(const std::function<std::string()>& work)
{
    std::string result;
    std::thread thread([&] {
        // An exception that left the thread's function would end the whole program. It becomes a
        // text here, which a test can compare like any other answer.
        try {
            RegistryBatch batch(HKCU, BatchMode::Read);
            result = work();
            batch.Commit();
        } catch (const std::exception& error) {
            result = std::string("raised: ") + error.what();
        }
    });
    // The result may be read only after the join, which is what orders the thread's write before
    // it.
    thread.join();
    return result;
}

std::string StoredText()
{
    return RegGetString(HKCU, key, "Text");
}

class HiveImageTest : public testing::Test {
protected:
    TempDir dir_;
    const std::string hive_ = dir_.file("hive.sqlite");
    const std::string image_ = hive_ + ".image";
    // Declared last because it needs hive_. It is also destroyed first, so the variable is
    // restored before the folder goes.
    ScopedEnv registry_{"LANTERNA_REGISTRY", hive_};

    // A hive filled in, and its image made by a read batch of this thread,
    // which keeps it in memory too.
    void FillAndImage()
    {
        FillHive();
        {
            // The answers are thrown away; reading inside the batch is what matters, and the block
            // ends the batch before the image is looked for.
            RegistryBatch batch(HKCU, BatchMode::Read);
            Answers();
        }
        ASSERT_TRUE(fs::is_regular_file(image_));
    }
};

TEST_F(HiveImageTest, AReadBatchAnswersAsTheHiveDoesWhetherItMakesTheImageOrReadsIt)
{
    FillHive();
    // Read outside a batch and before any image exists, so this is the hive's own answer that the
    // others are measured against.
    const std::string fromHive = Answers();
    // The first fresh batch finds no image and makes it; the second, on a new thread, finds it on
    // disk.
    EXPECT_EQ(InFreshReadBatch(Answers), fromHive);
    ASSERT_TRUE(fs::is_regular_file(image_));
    EXPECT_EQ(InFreshReadBatch(Answers), fromHive);
    // The same thread again answers from the image it holds.
    EXPECT_EQ(InFreshReadBatch([] { return Answers() + Answers(); }), fromHive + fromHive);
}

// Each changes the hive, or spoils the image, after the image was made; the
// next read batch must see the hive as it now is.
struct StaleCase {
    const char* label;
    // Gets the paths of the hive and of its image. Cases that spoil the image alone expect "some
    // words", the value the hive still holds.
    std::function<void(const std::string& hive, const std::string& image)> change;
    const char* expected;
};

// Goes around the registry routines, as another program would, so they learn of the change from
// the file alone. It returns nothing because ASSERT_EQ needs a void function.
void UpdateThroughAnotherConnection(const std::string& hive, const char* sql)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(hive.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

const StaleCase staleCases[] = {
    {"WrittenByTheRoutines",
     [](const std::string&, const std::string&) { RegPutString(HKCU, key, "Text", "changed"); },
     "changed"},
    // Same size, and perhaps within one tick of the file's clock, where
    // only SQLite's change counter tells.
    {"SameSizeRowByAnotherConnection",
     [](const std::string& hive, const std::string&) {
         // The new text has the same 10 bytes as the old one, so the file keeps its size. The
         // statement also changes the rows called Text in other keys, which StoredText does not
         // read.
         UpdateThroughAnotherConnection(
             hive, "UPDATE hive_values SET data = CAST('SOME WORDS' AS BLOB) WHERE name = 'Text'");
     },
     "SOME WORDS"},
    {"ReplacedByAnotherHive",
     [](const std::string& hive, const std::string&) {
         fs::copy_file(hive, hive + ".copy");
         UpdateThroughAnotherConnection(
             hive + ".copy",
             "UPDATE hive_values SET data = CAST('copy' AS BLOB) WHERE name = 'Text'");
         // The rename puts a different file under the old name, so a connection still open on the
         // former file would go on seeing the old value.
         fs::rename(hive + ".copy", hive);
     },
     "copy"},
    {"ImageCutShort", [](const std::string&, const std::string& image) { CutShort(image, 9); },
     "some words"},
    {"ImageOneByteChanged",
     [](const std::string&, const std::string& image) {
         std::string bytes = ReadFileBytes(image);
         // Flips one bit in the middle, which keeps the length, so a check of the size alone would
         // accept the image.
         bytes[bytes.size() / 2] ^= 1;
         WriteFileBytes(image, bytes);
     },
     "some words"},
    {"ImageOfAnotherHive",
     [](const std::string& hive, const std::string& image) {
         const std::string other = hive + ".other";
         {
             // Points the routines at the second hive for this block only; its image is made by
             // the fresh batch.
             const ScopedEnv elsewhere("LANTERNA_REGISTRY", other);
             RegPutString(HKCU, key, "Text", "other hive");
             InFreshReadBatch(StoredText);
         }
         // The image put here is whole and correct in itself, but belongs to the other hive and
         // would answer "other hive".
         fs::rename(other + ".image", image);
     },
     "some words"},
};

class StaleImageTest : public HiveImageTest, public testing::WithParamInterface<StaleCase> { };

TEST_P(StaleImageTest, IsNeverAnswered)
{
    // Leaves one image on disk and one in this thread's memory, since each could go stale by
    // itself.
    FillAndImage();
    GetParam().change(hive_, image_);
    // From the image on disk, then from the one this thread holds.
    EXPECT_EQ(InFreshReadBatch(StoredText), GetParam().expected);
    RegistryBatch batch(HKCU, BatchMode::Read);
    EXPECT_EQ(StoredText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleImageTest, testing::ValuesIn(staleCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HiveImageTest, WhileAnotherProgramWritesTheHiveIsReadAsEver)
{
    // Keeps the wait for a locked hive short, so the refusal below comes after about 20 ms.
    const ScopedEnv wait("LANTERNA_REGISTRY_WAIT_MS", "20");
    FillAndImage();
    {
        // Readers go on beside a writer that has not yet committed.
        const HiveLock writer(hive_, HiveLockKind::Write);
        EXPECT_EQ(InFreshReadBatch(StoredText), "some words");
    }
    {
        // An exclusive lock shuts readers out too. The image on disk is intact, but an error must
        // come rather than an answer that could not be checked against the hive.
        const HiveLock committing(hive_, HiveLockKind::Exclusive);
        EXPECT_EQ(InFreshReadBatch(StoredText),
                  "raised: Cannot use the settings store " + hive_ + ": database is locked");
    }
    EXPECT_EQ(InFreshReadBatch(StoredText), "some words");
}

TEST_F(HiveImageTest, AReadBatchThatMustCreateAKeyWritesTheHive)
{
    FillAndImage();
    // Reading a string from a missing key creates that key, even in a read batch. The dot makes an
    // empty answer visible, as the result would also be empty if the work had not run.
    EXPECT_EQ(InFreshReadBatch([] { return RegGetString(HKCU, key + "\\New", "Text") + "."; }),
              ".");
    // This thread still holds an image from before the key existed, and must not answer from it.
    EXPECT_TRUE(RegHasKey(HKCU, key + "\\New"));
    EXPECT_EQ(InFreshReadBatch([] { return RegHasKey(HKCU, key + "\\New") ? "yes" : "no"; }),
              "yes");
}

TEST_F(HiveImageTest, IsNoMoreReadableThanTheHive)
{
    FillHive();
    // Set before the first image is made, since a file created with the usual default rights could
    // let other users read the values.
    fs::permissions(hive_, fs::perms::owner_read | fs::perms::owner_write);
    InFreshReadBatch(StoredText);
    EXPECT_EQ(fs::status(image_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(HiveImageFormatTest, AnythingButAWholeImageIsRefused)
{
    detail::HiveStamp stamp;
    // Fields other than zero make the comparison of stamps below mean something.
    stamp.inode = 12;
    stamp.header[24] = 3;
    // The rows read as number, parent and name: Software is 1 below the root 0, and Lanterna is 2
    // below Software. The value belongs to key 2.
    const detail::HiveImage image(stamp, {{1, 0, "Software"}, {2, 1, "Lanterna"}},
                                  {{2, "Name", {ValueType::Binary, std::string("\0\1", 2)}}});
    const std::string bytes = image.Serialized();
    const auto parsed = detail::HiveImage::Parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->stamp(), stamp);
    EXPECT_EQ(parsed->FindSubKey(1, "LANTERNA"), 2);
    EXPECT_EQ(parsed->GetValue(2, "name"), (RawValue{ValueType::Binary, std::string("\0\1", 2)}));
    // Tries each shorter length from the empty text up, so no cut may happen to look complete.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(detail::HiveImage::Parse(bytes.substr(0, size))) << size;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string spoiled = bytes;
        // In an ASCII letter this bit is the difference between upper and lower case. A changed
        // name would still match a lookup that ignores case, so the image has to be checked byte
        // by byte as a whole.
        spoiled[at] ^= 0x20;
        EXPECT_FALSE(detail::HiveImage::Parse(spoiled)) << at;
    }
    // Bytes after the end are refused as well, although everything before them is intact.
    EXPECT_FALSE(detail::HiveImage::Parse(bytes + "x"));
}

} // namespace
} // namespace lanterna::test
