#ifndef ZELVANO_WEB_PAGEAPI_H
#define ZELVANO_WEB_PAGEAPI_H

#include "web/ChartInputsArgs.h"

#include <cstdint>

/// The page's chart: its picture and the dates it is given as, besides the texts (TextApi.cpp).
extern "C" {

/**
 * @brief The chart drawn on a width × height picture, as RGBA bytes row after row (4 × width
 * a row), valid until the next call; null when the picture does not fit in memory or an input
 * lies outside what the chart takes.
 */
const std::uint8_t* zelvano_draw(int width, int height, ZELVANO_CHART_INPUT_PARAMETERS);

/// The date serial of that date and time of day, as the desktop's fields give it.
double zelvano_date_serial(int year, int month, int day, int hour, int minute, int second, int millisecond);
}

#endif
