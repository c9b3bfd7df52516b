#include "ui/ChartReadout.h"

#include "chart/CalendarStrip.h"
#include "chart/Readout.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <cmath>
#include <optional>
#include <vector>

namespace zelvano {

namespace {

const auto Rising = QStringLiteral("↑");
const auto Falling = QStringLiteral("↓");
const char* const PhaseDay = QT_TRANSLATE_NOOP("zelvano::ChartReadout", "день %1 из %2");
const char* const CriticalAt = QT_TRANSLATE_NOOP("zelvano::ChartReadout", " — критический, %1");
const char* const DoubleDay = QT_TRANSLATE_NOOP("zelvano::ChartReadout", "двойной критический день");
const char* const TripleDay = QT_TRANSLATE_NOOP("zelvano::ChartReadout", "тройной критический день");

QString translated(const char* text)
{
    return QCoreApplication::translate("zelvano::ChartReadout", text);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// One line of the readout: an optional cycle name (coloured in rich text) and what follows it.
struct Line {
    std::optional<CycleKind> cycle;
    QString text;
};

QString dateLine(const Biorhythm& model, std::int64_t day, Language language)
{
    const CalendarDate d = DateSerial(static_cast<double>(model.startDay() + day)).calendarDate();
    const QDate date(d.year, d.month, d.day);
    const std::string_view weekday = weekdayNames(language)[static_cast<std::size_t>(date.dayOfWeek() - 1)];
    return fromUtf8(weekday) + QStringLiteral(", ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString percent(Extended value)
{
    const long long p = std::llround(static_cast<double>(value) * 100);
    return (p > 0 ? QStringLiteral("+") : QString()) + QString::number(p) + u'%';
}

/// Days with one decimal, cut rather than rounded, so that a phase never reads as its period.
QString phaseDays(Extended phase)
{
    const auto tenths = static_cast<long long>(std::floor(phase * 10));
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

QString periodDays(PeriodUnits period)
{
    return QStringLiteral("%1,%2").arg(period / 10000).arg(period % 10000, 4, 10, QLatin1Char('0'));
}

QString clockTime(int minute)
{
    return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

std::vector<Line> readoutLines(const Biorhythm& model, Extended t, Language language)
{
    const std::int64_t day = dayOf(t);
    std::vector<Line> lines{{std::nullopt, dateLine(model, day, language)}};
    for (const CycleReading& r : readAt(model, t).cycles) {
        lines.push_back(
            {r.cycle, QStringLiteral(": %1 %2 %3")
                          .arg(percent(r.value), r.rising ? Rising : Falling,
                               translated(PhaseDay).arg(phaseDays(r.phase), periodDays(model.periods()[r.cycle])))});
    }
    const DayReadout readout = dayReadout(model, day);
    for (const Crossing& c : readout.crossings)
        lines.push_back({c.cycle, translated(CriticalAt).arg(clockTime(c.minute))});
    if (readout.criticalCycles >= 2)
        lines.push_back({std::nullopt, translated(readout.criticalCycles == 3 ? TripleDay : DoubleDay)});
    return lines;
}

} // namespace

Extended momentAtColumn(const ChartInputs& inputs, int width, int x)
{
    return static_cast<Extended>(inputs.days) / width * x;
}

QString readoutHtml(const Biorhythm& model, Extended t, Language language)
{
    QStringList html;
    for (const Line& line : readoutLines(model, t, language)) {
        QString name;
        if (line.cycle) {
            const Rgb c = cycleColor(*line.cycle);
            name = QStringLiteral("<span style=\"color:#%1\">%2</span>")
                       .arg((c.r << 16) | (c.g << 8) | c.b, 6, 16, QLatin1Char('0'))
                       .arg(fromUtf8(cycleName(*line.cycle, language)));
        }
        html.append(name + line.text.toHtmlEscaped());
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString readoutPlainText(const Biorhythm& model, Extended t, Language language)
{
    QStringList plain;
    for (const Line& line : readoutLines(model, t, language))
        plain.append((line.cycle ? fromUtf8(cycleName(*line.cycle, language)) : QString()) + line.text);
    return plain.join(u'\n') + u'\n';
}

} // namespace zelvano
