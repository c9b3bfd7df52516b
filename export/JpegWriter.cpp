#include "export/JpegWriter.h"

#include <bit>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <exception>
#include <stdexcept>
#include <string>

#include <jerror.h>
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

/// Hands the stream to the sink a buffer at a time. What the sink throws is kept and the
/// encoding ends through the library's error exit, outside the catch.
struct Destination {
    jpeg_destination_mgr library{}; ///< first, so that the library's pointer to it is one to this
    const ByteSink* sink = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(64 * 1024);
    std::exception_ptr failure;

    static Destination& of(j_compress_ptr cinfo) { return *reinterpret_cast<Destination*>(cinfo->dest); }

    static void start(j_compress_ptr cinfo)
    {
        Destination& d = of(cinfo);
        d.library.next_output_byte = d.buffer.data();
        d.library.free_in_buffer = d.buffer.size();
    }

    static boolean flush(j_compress_ptr cinfo)
    {
        Destination& d = of(cinfo);
        if (!d.pass(d.buffer.size()))
            ERREXIT(cinfo, JERR_FILE_WRITE);
        start(cinfo);
        return TRUE;
    }

    static void finish(j_compress_ptr cinfo)
    {
        Destination& d = of(cinfo);
        if (!d.pass(d.buffer.size() - d.library.free_in_buffer))
            ERREXIT(cinfo, JERR_FILE_WRITE);
    }

    bool pass(std::size_t count)
    {
        try {
            (*sink)(std::span<const std::uint8_t>(buffer.data(), count));
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    }
};

// Everything the jump must not lose lives here, outside runEncoder's frame.
struct Encoder {
    explicit Encoder(const ByteSink& sink)
    {
        cinfo.err = jpeg_std_error(&errors.library);
        errors.library.error_exit = onFatalError;
        errors.library.output_message = dropMessage;
        destination.sink = &sink;
        destination.library.init_destination = Destination::start;
        destination.library.empty_output_buffer = Destination::flush;
        destination.library.term_destination = Destination::finish;
    }
    ~Encoder()
    {
        jpeg_destroy_compress(&cinfo); // also safe when creation never ran or failed
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    Destination destination;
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
    e.cinfo.dest = &e.destination.library;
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

void encodeJpeg(int width, int height, const RgbRowSource& rowAt, RowLayout layout, const ByteSink& sink)
{
    Encoder e(sink);
    if (!runEncoder(e, width, height, rowAt, layout)) {
        if (e.destination.failure)
            std::rethrow_exception(e.destination.failure);
        throw std::runtime_error("JPEG error #" + std::to_string(e.errors.library.msg_code));
    }
}

std::vector<std::uint8_t> encodeJpeg(int width, int height, const RgbRowSource& rowAt, RowLayout layout)
{
    std::vector<std::uint8_t> stream;
    encodeJpeg(width, height, rowAt, layout, [&stream](std::span<const std::uint8_t> bytes) {
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    });
    return stream;
}

} // namespace zelvano
