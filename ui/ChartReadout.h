#ifndef ZELVANO_UI_CHARTREADOUT_H
#define ZELVANO_UI_CHARTREADOUT_H

#include "chart/ChartRenderer.h"
#include "chart/ReadoutText.h"

#include <QColor>
#include <QLocale>
#include <QString>

#include <string>

namespace zelvano {

/**
 * @brief The long date pattern an English reader gets: that of @p system, the system locale, where
 * it is English ("dddd, MMMM d, yyyy" in en_US), else British English's.
 */
std::string englishLongDate(const QLocale& system);

/// @brief The chart's accessible name in @p language.
QString chartAccessibleName(Language language);
/// @brief The chart of @p inputs in words (describeChart()), in the system locale's English date form.
QString chartAccessibleDescription(const ChartInputs& inputs);

/**
 * @brief The readout of moment @p t (readoutLines()) in the system locale's English date form, as
 * rich text for a tooltip on @p ground, with the cycle names in the cycles' colours, each shaded
 * where it would not read as text there (readableShade); or as plain lines.
 */
QString readoutHtml(const ChartInputs& inputs, Extended t, const QColor& ground);
QString readoutText(const ChartInputs& inputs, Extended t);

} // namespace zelvano

#endif
