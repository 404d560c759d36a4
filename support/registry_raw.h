#pragma once
// Typed access to hive values below the single-value routines of
// registry.h: exact types and bytes, and listings of keys and values. Used by
// RegCopyKey and by tests that need to plant or inspect what is stored.
// Each backend implements it (the SQLite hive off Windows, the registry on
// Windows); nothing here knows which one is linked.

#include "support/registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::detail {

// The registry's own type numbers, so values keep their meaning when they
// move between backends. Named apart from the REG_* macros of <windows.h>.
// Any other number may be stored and read back as it is.
enum class ValueType : std::uint32_t {
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD, little-endian
};

struct RawValue {
    ValueType type;
    std::string bytes; // exactly as stored, zero bytes included
    bool operator==(const RawValue&) const = default;
};

// Stores the value, replacing any of that name whatever its type, and
// creates the key and every missing key above it. Raises "Failed to set data
// for 'name'" when it cannot.
void PutRawValue(RootKey root, const std::string& keyPath, const std::string& name,
                 const RawValue& value);

// The value as stored; nothing when it, its key or the hive is missing.
// Creates nothing.
std::optional<RawValue> GetRawValue(RootKey root, const std::string& keyPath,
                                    const std::string& name);

// Names of the direct sub-keys and of the values of a key, in the case they
// were created with, in no particular order; empty when the key is missing.
std::vector<std::string> SubKeyNames(RootKey root, const std::string& keyPath);
std::vector<std::string> ValueNames(RootKey root, const std::string& keyPath);

} // namespace lanterna::detail
