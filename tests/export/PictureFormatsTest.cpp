/*
 * Saves the same sample chart as BMP, PNG, SVG and PDF in the fixture's temporary folder and
 * checks each against the drawn bitmap. PNG must decode to exactly the BMP's colours. SVG,
 * rendered by QSvgRenderer onto white, and PDF, rendered by pdftoppm, are judged by
 * shareOfColourMatched: the share of the bitmap's curve-coloured pixels that showsColour finds
 * within one pixel in the render. The marks test measures the same way, over the pixels the marks
 * changed.
 */
#include "export/PictureExport.h"

#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "export/PdfWriter.h"

#include "PictureChecks.h"
#include "SamplePictureTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zelvano {
namespace {

using test::PictureHeight;
using test::PictureWidth;

/// The export picture of the sample chart, saved in each format beside one another.
class PictureFormatsTest : public test::SamplePictureTest {
protected:
    // Saves the fixture's bitmap and JPEG in the given format and returns the full path written.
    QString save(PictureFormat format, const QString& name)
    {
        const QString file = path(name);
        savePicture(m_bitmap, m_jpeg, format, file);
        return file;
    }
};

// The three curve colours: blue, red and green at 128.
const std::array<QRgb, 3> CurveColours{qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 128, 0)};

/// True when @p pixel is @p colour over white, at a quarter of its strength or more: a vector
/// renderer may smooth a one-pixel line over two pixels.
bool showsColour(QRgb pixel, QRgb colour)
{
    // Each channel is measured as its distance from white; strength is the least-squares
    // projection of the pixel onto the colour, and off is what the projection leaves unexplained.
    // For blue, a pixel 128,128,255 gives strength 0.498 and off near 0, so it counts; a grey
    // 128,128,128 has the same strength but off 127, so it does not.
    const double white[3] = {255.0 - qRed(pixel), 255.0 - qGreen(pixel), 255.0 - qBlue(pixel)};
    const double full[3] = {255.0 - qRed(colour), 255.0 - qGreen(colour), 255.0 - qBlue(colour)};
    const double strength = (white[0] * full[0] + white[1] * full[1] + white[2] * full[2])
                            / (full[0] * full[0] + full[1] * full[1] + full[2] * full[2]);
    double off = 0;
    for (int c = 0; c < 3; ++c)
        off += std::abs(white[c] - strength * full[c]);
    return strength >= 0.25 && off < 48;
}

/// Of the pixels that have @p colour in @p reference, the share that show it in @p picture
/// within one pixel: a vector drawing's lines may fall a pixel aside of the bitmap's. Only the
/// band of the curves counts, between the top rule and the calendar strip, free of text.
double shareOfColourMatched(const QImage& reference, const QImage& picture, QRgb colour)
{
    int total = 0;
    int matched = 0;
    // Rows from a tenth to three quarters of the height, the band of the curves.
    for (int y = reference.height() / 10; y < reference.height() * 3 / 4; ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if ((reference.pixel(x, y) & 0xffffff) != (colour & 0xffffff))
                continue;
            ++total;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = picture.valid(x + dx, y + dy) && showsColour(picture.pixel(x + dx, y + dy), colour);
            matched += found;
        }
    }
    // More than 1000 pixels of the colour must be in the band; with none, 0 is returned rather
    // than dividing by zero.
    EXPECT_GT(total, 1000) << "the bitmap has the colour " << std::hex << colour;
    return total == 0 ? 0 : double(matched) / total;
}

TEST_F(PictureFormatsTest, PngDecodesToTheBmpPixels)
{
    const test::Bytes bmp = test::readBytes(save(PictureFormat::Bmp, "chart.bmp").toStdString());
    // The format is named explicitly, so the file is read as PNG.
    const QImage png(save(PictureFormat::Png, "chart.png"), "png");
    ASSERT_EQ(png.size(), QSize(PictureWidth, PictureHeight));
    EXPECT_FALSE(png.hasAlphaChannel());
    int differing = 0;
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            differing +=
                (png.pixel(x, y) & 0xffffff) != (test::bmpPixel(bmp, PictureWidth, PictureHeight, x, y) & 0xffffff);
    EXPECT_EQ(differing, 0);
}

