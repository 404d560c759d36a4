/*
 * Answers the lookups of HiveAccess from sorted indexes in memory, and keeps the rows behind them
 * in a file next to the hive. Saving goes from a HiveImage through Serialized to the replacement
 * file; loading goes back through SmallFileBytes and Parse, which yields nothing for bytes that do
 * not add up. An image carries the HiveStamp of the hive file it was made from. Loading does not
 * compare that stamp with the hive, so an image proves nothing about the present hive until its
 * stamp is held against one from QuietHiveStamp or LockedHiveStamp.
 */
#include "support/registry_sqlite_image.h"

#include "support/ascii.h"
#include "support/registry_sqlite_db.h"
#include "support/registry_sqlite_probe.h"
#include "support/replacefile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanterna::detail {

namespace {

// Parse wants these exact bytes first, so a change of the layout needs a different text here to
// have older images refused.
constexpr std::string_view Magic = "lanterna hive image 1\n";

// Names are bound to SQLite as C strings, so they end at a zero byte there.
std::string AsBound(const std::string& name)
{
    // Without a zero byte find gives npos and the whole name is kept; "ab\0c" becomes "ab".
    return name.substr(0, name.find('\0'));
}

std::int64_t Nanoseconds(const timespec& time)
{
    // The LL factor makes the product 64-bit whatever the width of time_t; 2 s and 5 ns give
    // 2000000005.
    return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
}

bool StatStamp(const std::string& path, HiveStamp& stamp)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.changedNs = Nanoseconds(info.st_mtim);
    // A program can set the modification time back after writing, but that itself moves the status
    // change time, so both are kept.
    stamp.statusChangedNs = Nanoseconds(info.st_ctim);
    return true;
}

bool Exists(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0;
}

// The stamp of the file at `path`, its first bytes read by `readHeader`
// (true when it read them all); nothing when the file at the path changed
// meanwhile, or has no whole header (a new, empty hive).
template <class ReadHeader>
std::optional<HiveStamp> StampReadBy(const std::string& path, ReadHeader&& readHeader)
{
    HiveStamp stamp;
    HiveStamp after;
    // The order matters: the header is read between two looks at the path, so a file replaced or
    // written during the read shows up as a difference between them.
    if (!StatStamp(path, stamp) || !readHeader(stamp.header) || !StatStamp(path, after))
        return std::nullopt;
    // The second look has no header of its own; copying the first one leaves only the stat fields
    // to differ.
    after.header = stamp.header;
    if (after != stamp)
        return std::nullopt;
    return stamp;
}

// The whole of a regular file of modest size; nothing for anything else.
// Asked on every run, and missing on the first, so it raises nothing: the
// first exception a static program raises costs it milliseconds.
std::optional<std::string> SmallFileBytes(const std::string& path)
{
    // Far more than any hive holds; a larger file is no image of ours.
    constexpr off_t largest = 64 << 20;
    // O_NONBLOCK keeps the open from hanging when a FIFO stands at the path; the type is checked
    // only afterwards, on the descriptor, so that the check and the read concern the same file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    struct stat info { };
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largest) {
        bytes.emplace(static_cast<std::size_t>(info.st_size), '\0');
        // A short read, as from a file cut down since fstat, counts as failure rather than leaving
        // zero bytes at the end.
        if (read(fd, bytes->data(), bytes->size()) != static_cast<ssize_t>(bytes->size()))
            bytes.reset();
    }
    close(fd);
    return bytes;
}

// --- the file format: little-endian numbers, strings after their length,
// and a checksum of everything before it at the end.

