#ifndef ZELVANO_EXPORT_PRINTQUEUE_H
#define ZELVANO_EXPORT_PRINTQUEUE_H

#include <QString>

namespace zelvano {

/**
 * @brief What the printing system knows of a print queue beyond Qt's QPrinterInfo: its default
 * resolution, and whether it took the job handed to it.
 *
 * With CUPS, Qt hands the page over inside QPainter::end() and drops the scheduler's answer;
 * libcups keeps the last answer of each thread, which checkJobTaken() reads. Make the
 * PrintQueue just before the job starts, on the thread that prints: asking about the queue
 * leaves an answer of its own behind, so an earlier refusal is not mistaken for this one.
 * On Windows there is nothing to ask: Qt's high-resolution mode takes the printer's own
 * resolution there, and a job the spooler does not start already fails when it begins.
 */
class PrintQueue {
public:
    /// Asks the printing system about the queue @p printerName.
    explicit PrintQueue(const QString& printerName);

    /// The queue's default resolution in dots per inch (horizontal), or 0 when it names none.
    int defaultResolution() const noexcept { return m_defaultResolution; }

    /**
     * @brief Call after the page was handed over.
     * @throws std::runtime_error with the printing system's reason when it refused the job
     *         (a queue not accepting jobs), or "Printer selected is not valid" when it gives none.
     */
    void checkJobTaken() const;

private:
    int m_defaultResolution = 0;
};

} // namespace zelvano

#endif
