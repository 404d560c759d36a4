// Styles imported into the store and exported from it, the shipped style
// files among them.
#include "styles/styleshare.h"

#include "common/tempdir.h"
#include "styles/store.h"
#include "styles/stylefile.h"
#include "styles/stylelist.h"
#include "support/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace lanterna::test {
namespace {

constexpr RootKey HKCU = RootKey::CurrentUser;

// Starting from the built-in style gives the remaining fields real values, so comparing whole
// styles after a round trip checks more than the name and one colour.
Style Named(const std::string& name, std::int32_t backgroundColor)
{
    Style style = BuiltInStyle();
    style.name = name;
    style.ElementColor[0] = backgroundColor;
    return style;
}

class StyleShareTest : public testing::Test {
protected:
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }
};

// The store is empty, yet the first import gets number 1: the built-in style is put at 0 first.
// The false in the result says that no stored style was replaced.
TEST_F(StyleShareTest, AnImportTakesTheNextNumberAfterTheFirstRun)
{
    EXPECT_EQ(ImportStyle(Named("Mine", 0x112233), NameTaken::Refuse), (ImportedStyle{1, false}));
    EXPECT_EQ(ImportStyle(Named("Ours", 0x445566), NameTaken::Refuse), (ImportedStyle{2, false}));
    EXPECT_EQ(ReadStyleNames(EnsureStyleStore()),
              (std::vector<std::string>{"Default", "Mine", "Ours"}));
    EXPECT_EQ(ReadStoredStyle(1), Named("Mine", 0x112233));
    EXPECT_EQ(ReadStoredStyle(0), BuiltInStyle());
}

TEST_F(StyleShareTest, ATakenNameIsRefusedWritingNothingUnlessReplaced)
{
    ImportStyle(Named("Mine", 0x112233), NameTaken::Refuse);
    ImportStyle(Named("Ours", 0x445566), NameTaken::Refuse);
    // The exception is caught by hand because its name and style number are checked too, which
    // EXPECT_THROW alone would not allow.
    try {
        ImportStyle(Named("Ours", 0x778899), NameTaken::Refuse);
        FAIL() << "imported";
    } catch (const EStyleNameTaken& taken) {
        EXPECT_EQ(taken.name(), "Ours");
        EXPECT_EQ(taken.styleIndex(), 2);
    }
    // Three styles are Default, Mine and Ours, so the refused import has not raised the count.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
    EXPECT_EQ(ReadStoredStyle(2), Named("Ours", 0x445566));

    // Replacing keeps number 2 and reports true, and the count stays at 3.
    EXPECT_EQ(ImportStyle(Named("Ours", 0x778899), NameTaken::Replace), (ImportedStyle{2, true}));
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
    EXPECT_EQ(ReadStoredStyle(2), Named("Ours", 0x778899));
    EXPECT_EQ(ReadStoredStyle(1), Named("Mine", 0x112233));
}

TEST_F(StyleShareTest, TheListTakesAnImportLastOrOverTheStyleOfItsName)
{
    StyleList list;
    list.load();
    EXPECT_EQ(list.storeAdded(Named("Mine", 0x112233)), 1);
    EXPECT_EQ(list.selected(), 1);
    // Moving the selection away first lets the check below show that storeOver selects the style
    // it has written.
    list.select(0);
    list.storeOver(1, Named("Mine", 0x445566));
    EXPECT_EQ(list.names(), (std::vector<std::string>{"Default", "Mine"}));
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(ReadStoredStyle(1), Named("Mine", 0x445566));
}

double Luminance(std::int32_t bgr)
{
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722}; // red, green, blue
    for (int c = 0; c < 3; ++c) {
        // The lowest byte is red, then green, then blue, matching the order of the weights. For
        // 0x112233 red is 0x33 and blue is 0x11.
        const double v = ((bgr >> (8 * c)) & 0xFF) / 255.0;
        // This is the WCAG relative luminance. Channel values up to 10 take the linear part, since
        // 10 / 255 is about 0.0392; higher ones take the power curve.
        sum += weights[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(std::int32_t a, std::int32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Results run
    // from 1 for equal colours to 21 for black and white: 1.05 / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct ShippedStyle {
    const char* file;
    const char* name;
    double leastContrast;
};

class ShippedStyleTest : public StyleShareTest,
                         public testing::WithParamInterface<ShippedStyle> { };

TEST(ShippedStyles, TheFolderHoldsTheThreeStyles)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LANTERNA_SHIPPED_STYLES_DIR))
        files.push_back(entry.path().filename().string());
    // The order in which a directory is listed is unspecified, so the names are sorted before they
    // are compared. An additional file in the folder makes this test fail.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"high-contrast.style", "mono-dark.style",
                                               "mono-light.style"}));
}

TEST_P(ShippedStyleTest, ImportsAndExportsByteForByteWithReadableColours)
{
    const std::filesystem::path path = std::filesystem::path(LANTERNA_SHIPPED_STYLES_DIR)
                                       / GetParam().file;
    const ImportedStyle imported = ImportStyle(ReadStyleFile(path.string()), NameTaken::Refuse);
    EXPECT_EQ(imported, (ImportedStyle{1, false}));
    const Style stored = ReadStoredStyle(imported.styleIndex);
    EXPECT_EQ(stored.name, GetParam().name);
    // The style is exported from what the store returned, so a setting lost on the way in or out
    // shows here. It also means that a shipped file has to be written exactly as StyleFileText
    // writes it.
    EXPECT_EQ(StyleFileText(stored), ReadFileBytes(path));
    // Element 0 is the background the others are measured against, so the loop starts at 1.
    for (int e = 1; e < StyleElementCount; ++e)
        EXPECT_GE(Contrast(stored.ElementColor[e], stored.ElementColor[0]),
                  GetParam().leastContrast)
            << StyleElementName(static_cast<StyleElement>(e));
}

// The name is the one stored inside the file, not derived from the file name. A newly shipped
// style needs an entry here and in the folder listing above.
INSTANTIATE_TEST_SUITE_P(Files, ShippedStyleTest,
                         testing::Values(ShippedStyle{"mono-light.style", "Mono Light", 4.5},
                                         ShippedStyle{"mono-dark.style", "Mono Dark", 4.5},
                                         ShippedStyle{"high-contrast.style", "High Contrast",
                                                      7.0}));

TEST(ShippedStyles, TheDarkOneIsDark)
{
    const Style dark = ReadStyleFile(
        (std::filesystem::path(LANTERNA_SHIPPED_STYLES_DIR) / "mono-dark.style").string());
    // The three channels are equal, so this value reads the same in either byte order.
    EXPECT_EQ(dark.ElementColor[0], 0x1E1E1E);
    EXPECT_EQ(dark.fontName, "Courier New");
}

} // namespace
} // namespace lanterna::test
