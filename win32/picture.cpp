#include "win32/picture.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// Written at configure time from widgets/about.jpg.
extern const unsigned char LanternaAboutJpeg[];
extern const std::size_t LanternaAboutJpegSize;

namespace lanterna::win32 {

namespace {

// libjpeg reports errors through callbacks that must not return; they jump
// back to the decoder. Exceptions must not cross its C frames, so the jump
// stays inside RunDecoder and the throw comes after.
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
    // A warning means damaged data; refused rather than shown half-drawn.
    if (level < 0)
        FailDecoding(cinfo);
}

std::size_t RowBytes(int width)
{
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

// No object with a destructor is created in this frame after setjmp.
bool RunDecoder(jpeg_decompress_struct& cinfo, ErrorManager& errors,
                std::span<const unsigned char> bytes, Picture& out)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The system draws blue, green, red.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.rows.resize(RowBytes(out.width) * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rows.data() + RowBytes(out.width) * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

Picture DecodeJpeg(std::span<const unsigned char> bytes)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = FailDecoding;
    errors.pub.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    Picture picture;
    const bool decoded = RunDecoder(cinfo, errors, bytes, picture);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        throw std::runtime_error(std::string("Cannot decode the picture: ") + errors.message);
    return picture;
}

std::span<const unsigned char> AboutPictureJpeg()
{
    return {LanternaAboutJpeg, LanternaAboutJpegSize};
}

} // namespace lanterna::win32
