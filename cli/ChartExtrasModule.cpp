// The module behind ChartExtras: the printer, SVG, iCalendar and notification outputs with their libraries.

#include "cli/ChartExtras.h"
#include "cli/CriticalCalendar.h"
#include "cli/DesktopNotification.h"
#include "export/PrinterTarget.h"
#include "export/SvgWriter.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const zelvano::ChartExtras* zelvanoChartExtras()
{
    using namespace zelvano;
    static const ChartExtras extras{
        [](const ChartInputs& inputs) { PrinterTarget().printChart(inputs); },
        chartSvg,
        criticalCalendar,
        sendDesktopNotification,
    };
    return &extras;
}
