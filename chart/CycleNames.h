#ifndef ZELVANO_CHART_CYCLENAMES_H
#define ZELVANO_CHART_CYCLENAMES_H

#include "chart/CycleModel.h"

#include <string_view>

namespace zelvano {

/// The cycle's name on the command line, which speaks English: "physical", "emotional", "intellectual".
constexpr std::string_view englishName(CycleKind k) noexcept
{
    switch (k) {
    case CycleKind::Physical: return "physical";
    case CycleKind::Emotional: return "emotional";
    case CycleKind::Intellectual: return "intellectual";
    }
    return {};
}

} // namespace zelvano

#endif
