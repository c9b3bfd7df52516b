/*
 * Tests encodeJpeg. Four flat colour fields are encoded, then decoded back to check the header
 * defaults, the marker order and the colours at the field centres. A large noisy picture checks
 * that the sink gets the stream in several pieces and that a throwing sink ends the encoding.
 * Images the library refuses must fail with its message code before any byte reaches the sink.
 */
#include "export/JpegWriter.h"

#include "ErrorMessage.h"
#include "PictureChecks.h"

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvano {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::Pair;

constexpr int Width = 64;
constexpr int Height = 48;

/// Four colour fields of 32 × 24 pixels: blue, red / green, white. Their edges fall on the
/// 16-pixel blocks of subsampled chroma, so the field centres keep their colours.
std::uint32_t fieldColour(int x, int y)
{
    // Colours are packed as 0xRRGGBB, so 0x0000ff is blue and 0xff0000 is red.
    if (y < Height / 2)
        return x < Width / 2 ? 0x0000ff : 0xff0000;
    return x < Width / 2 ? 0x008000 : 0xffffff;
}

test::Bytes encodeFields()
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t c = fieldColour(x, y);
            // Splits each colour into R, G and B bytes, in that order.
            rgb.insert(rgb.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
        }
    // Each row is Width × 3 bytes, so row y starts at y × 192.
    return encodeJpeg(Width, Height, [&](int y) { return rgb.data() + y * Width * 3; });
}

TEST(JpegWriterTest, WritesBaselineJfifWithLibraryDefaults)
{
    const test::Bytes stream = encodeFields();
    const test::DecodedJpeg jpeg = test::decodeJpeg(stream);

    EXPECT_EQ(jpeg.width, Width);
    EXPECT_EQ(jpeg.height, Height);
    EXPECT_TRUE(jpeg.jfif);
    // Unit 0 with densities of 1 gives only an aspect ratio of 1:1, with no physical resolution.
    EXPECT_EQ(jpeg.densityUnit, 0);
    EXPECT_EQ(jpeg.xDensity, 1);
    EXPECT_EQ(jpeg.yDensity, 1);
    // Luma sampled 2 × 2 and both chroma components 1 × 1, which is 4:2:0 subsampling.
    EXPECT_THAT(jpeg.sampling, ElementsAre(Pair(2, 2), Pair(1, 1), Pair(1, 1)));
    EXPECT_FALSE(jpeg.progressive);

    const std::vector<int> markers = test::jpegMarkersBeforeScan(stream);
    ASSERT_GE(markers.size(), 2u);
    EXPECT_EQ(markers[0], 0xd8) << "SOI";
    EXPECT_EQ(markers[1], 0xe0) << "APP0 (JFIF) right after SOI";
    EXPECT_THAT(markers, Contains(0xc0)) << "SOF0: baseline";
    // SOF1 would mark an extended sequential frame rather than a baseline one.
    EXPECT_THAT(markers, Not(Contains(0xc1)));
    EXPECT_THAT(markers, Not(Contains(0xdd))) << "no restart interval";
}

TEST(JpegWriterTest, KeepsColoursAndChannelOrder)
{
    const test::DecodedJpeg jpeg = test::decodeJpeg(encodeFields());
    // Each point is a field's centre. For example, (16, 12) is the middle of the top-left 32 × 24
    // field.
    for (const auto& [x, y] : {std::pair{16, 12}, std::pair{48, 12}, std::pair{16, 36}, std::pair{48, 36}}) {
        const std::uint32_t want = fieldColour(x, y);
        const std::uint32_t got = jpeg.pixel(x, y);
        // Each channel may drift by 3 through compression, and a swapped channel order would far
        // exceed that.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int(got >> shift & 0xff), int(want >> shift & 0xff), 3)
                << "field at " << x << "," << y << " channel shift " << shift;
    }
}

struct FailureCase {
    const char* name;
    int width;
    int height;
    int messageCode;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// A stream longer than the encoder's buffer comes in several pieces, which together decode to
// the picture; what the sink throws ends the encoding and comes out unchanged.
TEST(JpegWriterTest, TheSinkGetsTheStreamInPiecesAndItsFailureEndsTheEncoding)
{
    constexpr int Side = 512;
    std::vector<std::uint8_t> noise(Side * Side * 3);
    std::uint32_t state = 1;
    for (std::uint8_t& byte : noise) {
        // A multiply-add step whose top byte feeds each sample. The noise is the same on every run
        // and compresses poorly, which keeps the stream long.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    const RgbRowSource rows = [&](int y) { return noise.data() + y * Side * 3; };

    test::Bytes stream;
    int pieces = 0;
    encodeJpeg(Side, Side, rows, RowLayout::Rgb, [&](std::span<const std::uint8_t> bytes) {
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        ++pieces;
    });
    EXPECT_GT(pieces, 1);
    const test::DecodedJpeg jpeg = test::decodeJpeg(stream);
    EXPECT_EQ(jpeg.width, Side);
    EXPECT_EQ(jpeg.height, Side);

    int calls = 0;
    EXPECT_EQ(test::errorMessage([&] {
                  encodeJpeg(Side, Side, rows, RowLayout::Rgb, [&](std::span<const std::uint8_t>) {
                      // Throws on the second piece. The count of 2 afterwards shows no further
                      // piece was delivered once the sink threw.
                      if (++calls == 2)
                          throw std::runtime_error("Stream write error");
                  });
              }),
              "Stream write error");
    EXPECT_EQ(calls, 2);
}

class JpegWriterFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Refused before the first byte: a file the bytes would go to need not be touched.
TEST_P(JpegWriterFailureTest, ReportsTheLibraryMessageCodeBeforeAnyByte)
{
    const FailureCase c = GetParam();
    // One row of width × 3 bytes serves every row.
    const std::vector<std::uint8_t> row(static_cast<std::size_t>(c.width) * 3);
    int pieces = 0;
    EXPECT_EQ(test::errorMessage([&] {
                  encodeJpeg(
                      c.width, c.height, [&](int) { return row.data(); }, RowLayout::Rgb,
                      [&](std::span<const std::uint8_t>) { ++pieces; });
              }),
              "JPEG error #" + std::to_string(c.messageCode));
    // No piece at all may reach the sink.
    EXPECT_EQ(pieces, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Failures, JpegWriterFailureTest, ::testing::Values(
    FailureCase{"Empty", 0, 0, JERR_EMPTY_IMAGE},
    FailureCase{"WiderThanJpegAllows", 70000, 1, JERR_IMAGE_TOO_BIG}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano
