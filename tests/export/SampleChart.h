#ifndef ZELVANO_TESTS_EXPORT_SAMPLECHART_H
#define ZELVANO_TESTS_EXPORT_SAMPLECHART_H

#include "chart/ChartRenderer.h"

namespace zelvano::test {

/// A 31-day chart of someone born 2004-08-04, from 2004-08-14 moved by @p startShift days.
inline ChartInputs sampleInputs(int startShift = 0)
{
    return {31, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDateTime(2004, 8, 4, 0, 0, 0),
            DateSerial::fromDate(2004, 8, 14).addDays(startShift), StandardPeriods};
}

/// The main window's box at its starting size; pictures are saved at four times it.
inline constexpr int BoxWidth = 631;
inline constexpr int BoxHeight = 302;

} // namespace zelvano::test

#endif
