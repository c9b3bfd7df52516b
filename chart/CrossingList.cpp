/*
 * Joins one day's crossings into a single line of text. Each crossing becomes the cycle's name, a
 * direction word in the chosen language and its HH:MM time, with crossings separated by commas.
 */
#include "chart/CrossingList.h"

#include "chart/CycleModel.h"

#include <cstdio>

namespace zelvano {

std::string crossingList(const std::vector<Crossing>& crossings, Language language)
{
    const bool english = language == Language::English;
    std::string list;
    for (const Crossing& crossing : crossings) {
        char time[16];
        // Minute 494 gives 08:14, since 494 / 60 = 8 and 494 % 60 = 14.
        std::snprintf(time, sizeof time, "%02d:%02d", crossing.minute / 60, crossing.minute % 60);
        if (!list.empty())
            list += ", ";
        list += cycleName(crossing.cycle, language);
        if (english)
            list += crossing.upward ? " rising " : " falling ";
        else
            list += crossing.upward ? " вверх " : " вниз ";
        list += time;
    }
    return list;
}

} // namespace zelvano