class Writer {
public:
    void Number(std::uint64_t value)
    {
        // Lowest byte first on any machine: 258 is written as 02 01 and six zero bytes.
        for (int i = 0; i < 8; ++i)
            bytes_.push_back(static_cast<char>(value >> (8 * i)));
    }
    void Bytes(std::string_view text)
    {
        Number(text.size());
        bytes_.append(text);
    }
    void Raw(std::string_view text) { bytes_.append(text); }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Takes values off the front of a view it does not own, so the bytes must outlive it. A false
// result means the input ran out or did not match; the outputs may then be partly filled and
// reading should stop.
class Reader {
public:
    explicit Reader(std::string_view bytes)
        : rest_(bytes)
    {
    }
    bool Number(std::uint64_t& value)
    {
        if (rest_.size() < 8)
            return false;
        value = 0;
        // The step through unsigned char prevents sign extension: a plain char holding 0xFF could
        // otherwise set all the higher bits too.
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
        rest_.remove_prefix(8);
        return true;
    }
    bool Signed(std::int64_t& value)
    {
        std::uint64_t number = 0;
        const bool ok = Number(number);
        value = static_cast<std::int64_t>(number);
        return ok;
    }
    bool Bytes(std::string& text)
    {
        std::uint64_t length = 0;
        // The length comes from the file, so it is compared with what is left before any memory is
        // taken for it.
        if (!Number(length) || length > rest_.size())
            return false;
        text.assign(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return true;
    }
    bool Raw(std::string_view expected)
    {
        // substr clips to what is left, so an input shorter than `expected` compares unequal
        // instead of reading past its end.
        if (rest_.substr(0, expected.size()) != expected)
            return false;
        rest_.remove_prefix(expected.size());
        return true;
    }
    bool Into(unsigned char* out, std::size_t size)
    {
        if (rest_.size() < size)
            return false;
        std::memcpy(out, rest_.data(), size);
        rest_.remove_prefix(size);
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// 64-bit FNV-1a, which notices accidental damage such as a half-written image; order counts, since
// each byte is mixed in before the multiplication.
std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

void WriteStamp(Writer& out, const HiveStamp& stamp)
{
    out.Number(stamp.device);
    out.Number(stamp.inode);
    out.Number(static_cast<std::uint64_t>(stamp.size));
    out.Number(static_cast<std::uint64_t>(stamp.changedNs));
    out.Number(static_cast<std::uint64_t>(stamp.statusChangedNs));
    out.Raw({reinterpret_cast<const char*>(stamp.header.data()), stamp.header.size()});
}

bool ReadStamp(Reader& in, HiveStamp& stamp)
{
    return in.Number(stamp.device) && in.Number(stamp.inode) && in.Signed(stamp.size)
           && in.Signed(stamp.changedNs) && in.Signed(stamp.statusChangedNs)
           && in.Into(stamp.header.data(), stamp.header.size());
}

bool ReadKeys(Reader& in, std::vector<HiveImage::Key>& keys)
{
    std::uint64_t count = 0;
    if (!in.Number(count))
        return false;
    // No space is reserved from `count`: a damaged, huge number then ends at the first row the
    // bytes cannot fill, not in a huge allocation.
    for (std::uint64_t i = 0; i < count; ++i) {
        HiveImage::Key key{};
        if (!in.Signed(key.id) || !in.Signed(key.parent) || !in.Bytes(key.name))
            return false;
        keys.push_back(std::move(key));
    }
    return true;
}

bool ReadValues(Reader& in, std::vector<HiveImage::Value>& values)
{
    std::uint64_t count = 0;
    if (!in.Number(count))
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        HiveImage::Value value{};
        std::uint64_t type = 0;
        if (!in.Signed(value.key) || !in.Bytes(value.name) || !in.Number(type)
            || !in.Bytes(value.value.bytes))
            return false;
        value.value.type = static_cast<ValueType>(type);
        values.push_back(std::move(value));
    }
    return true;
}

} // namespace

// The row is left out of the order, so a lookup can search with row 0 and still meet the entry it
// wants.
bool HiveImage::Entry::operator<(const Entry& other) const
{
    return std::tie(owner, folded) < std::tie(other.owner, other.folded);
}

HiveImage::HiveImage(const HiveStamp& stamp, std::vector<Key> keys, std::vector<Value> values)
    : stamp_(stamp)
    , keys_(std::move(keys))
    , values_(std::move(values))
{
    // The pointers go to names inside keys_ and values_, which stay unchanged while Index runs; it
    // stores folded copies, so none of the pointers is needed afterwards.
    std::vector<std::pair<KeyId, const std::string*>> rows;
    for (const auto& key : keys_)
        rows.emplace_back(key.parent, &key.name);
    keyIndex_ = Index(rows);
    rows.clear();
    for (const auto& value : values_)
        rows.emplace_back(value.key, &value.name);
    valueIndex_ = Index(rows);
}

std::vector<HiveImage::Entry> HiveImage::Index(
    const std::vector<std::pair<KeyId, const std::string*>>& rows)
{
    std::vector<Entry> index;
    index.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        index.push_back({rows[row].first, AsciiLower(*rows[row].second), row});
    std::sort(index.begin(), index.end());
    return index;
}

std::vector<HiveImage::Entry>::const_iterator HiveImage::Find(const std::vector<Entry>& index,
                                                              KeyId owner,
                                                              const std::string& name) const
{
    // The name is cut and folded just as a bound, NOCASE comparison in SQLite would treat it, so
    // image and hive find the same rows.
    const Entry wanted{owner, AsciiLower(AsBound(name)), 0};
    const auto found = std::lower_bound(index.begin(), index.end(), wanted);
    // lower_bound gives the first entry not below the wanted one, which may be another name or
    // owner: looking for "b" among "a" and "c" stops at "c".
    if (found != index.end() && found->owner == owner && found->folded == wanted.folded)
        return found;
    return index.end();
}

std::optional<KeyId> HiveImage::FindSubKey(KeyId parent, const std::string& name) const
{
    const auto found = Find(keyIndex_, parent, name);
    if (found == keyIndex_.end())
        return std::nullopt;
    return keys_[found->row].id;
}

std::vector<SubKey> HiveImage::SubKeys(KeyId key) const
{
    std::vector<SubKey> keys;
    // An empty name sorts before every other, so this lands on the owner's first entry. With
    // (0,"a"), (0,"b"), (5,"x"), key 5 starts at the third and key 3 stops there too, but the
    // owner test then ends the loop with no keys.
    const auto first = std::lower_bound(keyIndex_.begin(), keyIndex_.end(), Entry{key, {}, 0});
    for (auto entry = first; entry != keyIndex_.end() && entry->owner == key; ++entry)
        keys.push_back({keys_[entry->row].id, keys_[entry->row].name});
    return keys;
}

std::optional<RawValue> HiveImage::GetValue(KeyId key, const std::string& name) const
{
    const auto found = Find(valueIndex_, key, name);
    if (found == valueIndex_.end())
        return std::nullopt;
    return values_[found->row].value;
}

std::vector<std::pair<std::string, RawValue>> HiveImage::Values(KeyId key) const
{
    std::vector<std::pair<std::string, RawValue>> values;
    // A value with an empty name is included, as lower_bound also stops at an entry equal to the
    // one searched for.
    const auto first = std::lower_bound(valueIndex_.begin(), valueIndex_.end(), Entry{key, {}, 0});
    for (auto entry = first; entry != valueIndex_.end() && entry->owner == key; ++entry)
        values.emplace_back(values_[entry->row].name, values_[entry->row].value);
    return values;
}

// The order of fields must match ReadStamp, ReadKeys and ReadValues. An image without rows takes
// 186 bytes: 22 of Magic, 140 of stamp (five numbers and a 100-byte header), two counts and the
// checksum.
std::string HiveImage::Serialized() const
{
    Writer out;
    out.Raw(Magic);
    WriteStamp(out, stamp_);
    out.Number(keys_.size());
    for (const auto& key : keys_) {
        out.Number(static_cast<std::uint64_t>(key.id));
        out.Number(static_cast<std::uint64_t>(key.parent));
        out.Bytes(key.name);
    }
    out.Number(values_.size());
    for (const auto& value : values_) {
        out.Number(static_cast<std::uint64_t>(value.key));
        out.Bytes(value.name);
        out.Number(static_cast<std::uint32_t>(value.value.type));
        out.Bytes(value.value.bytes);
    }
    // The checksum is worked out before Number appends it, so it covers everything but itself.
    out.Number(Checksum(out.bytes()));
    return std::move(out.bytes());
}

std::optional<HiveImage> HiveImage::Parse(std::string_view bytes)
{
    // Guards the subtraction below, which would wrap around for fewer than eight bytes.
    if (bytes.size() < 8)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    std::uint64_t checksum = 0;
    Reader tail(bytes.substr(body.size()));
    // Checked before any field is read, so damage is normally caught here and not as odd keys or
    // values.
    if (!tail.Number(checksum) || checksum != Checksum(body))
        return std::nullopt;
    Reader in(body);
    HiveStamp stamp;
    std::vector<Key> keys;
    std::vector<Value> values;
    if (!in.Raw(Magic) || !ReadStamp(in, stamp) || !ReadKeys(in, keys) || !ReadValues(in, values)
        || !in.AtEnd())
        return std::nullopt;
    return HiveImage(stamp, std::move(keys), std::move(values));
}

std::string HiveImagePath(const std::string& hivePath)
{
    return hivePath + ".image";
}

std::optional<HiveStamp> QuietHiveStamp(const std::string& hivePath)
{
    const int fd = HiveProbe(hivePath);
    if (fd < 0 || WriterAtWork(fd))
        return std::nullopt;
    // The header is read through the probe's descriptor while the stat fields come from the path.
    // A hive shorter than 100 bytes fails the read and gets no stamp.
    const auto stamp = StampReadBy(hivePath, [fd](std::array<unsigned char, 100>& header) {
        return pread(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
    });
    // A journal left by a writer that died is rolled back by the next
    // reader; SQLite must see it first.
    if (!stamp || Exists(hivePath + "-journal") || Exists(hivePath + "-wal"))
        return std::nullopt;
    return stamp;
}

// Reads through SQLite's own file handle, because opening and closing the hive separately would
// drop the POSIX locks this process holds on it. Unlike QuietHiveStamp it looks for neither
// writers nor journals. A file shorter than the header makes xRead return a short-read error,
// hence no stamp.
std::optional<HiveStamp> LockedHiveStamp(sqlite3* connection, const std::string& hivePath)
{
    sqlite3_file* handle = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK
        || !handle || !handle->pMethods)
        return std::nullopt;
    return StampReadBy(hivePath, [handle](std::array<unsigned char, 100>& header) {
        return handle->pMethods->xRead(handle, header.data(), static_cast<int>(header.size()), 0)
               == SQLITE_OK;
    });
}

// A missing, oversized or damaged image gives nothing, the same as having none, so the caller
// needs just one fallback.
std::optional<HiveImage> LoadHiveImage(const std::string& hivePath)
{
    const auto bytes = SmallFileBytes(HiveImagePath(hivePath));
    return bytes ? HiveImage::Parse(*bytes) : std::nullopt;
}

void SaveHiveImage(const std::string& hivePath, const HiveImage& image) noexcept
{
    try {
        // Whoever may not read the hive may not read its copy either.
        const auto hive = LookAtFile(hivePath);
        // The mode is worked out anew at each save, so a change to the hive's permissions reaches
        // the image with the next one.
        ReplacementFile file(
            HiveImagePath(hivePath),
            ReplacementMode(hive ? std::optional(hive->mode) : std::nullopt, ProcessUmask()));
        file.write(image.Serialized());
        file.putInPlace();
    } catch (const std::exception&) {
        // The next run reads the hive itself, and tries again.
    }
}

} // namespace lanterna::detail
