/*
 * Puts the chart of given inputs into words. The inputs become a Biorhythm model, which is read at
 * offset 0, the start date, for each cycle's value and trend. It is then checked there for zero
 * crossings and searched forward for the next single critical day. Day offsets become dates by
 * adding them to the model's start day.
 */
#include "ui/ChartDescription.h"

#include "chart/CriticalDays.h"
#include "chart/Readout.h"
#include "ui/ChartReadout.h"

#include <QStringList>

#include <cmath>

namespace zelvano {

namespace {

QString chartDayText(const Biorhythm& model, std::int64_t day, Language language)
{
    // An offset is in whole days from the start day: offset 3 with a start day of 45000 names day
    // 45003.
    return dateText(DateSerial(static_cast<double>(model.startDay() + day)), language, QLocale::system());
}

QString cycleText(CycleKind k, Language language)
{
    const std::string_view name = cycleName(k, language);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QString ChartDescription::name()
{
    return tr("Диаграмма биоритмов");
}

QString ChartDescription::describe(const ChartInputs& inputs)
{
    const Biorhythm model(inputs.birthDate, inputs.birthTime, inputs.startDate, inputs.periods);
    QStringList values;
    for (const CycleReading& r : readAt(model, 0).cycles) {
        // A value is a fraction of the full swing, rounded to whole percent: 0.456 gives 46,
        // written +46. Zero gets no sign, and a negative value keeps its own minus.
        const long long percent = std::llround(static_cast<double>(r.value) * 100);
        values.append(tr("%1 %2%, %3")
                          .arg(cycleText(r.cycle, inputs.language))
                          .arg(percent > 0 ? QStringLiteral("+%1").arg(percent) : QString::number(percent))
                          .arg(r.rising ? tr("растёт") : tr("падает")));
    }
    QString text =
        tr("Расчетная дата %1: %2.").arg(chartDayText(model, 0, inputs.language), values.join(QStringLiteral("; ")));
    QStringList crossings;
    for (const Crossing& c : dayReadout(model, 0).crossings)
        crossings.append(tr("%1 в %2").arg(cycleText(c.cycle, inputs.language), clockTime(c.minute)));
    // Only a critical start day has crossings, so an ordinary day adds no sentence.
    if (!crossings.isEmpty())
        text += u' ' + tr("Критический день: %1.").arg(crossings.join(QStringLiteral("; ")));
    // Searches from offset 0 for the next single critical day; when none is found the sentence is
    // left out.
    const std::optional<std::int64_t> next = findCriticalDay(model, 0, SearchDirection::Forward, CriticalKind::Single);
    if (next)
        text += u' ' + tr("Следующий критический день: %1.").arg(chartDayText(model, *next, inputs.language));
    return text;
}

} // namespace zelvano
