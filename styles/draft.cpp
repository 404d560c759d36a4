#include "styles/draft.h"

#include "styles/store.h"
#include "styles/storedvalue.h"
#include "support/registry.h"

#include <charconv>

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

// The editor keeps a style in two places: the dialog's fields and the state
// that outlives the dialog.
Style EditedStyle(const StyleFields& fields, const EditorState& state)
{
    return Style{fields, state};
}

void KeepLoaded(const Style& loaded, StyleFields& fields, EditorState& state)
{
    fields = loaded;
    static_cast<ElementValues&>(state) = loaded;
}

} // namespace

EditorState& StyleEditorState()
{
    static EditorState state;
    return state;
}

void LoadBuiltInElements(EditorState& state)
{
    Style edited = EditedStyle({}, state);
    for (const auto& value : StyleValueOrder()) {
        if (IsElementValue(value))
            CopyStyleValue(value, BuiltInStyle(), edited);
    }
    static_cast<ElementValues&>(state) = edited;
}

void LoadStyle(const std::string& styleKey, StyleFields& fields, EditorState& state)
{
    Style loaded = EditedStyle(fields, state);
    try {
        for (const auto& value : StyleValueOrder()) {
            ReadStyleValue(styleKey, value, loaded);
            // The size field shows a size outside 0..7 as the nearer bound.
            if (value.field == StyleField::FontSize)
                loaded.fontSize = ClampFontSize(loaded.fontSize);
        }
    } catch (...) {
        // What was read before the failure is shown all the same.
        KeepLoaded(loaded, fields, state);
        throw;
    }
    KeepLoaded(loaded, fields, state);
}

void StoreStyle(const std::string& styleKey, const StyleFields& fields, const EditorState& state)
{
    StoreStyle(styleKey, EditedStyle(fields, state));
}

void StoreStyle(const std::string& styleKey, const Style& style)
{
    RegistryBatch batch(Hive, BatchMode::Write);
    for (const auto& value : StyleValueOrder())
        WriteStyleValue(styleKey, value, style);
    batch.Commit();
}

std::int32_t StoreNewStyle(const Style& style)
{
    RegistryBatch batch(Hive, BatchMode::Write);
    const std::int32_t number = ClaimNewStyleNumber();
    try {
        StoreStyle(StyleKey(number), style);
    } catch (const ESettingsStoreUnusable&) {
        throw; // nothing more can be done on a store that cannot be used
    } catch (...) {
        // Left half-written, the style would be listed by its name alone,
        // and a second try would store it again.
        TakeBackNewStyle(number);
        throw;
    }
    batch.Commit();
    return number;
}

std::int32_t ClaimNewStyleNumber()
{
    const std::int32_t n = RegGetInteger(Hive, StyleKeyRoot, "Styles");
    RegPutInteger(Hive, StyleKeyRoot, "Styles", n + 1);
    return n;
}

std::int32_t ClampFontSize(std::int64_t size)
{
    if (size < MinFontSize)
        return MinFontSize;
    if (size > MaxFontSize)
        return MaxFontSize;
    return static_cast<std::int32_t>(size);
}

std::int32_t FontSizeFromText(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars takes a minus sign itself, but no second sign after a plus.
    if (text.empty() || text.front() == '+')
        return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return 0;
    return ClampFontSize(value);
}

std::string FontNameToStore(const std::string& shown, const std::string& loaded)
{
    return shown.empty() ? loaded : shown;
}

} // namespace lanterna