TEST_F(PictureFormatsTest, SvgRendersWithTheCurveColoursWhereTheBitmapHasThem)
{
    const QString path = save(PictureFormat::Svg, "chart.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // A word of the legend must be present as text.
    EXPECT_TRUE(svg.contains(QStringLiteral("физический"))) << "the legend is text";
    EXPECT_FALSE(svg.contains(QStringLiteral("<image"))) << "no text drawn as a picture";
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    // The view box equals the picture's pixel size, so rendering into an image of that size maps
    // one unit to one pixel.
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, PictureWidth, PictureHeight));
    QImage rendered(PictureWidth, PictureHeight, QImage::Format_RGB32);
    // White ground, since showsColour measures against white.
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        renderer.render(&painter);
    }
    for (const QRgb colour : CurveColours)
        EXPECT_GT(shareOfColourMatched(m_bitmap.image(), rendered, colour), 0.95) << std::hex << colour;
}

// The marks are drawn through the same canvas on every surface: where they change the bitmap,
// the SVG picture shows their colour too (within a pixel).
TEST_F(PictureFormatsTest, SvgShowsTheMarksWhereTheBitmapHasThem)
{
    // Copied before the redraw, which changes m_bitmap's image.
    const QImage plain = m_bitmap.image().copy();
    ChartInputs marked = test::sampleInputs();
    // A fixed time, so where the marks fall does not depend on when the test runs.
    marked.marks = {.criticalDays = true, .today = true, .now = DateSerial::fromDateTime(2004, 8, 20, 12, 0, 0)};
    m_bitmap.drawChart(marked);
    const QImage& bitmap = m_bitmap.image();

    QSvgRenderer renderer(save(PictureFormat::Svg, "marked.svg"));
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(PictureWidth, PictureHeight, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        renderer.render(&painter);
    }
    int changed = 0;
    int shown = 0;
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            const QRgb colour = bitmap.pixel(x, y);
            // Only pixels the marks changed count, each with the colour it has in the marked
            // bitmap.
            if ((colour & 0xffffff) == (plain.pixel(x, y) & 0xffffff))
                continue;
            ++changed;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = rendered.valid(x + dx, y + dy) && showsColour(rendered.pixel(x + dx, y + dy), colour);
            shown += found;
        }
    }
    EXPECT_GT(changed, 1000) << "the marks change the bitmap";
    EXPECT_GT(double(shown) / changed, 0.95);
}

TEST_F(PictureFormatsTest, PdfIsOneLandscapePageOfTheChart)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftoppm.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "pdftoppm and pdfinfo (poppler-utils) are needed to render the PDF";
    const QString pdf = save(PictureFormat::Pdf, "chart.pdf");

    QProcess info;
    info.start(pdfinfo, {pdf});
    ASSERT_TRUE(info.waitForFinished(60'000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // Exactly one page, not rotated, so a landscape render must come from the page size itself.
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << infoText.toStdString();
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\\n")))) << infoText.toStdString();

    // Rendered at the picture's own resolution, the page is the picture's size.
    QProcess render;
    // Rendered at PdfPixelsPerInch with smoothing off for text and vectors, so the page's pixel
    // size is the picture's and curve pixels keep pure colours.
    render.start(pdftoppm, {QStringLiteral("-r"), QString::number(PdfPixelsPerInch), QStringLiteral("-aa"),
                            QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                            QStringLiteral("-png"), pdf, path(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60'000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().constData();
    // pdftoppm adds the page number to the prefix; exactly one such file is expected.
    const QStringList pages = QDir(m_dir.path()).entryList({QStringLiteral("page*.png")});
    ASSERT_EQ(pages.size(), 1);
    const QImage page(path(pages.constFirst()));
    EXPECT_GT(page.width(), page.height()) << "a landscape page";
    EXPECT_NEAR(page.width(), PictureWidth, 2);
    EXPECT_NEAR(page.height(), PictureHeight, 2);
    // Scaled to the exact picture size, so pixel positions line up with the bitmap's.
    const QImage scaled = page.convertToFormat(QImage::Format_RGB32).scaled(PictureWidth, PictureHeight);
    for (const QRgb colour : CurveColours)
        EXPECT_GT(shareOfColourMatched(m_bitmap.image(), scaled, colour), 0.95) << std::hex << colour;
}

TEST_F(PictureFormatsTest, VectorPicturesOfAnUndrawnBitmapAreEmptyDrawings)
{
    // Resized but never drawn, so the SVG written from it has an empty view box.
    ExportBitmap undrawn;
    undrawn.resize(40, 30);
    savePicture(undrawn, m_jpeg, PictureFormat::Svg, path("empty.svg"));
    QSvgRenderer renderer(path("empty.svg"));
    EXPECT_TRUE(renderer.viewBox().isEmpty());
}

} // namespace
} // namespace zelvano
