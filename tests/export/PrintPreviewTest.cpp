#include "export/PrinterTarget.h"
#include "export/QPainterCanvas.h"
#include "tests/export/SampleChart.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace zelvano {
namespace {

// A page at the printer's 1200 dpi, shown in the preview at 100 % on a 96 dpi screen.
constexpr qreal PreviewScale = 96.0 / 1200;
// The chart's dash and mark radius on such a page (a hundredth of its height).
constexpr int Dash = 96;
constexpr int Dashes = 20;
constexpr QPoint DashedFrom{1000, 2000};
constexpr QPoint CircleCentre{6000, 5000};
constexpr int Radius = Dash;

/// What the chart draws thinnest on a page besides its solid lines: a dashed line and a hollow circle.
void drawThinMarks(QPainter& painter)
{
    QPainterCanvas canvas(painter);
    canvas.SetPenColor(colors::Red);
    canvas.SetPenDash(Dash, Dash);
    canvas.MoveTo(DashedFrom.x(), DashedFrom.y());
    canvas.LineTo(DashedFrom.x() + 2 * Dashes * Dash, DashedFrom.y());
    canvas.SetPenSolid();
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenColor(colors::Blue);
    canvas.Ellipse(CircleCentre.x() - Radius, CircleCentre.y() - Radius, CircleCentre.x() + Radius + 1,
                   CircleCentre.y() + Radius + 1);
}

void drawChart(QPainter& painter)
{
    const auto* page = static_cast<const QPrinter*>(painter.device());
    drawChartPage(painter, page->width(), page->height(), test::sampleInputs());
}

QPrinter* newPage()
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setResolution(1200);
    printer->setPageOrientation(QPageLayout::Landscape);
    return printer;
}

/// The page @p draw draws as the print preview shows it at PreviewScale, drawn by its own page items.
QImage previewed(QPrinter& printer, void (*draw)(QPainter&))
{
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview, [draw](QPrinter* page) {
        QPainter painter(page);
        draw(painter);
    });
    preview.updatePreview();
    const QGraphicsScene* scene = preview.findChild<QGraphicsView*>()->scene();
    const QList<QGraphicsItem*> pages = scene->items();
    if (pages.size() != 1)
        return {};
    const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    QImage image((paper * PreviewScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    const_cast<QGraphicsScene*>(scene)->render(&painter, QRectF(image.rect()), QRectF(pages[0]->scenePos(), paper));
    return image;
}

/// The part @p crop of the page printed to PDF, rendered at the printer's resolution by pdftoppm.
QImage printed(QPrinter& printer, const QString& folder, QRect crop)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + "/page.pdf");
    {
        QPainter painter(&printer);
        drawThinMarks(painter);
    }
    QProcess render;
    render.start(QStandardPaths::findExecutable("pdftoppm"),
                 {"-r", QString::number(printer.resolution()), "-aa", "no", "-aaVector", "no", "-x",
                  QString::number(crop.x()), "-y", QString::number(crop.y()), "-W", QString::number(crop.width()), "-H",
                  QString::number(crop.height()), "-png", "-singlefile", folder + "/page.pdf", folder + "/page"});
    render.waitForFinished(60'000);
    return QImage(folder + "/page.png").convertToFormat(QImage::Format_RGB32);
}

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

/// The lengths of the runs of red pixels along the row of @p image with the most of them.
std::vector<int> redRuns(const QImage& image, int firstRow, int lastRow)
{
    std::vector<int> best;
    int bestPixels = 0;
    for (int y = std::max(firstRow, 0); y <= std::min(lastRow, image.height() - 1); ++y) {
        std::vector<int> runs;
        int pixels = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (!isRed(image.pixel(x, y)))
                continue;
            if (x == 0 || !isRed(image.pixel(x - 1, y)))
                runs.push_back(0);
            ++runs.back();
            ++pixels;
        }
        if (pixels > bestPixels) {
            best = runs;
            bestPixels = pixels;
        }
    }
    return best;
}

