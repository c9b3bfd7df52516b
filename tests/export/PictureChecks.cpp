/*
 * Helpers that read what the writers produced. readBytes loads a file. The BMP helpers check the
 * fixed 54-byte header and read pixels from bottom-up rows. decodeJpeg decodes a stream with
 * libjpeg to RGB and records the header's JFIF, density, sampling and progressive fields.
 * jpegMarkersBeforeScan walks the segment markers up to the start of scan. Pixels come back packed
 * as 0xRRGGBB for JPEG and as the raw 32-bit word for BMP, to match what the tests compare
 * against.
 */
#include "PictureChecks.h"

#include <cstdio>
#include <fstream>

#include <jpeglib.h>

#include <gtest/gtest.h>

namespace zelvano::test {

namespace {

// Reads size bytes at offset at as a little-endian number, starting from the highest byte: bytes
// 42 4D give 0x4D42. at() throws past the end.
std::uint32_t le(const Bytes& b, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

} // namespace

Bytes readBytes(const std::string& path)
{
    // Opening at the end lets tellg report the file's size. A file that cannot be opened yields no
    // bytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    Bytes bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void expectBmpHeader(const Bytes& file, int width, int height)
{
    // Four bytes per pixel and no row padding, so 3 × 2 gives 24 bytes and a file of 78.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(width) * 4 * static_cast<std::uint32_t>(height);
    // Stops before the field reads, which would otherwise run past a short file.
    ASSERT_GE(file.size(), 54u);
    struct Field {
        std::size_t offset;
        int size;
        std::uint32_t value;
        const char* name;
    };
    const Field fields[] = {
        {0, 2, 0x4d42, "signature BM"},
        {2, 4, 54 + imageSize, "file size"},
        {6, 2, 0, "reserved 1"},
        {8, 2, 0, "reserved 2"},
        {10, 4, 54, "pixel data offset"},
        {14, 4, 40, "header size"},
        {18, 4, static_cast<std::uint32_t>(width), "width"},
        {22, 4, static_cast<std::uint32_t>(height), "height (positive: bottom-up)"},
        {26, 2, 1, "planes"},
        {28, 2, 32, "bits per pixel"},
        {30, 4, 0, "compression"},
        {34, 4, imageSize, "image size"},
        {38, 4, 0, "horizontal resolution"},
        {42, 4, 0, "vertical resolution"},
        {46, 4, 0, "colours used"},
        {50, 4, 0, "important colours"},
    };
    for (const Field& f : fields)
        EXPECT_EQ(le(file, f.offset, f.size), f.value) << f.name;
    EXPECT_EQ(file.size(), 54 + imageSize) << "the file holds exactly the header and the rows";
}

std::uint32_t bmpPixel(const Bytes& file, int width, int height, int x, int y)
{
    // Row 0 of the file is the picture's bottom row. In a 3 × 2 picture, (0, 0) is in stored row
    // 1, at byte 54 + 12 = 66.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y); // bottom-up rows
    const std::size_t at = 54 + (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    const std::uint8_t* p = file.data() + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint32_t DecodedJpeg::pixel(int x, int y) const
{
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    // Packs as 0xRRGGBB, the layout fieldColour uses.
    return (std::uint32_t{rgb.at(at)} << 16) | (std::uint32_t{rgb.at(at + 1)} << 8) | rgb.at(at + 2);
}

DecodedJpeg decodeJpeg(const Bytes& stream)
{
    // The library's default error handler ends the test program on a broken stream.
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
    // The header is read first, so the sampling and JFIF fields are known before decoding starts.
    jpeg_read_header(&cinfo, TRUE);

    DecodedJpeg out;
    out.jfif = cinfo.saw_JFIF_marker;
    out.densityUnit = cinfo.density_unit;
    out.xDensity = cinfo.X_density;
    out.yDensity = cinfo.Y_density;
    out.progressive = cinfo.progressive_mode;
    for (int c = 0; c < cinfo.num_components; ++c)
        out.sampling.emplace_back(cinfo.comp_info[c].h_samp_factor, cinfo.comp_info[c].v_samp_factor);

    // Must be set between reading the header and starting decompression to get three bytes per
    // pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    // Reads one scanline per call straight into its row of out.rgb.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row =
            out.rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * static_cast<std::size_t>(out.width) * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

std::vector<int> jpegMarkersBeforeScan(const Bytes& stream)
{
    std::vector<int> markers;
    std::size_t at = 0;
    // Stops at the first byte that is not a marker prefix.
    while (at + 1 < stream.size() && stream[at] == 0xff) {
        const int marker = stream[at + 1];
        markers.push_back(marker);
        if (marker == 0xd8) { // SOI has no length
            at += 2;
            continue;
        }
        // After SOS comes entropy-coded data with no segment lengths, so the walk ends there. A
        // length that runs past the stream also ends it.
        if (marker == 0xda || at + 3 >= stream.size())
            break;
        // The big-endian length counts its own two bytes but not the marker, so an APP0 of length
        // 16 moves on by 18.
        at += 2 + ((std::size_t{stream[at + 2]} << 8) | stream[at + 3]);
    }
    return markers;
}

} // namespace zelvano::test
