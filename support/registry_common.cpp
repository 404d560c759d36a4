// The part of the registry routines every backend shares: how a value routine
// turns what is stored into a result or an error, and the messages.
#include "support/registry_backend.h"
#include "support/registry_seam.h"
#include "support/ascii.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace lanterna {

namespace detail {

namespace {

constexpr std::size_t DwordSize = 4;

// Built on first use, so it is ready even for a call made during static initialisation. One probe
// serves all threads without a lock, so it must not be replaced while another thread writes.
WriteProbe& Probe()
{
    static WriteProbe probe;
    return probe;
}

void BeforeWrite(const std::string& keyPath, const std::string& name)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (Probe())
        Probe()(keyPath, name);
}

std::string Message(const char* prefix, const std::string& name)
{
    return std::string(prefix) + " '" + name + "'";
}

[[noreturn]] void ThrowGetDataFailed(const std::string& name)
{
    throw ERegistryException(Message("Failed to get data for", name));
}

[[noreturn]] void ThrowInvalidDataType(const std::string& name)
{
    throw ERegistryException(Message("Invalid data type for", name));
}

bool IsTextType(ValueType type)
{
    return type == ValueType::String || type == ValueType::ExpandString;
}

// Emptiness is tested before the type, so a value of any type without data reads as empty text
// instead of raising an error.
std::string TextOf(const std::string& name, const std::optional<RawValue>& value)
{
    if (!value || value->bytes.empty())
        return {};
    if (!IsTextType(value->type))
        ThrowInvalidDataType(name);
    // Without a zero byte, find gives npos and substr keeps everything; "ab\0cd\0" gives "ab".
    return value->bytes.substr(0, value->bytes.find('\0'));
}

// The registry is asked to fill a 4-byte buffer, so data too long for it
// fails before its type is looked at.
bool FitsDword(const std::optional<RawValue>& value)
{
    return value && value->bytes.size() <= DwordSize;
}

// Walks from the last byte to the first because the data is little-endian: 01 02 00 00 gives 513.
// Shorter data is zero-extended, so a lone FF gives 255, not -1, and no bytes give 0. Callers
// check FitsDword first.
std::int32_t DwordBits(const RawValue& value)
{
    std::uint32_t bits = 0;
    const std::string& bytes = value.bytes;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
        bits = (bits << 8) | static_cast<unsigned char>(*it);
    return static_cast<std::int32_t>(bits);
}

std::int32_t IntegerOf(const std::string& name, const std::optional<RawValue>& value)
{
    // The size decides before the type: five bytes of text fail with "Failed to get data", three
    // bytes with "Invalid data type".
    if (!FitsDword(value))
        ThrowGetDataFailed(name);
    if (value->type != ValueType::Dword)
        ThrowInvalidDataType(name);
    return DwordBits(*value);
}

RawValue DwordValue(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes(DwordSize, '\0');
    // Lowest byte first whatever the host's byte order: 258 becomes 02 01 00 00, and -1 becomes
    // four FF bytes.
    for (std::size_t i = 0; i < DwordSize; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return {ValueType::Dword, bytes};
}

bool IsSameOrBelow(const std::string& keyPath, const std::string& ancestorPath)
{
    const auto key = SplitKeyPath(keyPath);
    const auto ancestor = SplitKeyPath(ancestorPath);
    // Whole components are compared, so "A\BC" is not below "A\B", while everything is below the
    // root's empty list. The size test must come first, since std::equal would otherwise read past
    // the end of the shorter key.
    return key.size() >= ancestor.size()
           && std::equal(ancestor.begin(), ancestor.end(), key.begin(), EqualIgnoringAsciiCase);
}

} // namespace

void ThrowSetDataFailed(const std::string& name)
{
    throw ERegistryException(Message("Failed to set data for", name));
}

void ThrowStoreUnusable(const std::string& store, const std::string& reason)
{
    throw ESettingsStoreUnusable("Cannot use the settings store " + store + ": " + reason);
}

WriteProbe SetWriteProbe(WriteProbe probe)
{
    // Handing back the old probe lets a caller restore it afterwards.
    return std::exchange(Probe(), std::move(probe));
}

std::vector<std::string> SplitKeyPath(const std::string& keyPath)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Equality is let in so that the empty path and a trailing backslash take one last, harmless
    // turn; start then becomes size + 1 and ends the loop. "\A\\B\" gives A and B.
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find('\\', start);
        if (end == std::string::npos)
            end = keyPath.size();
        if (end > start)
            parts.push_back(keyPath.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

void PutRawValue(RootKey root, const std::string& keyPath, const std::string& name,
                 const RawValue& value)
{
    BeforeWrite(keyPath, name);
    if (!WriteValueCreatingKey(root, keyPath, name, value))
        ThrowSetDataFailed(name);
}

} // namespace detail

std::string RegGetString(RootKey root, const std::string& keyPath, const std::string& name)
{
    return detail::TextOf(name, detail::ReadValueCreatingKey(root, keyPath, name));
}

void RegPutString(RootKey root, const std::string& keyPath, const std::string& name,
                  const std::string& value)
{
    // The closing zero is part of the stored bytes, so empty text is stored as one byte, and
    // TextOf cuts it off again on reading.
    detail::PutRawValue(root, keyPath, name,
                        {detail::ValueType::String, value + std::string(1, '\0')});
}

std::int32_t RegGetInteger(RootKey root, const std::string& keyPath, const std::string& name)
{
    return detail::IntegerOf(name, detail::ReadValueCreatingKey(root, keyPath, name));
}

void RegPutInteger(RootKey root, const std::string& keyPath, const std::string& name,
                   std::int32_t value)
{
    detail::PutRawValue(root, keyPath, name, detail::DwordValue(value));
}

std::optional<std::int32_t> RegFindInteger(RootKey root, const std::string& keyPath,
                                           const std::string& name)
{
    const auto value = detail::ReadValueCreatingKey(root, keyPath, name);
    // These are the two tests of IntegerOf, and must stay in step with it for both routines to
    // accept the same values.
    if (!detail::FitsDword(value) || value->type != detail::ValueType::Dword)
        return std::nullopt;
    return detail::DwordBits(*value);
}

bool RegGetBool(RootKey root, const std::string& keyPath, const std::string& name)
{
    return RegGetInteger(root, keyPath, name) != 0;
}

void RegPutBool(RootKey root, const std::string& keyPath, const std::string& name, bool value)
{
    RegPutInteger(root, keyPath, name, value ? 1 : 0);
}

// With the root as `from`, nothing is ever copied, because every `to` is the root or lies below
// it.
void RegCopyKey(RootKey root, const std::string& from, const std::string& to)
{
    // A copy into its own sub-tree would keep finding the keys it has just
    // made; it is refused rather than given some arbitrary cut-off.
    if (detail::IsSameOrBelow(to, from))
        return;
    detail::BeforeWrite(to, "");
    detail::CopyKeyTree(root, from, to);
}

// A path made only of backslashes splits into no components, so it counts as the root too.
void RegRemoveKey(RootKey root, const std::string& keyPath)
{
    // The registry refuses to delete a root; so does every backend.
    if (detail::SplitKeyPath(keyPath).empty())
        return;
    // The probe runs even when the key turns out to be missing, as only the backend looks for it.
    detail::BeforeWrite(keyPath, "");
    detail::RemoveKeyTree(root, keyPath);
}

} // namespace lanterna
