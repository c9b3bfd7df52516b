#ifndef ZELVANO_CHART_READOUTTEXT_H
#define ZELVANO_CHART_READOUTTEXT_H

#include "chart/CycleModel.h"
#include "chart/DateTexts.h"
#include "chart/Extended.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

struct ChartInputs;

/// The moment t that pixel column @p x of a chart @p width pixels wide shows, as the curves map it.
Extended momentAtColumn(const ChartInputs& inputs, int width, int x);

/// One line of the readout: the name of a cycle, where it is about one, then the text after it.
struct ReadoutLine {
    std::optional<CycleKind> cycle;
    std::string text; ///< UTF-8
};

/**
 * @brief The day of moment @p t read out, in the inputs' language: its date and weekday, each
 * cycle's value as a signed whole percentage with its trend and phase day, and the day's zero
 * crossings with their clock times.
 *
 * With a comparison, the same for each person under their name, then the two people's
 * compatibility per cycle and overall, which uses the first person's periods. English dates
 * take the long form @p englishLongDate (see DateWording).
 */
std::vector<ReadoutLine> readoutLines(const ChartInputs& inputs, Extended t,
                                      std::string_view englishLongDate = BritishLongDate);

/// @brief readoutLines() as plain text, the cycle names in front, each line ending in a line feed.
std::string readoutPlainText(const ChartInputs& inputs, Extended t, std::string_view englishLongDate = BritishLongDate);

} // namespace zelvano

#endif
