/*
 * Tests that QPainterCanvas places pixels exactly. Rectangles and ellipses leave out their right
 * and bottom edges, lines leave out their end point, dash patterns carry on along a path, and text
 * gets an opaque background. Each test fills an image with Magenta, draws through the canvas, and
 * then checks every pixel against a model worked out in the test, so a pixel that still reads
 * Magenta was not touched. Several tests draw the same shapes on an RGB32 image, an RGB888 image
 * and a band of rows drawn moved up, and require the same pixels on each. The last tests render
 * whole charts through renderChart and check their layout and the dashed comparison curves.
 */
#include "export/QPainterCanvas.h"

#include "chart/ChartRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zelvano {
namespace {

// Background fill; the tests treat any pixel still equal to it as one the drawing left untouched.
constexpr QRgb Magenta = 0xffff00ff;

class QPainterCanvasTest : public ::testing::Test {
protected:
    // A 40×30 RGB32 image, filled first so every test starts from the same known pixels.
    QPainterCanvasTest() : m_image(40, 30, QImage::Format_RGB32) { m_image.fill(Magenta); }

    // The painter and canvas live only for this call. The canvas is destroyed before the painter
    // because it was declared after it, and the painter's end puts all drawing into m_image before
    // the test reads any pixel.
    template <typename Draw> void draw(Draw&& steps)
    {
        QPainter painter(&m_image);
        QPainterCanvas canvas(painter);
        steps(canvas);
    }

    // Forces the alpha byte to 0xff, so the result compares equal to Magenta and to qRgb() values
    // whatever alpha the image format reports.
    QRgb at(int x, int y) const { return m_image.pixel(x, y) | 0xff000000; }

    QImage m_image;
};

TEST_F(QPainterCanvasTest, RectangleRightAndBottomEdgesAreExclusive)
{
    draw([](ChartCanvas& c) {
        c.SetBrushColor(colors::White);
        c.SetPenColor(colors::Black);
        // The box (2,2)-(8,6) covers columns 2..7 and rows 2..5: a one-pixel black border with
        // white inside, and column 8 and row 6 left untouched.
        c.Rectangle(2, 2, 8, 6);
    });
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x <= 7 && y >= 2 && y <= 5;
            const bool border = inside && (x == 2 || x == 7 || y == 2 || y == 5);
            const QRgb expected = !inside ? Magenta : border ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
        }
    }
}

// One ellipse box per instance; x2 and y2 are exclusive, as they are for Rectangle.
struct EllipseCase {
    const char* name;
    int x1, y1, x2, y2;
};

void PrintTo(const EllipseCase& c, std::ostream* os)
{
    *os << c.name;
}

class QPainterCanvasEllipse : public QPainterCanvasTest, public ::testing::WithParamInterface<EllipseCase> {
protected:
    /// Whether the pixel's centre lies within the ellipse inscribed in the box, worked out in
    /// floating point around the box's centre.
    static bool covered(const EllipseCase& e, int x, int y)
    {
        // For radius2 the box 8..13 gives rx = 2.5 and a centre at 10.5. On the middle row, pixel
        // 8 (centre 8.5, dx = -2) gives 4 * 6.25 = 25 <= 39.06 and is covered, while pixel 13 (dx
        // = 3) gives 56.25 > 39.06 and is not.
        const double rx = (e.x2 - e.x1) / 2.0;
        const double ry = (e.y2 - e.y1) / 2.0;
        const double dx = x + 0.5 - (e.x1 + rx);
        const double dy = y + 0.5 - (e.y1 + ry);
        return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
    }

    // A covered pixel with at least one uncovered 4-neighbour, which is the one-pixel ring the pen
    // paints. In onePixel the only covered pixel has no covered neighbours, so the model expects
    // it in the pen colour.
    static bool outline(const EllipseCase& e, int x, int y)
    {
        return covered(e, x, y)
               && !(covered(e, x - 1, y) && covered(e, x + 1, y) && covered(e, x, y - 1) && covered(e, x, y + 1));
    }
};

