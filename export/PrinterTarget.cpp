#include "export/PrinterTarget.h"

#include "chart/ChartRenderer.h"
#include "export/PrintQueue.h"
#include "export/QPainterCanvas.h"

#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace zelvano {

namespace {

/// Ends the page: normally once drawn, or abandoned when drawing failed.
class PrintJob {
public:
    PrintJob(QPrinter& printer, QPainter& painter, bool& busy) : m_printer(printer), m_painter(painter), m_busy(busy)
    {
        m_busy = true;
    }
    ~PrintJob()
    {
        if (!m_finished) {
            // Not every platform can abort (CUPS cannot); ending the page then prints what was drawn.
            m_printer.abort();
            m_painter.end();
        }
        m_busy = false;
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    void finish()
    {
        m_finished = true;
        m_painter.end();
    }

private:
    QPrinter& m_printer;
    QPainter& m_painter;
    bool& m_busy;
    bool m_finished = false;
};

void drawOnPage(QPainter& painter, int width, int height, const PrinterTarget::DrawPage& draw)
{
    // Like any drawing surface, the page shows only its drawing area; Qt would otherwise let
    // a label that runs past the edge spill into the margins.
    painter.setClipRect(QRect(0, 0, width, height));
    QPainterCanvas canvas(painter);
    draw(canvas, width, height);
}

} // namespace

void PrinterTarget::print(const DrawPage& draw)
{
    if (m_busy)
        throw std::runtime_error("Printing in progress");
    if (m_printer.isNull()) {
        m_printer = QPrinterInfo::defaultPrinter();
        if (m_printer.isNull())
            throw std::runtime_error("There is no default printer currently selected");
    }

    // Where the system does not name the resolution, Qt's high-resolution mode takes the
    // printer's own (Windows) or its 1200 dpi.
    QPrinter printer(m_printer, QPrinter::HighResolution);
    // Qt quietly falls back to another device when the named printer has gone.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat
        || printer.printerName() != m_printer.printerName())
        throw std::runtime_error("Operation not supported on selected printer");
    const PrintQueue queue(m_printer.printerName());
    // Qt starts every CUPS page as A4 at the mode's resolution; the page is the printer's own.
    if (queue.defaultResolution() > 0)
        printer.setResolution(queue.defaultResolution());
    printer.setPageSize(m_printer.defaultPageSize());
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString());
    const int width = printer.width();
    const int height = printer.height();

    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printer selected is not valid");
    PrintJob job(printer, painter, m_busy);
    drawOnPage(painter, width, height, draw);
    job.finish();
    queue.checkJobTaken();
}

void PrinterTarget::printChart(const ChartInputs& inputs)
{
    print([&inputs](ChartCanvas& canvas, int width, int height) { renderChart(canvas, width, height, inputs); });
}

void drawChartPage(QPainter& painter, int width, int height, const ChartInputs& inputs)
{
    drawOnPage(painter, width, height,
               [&inputs](ChartCanvas& canvas, int w, int h) { renderChart(canvas, w, h, inputs); });
}

} // namespace zelvano
