#include "resources/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zelvano {
namespace {

TEST(ProgramIcon, OffersEveryThemeSizeFrom16To256)
{
    const QList<QSize> expected{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QList<QSize> sizes = programIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
}

struct Colour {
    const char* name;
    QRgb rgb;
    friend void PrintTo(const Colour& c, std::ostream* out) { *out << c.name; }
};

// The window's yellow and the three cycles' colours.
constexpr Colour Yellow{"yellow", qRgb(255, 255, 0)};
constexpr Colour Blue{"blue", qRgb(0, 0, 255)};
constexpr Colour Red{"red", qRgb(255, 0, 0)};
constexpr Colour Green{"green", qRgb(0, 128, 0)};

int pixelsNear(const QImage& image, QRgb colour)
{
    // Close enough to be seen as that colour: each channel within a fifth of its range.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 51; };
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && near(qRed(p), qRed(colour)) && near(qGreen(p), qGreen(colour))
                && near(qBlue(p), qBlue(colour)))
                ++count;
        }
    return count;
}

class ProgramIconColours : public ::testing::TestWithParam<int> {};

// Readable at every size, down to 16 px: on a yellow ground of at least a third of the icon,
// each cycle keeps pixels of its own colour on at least a thirty-second of it (at 16 px, a
// line across half the icon), so the lines neither thin out nor blur into each other.
TEST_P(ProgramIconColours, ShowEachCycleOnTheWindowsYellow)
{
    const int size = GetParam();
    const QImage picture = programIcon().pixmap(size, size).toImage();
    ASSERT_EQ(picture.size(), QSize(size, size));
    const int area = size * size;
    EXPECT_GE(pixelsNear(picture, Yellow.rgb), area / 3);
    for (const Colour& cycle : {Blue, Red, Green})
        EXPECT_GE(pixelsNear(picture, cycle.rgb), area / 32) << cycle.name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconColours, ::testing::Values(16, 22, 24, 32, 48, 256));

} // namespace
} // namespace zelvano
