// The registry routines on Windows, on the real registry. Every routine opens
// the keys it needs and closes them before it returns; nothing is kept.
#include "support/registry_backend.h"
#include "support/systemreason_win.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace lanterna {

namespace detail {

namespace {

// An open key, closed when it goes; empty (null) when opening failed.
class Key {
public:
    Key() = default;
    explicit Key(HKEY handle)
        : handle_(handle)
    {
    }
    ~Key()
    {
        if (handle_)
            RegCloseKey(handle_);
    }
    Key(Key&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr))
    {
    }
    Key& operator=(Key&&) = delete;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

HKEY RootHandle(RootKey)
{
    return HKEY_CURRENT_USER;
}

// The registry rejects a leading backslash and empty components; the other
// backends drop them, so they are dropped here too.
std::string NativePath(const std::string& keyPath)
{
    std::string path;
    for (const auto& part : SplitKeyPath(keyPath)) {
        if (!path.empty())
            path += '\\';
        path += part;
    }
    return path;
}

Key CreateKey(HKEY parent, const std::string& path)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &handle, nullptr)
        != ERROR_SUCCESS)
        return {};
    return Key(handle);
}

Key OpenKey(HKEY parent, const std::string& path)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
        return {};
    return Key(handle);
}

// What the registry says of a key or value that is not there; anything
// else means it cannot be used there (no access, a damaged hive) and must
// not pass for a missing key or value.
bool IsNotFound(LONG code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
           || code == ERROR_KEY_DELETED;
}

[[noreturn]] void ThrowRegistryUnusable(const std::string& where, LONG code)
{
    ThrowStoreUnusable("HKEY_CURRENT_USER\\" + where, SystemMessage(static_cast<DWORD>(code)));
}

Key CreateKeyOrThrow(HKEY parent, const std::string& path)
{
    HKEY handle = nullptr;
    const LONG result = RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    if (result != ERROR_SUCCESS)
        ThrowRegistryUnusable(path, result);
    return Key(handle);
}

// The key when it exists; empty when it does not.
Key OpenExistingKey(HKEY parent, const std::string& path)
{
    HKEY handle = nullptr;
    const LONG result = RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &handle);
    if (IsNotFound(result))
        return {};
    if (result != ERROR_SUCCESS)
        ThrowRegistryUnusable(path, result);
    return Key(handle);
}

// The whole value, however long. The size the registry announces for text
// read through the ANSI functions can be larger than what it then delivers,
// and the value may change in between, so the buffer grows until the read
// fits and is then cut to what was delivered.
std::optional<RawValue> QueryValue(HKEY key, const std::string& name)
{
    DWORD size = 0;
    const LONG found = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, &size);
    if (IsNotFound(found))
        return std::nullopt;
    if (found != ERROR_SUCCESS)
        ThrowRegistryUnusable("(value '" + name + "')", found);
    std::string bytes(size, '\0');
    for (;;) {
        DWORD type = 0;
        size = static_cast<DWORD>(bytes.size());
        const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (result == ERROR_MORE_DATA) {
            bytes.resize(std::max<std::size_t>(size, bytes.size() * 2 + 16));
            continue;
        }
        if (IsNotFound(result))
            return std::nullopt;
        if (result != ERROR_SUCCESS)
            ThrowRegistryUnusable("(value '" + name + "')", result);
        bytes.resize(size);
        return RawValue{static_cast<ValueType>(type), std::move(bytes)};
    }
}

bool SetValue(HKEY key, const std::string& name, const RawValue& value)
{
    return RegSetValueExA(key, name.c_str(), 0, static_cast<DWORD>(value.type),
                          reinterpret_cast<const BYTE*>(value.bytes.data()),
                          static_cast<DWORD>(value.bytes.size()))
           == ERROR_SUCCESS;
}

struct KeyInfo {
    DWORD subKeys = 0;
    DWORD longestSubKeyName = 0;
    DWORD values = 0;
    DWORD longestValueName = 0;
};

std::optional<KeyInfo> InfoOf(HKEY key)
{
    KeyInfo info;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &info.subKeys, &info.longestSubKeyName,
                         nullptr, &info.values, &info.longestValueName, nullptr, nullptr, nullptr)
        != ERROR_SUCCESS)
        return std::nullopt;
    return info;
}

// The name of the sub-key at `index`; nothing when it cannot be read.
std::optional<std::string> SubKeyNameAt(HKEY key, DWORD index, DWORD longestName)
{
    std::string name(longestName + 1, '\0');
    for (;;) {
        DWORD length = static_cast<DWORD>(name.size());
        const LONG result =
            RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            // A longer name appeared since the key was asked about its longest.
            name.resize(name.size() * 2);
            continue;
        }
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        name.resize(length);
        return name;
    }
}

