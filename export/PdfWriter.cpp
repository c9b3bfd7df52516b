#include "export/PdfWriter.h"

#include "chart/ChartRenderer.h"
#include "export/QPainterCanvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace zelvano {

QByteArray chartPdf(const ChartInputs& inputs, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfPixelsPerInch);
        writer.setCreator(QStringLiteral("Zelvano"));
        // A page size is given upright; the layout turns it to landscape.
        const QSizeF inches(std::min(width, height) / qreal(PdfPixelsPerInch),
                            std::max(width, height) / qreal(PdfPixelsPerInch));
        const auto orientation = width >= height ? QPageLayout::Landscape : QPageLayout::Portrait;
        writer.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), orientation, QMarginsF()));
        QPainter painter(&writer);
        // The page's pixels may round differently from the picture's: the picture's own size
        // is mapped onto the whole page.
        painter.setWindow(0, 0, width, height);
        QPainterCanvas canvas(painter);
        renderChart(canvas, width, height, inputs);
    }
    return bytes;
}

} // namespace zelvano