TEST_P(QPainterCanvasEllipse, CoversThePixelCentresInsideWithAOneStepOutline)
{
    const EllipseCase e = GetParam();
    draw([&](ChartCanvas& c) {
        c.SetBrushColor(colors::White);
        c.SetPenColor(colors::Red);
        c.Ellipse(e.x1, e.y1, e.x2, e.y2);
    });
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 0; x < m_image.width(); ++x) {
            // Outline red, inside white, everything else untouched, checked over the whole image,
            // including the pixels clipped by cutAtLeftTop.
            const QRgb expected = outline(e, x, y) ? qRgb(255, 0, 0) : covered(e, x, y) ? qRgb(255, 255, 255) : Magenta;
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
            // Collects the bounding box of every pixel the model expects to be painted.
            if (expected != Magenta) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A circle or a wide ellipse reaches every edge of its box, the right and bottom ones exclusive
    // (cut to the image).
    EXPECT_EQ(left, std::max(e.x1, 0));
    // For cutAtLeftTop, x1 = -3 becomes 0 on the left, while x2 = 4 gives a rightmost painted
    // column of 3.
    EXPECT_EQ(right, e.x2 - 1);
    EXPECT_EQ(top, std::max(e.y1, 0));
    EXPECT_EQ(bottom, e.y2 - 1);
}

TEST_P(QPainterCanvasEllipse, AClearBrushLeavesTheInside)
{
    const EllipseCase e = GetParam();
    draw([&](ChartCanvas& c) {
        c.SetBrushColor(colors::White);
        // Clear wins over the white brush colour set just before it, so only the blue outline is
        // expected.
        c.SetBrushStyle(BrushStyle::Clear);
        c.SetPenColor(colors::Blue);
        c.Ellipse(e.x1, e.y1, e.x2, e.y2);
    });
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x)
            ASSERT_EQ(at(x, y), outline(e, x, y) ? qRgb(0, 0, 255) : Magenta) << x << "," << y;
}

// Plain images get their pixels set directly; other surfaces, and a band of a picture drawn
// moved up, must come out the same.
TEST_P(QPainterCanvasEllipse, EveryKindOfSurfaceGetsTheSamePixels)
{
    const EllipseCase e = GetParam();
    // Draws the ellipse on a given image moved up by top rows, so row 0 of that image shows row
    // top of the picture.
    const auto drawOn = [&](QImage& image, int top) {
        image.fill(Magenta);
        QPainter painter(&image);
        painter.translate(0, -top);
        QPainterCanvas c(painter);
        c.SetBrushColor(colors::Green);
        c.SetPenColor(colors::Red);
        c.Ellipse(e.x1, e.y1, e.x2, e.y2);
    };
    draw([&](ChartCanvas& c) {
        c.SetBrushColor(colors::Green);
        c.SetPenColor(colors::Red);
        c.Ellipse(e.x1, e.y1, e.x2, e.y2);
    });
    // Same size as m_image but in another format, compared pixel for pixel with the RGB32 result.
    QImage stroked(m_image.size(), QImage::Format_RGB888);
    drawOn(stroked, 0);
    constexpr int BandTop = 7;
    // A 5-row band for rows 7..11: row r of the band must match row 7 + r of the full image.
    QImage band(m_image.width(), 5, QImage::Format_RGB32);
    drawOn(band, BandTop);
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 0; x < m_image.width(); ++x) {
            ASSERT_EQ(stroked.pixel(x, y) | 0xff000000, at(x, y)) << x << "," << y;
            if (y >= BandTop && y < BandTop + band.height()) {
                ASSERT_EQ(band.pixel(x, y - BandTop) | 0xff000000, at(x, y)) << "band " << x << "," << y;
            }
        }
    }
}

