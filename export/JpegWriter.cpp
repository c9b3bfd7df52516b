#include "export/JpegWriter.h"

#include <bit>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace zelvano {

// libjpeg reports fatal errors through error_exit, which must not return. It jumps back to
// runEncoder with longjmp; the exception is thrown only after that, in encodeJpeg, so no C++
// exception and no longjmp ever crosses the library's own frames or skips a destructor.

namespace {

constexpr int Quality = 90;

struct ErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf escape;
};

[[noreturn]] void onFatalError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->escape, 1);
}

void dropMessage(j_common_ptr) {}

// Everything the jump must not lose lives here, outside runEncoder's frame.
struct Encoder {
    Encoder()
    {
        cinfo.err = jpeg_std_error(&errors.library);
        errors.library.error_exit = onFatalError;
        errors.library.output_message = dropMessage;
    }
    ~Encoder()
    {
        jpeg_destroy_compress(&cinfo); // also safe when creation never ran or failed
        std::free(stream);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    unsigned char* stream = nullptr;
    unsigned long streamSize = 0;
};

void feedRows(jpeg_compress_struct& cinfo, const RgbRowSource& rowAt)
{
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rowAt(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
}

/// Holds no object with a destructor and changes no local after setjmp.
bool runEncoder(Encoder& e, int width, int height, const RgbRowSource& rowAt, RowLayout layout)
{
    if (setjmp(e.errors.escape))
        return false;
    jpeg_create_compress(&e.cinfo);
    jpeg_mem_dest(&e.cinfo, &e.stream, &e.streamSize);
    e.cinfo.image_width = static_cast<JDIMENSION>(width);
    e.cinfo.image_height = static_cast<JDIMENSION>(height);
    // libjpeg-turbo's extended input spaces: the same colour conversion from other byte orders.
    constexpr J_COLOR_SPACE Rgb32 = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    e.cinfo.input_components = layout == RowLayout::Rgb ? 3 : 4;
    e.cinfo.in_color_space = layout == RowLayout::Rgb ? JCS_RGB : Rgb32;
    jpeg_set_defaults(&e.cinfo);
    e.cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&e.cinfo, Quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    feedRows(e.cinfo, rowAt);
    jpeg_finish_compress(&e.cinfo);
    return true;
}

} // namespace

std::vector<std::uint8_t> encodeJpeg(int width, int height, const RgbRowSource& rowAt, RowLayout layout)
{
    Encoder e;
    if (!runEncoder(e, width, height, rowAt, layout))
        throw std::runtime_error("JPEG error #" + std::to_string(e.errors.library.msg_code));
    return std::vector<std::uint8_t>(e.stream, e.stream + e.streamSize);
}

} // namespace zelvano
