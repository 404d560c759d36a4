// Names of controls are checked against their window's table when the
// program is compiled: a face that takes a control by a misspelt name does
// not compile. The checks below run in the compiler; the test beside them
// holds the same rule for names only known at run time.
#include "shell/aboutlayout.h"
#include "shell/mainlayout.h"
#include "shell/progresslayout.h"
#include "shell/stylelayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>

namespace lanterna {
namespace {

// A name as a template argument, so a check can ask whether it compiles.
template <std::size_t N>
struct Literal {
    constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, this->text); }
    char text[N];
};

// Whether the compiler finds `Name` in `Controls`, as ControlName asks it to.
template <const auto& Controls, Literal Name>
concept Named = requires
{
    typename std::integral_constant<std::size_t, ControlPosition(Controls, Name.text)>;
};

static_assert(Named<MainControls, "lFiles">);
static_assert(!Named<MainControls, "lFile">);
static_assert(!Named<MainControls, "LFiles">);
static_assert(!Named<MainControls, "">);
static_assert(Named<StyleControls, "cBold">);
static_assert(!Named<StyleControls, "cBlod">);
// A name of another window's table is no name of this one.
static_assert(!Named<StyleControls, "lFiles">);
static_assert(Named<AboutControls, "CorelButton1">);
static_assert(!Named<AboutControls, "CorelButton2">);
static_assert(Named<ProgressControls, "pbProgress">);
static_assert(!Named<ProgressControls, "pbProgres">);

static_assert(ControlPosition(MainControls, "Panel1") == 0);
static_assert(ControlPosition(MainControls, "wb") == MainControls.size() - 1);
static_assert(MainName("cb").text() == MainControls[ControlPosition(MainControls, "cb")].name);

constexpr std::array<const char*, 2> WithATypo{"bAdd", "bClaer"};
static_assert(AllInTable(MainControls, MainTabOrder));
static_assert(!AllInTable(MainControls, WithATypo));

TEST(ControlNames, ANameMissingFromTheTableIsRefusedAtRunTimeToo)
{
    EXPECT_EQ(FindControl(MainControls, "cb").kind, ControlKind::DropDown);
    EXPECT_THROW(FindControl(MainControls, "cbb"), std::out_of_range);
    EXPECT_THROW(FindControl(StyleControls, "lFiles"), std::out_of_range);
}

} // namespace
} // namespace lanterna
