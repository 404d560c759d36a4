#include "styles/store.h"

#include "styles/layout.h"
#include "styles/storedvalue.h"
#include "support/registry.h"

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

std::int32_t ReadStyleCount()
{
    // Missing or of another type: the same as a store never used. A store
    // that cannot be used raises, and that passes.
    return RegFindInteger(Hive, StyleKeyRoot, "Styles").value_or(0);
}

} // namespace

std::optional<std::int32_t> ReadSetUpStyleCount()
{
    // A value read below a missing key would create the key.
    if (!RegHasKey(Hive, StyleKeyRoot))
        return std::nullopt;
    const std::int32_t count = ReadStyleCount();
    return count != 0 ? std::optional(count) : std::nullopt;
}

std::string StyleKey(std::int32_t styleIndex)
{
    return std::string(StyleKeyRoot) + "\\Style_" + std::to_string(styleIndex);
}

// One transaction: other programs see the whole style or none of it, and a
// write that fails leaves none of it behind.
void defaultstyle(std::int32_t styleIndex)
{
    RegistryBatch batch(Hive, BatchMode::Write);
    const std::string key = StyleKey(styleIndex);
    if (RegHasKey(Hive, key))
        return batch.Commit();
    for (const auto& value : BuiltInValueOrder())
        WriteStyleValue(key, value, BuiltInStyle());
    batch.Commit();
}

// A store set up before is only read, so one this user may not write can be
// used. The first run is one transaction from the count read to the last
// value written: two programs starting at once on a new store do it once.
std::int32_t EnsureStyleStore()
{
    {
        RegistryBatch read(Hive, BatchMode::Read);
        if (const auto count = ReadSetUpStyleCount()) {
            read.Commit();
            return *count;
        }
    }
    RegistryBatch batch(Hive, BatchMode::Write);
    const std::int32_t count = ReadStyleCount();
    if (count == 0) {
        RegPutInteger(Hive, StyleKeyRoot, "Styles", 1);
        defaultstyle(0);
    }
    batch.Commit();
    return count == 0 ? 1 : count;
}

std::vector<std::string> ReadStyleNames(std::int32_t count)
{
    std::vector<std::string> names;
    for (std::int32_t n = 0; n < count; ++n)
        names.push_back(RegGetString(Hive, StyleKey(n), "Name"));
    return names;
}

std::optional<std::int32_t> ReadLastStyle()
{
    return RegFindInteger(Hive, StyleKeyRoot, "LastStyle");
}

std::string ReadLastFolder()
{
    try {
        return RegGetString(Hive, StyleKeyRoot, "LastFolder");
    } catch (const ERegistryException&) {
        return {};
    }
}

void WriteLastFolder(const std::string& folder)
{
    RegPutString(Hive, StyleKeyRoot, "LastFolder", folder);
}

Syntax ReadSyntax()
{
    try {
        return SyntaxNamed(RegGetString(Hive, StyleKeyRoot, "Syntax")).value_or(Syntax::Classic);
    } catch (const ERegistryException&) {
        return Syntax::Classic;
    }
}

void WriteSyntax(Syntax syntax)
{
    RegPutString(Hive, StyleKeyRoot, "Syntax", std::string(SyntaxName(syntax)));
}

std::int32_t RemoveStyle(std::int32_t styleIndex)
{
    RegistryBatch batch(Hive, BatchMode::Write);
    const std::int32_t count = RegGetInteger(Hive, StyleKeyRoot, "Styles");
    for (std::int32_t n = styleIndex; n + 1 < count; ++n) {
        // Style n is either the one deleted or already copied to n - 1.
        RegRemoveKey(Hive, StyleKey(n));
        RegCopyKey(Hive, StyleKey(n + 1), StyleKey(n));
    }
    // The count goes down before the last key is removed: until then the
    // last style is merely stored twice.
    const std::int32_t newCount = styleIndex < count ? count - 1 : count;
    RegPutInteger(Hive, StyleKeyRoot, "Styles", newCount);
    RegRemoveKey(Hive, StyleKey(styleIndex < count ? count - 1 : styleIndex));
    batch.Commit();
    return newCount;
}

void TakeBackNewStyle(std::int32_t styleIndex) noexcept
{
    try {
        if (RegGetInteger(Hive, StyleKeyRoot, "Styles") != styleIndex + 1)
            return;
        RegPutInteger(Hive, StyleKeyRoot, "Styles", styleIndex);
        RegRemoveKey(Hive, StyleKey(styleIndex));
    } catch (const std::exception&) {
        // What stays is reported by the failure being undone; the list is
        // reloaded from whatever the store now holds.
    }
}

} // namespace lanterna
