#include "shell/aboutpicture.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// Written at configure time from shell/about.jpg.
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

struct Request {
    std::span<const unsigned char> bytes;
    PixelOrder order;
    std::size_t rowAlignment;
};

// No object with a destructor is made in this frame after setjmp, so the
// jumps skip none.
bool RunDecoder(jpeg_decompress_struct& cinfo, ErrorManager& errors, const Request& request,
                DecodedPicture& out)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_mem_src(&cinfo, request.bytes.data(), static_cast<unsigned long>(request.bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = request.order == PixelOrder::BlueGreenRed ? JCS_EXT_BGR : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    const std::size_t align = request.rowAlignment;
    out.rowBytes = (static_cast<std::size_t>(out.width) * 3 + align - 1) / align * align;
    out.rows.resize(out.rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rows.data() + out.rowBytes * cinfo.output_scanline;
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

} // namespace

DecodedPicture DecodeJpeg(std::span<const unsigned char> bytes, PixelOrder order,
                          std::size_t rowAlignment)
{
    if (rowAlignment == 0)
        throw std::invalid_argument("A row alignment of 0 bytes");
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = FailDecoding;
    errors.pub.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    DecodedPicture picture;
    const bool decoded = RunDecoder(cinfo, errors, {bytes, order, rowAlignment}, picture);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        throw std::runtime_error(std::string("Cannot decode the picture: ") + errors.message);
    return picture;
}

std::span<const unsigned char> AboutPictureJpeg()
{
    return {LanternaAboutJpeg, LanternaAboutJpegSize};
}

} // namespace lanterna
