/*
 * Reads from CUPS a queue's default resolution and, after printing, the calling thread's last CUPS
 * status to tell whether the job was refused. On Windows the constructor and the check do nothing,
 * so the resolution stays 0.
 */
#include "export/PrintQueue.h"

#include <stdexcept>

#ifndef Q_OS_WIN
#include <cups/cups.h>
#endif

namespace zelvano {

#ifdef Q_OS_WIN

PrintQueue::PrintQueue(const QString& /*printerName*/) {}

void PrintQueue::checkJobTaken() const {}

#else

PrintQueue::PrintQueue(const QString& printerName)
{
    // Qt names a queue's saved set of options (an instance) "queue/instance".
    const QByteArray queue = printerName.section('/', 0, 0).toUtf8();
    // The part after the first slash is the instance; with no slash it is empty and is passed as
    // null.
    const QByteArray instance = printerName.section('/', 1).toUtf8();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int vertical = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int horizontal = ippGetResolution(resolution, 0, &vertical, &units);
            // Dots per centimetre are rare, but a printer may name its resolution that way.
            m_defaultResolution = units == IPP_RES_PER_CM ? static_cast<int>(horizontal * 2.54 + 0.5) : horizontal;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
}

void PrintQueue::checkJobTaken() const
{
    // Statuses up to and including IPP_STATUS_OK_CONFLICTING count as taken; any higher status
    // throws.
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return;
    const char* reason = cupsLastErrorString();
    // A null or empty reason falls back to the fixed message.
    throw std::runtime_error(reason && *reason ? reason : "Printer selected is not valid");
}

#endif

} // namespace zelvano
