// Reading the locale's date and time formats.
#include "support/locale.h"

#include <gtest/gtest.h>

namespace lanterna {
namespace {

TEST(SeparatorOfFormat, TakesTheFirstLiteralCharacterWhole)
{
    // The locale is a label for failure messages; none is set, so the cases run on systems that
    // lack these locales.
    const struct {
        const char* locale;
        const char* format;
        const char* fallback;
        const char* separator;
    } cases[] = {
        {"C date", "%m/%d/%y", "/", "/"},
        {"C time", "%H:%M:%S", ":", ":"},
        {"en_US time", "%r", ":", ":"},
        {"de_DE date", "%d.%m.%Y", "/", "."},
        {"de_DE time", "%T", ":", ":"},
        {"cs_CZ date", "%-d.%-m.%Y", "/", "."},
        {"sv_SE date", "%Y-%m-%d", "/", "-"},
        {"fa_IR date", "%Oy/%Om/%Od", "/", "/"},
        {"ja_JP date", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "/", "\xE5\xB9\xB4"},
        {"ja_JP time", "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", ":", "\xE6\x99\x82"},
        {"zh_CN time", "%H\xE6\x97\xB6%M\xE5\x88\x86%S\xE7\xA7\x92", ":", "\xE6\x97\xB6"},
        {"ko_KR date", "%Y\xEB\x85\x84 %m\xEC\x9B\x94 %d\xEC\x9D\xBC", "/", "\xEB\x85\x84"},
        {"four-byte character", "%d\xF0\x9F\x95\x90%m", "/", "\xF0\x9F\x95\x90"},
        {"two-byte character", "%d\xC2\xB7%m", "/", "\xC2\xB7"},
        {"Latin-1 byte", "%d\xB7%m", "/", "\xB7"},
        {"cut-off character", "%d\xE5\xB9", "/", "\xE5"},
        {"no literal", "%d%m%Y", "/", "/"},
        {"empty", "", ":", ":"},
        {"lone percent", "%", ":", ":"},
    };
    // Conversions are passed over whole, with flags and modifiers as in %-d or %Oy. In
    // "%Y\xE5\xB9\xB4%m" the first literal character is three bytes long, and all three are
    // returned; one byte would be broken text. If a character is cut off, its first byte is
    // returned alone. A format with nothing but conversions, such as %r, gives the fallback.
    for (const auto& c : cases)
        EXPECT_EQ(SeparatorOfFormat(c.format, c.fallback), c.separator) << c.locale;
}

} // namespace
} // namespace lanterna
