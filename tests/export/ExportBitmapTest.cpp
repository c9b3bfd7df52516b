/*
 * Tests ExportBitmap's sizing. An empty bitmap grows white, and resizing to the same size keeps
 * the pixel buffer. A new size keeps the old picture in its top-left corner and fills the rest
 * with white. A zero side drops the picture, and a size too large fails without touching the
 * picture. The fixture draws a chart into 40 × 30 and keeps a deep copy, because QImage::copy
 * detaches it from later changes to the bitmap.
 */
#include "export/ExportBitmap.h"

#include "ErrorMessage.h"
#include "SampleChart.h"

#include <gtest/gtest.h>

namespace zelvano {
namespace {

constexpr QRgb White = 0xffffffff;

/// A bitmap of 40 × 30 holding a drawn chart, and a copy of that picture.
class ExportBitmapTest : public ::testing::Test {
protected:
    ExportBitmapTest()
    {
        m_bitmap.resize(40, 30);
        m_bitmap.drawChart(test::sampleInputs());
        m_before = m_bitmap.image().copy();
    }

    ExportBitmap m_bitmap;
    QImage m_before;
};

TEST(ExportBitmapEmptyTest, StartsEmptyAndGrowsWhite)
{
    ExportBitmap bitmap;
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.height(), 0);

    bitmap.resize(8, 6);
    ASSERT_EQ(bitmap.image().size(), QSize(8, 6));
    EXPECT_EQ(bitmap.image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(bitmap.image().pixel(x, y), White) << x << "," << y;
}

TEST_F(ExportBitmapTest, UnchangedSizeKeepsPictureAndPixels)
{
    const uchar* pixels = m_bitmap.image().constBits();
    m_bitmap.resize(40, 30);
    // The same buffer address shows that nothing was reallocated.
    EXPECT_EQ(m_bitmap.image().constBits(), pixels) << "no new pixels";
    EXPECT_EQ(m_bitmap.image(), m_before);
}

struct NewSize {
    int width;
    int height;
    friend void PrintTo(const NewSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};

class ExportBitmapResizeTest : public ExportBitmapTest, public ::testing::WithParamInterface<NewSize> {};

TEST_P(ExportBitmapResizeTest, NewSizeIsWhiteWithOldPictureTopLeft)
{
    const QSize size(GetParam().width, GetParam().height);
    m_bitmap.resize(size.width(), size.height());
    const QImage& after = m_bitmap.image();
    ASSERT_EQ(after.size(), size);
    int kept = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Pixels inside the old 40 × 30 rectangle must match the old picture, and all others
            // must be white.
            const bool old = m_before.rect().contains(x, y);
            kept += old;
            ASSERT_EQ(after.pixel(x, y), old ? m_before.pixel(x, y) : White) << x << "," << y;
        }
    // Ensures every size keeps some of the old picture, even 1 × 1.
    EXPECT_GT(kept, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExportBitmapResizeTest,
                         ::testing::Values(NewSize{60, 20}, NewSize{20, 50}, NewSize{41, 31}, NewSize{1, 1}));

TEST_F(ExportBitmapTest, EmptySizeDropsThePicture)
{
    // One zero side is enough to empty the bitmap.
    m_bitmap.resize(0, 30);
    EXPECT_EQ(m_bitmap.width(), 0);
    EXPECT_TRUE(m_bitmap.image().isNull());
}

TEST_F(ExportBitmapTest, BitmapTooLargeFailsAndKeepsPicture)
{
    // Rows of 2.4 GB: more than an image row can hold.
    EXPECT_EQ(test::errorMessage([this] { m_bitmap.resize(600'000'000, 1); }), "Out of system resources");
    EXPECT_EQ(m_bitmap.image(), m_before);
}

} // namespace
} // namespace zelvano
