#pragma once
// The storage primitives a hive backend supplies to registry_common.cpp, and
// what the common part offers back. A backend implements these, the raw
// access of registry_raw.h and RegHasKey; the value routines, their messages
// and their decisions stay in registry_common.cpp.
//
// Every primitive raises ESettingsStoreUnusable (through
// ThrowStoreUnusable) when the hive cannot be used; "missing" answers are
// kept for keys and values that truly are not stored.

#include "support/registry_raw.h"

#include <optional>
#include <string>
#include <vector>

namespace lanterna::detail {

// Opens the key path, creating it and every missing key above it, and reads
// one value, as a single access to the hive. Nothing when the value is
// missing.
std::optional<RawValue> ReadValueCreatingKey(RootKey root, const std::string& keyPath,
                                             const std::string& name);

// Opens the key path as above and stores the value, replacing any of that
// name. False when the store refused this one write.
bool WriteValueCreatingKey(RootKey root, const std::string& keyPath, const std::string& name,
                           const RawValue& value);

// Copies every value and sub-key of `from` below `to` in one access. Called
// only when `to` is neither `from` nor below it. Does nothing when `from` is
// missing; raises through ThrowSetDataFailed when it cannot write.
void CopyKeyTree(RootKey root, const std::string& from, const std::string& to);

// Deletes the key (never the root: `keyPath` is not empty) and everything
// below it; a missing key is no error.
void RemoveKeyTree(RootKey root, const std::string& keyPath);

[[noreturn]] void ThrowSetDataFailed(const std::string& name);

// "Cannot use the settings store STORE: REASON".
[[noreturn]] void ThrowStoreUnusable(const std::string& store, const std::string& reason);

// The components of a key path, empty ones (doubled, leading or trailing
// backslashes) dropped; the empty path is the root.
std::vector<std::string> SplitKeyPath(const std::string& keyPath);

} // namespace lanterna::detail
