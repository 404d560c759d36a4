// Makes the about box picture, shell/about.jpg: a warm lantern glow over dusk
// blue with soft rings of light. Run once by hand when the picture is to
// change (target lanterna_about_picture, not built by default):
//   lanterna_about_picture shell/about.jpg
// The program itself never runs this; it carries the file it wrote.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

constexpr int Width = 271;
constexpr int Height = 336;

unsigned char Channel(double value)
{
    return static_cast<unsigned char>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
}

// One pixel of the picture, every channel 0..1 before rounding.
void Pixel(int x, int y, unsigned char* rgb)
{
    const double u = (x + 0.5) / Width;
    const double v = (y + 0.5) / Height;
    // Dusk: deep blue at the top turning violet towards the bottom.
    double r = 0.08 + 0.30 * v;
    double g = 0.10 + 0.08 * v;
    double b = 0.35 + 0.25 * (1.0 - v);
    // The flame, a little above the middle.
    const double dx = (u - 0.5) * Width / Height;
    const double dy = v - 0.42;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double glow = std::exp(-d * d / 0.018);
    const double rings = 0.5 + 0.5 * std::cos(d * 60.0);
    const double halo = std::exp(-d * 3.0) * rings * 0.35;
    r += 1.10 * glow + 0.90 * halo;
    g += 0.80 * glow + 0.45 * halo;
    b += 0.25 * glow + 0.10 * halo;
    // Slow diagonal bands, so the corners are not flat.
    const double band = 0.06 * std::sin((u * 3.0 + v * 5.0) * 3.14159);
    rgb[0] = Channel(r + band);
    rgb[1] = Channel(g + band * 0.5);
    rgb[2] = Channel(b - band);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = Width;
    cinfo.image_height = Height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // baseline, with a JFIF header
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 96;
    cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(Width * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < Width; ++x)
            Pixel(x, static_cast<int>(cinfo.next_scanline), &row[x * 3]);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
    return 0;
}
