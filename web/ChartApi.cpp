#include "web/ChartApi.h"

#include "chart/ChartRenderer.h"
#include "web/CallTextCanvas.h"
#include "web/ChartArguments.h"

#include <string>

extern "C" const char* zelvano_chart_calls(int width, int height, int days, double birthDate, double birthTime,
                                           double startDate, int physical, int emotional, int intellectual,
                                           int language, int markCritical, int markToday, double now, int compare,
                                           double compareBirthDate, double compareBirthTime, int comparePhysical,
                                           int compareEmotional, int compareIntellectual, const char* firstName,
                                           const char* secondName)
{
    using namespace zelvano;
    using namespace zelvano::web;
    const std::optional<ChartInputs> in =
        chartInputsOf({days, birthDate, birthTime, startDate, physical, emotional, intellectual, language, markCritical,
                       markToday, now, compare, compareBirthDate, compareBirthTime, comparePhysical, compareEmotional,
                       compareIntellectual, firstName, secondName});
    if (!in)
        return nullptr;
    const auto measuring = newMeasuringCanvas();
    CallTextCanvas canvas(*measuring);
    renderChart(canvas, width, height, *in);
    // Kept for the caller, which reads it out of the module's memory after the call returns.
    static std::string calls;
    calls = canvas.text();
    return calls.c_str();
}
