#ifndef ZELVANO_WEB_PAGEAPI_H
#define ZELVANO_WEB_PAGEAPI_H

#include "chart/ChartRenderer.h"

#include <cstdint>

/// The page's calls: it sets the chart's inputs once, then draws and asks about that chart.
extern "C" {

/**
 * @brief Makes these the chart's inputs, as zelvano_chart_calls takes them; 0 (and the
 * inputs kept as they were) when one lies outside what the chart takes, else 1.
 */
int zelvano_set_inputs(int days, double birthDate, double birthTime, double startDate, int physical, int emotional,
                       int intellectual, int language, int markCritical, int markToday, double now, int compare,
                       double compareBirthDate, double compareBirthTime, int comparePhysical, int compareEmotional,
                       int compareIntellectual, const char* firstName, const char* secondName);

/**
 * @brief The chart drawn on a width × height picture, as RGBA bytes row after row (4 × width
 * a row), valid until the next call; null when the picture does not fit in memory.
 */
const std::uint8_t* zelvano_draw(int width, int height);

/**
 * @brief Whole days from the start date to the nearest day on which any cycle crosses zero,
 * after it (backward 0) or before it (backward 1); 0 when there is none within the finder's years.
 */
int zelvano_critical_day(int backward);

/// The compatibility of the two people compared, in percent: cycle 0..2, or 3 for the overall one.
int zelvano_compatibility(int index);

/// The date serial of that date and time of day, as the desktop's fields give it.
double zelvano_date_serial(int year, int month, int day, int hour, int minute, int second, int millisecond);
}

namespace zelvano::web {

/// The inputs of the last zelvano_set_inputs that took them (the first-run ones before).
const ChartInputs& pageInputs();

} // namespace zelvano::web

#endif
