#include "web/PageApi.h"

#include "chart/Biorhythm.h"
#include "chart/Compatibility.h"
#include "chart/CriticalDays.h"
#include "web/ChartArguments.h"

namespace zelvano::web {
namespace {

ChartInputs& inputs()
{
    static ChartInputs kept;
    return kept;
}

Biorhythm modelOf(const ChartInputs& in)
{
    return Biorhythm(in.birthDate, in.birthTime, in.startDate, in.periods);
}

} // namespace

const ChartInputs& pageInputs()
{
    return inputs();
}

} // namespace zelvano::web

using namespace zelvano;
using namespace zelvano::web;

extern "C" int zelvano_set_inputs(int days, double birthDate, double birthTime, double startDate, int physical,
                                  int emotional, int intellectual, int language, int markCritical, int markToday,
                                  double now, int compare, double compareBirthDate, double compareBirthTime,
                                  int comparePhysical, int compareEmotional, int compareIntellectual,
                                  const char* firstName, const char* secondName)
{
    const std::optional<ChartInputs> in =
        chartInputsOf({days, birthDate, birthTime, startDate, physical, emotional, intellectual, language, markCritical,
                       markToday, now, compare, compareBirthDate, compareBirthTime, comparePhysical, compareEmotional,
                       compareIntellectual, firstName, secondName});
    if (!in)
        return 0;
    inputs() = *in;
    return 1;
}

extern "C" int zelvano_critical_day(int backward)
{
    const std::optional<std::int64_t> day = findCriticalDay(
        modelOf(inputs()), 0, backward ? SearchDirection::Backward : SearchDirection::Forward, CriticalKind::Single);
    return day ? static_cast<int>(*day) : 0;
}

extern "C" int zelvano_compatibility(int index)
{
    const ChartInputs& in = inputs();
    if (!in.comparison)
        return 0;
    const Compatibility result =
        compatibility(in.birthDate, in.birthTime, in.comparison->birthDate, in.comparison->birthTime, in.periods);
    return index >= 0 && index < 3 ? result.cycles[static_cast<std::size_t>(index)] : result.overall;
}

extern "C" double zelvano_date_serial(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return DateSerial::fromDateTime(year, month, day, hour, minute, second, millisecond).value();
}
