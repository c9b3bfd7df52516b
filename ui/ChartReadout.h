#ifndef ZELVANO_UI_CHARTREADOUT_H
#define ZELVANO_UI_CHARTREADOUT_H

#include "chart/Biorhythm.h"
#include "chart/ChartRenderer.h"

#include <QColor>
#include <QLocale>
#include <QString>

namespace zelvano {

/// The moment t that pixel column @p x of a chart @p width pixels wide shows, as the curves map it.
Extended momentAtColumn(const ChartInputs& inputs, int width, int x);

/**
 * @brief The calendar date of @p date as the readout writes it: "10.03.2024" in Russian; in
 * English the long form of @p system, the system locale, weekday included ("Sunday, March 10,
 * 2024" in en_US, "Sunday, 10 March 2024" in en_GB), or British English's where @p system is
 * not English.
 */
QString dateText(DateSerial date, Language language, const QLocale& system);
/// @brief As dateText(), with the weekday before the date in Russian too: "воскресенье, 10.03.2024".
QString dayText(DateSerial date, Language language, const QLocale& system);

/// @brief Minute @p minute of a day as "07:45".
QString clockTime(int minute);

/**
 * @brief The day of moment @p t read out: its date and weekday, each cycle's value as a signed
 * whole percentage with its trend and phase day, and the day's zero crossings with their
 * clock times.
 *
 * The weekday and cycle names are the inputs' language's, the phrases around them the installed
 * translation's. With a comparison, the same for each person under their name, then the two
 * people's compatibility per cycle and overall, which uses the first person's periods.
 *
 * As rich text for a tooltip on @p ground, with the cycle names in the cycles' colours, each
 * shaded where it would not read as text there (readableShade); or as plain lines.
 */
QString readoutHtml(const ChartInputs& inputs, Extended t, const QColor& ground);
QString readoutPlainText(const ChartInputs& inputs, Extended t);

} // namespace zelvano

#endif
