/*
 * Renders a chart through QPainterCanvas onto an SVG generator that writes into an in-memory byte
 * array, which is returned.
 */
#include "export/SvgWriter.h"

#include "chart/ChartRenderer.h"
#include "export/QPainterCanvas.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace zelvano {

QByteArray chartSvg(const ChartInputs& inputs, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    {
        // The inner scope ends canvas and painter before returning, so the bytes hold the finished
        // SVG.
        QPainter painter(&generator);
        QPainterCanvas canvas(painter);
        renderChart(canvas, width, height, inputs);
    }
    return bytes;
}

} // namespace zelvano
