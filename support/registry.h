#pragma once
// Single-value access to the per-user settings hive.
//
// Every routine takes its own access to the hive, opens (and, for value
// reads and writes, creates) its key, does exactly one read or write and
// closes the key again: no value is cached, every call sees what is stored
// now. A RegistryBatch groups the routines called while it lives into one
// access. On Windows the hive is the real registry; elsewhere it is an SQLite
// file that behaves the same way (see DEVELOPERS.md). No caller knows which.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace lanterna {

// The predefined root a key path hangs below. The program only ever uses the
// current user's hive.
enum class RootKey { CurrentUser };

// Raised by the value routines with one of three messages, the value name
// standing for %s: "Failed to get data for '%s'", "Invalid data type for
// '%s'", "Failed to set data for '%s'".
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by every routine when the hive itself cannot be used: locked by
// another program for longer than a short wait (about 2 s), damaged, not a
// hive at all, a folder in its place, unreadable. Its message names the hive
// and the reason: "Cannot use the settings store PATH: REASON". Deliberately
// not an ERegistryException, whose "missing value" meaning callers act on
// (a first run, a default): an unusable store must never pass for an empty
// one.
class ESettingsStoreUnusable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every routine below raises ESettingsStoreUnusable when the hive cannot be
// used; "missing" answers come only from keys and values truly not stored.

// Text value (REG_SZ or REG_EXPAND_SZ, returned as stored, up to the first
// zero byte); empty text when the value is missing or holds no data.
std::string RegGetString(RootKey root, const std::string& keyPath, const std::string& name);
// Writes REG_SZ: the bytes of the text and one closing zero byte.
void RegPutString(RootKey root, const std::string& keyPath, const std::string& name,
                  const std::string& value);

// REG_DWORD, signed. Missing, longer than 4 bytes or no key: "Failed to get
// data"; 4 bytes or fewer of another type: "Invalid data type".
std::int32_t RegGetInteger(RootKey root, const std::string& keyPath, const std::string& name);
void RegPutInteger(RootKey root, const std::string& keyPath, const std::string& name,
                   std::int32_t value);
// RegGetInteger's answer, or nothing where it would raise
// ERegistryException: for callers that fall back to a default, so a value
// not stored yet costs no exception on every run.
std::optional<std::int32_t> RegFindInteger(RootKey root, const std::string& keyPath,
                                           const std::string& name);

// An integer read that answers true for anything but 0; writes 1 or 0.
bool RegGetBool(RootKey root, const std::string& keyPath, const std::string& name);
void RegPutBool(RootKey root, const std::string& keyPath, const std::string& name, bool value);

// Deletes the key and everything below it. A missing key is no error, and
// the root (the empty path) is never deleted.
void RegRemoveKey(RootKey root, const std::string& keyPath);

// True when the key exists and can be opened. Never creates it.
bool RegHasKey(RootKey root, const std::string& keyPath);

// Copies the key at `from`, all its values (types and bytes as stored) and
// its whole sub-key tree to `to`, creating `to` as needed. Values already at
// the destination with the same names are replaced; others stay. A missing
// `from` copies nothing; so does a `to` that is `from` or lies below it
// (such a copy would never end). Raises "Failed to set data for '%s'" when
// the registry refuses a value, with an empty name when it refuses a key.
// All or nothing: a failed copy leaves the destination as it was (on the
// SQLite hive; the registry may keep what was copied so far).
void RegCopyKey(RootKey root, const std::string& from, const std::string& to);

enum class BatchMode { Read, Write };

// While one lives, the routines this thread calls share one access to the
// hive instead of taking one each: on the SQLite hive one transaction, which
// other programs see whole or not at all and which a killed process loses
// whole. It begins at the first routine called (so a hive that cannot be
// used fails there, with that routine's message) and keeps what it did only
// when Commit is called; ended without it, everything written since it began
// is undone. A Read batch that meets a write ends its read there and goes on
// as a write. A batch begun inside another joins it: only the outermost one
// begins and ends the access. On Windows the routines go on taking one
// access each, and Commit and an uncommitted end change nothing.
class RegistryBatch {
public:
    RegistryBatch(RootKey root, BatchMode mode);
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Raises ESettingsStoreUnusable when the hive refuses to keep the batch.
    void Commit();

    // Runs `work` and commits, also when `work` is refused (a value missing
    // or of another type, a request the caller turns down) and raises: the
    // keys its reads of missing values created stay, as they would have one
    // read at a time. Only a store that cannot be used keeps nothing. A
    // failed commit raises its own error instead of the refusal.
    template <class Work>
    auto CommitEvenWhenRefused(Work&& work) -> decltype(work())
    {
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                std::forward<Work>(work)();
                Commit();
            } else {
                auto result = std::forward<Work>(work)();
                Commit();
                return result;
            }
        } catch (const ESettingsStoreUnusable&) {
            throw;
        } catch (...) {
            Commit();
            throw;
        }
    }

private:
    bool outermost_;
};

} // namespace lanterna