std::vector<std::string> SubKeyNamesOf(HKEY key)
{
    std::vector<std::string> names;
    const auto info = InfoOf(key);
    if (!info)
        return names;
    for (DWORD i = 0; i < info->subKeys; ++i)
        if (auto name = SubKeyNameAt(key, i, info->longestSubKeyName))
            names.push_back(std::move(*name));
    return names;
}

std::vector<std::string> ValueNamesOf(HKEY key)
{
    std::vector<std::string> names;
    const auto info = InfoOf(key);
    if (!info)
        return names;
    for (DWORD i = 0; i < info->values; ++i) {
        std::string name(info->longestValueName + 1, '\0');
        for (;;) {
            DWORD length = static_cast<DWORD>(name.size());
            const LONG result =
                RegEnumValueA(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_MORE_DATA) {
                name.resize(name.size() * 2);
                continue;
            }
            if (result == ERROR_SUCCESS) {
                name.resize(length);
                names.push_back(std::move(name));
            }
            break;
        }
    }
    return names;
}

// Depth first, sub-keys from the last index down, so that deleting one never
// shifts the indices still to be visited. What cannot be removed stays.
void RemoveTree(HKEY parent, const std::string& path)
{
    if (Key key = OpenKey(parent, path)) {
        if (const auto info = InfoOf(key.get()))
            for (DWORD i = info->subKeys; i-- > 0;)
                if (const auto name = SubKeyNameAt(key.get(), i, info->longestSubKeyName))
                    RemoveTree(key.get(), *name);
    }
    RegDeleteKeyA(parent, path.c_str());
}

// Lists are read whole before anything is written below the destination, so
// nothing the copy creates is ever visited by it.
void CopyContents(HKEY from, HKEY to)
{
    std::vector<std::pair<std::string, RawValue>> values;
    for (const auto& name : ValueNamesOf(from))
        if (auto value = QueryValue(from, name))
            values.emplace_back(name, std::move(*value));
    const auto subKeys = SubKeyNamesOf(from);

    for (const auto& [name, value] : values)
        if (!SetValue(to, name, value))
            ThrowSetDataFailed(name);
    for (const auto& name : subKeys) {
        const Key source = OpenKey(from, name);
        if (!source)
            continue;
        const Key destination = CreateKey(to, name);
        if (!destination)
            ThrowSetDataFailed("");
        CopyContents(source.get(), destination.get());
    }
}

} // namespace

std::optional<RawValue> ReadValueCreatingKey(RootKey root, const std::string& keyPath,
                                             const std::string& name)
{
    const Key key = CreateKeyOrThrow(RootHandle(root), NativePath(keyPath));
    return QueryValue(key.get(), name);
}

bool WriteValueCreatingKey(RootKey root, const std::string& keyPath, const std::string& name,
                           const RawValue& value)
{
    const Key key = CreateKeyOrThrow(RootHandle(root), NativePath(keyPath));
    return SetValue(key.get(), name, value);
}

void CopyKeyTree(RootKey root, const std::string& from, const std::string& to)
{
    const Key source = OpenExistingKey(RootHandle(root), NativePath(from));
    if (!source)
        return;
    // Making a key has no value name to report.
    const Key destination = CreateKey(RootHandle(root), NativePath(to));
    if (!destination)
        ThrowSetDataFailed("");
    CopyContents(source.get(), destination.get());
}

std::optional<RawValue> GetRawValue(RootKey root, const std::string& keyPath,
                                    const std::string& name)
{
    const Key key = OpenExistingKey(RootHandle(root), NativePath(keyPath));
    return key ? QueryValue(key.get(), name) : std::nullopt;
}

std::vector<std::string> SubKeyNames(RootKey root, const std::string& keyPath)
{
    const Key key = OpenExistingKey(RootHandle(root), NativePath(keyPath));
    return key ? SubKeyNamesOf(key.get()) : std::vector<std::string>();
}

std::vector<std::string> ValueNames(RootKey root, const std::string& keyPath)
{
    const Key key = OpenExistingKey(RootHandle(root), NativePath(keyPath));
    return key ? ValueNamesOf(key.get()) : std::vector<std::string>();
}

void RemoveKeyTree(RootKey root, const std::string& keyPath)
{
    const std::string path = NativePath(keyPath);
    // Only the outer key is asked whether the registry can be used there;
    // what stays below it after that is what the registry would not remove.
    if (OpenExistingKey(RootHandle(root), path))
        RemoveTree(RootHandle(root), path);
}

} // namespace detail

bool RegHasKey(RootKey root, const std::string& keyPath)
{
    return static_cast<bool>(
        detail::OpenExistingKey(detail::RootHandle(root), detail::NativePath(keyPath)));
}

// The registry has no cheap transactions: each routine stays its own access,
// and what a batch wrote before a failure stays written.
RegistryBatch::RegistryBatch(RootKey, BatchMode)
    : outermost_(true)
{
}

RegistryBatch::~RegistryBatch() = default;

void RegistryBatch::Commit() { }

} // namespace lanterna
