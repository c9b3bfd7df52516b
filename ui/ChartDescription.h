#ifndef ZELVANO_UI_CHARTDESCRIPTION_H
#define ZELVANO_UI_CHARTDESCRIPTION_H

#include "chart/ChartRenderer.h"

#include <QCoreApplication>
#include <QString>

namespace zelvano {

/**
 * @brief The chart read in words, for a screen reader: the start date, each cycle's value
 * there with its trend, the start day's zero crossings with their times when it is critical,
 * and the next critical day after it.
 */
class ChartDescription final {
    Q_DECLARE_TR_FUNCTIONS(ChartDescription)
public:
    /// What the chart box is, as its accessible name.
    static QString name();
    /// The chart of @p inputs in words, as the chart box's accessible description.
    static QString describe(const ChartInputs& inputs);
};

} // namespace zelvano

#endif
