/*
 * Formats the compatibility of a chart's two people as text lines. Each cycle gets one line, in
 * AllCycles order, and a last line gives the overall value; every line reads as the name, a space,
 * then the percent.
 */
#include "chart/CompatibilityLines.h"

#include "chart/ChartRenderer.h"
#include "chart/Compatibility.h"
#include "chart/CycleNames.h"

namespace zelvano {

std::string compatibilityLines(const ChartInputs& inputs)
{
    const Comparison& other = *inputs.comparison;
    const Compatibility result =
        compatibility(inputs.birthDate, inputs.birthTime, other.birthDate, other.birthTime, inputs.periods);
    std::string lines;
    for (const CycleKind k : AllCycles)
        lines.append(englishName(k)).append(" ").append(std::to_string(result[k])).append("%\n");
    lines.append("overall ").append(std::to_string(result.overall)).append("%\n");
    return lines;
}

} // namespace zelvano
