#include "export/BmpWriter.h"

#include "PictureChecks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelvano {
namespace {

struct BmpCase {
    const char* name;
    int width;
    int height;
    friend void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.name; }
};

class BmpWriterTest : public ::testing::TestWithParam<BmpCase> {};

/// A distinct word per pixel; the top byte, unused by the format, goes to the file as it is.
std::uint32_t sourceWord(int x, int y)
{
    return 0x5a000000u
           | ((static_cast<std::uint32_t>(x) * 7919u + static_cast<std::uint32_t>(y) * 104729u) & 0xffffffu);
}

TEST_P(BmpWriterTest, WritesHeaderAndRowsBottomUp)
{
    const BmpCase c = GetParam();
    // Rows padded beyond their pixels: the writer must step by bytesPerLine, not by the width.
    const std::ptrdiff_t bytesPerLine = std::ptrdiff_t{c.width} * 4 + 12;
    std::vector<std::uint8_t> source(static_cast<std::size_t>(bytesPerLine * c.height), 0xee);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t w = sourceWord(x, y);
            std::memcpy(&source[static_cast<std::size_t>(y * bytesPerLine + x * 4)], &w, 4);
        }

    test::Bytes file;
    writeBmp(PixelRows::stored(source.data(), c.width, c.height, bytesPerLine),
             [&](std::span<const std::uint8_t> piece) { file.insert(file.end(), piece.begin(), piece.end()); });

    test::expectBmpHeader(file, c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(test::bmpPixel(file, c.width, c.height, x, y), sourceWord(x, y)) << x << "," << y;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, BmpWriterTest, ::testing::Values(
    BmpCase{"OnePixel", 1, 1},
    BmpCase{"OddWidth", 3, 2},
    BmpCase{"Wide", 1000, 7}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano
