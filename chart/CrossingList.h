#ifndef ZELVANO_CHART_CROSSINGLIST_H
#define ZELVANO_CHART_CROSSINGLIST_H

#include "chart/Language.h"
#include "chart/Readout.h"

#include <string>
#include <vector>

namespace zelvano {

/**
 * @brief The crossings of one day in words, in @p language: each cycle's name, its direction
 * and the clock time of the crossing (HH:MM, the minute as Crossing::minute gives it), in time
 * order, joined by ", "; for example "Физический вверх 08:14, Эмоциональный вниз 17:02".
 */
std::string crossingList(const std::vector<Crossing>& crossings, Language language);

} // namespace zelvano

#endif
