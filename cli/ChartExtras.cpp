/*
 * Calls the extras module's entry point once, on the first call, and returns that same table on
 * every later call.
 */
#include "cli/ChartExtras.h"

#include "resources/PrivateModule.h"

namespace zelvano {

const ChartExtras& chartExtras()
{
    static const ChartExtras* const extras = reinterpret_cast<ChartExtrasEntryPoint>(
        privateModuleEntry(QStringLiteral(ZELVANO_CHART_EXTRAS_FILE), ChartExtrasEntry))();
    return *extras;
}

} // namespace zelvano
