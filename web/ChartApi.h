#ifndef ZELVANO_WEB_CHARTAPI_H
#define ZELVANO_WEB_CHARTAPI_H

#include "chart/ChartCanvas.h"

#include <memory>

extern "C" {

/**
 * @brief The drawing calls of a width × height chart as CallTextCanvas writes them, for the page.
 *
 * Dates and times are date serials (days since 1899-12-30), periods in the core's units,
 * language 0 Russian and 1 English, flags 0 or 1; the comparison's values count only when
 * compare is 1, names are UTF-8. Null when an input lies outside what the chart takes (days
 * 1..366, periods MinPeriod..MaxPeriod). The text stays valid until the next call.
 */
const char* zelvano_chart_calls(int width, int height, int days, double birthDate, double birthTime, double startDate,
                                int physical, int emotional, int intellectual, int language, int markCritical,
                                int markToday, double now, int compare, double compareBirthDate,
                                double compareBirthTime, int comparePhysical, int compareEmotional,
                                int compareIntellectual, const char* firstName, const char* secondName);
}

namespace zelvano::web {

/**
 * @brief A new canvas measuring texts as the surface the calls are played on does, so that the
 * chart is laid out for it. Defined by the module that links this API.
 */
std::unique_ptr<ChartCanvas> newMeasuringCanvas();

} // namespace zelvano::web

#endif
