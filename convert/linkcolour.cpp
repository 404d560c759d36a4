/*
 * Picks a link colour with enough contrast against a background, altering a colour only when no
 * candidate will do. LinkColour tests the candidates in order and, if all fail, hands the first to
 * MovedInLightness, which searches along the lightness of its HSL form. Each colour tried is
 * written back as hex text before it is measured, so rounding to bytes is part of the test.
 * Malformed colour text throws std::invalid_argument.
 */
#include "convert/linkcolour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace lanterna {

namespace {

using Rgb = std::array<double, 3>; // each channel from 0 to 1

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    throw std::invalid_argument("not a colour");
}

Rgb RgbOf(std::string_view color)
{
    // The length is tested first, so that color[0] exists and the loop's indexes, 1 to 6, stay
    // inside the text.
    if (color.size() != 7 || color[0] != '#')
        throw std::invalid_argument("Invalid colour \"" + std::string(color) + "\"");
    Rgb rgb{};
    for (std::size_t n = 0; n < 3; ++n)
        rgb[n] = (HexDigit(color[1 + 2 * n]) * 16 + HexDigit(color[2 + 2 * n])) / 255.0;
    return rgb;
}

std::string HexOf(const Rgb& rgb)
{
    char text[8];
    const auto byte = [](double channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
    };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
    return text;
}

struct Hsl {
    double hue; // in turns, from 0 to 1
    double saturation;
    double lightness;
};

Hsl HslOf(const Rgb& rgb)
{
    const double high = std::max({rgb[0], rgb[1], rgb[2]});
    const double low = std::min({rgb[0], rgb[1], rgb[2]});
    const double lightness = (high + low) / 2;
    const double spread = high - low;
    // Greys have no hue, and leaving here also avoids dividing by a zero spread or, for black and
    // white, by a zero divisor of saturation.
    if (spread == 0)
        return {0, 0, lightness};
    const double saturation = spread / (1 - std::abs(2 * lightness - 1));
    double hue = 0;
    // Hue counts in sixths of a turn from red. Adding 6 before fmod keeps it from going negative:
    // #FF00FF gives (0 - 1) / 1 + 6 = 5, so 5/6 of a turn.
    if (high == rgb[0])
        hue = std::fmod((rgb[1] - rgb[2]) / spread + 6, 6);
    else if (high == rgb[1])
        hue = (rgb[2] - rgb[0]) / spread + 2;
    else
        hue = (rgb[0] - rgb[1]) / spread + 4;
    return {hue / 6, saturation, lightness};
}

Rgb RgbOf(const Hsl& hsl)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    // For pure red (hue 0, saturation 1, lightness 0.5) chroma is 1: offset 0 gives 0.5 + 0.5 = 1,
    // offsets 8 and 4 give 0.5 - 0.5 = 0.
    const auto channel = [&](double offset) {
        const double k = std::fmod(offset + hsl.hue * 12, 12);
        return hsl.lightness - chroma / 2 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// `color` with its lightness moved towards `target` (0 or 1) just far enough
// to reach LeastLinkContrast against `background`. Luminance grows with
// lightness at a fixed hue and saturation, so halving the interval finds the
// nearest lightness that does; the colour is judged as it is written, in
// whole bytes.
std::string MovedInLightness(std::string_view color, double target, std::string_view background)
{
    const Hsl start = HslOf(RgbOf(color));
    const auto at = [&](double lightness) {
        return HexOf(RgbOf(Hsl{start.hue, start.saturation, lightness}));
    };
    const auto reaches = [&](double lightness) {
        return ContrastRatio(at(lightness), background) >= LeastLinkContrast;
    };
    // `near` misses the contrast, as LinkColour comes here only after the first candidate failed,
    // and past the test below `far` reaches it. Each halving keeps that so, which is why `far` is
    // returned; 40 of them narrow the interval far below one byte step.
    double near = start.lightness;
    double far = target;
    if (!reaches(far))
        return at(far);
    for (int step = 0; step < 40; ++step) {
        const double middle = (near + far) / 2;
        (reaches(middle) ? far : near) = middle;
    }
    return at(far);
}

} // namespace

double RelativeLuminance(std::string_view color)
{
    const Rgb rgb = RgbOf(color);
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

double ContrastRatio(std::string_view a, std::string_view b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero; black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string LinkColour(std::span<const std::string> candidates, std::string_view background)
{
    if (candidates.empty())
        throw std::invalid_argument("No colour to take a link colour from");
    for (const std::string& candidate : candidates)
        if (ContrastRatio(candidate, background) >= LeastLinkContrast)
            return HexOf(RgbOf(candidate));
    // The better of the two is at least about 4.58 on any background, so a LeastLinkContrast of
    // 4.5 can be reached in that direction. A tie goes to black.
    const double towardsBlack = ContrastRatio("#000000", background);
    const double towardsWhite = ContrastRatio("#FFFFFF", background);
    return MovedInLightness(candidates.front(), towardsBlack >= towardsWhite ? 0.0 : 1.0,
                            background);
}

} // namespace lanterna
