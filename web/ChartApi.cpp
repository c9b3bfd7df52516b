#include "web/ChartApi.h"

#include "web/CallTextCanvas.h"
#include "web/ChartInputsArgs.h"

#include <string>

extern "C" const char* zelvano_chart_calls(int width, int height, ZELVANO_CHART_INPUT_PARAMETERS)
{
    using namespace zelvano;
    using namespace zelvano::web;
    const std::optional<ChartInputs> in = chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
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
