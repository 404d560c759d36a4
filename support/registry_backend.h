#pragma once
// The storage primitives a hive backend supplies to registry_common.cpp, and
// what the common part offers back. A backend implements these, the raw
// access of registry_raw.h, RegRemoveKey and RegHasKey; the value routines,
// their messages and their decisions stay in registry_common.cpp.

#include "support/registry_raw.h"

#include <optional>
#include <string>
#include <vector>

namespace lanterna::detail {

// What one value routine sees after opening its key with creation.
struct KeyedRead {
    bool keyOpened = false;         // false when the key could not be created or opened
    std::optional<RawValue> value;  // nothing when the value is missing
};

// Opens the key path, creating it and every missing key above it, and reads
// one value, as a single access to the hive. Never raises.
KeyedRead ReadValueCreatingKey(RootKey root, const std::string& keyPath, const std::string& name);

// Opens the key path as above and stores the value, replacing any of that
// name. False when anything failed. Never raises.
bool WriteValueCreatingKey(RootKey root, const std::string& keyPath, const std::string& name,
                           const RawValue& value);

// Copies every value and sub-key of `from` below `to` in one access. Called
// only when `to` is neither `from` nor below it. Does nothing when `from` is
// missing; raises through ThrowSetDataFailed when it cannot write.
void CopyKeyTree(RootKey root, const std::string& from, const std::string& to);

[[noreturn]] void ThrowSetDataFailed(const std::string& name);

// The components of a key path, empty ones (doubled, leading or trailing
// backslashes) dropped; the empty path is the root.
std::vector<std::string> SplitKeyPath(const std::string& keyPath);

} // namespace lanterna::detail
