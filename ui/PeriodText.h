#ifndef ZELVANO_UI_PERIODTEXT_H
#define ZELVANO_UI_PERIODTEXT_H

#include "chart/CycleModel.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zelvano {

/**
 * @brief The text a period field shows for @p period: two integer digits, ".", four fraction
 * digits, zero-padded (230500 is "23.0500", 95000 is "09.5000").
 *
 * A period above MaxPeriod has more integer digits than the field holds and shows as MaxPeriod.
 */
QString formatPeriodText(PeriodUnits period);

/**
 * @brief Reads a period field's text, with a space for every position not yet filled.
 *
 * Spaces at the start are skipped; the rest must be digits with at most one "." among them
 * (whatever the locale), at least one digit and at most four after the point. The number is
 * taken only if it lies within 0.5..99.9999 days; it is returned in ten-thousandths of a day.
 * Anything else gives no value: "_3.6884" reads as 36884, "2_.6884" and "00.4999" as nothing.
 */
std::optional<PeriodUnits> parsePeriodText(QStringView text);

} // namespace zelvano

#endif