// Circles of radius r as the chart's marks give them: 2r + 1 pixels across, centred on a pixel.
INSTANTIATE_TEST_SUITE_P(Boxes, QPainterCanvasEllipse,
                         ::testing::Values(EllipseCase{"radius2", 8, 8, 13, 13}, EllipseCase{"radius3", 8, 8, 15, 15},
                                           EllipseCase{"radius4", 8, 8, 17, 17}, EllipseCase{"radius5", 8, 8, 19, 19},
                                           EllipseCase{"evenWide", 3, 4, 17, 10}, EllipseCase{"oddWide", 2, 20, 31, 27},
                                           EllipseCase{"onePixel", 5, 5, 6, 6},
                                           EllipseCase{"cutAtLeftTop", -3, -2, 4, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QPainterCanvasTest, AnEmptyBoxDrawsNoEllipse)
{
    draw([](ChartCanvas& c) {
        c.SetPenColor(colors::Black);
        // A zero-width box (x1 == x2) and a box whose bottom lies above its top both paint
        // nothing.
        c.Ellipse(5, 5, 5, 9);
        c.Ellipse(5, 5, 9, 4);
    });
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x)
            ASSERT_EQ(at(x, y), Magenta) << x << "," << y;
}

TEST_F(QPainterCanvasTest, AClearBrushLeavesTheInsideOfARectangle)
{
    draw([](ChartCanvas& c) {
        c.SetBrushColor(colors::White);
        c.SetBrushStyle(BrushStyle::Clear);
        c.SetPenColor(colors::Black);
        c.Rectangle(2, 2, 8, 6);
    });
    // Two border corners are black, and the inside (rows 3..4, columns 3..6) keeps the background.
    EXPECT_EQ(at(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(at(7, 5), qRgb(0, 0, 0));
    for (int y = 3; y <= 4; ++y)
        for (int x = 3; x <= 6; ++x)
            EXPECT_EQ(at(x, y), Magenta) << x << "," << y;
}

TEST(QPainterCanvasLines, LineToLeavesOutItsEndPointOnEveryKindOfSurface)
{
    // RGB32 images take the direct pixel path; other surfaces go through Qt's stroker.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        QImage image(40, 30, format);
        image.fill(Magenta);
        {
            QPainter painter(&image);
            QPainterCanvas c(painter);
            c.SetPenColor(colors::Blue);
            // The second segment starts at (10,5), so that pixel is painted even though the first
            // segment leaves out its end, while (10,15) stays unpainted.
            c.MoveTo(0, 5);
            c.LineTo(10, 5);
            c.LineTo(10, 15);
            c.SetPenColor(colors::Red);
            c.MoveTo(20, 0);
            // A zero-length line at (20,0), expected to paint nothing.
            c.LineTo(20, 0);
            c.MoveTo(30, 0);
            // A steep line over 10 rows: one pixel in each of rows 0..9, with the end point
            // (35,10) left out.
            c.LineTo(35, 10);
            c.MoveTo(-5, 20);
            // Runs past both sides of the 40-pixel image; every column 0..39 of row 20 must still
            // be painted.
            c.LineTo(45, 20);
        }
        const auto at = [&](int x, int y) { return image.pixel(x, y) | 0xff000000; };
        for (int x = 0; x <= 10; ++x)
            EXPECT_EQ(at(x, 5), qRgb(0, 0, 255)) << format << " x " << x;
        for (int y = 6; y <= 14; ++y)
            EXPECT_EQ(at(10, y), qRgb(0, 0, 255)) << format << " y " << y;
        EXPECT_EQ(at(10, 15), Magenta) << format;
        EXPECT_EQ(at(11, 5), Magenta) << format;
        EXPECT_EQ(at(20, 0), Magenta) << format << " a zero-length line paints nothing";
        EXPECT_EQ(at(30, 0), qRgb(255, 0, 0)) << format;
        EXPECT_EQ(at(35, 10), Magenta) << format;
        int painted = 0;
        for (int y = 0; y <= 10; ++y)
            for (int x = 30; x <= 35; ++x)
                painted += at(x, y) == qRgb(255, 0, 0);
        EXPECT_EQ(painted, 10) << format << " one pixel per row of a steep line, end left out";
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(at(x, 20), qRgb(255, 0, 0)) << format << " clipped to the surface";
    }
}

/// The pixels of a path of horizontal, vertical and diagonal lines from (x, y), in drawing
/// order, each line's end point left out: the rasterisation is unambiguous for such lines.
std::vector<QPoint> pathPixels(QPoint from, const std::vector<QPoint>& corners)
{
    std::vector<QPoint> pixels;
    for (const QPoint to : corners) {
        // The step is the sign of each coordinate difference, so the walk lands on to only when dx
        // and dy are zero or equal in size. Callers keep to such lines because the loop stops only
        // on an exact match.
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        for (QPoint p = from; p != to; p += step)
            pixels.push_back(p);
        from = to;
    }
    return pixels;
}

// The dash pattern runs on along the path across LineTo calls and a colour change, starts
// afresh at a MoveTo, and comes out alike on a plain image, through Qt's stroker, and on a band
// of the picture drawn moved up (whose painter sees the whole path).
TEST(QPainterCanvasLines, DashesRunOnAlongThePathOnEveryKindOfSurface)
{
    constexpr int Dash = 3;
    constexpr int Gap = 2;
    const QPoint start(2, 3);
    // A horizontal, a vertical, a 45° diagonal, a one-pixel step back up and a long horizontal:
    // the dash phase must survive each corner.
    const std::vector<QPoint> corners{{13, 3}, {13, 11}, {6, 18}, {6, 17}, {30, 17}};
    const QPoint second(2, 26);
    const std::vector<QPoint> secondCorners{{9, 26}};
    const auto drawOn = [&](QImage& image, int top) {
        image.fill(Magenta);
        QPainter painter(&image);
        painter.translate(0, -top);
        QPainterCanvas c(painter);
        c.SetPenColor(colors::Blue);
        c.SetPenDash(Dash, Gap);
        c.MoveTo(start.x(), start.y());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The colour changes before the diagonal, in the middle of the dashed path, and must
            // not reset the pattern.
            if (i == 2)
                c.SetPenColor(colors::Red);
            c.LineTo(corners[i].x(), corners[i].y());
        }
        // A MoveTo restarts the pattern, which the model below reflects by numbering the second
        // path from 0 again.
        c.MoveTo(second.x(), second.y());
        c.LineTo(secondCorners[0].x(), secondCorners[0].y());
        c.SetPenSolid();
        c.MoveTo(2, 28);
        c.LineTo(9, 28);
    };
    std::vector<QPoint> on;
    // Pixel i of each path is lit when i % 5 < 3: indices 0..2 are the dash and 3..4 the gap.
    for (const auto& [from, to] : {std::pair{start, corners}, std::pair{second, secondCorners}}) {
        const std::vector<QPoint> path = pathPixels(from, to);
        for (std::size_t i = 0; i < path.size(); ++i)
            if (static_cast<int>(i) % (Dash + Gap) < Dash)
                on.push_back(path[i]);
    }
    // The solid line after SetPenSolid lights x = 2..8 on row 28, with its end (9,28) left out.
    for (int x = 2; x < 9; ++x)
        on.emplace_back(x, 28);
    const auto expectedOn = [&](int x, int y) { return std::find(on.begin(), on.end(), QPoint(x, y)) != on.end(); };

    QImage direct(40, 30, QImage::Format_RGB32);
    drawOn(direct, 0);
    QImage stroked(40, 30, QImage::Format_RGB888);
    drawOn(stroked, 0);
    constexpr int BandTop = 9;
    // The band covers rows 9..15 of the picture, across the vertical and diagonal parts of the
    // first path.
    QImage band(40, 7, QImage::Format_RGB32);
    drawOn(band, BandTop);
    int painted = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool lit = (direct.pixel(x, y) | 0xff000000) != Magenta;
            painted += lit;
            ASSERT_EQ(lit, expectedOn(x, y)) << x << "," << y;
            ASSERT_EQ(stroked.pixel(x, y) | 0xff000000, direct.pixel(x, y) | 0xff000000) << "stroked " << x << "," << y;
            if (y >= BandTop && y < BandTop + band.height()) {
                ASSERT_EQ(band.pixel(x, y - BandTop) | 0xff000000, direct.pixel(x, y) | 0xff000000)
                    << "band " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(painted, static_cast<int>(on.size()));
    // (13,7) is index 11 + 4 = 15 on the first path, and 15 % 5 = 0, so it is lit in blue. (21,17)
    // comes after 11 + 8 + 7 + 1 = 27 pixels plus 15 more, index 42, and 42 % 5 = 2, so it is lit
    // in red.
    EXPECT_EQ(direct.pixel(13, 7) | 0xff000000, qRgb(0, 0, 255)) << "the colour before the change";
    EXPECT_EQ(direct.pixel(21, 17) | 0xff000000, qRgb(255, 0, 0)) << "the colour after it";
}

TEST_F(QPainterCanvasTest, TextBackgroundIsOpaqueInTheBrushColour)
{
    int w = 0, h = 0;
    draw([&](ChartCanvas& c) {
        c.SetFontName("Times New Roman");
        c.SetFontHeight(12);
        c.SetBrushColor(colors::White);
        c.SetFontColor(colors::Red);
        // Two spaces put no glyph ink down, so every pixel of the w × h text cell at (3,4) must be
        // the brush colour, and the pixels just past the cell stay untouched.
        c.TextOut(3, 4, "  ");
        w = c.TextWidth("  ");
        h = c.TextHeight("  ");
    });
    ASSERT_GT(w, 0);
    for (int y = 4; y < 4 + h; ++y)
        for (int x = 3; x < 3 + w; ++x)
            ASSERT_EQ(at(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(at(3 + w, 4), Magenta);
    EXPECT_EQ(at(3, 4 + h), Magenta);
}

TEST_F(QPainterCanvasTest, FontHeightIsTheCellHeight)
{
    draw([](ChartCanvas& c) {
        c.SetFontName("Times New Roman");
        for (int height : {1, 10, 13, 15, 18, 21, 31, 59, 72, 150}) {
            c.SetFontHeight(height);
            EXPECT_EQ(c.FontHeight(), height);
            // TextHeight may differ from the height that was set by at most one pixel.
            EXPECT_NEAR(c.TextHeight("август"), height, 1) << height;
        }
        c.SetFontHeight(0);
        EXPECT_GT(c.TextHeight("1"), 0) << "0 selects the surface's default height";
    });
}

TEST_F(QPainterCanvasTest, LegendFitsAtEighteenPixels)
{
    // A metric twin of the classic serif face must measure like it, or the legend would shrink.
    draw([](ChartCanvas& c) {
        c.SetFontName("Times New Roman");
        c.SetFontHeight(18);
        EXPECT_NEAR(c.TextWidth(" физический  эмоциональный интеллектуальный "), 379 * 16 / 18.0 + 0.5, 25);
        // The legend text must also fit within the chart's 631-pixel width.
        EXPECT_LT(c.TextWidth(" физический  эмоциональный интеллектуальный "), 631);
    });
}

TEST(QPainterCanvasChart, TheChartLeavesTheBottomRowAndDrawsAllThreeColours)
{
    QImage image(631, 302, QImage::Format_RGB32);
    image.fill(Magenta);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        renderChart(canvas, 631, 302,
                    {31, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4),
                     DateSerial::fromDate(2004, 8, 14), StandardPeriods});
    }
    // renderChart leaves the last row, 301, unpainted on every column.
    for (int x = 0; x < 631; ++x)
        ASSERT_EQ(image.pixel(x, 301) | 0xff000000, Magenta) << x;
    EXPECT_EQ(image.pixel(0, 0) | 0xff000000, qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(630, 150) | 0xff000000, qRgb(0, 0, 0)) << "right border";
    EXPECT_EQ(image.pixel(100, 21) | 0xff000000, qRgb(0, 0, 0)) << "top rule";
    EXPECT_EQ(image.pixel(100, 142) | 0xff000000, qRgb(0, 0, 0)) << "zero axis";
    bool blue = false, red = false, green = false;
    // Rows 22..262 lie below the top rule at row 21 and above the calendar strip; columns 1..629
    // lie inside the borders.
    for (int y = 22; y <= 262; ++y) {
        for (int x = 1; x < 630; ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000;
            blue |= p == qRgb(0, 0, 255);
            red |= p == qRgb(255, 0, 0);
            green |= p == qRgb(0, 128, 0);
        }
    }
    EXPECT_TRUE(blue && red && green);
}

struct ComparedPixelsCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const ComparedPixelsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComparedChartPixels : public ::testing::TestWithParam<ComparedPixelsCase> {
protected:
    // Renders the given inputs at this instance's size on a Magenta RGB32 image.
    QImage drawn(const ChartInputs& in) const
    {
        QImage image(GetParam().width, GetParam().height, QImage::Format_RGB32);
        image.fill(Magenta);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        renderChart(canvas, image.width(), image.height(), in);
        return image;
    }
};

// The three curve colours the chart test above finds in the plot area.
bool isCycleColour(QRgb p)
{
    p |= 0xff000000;
    return p == qRgb(0, 0, 255) || p == qRgb(255, 0, 0) || p == qRgb(0, 128, 0);
}

// Over a year, the second person's curves lie on the path their own solid chart has and cover
// about half of it, in dashes with gaps between; the first person's picture is untouched
// elsewhere. The legend's line gets a solid and a dashed black sample right of the cycle names.
TEST_P(ComparedChartPixels, SecondPersonDashedOnTheirOwnPathAndBothNamed)
{
    const ComparedPixelsCase c = GetParam();
    // For height 302, lround(3.02) gives 3. For 604 it gives 6. The floor of 2 keeps the dash
    // sample measurable on small pictures.
    const int unit = std::max(2, static_cast<int>(std::lround(c.height / 100.0)));
    ChartInputs compared{366, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(2004, 8, 4, 12, 30, 0),
                         DateSerial::fromDate(2024, 3, 10), StandardPeriods};
    compared.comparison = Comparison{DateSerial::fromDate(1999, 11, 23),
                                     DateSerial::fromDateTime(1999, 11, 23, 6, 15, 0), StandardPeriods, "Анна", ""};
    // first is the same chart without the comparison; second is the second person's own solid
    // chart over the same days.
    ChartInputs first = compared;
    first.comparison.reset();
    const ChartInputs second{366, compared.comparison->birthDate, compared.comparison->birthTime, compared.startDate,
                             StandardPeriods};
    const QImage both = drawn(compared);
    const QImage alone = drawn(first);
    const QImage secondSolid = drawn(second);

    // For height 302, topRule = lround(21.14) = 21 and cells = lround(262.74) = 263, which match
    // the rows the chart test above checks.
    const int topRule = static_cast<int>(std::lround(0.07 * c.height));
    const int cells = static_cast<int>(std::lround(0.87 * c.height)); // the calendar strip's top
    long long path = 0;
    long long dashed = 0;
    for (int y = topRule + 1; y < cells; ++y) {
        for (int x = 1; x + 1 < c.width; ++x) {
            const QRgb p = both.pixel(x, y);
            // Any pixel the comparison changed must lie on the second person's own solid curve.
            if (p != alone.pixel(x, y)) {
                ASSERT_TRUE(isCycleColour(secondSolid.pixel(x, y))) << "off the second person's path " << x << "," << y;
            }
            // path counts the second person's curve pixels that fall on white background in the
            // first picture; dashed counts how many of those the combined picture paints.
            if (isCycleColour(secondSolid.pixel(x, y)) && (alone.pixel(x, y) | 0xff000000) == qRgb(255, 255, 255)) {
                ++path;
                dashed += (p | 0xff000000) != qRgb(255, 255, 255);
            }
        }
    }
    // At least four widths' worth of curve, so the ratios below rest on enough pixels.
    ASSERT_GT(path, 4 * c.width);
    EXPECT_GT(dashed, path * 35 / 100) << "dashes";
    EXPECT_LT(dashed, path * 65 / 100) << "gaps";

    // The legend's rows: right of the cycle names, a row with a solid black run of five units and
    // one with three dashes of a unit each, a unit apart.
    int cyclesEnd = 0;
    // The rightmost non-white column of the legend in the plain chart marks where the cycle names
    // end.
    for (int y = 1; y < topRule; ++y)
        for (int x = 1; x + 1 < c.width; ++x)
            if ((alone.pixel(x, y) | 0xff000000) != qRgb(255, 255, 255))
                cyclesEnd = std::max(cyclesEnd, x);
    bool solidSample = false;
    bool dashedSample = false;
    for (int y = 1; y < topRule; ++y) {
        QString row;
        for (int x = cyclesEnd + 1; x + 1 < c.width; ++x)
            row += (both.pixel(x, y) | 0xff000000) == qRgb(0, 0, 0) ? u'#' : u'.';
        solidSample |= row.contains(QStringLiteral(".%1.").arg(QString(5 * unit, u'#')));
        const QString dash(unit, u'#');
        const QString gap(unit, u'.');
        // For unit 3 this looks for ".###...###...###.".
        dashedSample |= row.contains(QStringLiteral(".") + dash + gap + dash + gap + dash + QStringLiteral("."));
    }
    EXPECT_TRUE(solidSample);
    EXPECT_TRUE(dashedSample);
}

// The box at device pixel ratios 1 and 2.
INSTANTIATE_TEST_SUITE_P(Ratios, ComparedChartPixels,
                         ::testing::Values(ComparedPixelsCase{"RatioOne", 631, 302},
                                           ComparedPixelsCase{"RatioTwo", 1262, 604}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvano
