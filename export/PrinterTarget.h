#ifndef ZELVANO_EXPORT_PRINTERTARGET_H
#define ZELVANO_EXPORT_PRINTERTARGET_H

#include <QPrinterInfo>

#include <functional>

class QPainter;

namespace zelvano {

class ChartCanvas;
struct ChartInputs;

/**
 * @brief The "Printer" target: one landscape page on the system's default printer.
 *
 * One object serves the whole run: the default printer is looked up at the first print that
 * finds one and kept for every later print, even if the system's default changes meanwhile.
 * The page settings are the printer's own defaults (paper, resolution), turned to landscape;
 * the job has an empty document name and one page. Printing blocks until the job is handed over.
 */
class PrinterTarget {
public:
    /// Draws a page of width × height device pixels (the printable area) on @p canvas.
    using DrawPage = std::function<void(ChartCanvas& canvas, int width, int height)>;

    /**
     * @brief Starts a job, lets @p draw fill its page, then ends the job.
     *
     * A failure inside @p draw abandons the job where the platform allows it (otherwise the
     * page is ended as drawn) and is passed on; the next print works as usual.
     *
     * @throws std::runtime_error, nothing drawn and no job started:
     *   "Printing in progress" (called again while a page is being printed),
     *   "There is no default printer currently selected",
     *   "Operation not supported on selected printer" (the kept printer is no longer usable),
     *   "Printer selected is not valid" (the job cannot be started).
     * @throws std::runtime_error after drawing, nothing printed: the printing system's reason
     *   when it refuses the job (a queue not accepting jobs), or "Printer selected is not
     *   valid" when it gives none.
     */
    void print(const DrawPage& draw);

    /// Prints the whole chart for @p inputs.
    void printChart(const ChartInputs& inputs);

private:
    QPrinterInfo m_printer; ///< null until a default printer has been found
    bool m_busy = false;
};

/// Draws the whole chart for @p inputs on a printed page of width × height device pixels
/// that @p painter is open on, as every printed page is drawn.
void drawChartPage(QPainter& painter, int width, int height, const ChartInputs& inputs);

} // namespace zelvano

#endif