/// Whether @p image has a pixel that @p shows within a pixel of @p point.
template <typename Shows> bool showsNear(const QImage& image, QPointF point, Shows&& shows)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at = point.toPoint() + QPoint(dx, dy);
            if (image.valid(at) && shows(image.pixel(at)))
                return true;
        }
    return false;
}

/// Whether the circle of @p radius about @p centre is drawn in @p colour, within a pixel, and empty inside.
bool showsHollowCircle(const QImage& image, QPointF centre, qreal radius, QRgb colour)
{
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * std::numbers::pi / 4;
        if (!showsNear(image, centre + radius * QPointF(std::cos(angle), std::sin(angle)),
                       [&](QRgb pixel) { return pixel == colour; }))
            return false;
    }
    return image.pixel(centre.toPoint()) == qRgb(255, 255, 255);
}

// The preview records the page and draws it scaled down, where a fill one device pixel thin
// covers no screen pixel; what the printer prints must show there all the same.
TEST(PrintPreview, ShowsTheDashesAndTheHollowCirclesThePagePrints)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_FAIL() << "pdftoppm (poppler-utils) renders the printed page";
    QTemporaryDir folder;
    std::unique_ptr<QPrinter> printer(newPage());
    const QPoint origin = printer->pageLayout().paintRectPixels(printer->resolution()).topLeft();

    // Printed, at the printer's own pixels: dashes and gaps of exactly their length.
    const QRect dashedArea(origin + DashedFrom - QPoint(Dash, 3), QSize((2 * Dashes + 2) * Dash, 7));
    const std::vector<int> printedDashes = redRuns(printed(*printer, folder.path(), dashedArea), 0, 6);
    EXPECT_EQ(printedDashes, std::vector<int>(Dashes, Dash));
    printer.reset(newPage());
    const QRect circleArea(origin + CircleCentre - QPoint(2 * Radius, 2 * Radius), QSize(4 * Radius, 4 * Radius));
    EXPECT_TRUE(showsHollowCircle(printed(*printer, folder.path(), circleArea), QPointF(2 * Radius, 2 * Radius), Radius,
                                  qRgb(0, 0, 255)));

    // Previewed: the same dashes, shrunk, and the same circle and outline.
    printer.reset(newPage());
    const QImage preview = previewed(*printer, drawThinMarks);
    ASSERT_FALSE(preview.isNull()) << "the preview has no single page";
    const auto at = [&](QPoint device) { return QPointF(origin + device) * PreviewScale; };
    const int row = qRound(at(DashedFrom).y());
    const std::vector<int> previewDashes = redRuns(preview, row - 1, row + 1);
    EXPECT_EQ(previewDashes.size(), std::size_t{Dashes});
    for (const int length : previewDashes)
        EXPECT_NEAR(length, Dash * PreviewScale, 1.5);
    EXPECT_TRUE(showsHollowCircle(preview, at(CircleCentre), Radius * PreviewScale, qRgb(0, 0, 255)));
}

// The chart's frame runs along the last column and the last row but one of the page, which
// scaled down are pixels the page's clip covers only in part.
TEST(PrintPreview, ShowsTheChartsFrameOnAllFourSides)
{
    const std::unique_ptr<QPrinter> printer(newPage());
    const QImage preview = previewed(*printer, drawChart);
    ASSERT_FALSE(preview.isNull()) << "the preview has no single page";
    const QPointF origin = printer->pageLayout().paintRectPixels(printer->resolution()).topLeft();
    const int w = printer->width();
    const int h = printer->height();
    // Between the legend's rule and the zero axis the frame is the only black on the sides; the
    // preview pales what lies in the page's margins, and so a pixel the margin shares.
    const auto black = [](QRgb pixel) {
        return qGray(pixel) < 200 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
    };
    for (const QPoint edge : {QPoint(w / 2, 0), QPoint(w / 2, h - 2), QPoint(0, h * 3 / 10), QPoint(w - 1, h * 3 / 10)})
        EXPECT_TRUE(showsNear(preview, (origin + edge) * PreviewScale, black))
            << "frame at " << edge.x() << "," << edge.y();
}

} // namespace
} // namespace zelvano
