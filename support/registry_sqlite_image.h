#pragma once
// A copy of the whole hive as it stood at one commit, kept in a file beside
// it ("HIVE.image"), so that a run which only reads settings need not open
// SQLite at all.
//
// A hive holds a few hundred short rows, while opening SQLite, reading its
// schema and preparing its statements costs a short run of lanterna-convert
// as much as converting the file does. A read batch therefore reads the
// image instead, when the image was taken of the file as it stands now: the
// same file (device and inode), the same size and times of change, and the
// same first 100 bytes, whose change counter SQLite moves on every commit
// that writes. No writer may be at work meanwhile (a write lock held, or a
// journal beside the file); then the hive is read as ever. The image is
// only ever a shortcut: a missing, stale or damaged one is ignored and
// made afresh from the hive.

#include "support/registry_raw.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace lanterna::detail {

using KeyId = std::int64_t;

struct SubKey {
    KeyId id;
    std::string name;
};

// What tells one state of the hive file from another.
struct HiveStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNs = 0;
    std::int64_t statusChangedNs = 0;
    // SQLite's file header: format, page size, change counter, version.
    std::array<unsigned char, 100> header{};
    bool operator==(const HiveStamp&) const = default;
};

class HiveImage {
public:
    struct Key {
        KeyId id;
        KeyId parent;
        std::string name;
    };
    struct Value {
        KeyId key;
        std::string name;
        RawValue value;
    };

    // Rows in any order; names as stored.
    HiveImage(const HiveStamp& stamp, std::vector<Key> keys, std::vector<Value> values);

    const HiveStamp& stamp() const { return stamp_; }

    // As the hive answers: names compare with ASCII case folding, up to
    // their first zero byte; lists come in the order of their folded names.
    std::optional<KeyId> FindSubKey(KeyId parent, const std::string& name) const;
    std::vector<SubKey> SubKeys(KeyId key) const;
    std::optional<RawValue> GetValue(KeyId key, const std::string& name) const;
    std::vector<std::pair<std::string, RawValue>> Values(KeyId key) const;

    std::string Serialized() const;
    // Nothing when `bytes` are not a whole image (cut short, damaged,
    // another format).
    static std::optional<HiveImage> Parse(std::string_view bytes);

private:
    struct Entry {
        KeyId owner;
        std::string folded;
        std::size_t row;
        bool operator<(const Entry& other) const;
    };
    static std::vector<Entry> Index(const std::vector<std::pair<KeyId, const std::string*>>& rows);
    std::vector<Entry>::const_iterator Find(const std::vector<Entry>& index, KeyId owner,
                                            const std::string& name) const;

    HiveStamp stamp_;
    std::vector<Key> keys_;
    std::vector<Value> values_;
    // By owner (parent or key) and folded name.
    std::vector<Entry> keyIndex_;
    std::vector<Entry> valueIndex_;
};

// Where the image of the hive at `hivePath` is kept.
std::string HiveImagePath(const std::string& hivePath);

// The stamp of the hive file as it stands, read through a kept descriptor
// (see registry_sqlite_probe.h). Nothing when the file is missing or
// unreadable, or a writer is at work on it.
std::optional<HiveStamp> QuietHiveStamp(const std::string& hivePath);

// The stamp of the hive file a connection of this process has open, taken
// while the connection holds it locked for reading.
std::optional<HiveStamp> LockedHiveStamp(sqlite3* connection, const std::string& hivePath);

// The image kept for the hive; nothing when there is none whole.
std::optional<HiveImage> LoadHiveImage(const std::string& hivePath);
// Keeps the image for later runs. An image that cannot be written is only a
// shortcut missed, never an error.
void SaveHiveImage(const std::string& hivePath, const HiveImage& image) noexcept;

} // namespace lanterna::detail
