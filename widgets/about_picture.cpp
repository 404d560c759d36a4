#include "widgets/aboutpicture.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// Written at configure time from widgets/about.jpg.
extern const unsigned char LanternaAboutJpeg[];
extern const std::size_t LanternaAboutJpegSize;

namespace lanterna {

namespace {

// libjpeg reports errors through callbacks that must not return; they jump
// back to the decoder with the message. Exceptions must not cross its C
// frames, so the jump stays inside RunDecoder and the throw comes after.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailDecoding(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    // A warning means damaged data that libjpeg would paint over in grey;
    // a picture like that is refused rather than shown half-drawn.
    if (level < 0)
        FailDecoding(cinfo);
}

// No object with a destructor lives in this frame, so the jumps skip none.
bool RunDecoder(jpeg_decompress_struct& cinfo, ErrorManager& errors,
                std::span<const unsigned char> bytes, JpegPicture& out)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out.jfif = cinfo.saw_JFIF_marker;
    out.progressive = cinfo.progressive_mode;
    out.densityUnit = cinfo.density_unit;
    out.xDensity = cinfo.X_density;
    out.yDensity = cinfo.Y_density;
    return true;
}

void SetResolution(JpegPicture& picture)
{
    constexpr double InchesPerMetre = 1 / 0.0254;
    const double perMetre = picture.densityUnit == 1   ? InchesPerMetre
                            : picture.densityUnit == 2 ? 100.0
                                                       : 0.0;
    if (perMetre == 0.0)
        return;
    picture.image.setDotsPerMeterX(static_cast<int>(picture.xDensity * perMetre + 0.5));
    picture.image.setDotsPerMeterY(static_cast<int>(picture.yDensity * perMetre + 0.5));
}

} // namespace

JpegPicture DecodeJpeg(std::span<const unsigned char> bytes)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = FailDecoding;
    errors.pub.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    JpegPicture picture;
    const bool decoded = RunDecoder(cinfo, errors, bytes, picture);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        throw std::runtime_error(std::string("Cannot decode the picture: ") + errors.message);
    SetResolution(picture);
    return picture;
}

std::span<const unsigned char> AboutPictureJpeg()
{
    return {LanternaAboutJpeg, LanternaAboutJpegSize};
}

} // namespace lanterna
