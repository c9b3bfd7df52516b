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

/// The sample person over 366 days, compared with someone born 1999-11-23 06:15 with
/// periods of their own: long dashed curves, many of whose dashes turn at corners.
inline ChartInputs comparedSampleInputs()
{
    ChartInputs in = sampleInputs();
    in.days = 366;
    in.comparison = Comparison{DateSerial::fromDate(1999, 11, 23), DateSerial::fromDateTime(1999, 11, 23, 6, 15, 0),
                               Periods{{230000, 280000, 330000}}, "Анна", "Борис"};
    return in;
}

/// The main window's box at its starting size; pictures are saved at four times it.
inline constexpr int BoxWidth = 631;
inline constexpr int BoxHeight = 302;

} // namespace zelvano::test

#endif
