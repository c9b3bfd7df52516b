#ifndef ZELVANO_CHART_DATETEXTS_H
#define ZELVANO_CHART_DATETEXTS_H

#include "chart/DateSerial.h"
#include "chart/Language.h"

#include <string>
#include <string_view>

namespace zelvano {

/// British English's long date form in Qt's and CLDR's pattern letters: "Sunday, 27 December 2026".
inline constexpr std::string_view BritishLongDate = "dddd, d MMMM yyyy";

/**
 * @brief How dates read in the texts for people: their language and, for English, the long date
 * pattern of the reader's locale (d, dd, dddd, M, MM, MMMM, yy, yyyy; text in single quotes
 * as it is, '' for a quote; other characters as they are).
 */
struct DateWording {
    Language language = Language::Russian;
    std::string englishLongDate{BritishLongDate};
};

/**
 * @brief The calendar date of @p date as the readout writes it: "27.12.2026" in Russian; in
 * English the long form of the wording's pattern, weekday included ("Sunday, December 27, 2026"
 * in the United States' form, "Sunday, 27 December 2026" in Britain's).
 */
std::string dateText(DateSerial date, const DateWording& wording);
/// @brief As dateText(), with the weekday before the date in Russian too: "воскресенье, 27.12.2026".
std::string dayText(DateSerial date, const DateWording& wording);

/// @brief Minute @p minute of a day as "07:45".
std::string clockTime(int minute);

} // namespace zelvano

#endif
