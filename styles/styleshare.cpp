/*
 * Reads a whole style from a file or the registry, and writes one to the registry. An import looks
 * its name up among the stored ones, and the position found decides between refusing, overwriting
 * and adding. No state is kept between calls.
 */
#include "styles/styleshare.h"

#include "styles/draft.h"
#include "styles/store.h"
#include "styles/storedvalue.h"
#include "styles/stylefile.h"
#include "support/readfile.h"
#include "support/registry.h"

#include <algorithm>

namespace lanterna {

Style ReadStyleFile(const std::string& path)
{
    // Asking for one byte past the limit tells a file of exactly 65536 bytes, which is parsed,
    // from a longer one, which is refused.
    const FileHead head = ReadRegularFileHead(path, StyleFileLimit + 1);
    if (head.bytes.size() > StyleFileLimit)
        throw EStyleFileDamaged(path + ":1: not a Lanterna style file: it is larger than "
                                + std::to_string(StyleFileLimit) + " bytes");
    return ParseStyleFile(head.bytes, path);
}

Style ReadStoredStyle(std::int32_t styleIndex)
{
    Style style;
    const std::string key = StyleKey(styleIndex);
    for (const StyleValue& value : StyleValueOrder())
        ReadStyleValue(key, value, style);
    return style;
}

EStyleNameTaken::EStyleNameTaken(const std::string& name, std::int32_t styleIndex)
    : std::runtime_error("style " + std::to_string(styleIndex) + " is called '" + name
                         + "' already")
    , name_(name)
    , styleIndex_(styleIndex)
{
}

std::optional<std::int32_t> FirstStyleNamed(const std::string& name,
                                            const std::vector<std::string>& names)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return std::nullopt;
    // The position serves as style number only while `names` is in number order from 0: a match in
    // the third entry gives 2.
    return static_cast<std::int32_t>(found - names.begin());
}

ImportedStyle ImportStyle(const Style& style, NameTaken taken)
{
    // Opened before the count and names are read, so that lookup and write belong to one batch; a
    // throw below skips Commit.
    RegistryBatch batch(RootKey::CurrentUser, BatchMode::Write);
    const std::int32_t count = EnsureStyleStore();
    const auto stored = FirstStyleNamed(style.name, ReadStyleNames(count));
    if (stored && taken == NameTaken::Refuse)
        throw EStyleNameTaken(style.name, *stored);
    ImportedStyle imported;
    if (stored) {
        StoreStyle(StyleKey(*stored), style);
        imported = {*stored, true};
    } else {
        imported = {StoreNewStyle(style), false};
    }
    batch.Commit();
    return imported;
}

} // namespace lanterna
