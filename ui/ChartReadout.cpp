#include "ui/ChartReadout.h"

#include "chart/CalendarStrip.h"
#include "chart/Compatibility.h"
#include "chart/Readout.h"
#include "ui/Contrast.h"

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
const char* const CompatibilityLine =
    QT_TRANSLATE_NOOP("zelvano::ChartReadout", "Совместимость (по периодам первого человека): физическая %1%, "
                                               "эмоциональная %2%, интеллектуальная %3%, общая %4%");
const auto PersonHeading = QStringLiteral("%1:");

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

QDate toQDate(DateSerial date)
{
    const CalendarDate d = date.calendarDate();
    return QDate(d.year, d.month, d.day);
}

/// The locale whose long date form an English reader gets: the desktop's own where it is English.
QLocale englishLocale(const QLocale& system)
{
    return system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

QChar decimalSeparator(Language language)
{
    return language == Language::English ? u'.' : u',';
}

QString percent(Extended value)
{
    const long long p = std::llround(static_cast<double>(value) * 100);
    return (p > 0 ? QStringLiteral("+") : QString()) + QString::number(p) + u'%';
}

/// Days with one decimal, cut rather than rounded, so that a phase never reads as its period.
QString phaseDays(Extended phase, Language language)
{
    const auto tenths = static_cast<long long>(floor(phase * 10));
    return QStringLiteral("%1%2%3").arg(tenths / 10).arg(decimalSeparator(language)).arg(tenths % 10);
}

QString periodDays(PeriodUnits period, Language language)
{
    return QStringLiteral("%1%2%3")
        .arg(period / 10000)
        .arg(decimalSeparator(language))
        .arg(period % 10000, 4, 10, QLatin1Char('0'));
}

/// One person's cycles at t and the crossings of t's day.
void appendPersonLines(std::vector<Line>& lines, const Biorhythm& model, Extended t, Language language)
{
    for (const CycleReading& r : readAt(model, t).cycles) {
        lines.push_back({r.cycle, QStringLiteral(": %1 %2 %3")
                                      .arg(percent(r.value), r.rising ? Rising : Falling,
                                           translated(PhaseDay).arg(phaseDays(r.phase, language),
                                                                    periodDays(model.periods()[r.cycle], language)))});
    }
    const DayReadout readout = dayReadout(model, dayOf(t));
    for (const Crossing& c : readout.crossings)
        lines.push_back({c.cycle, translated(CriticalAt).arg(clockTime(c.minute))});
    if (readout.criticalCycles >= 2)
        lines.push_back({std::nullopt, translated(readout.criticalCycles == 3 ? TripleDay : DoubleDay)});
}

Line headingOf(std::string_view name, DateSerial birthDate)
{
    return {std::nullopt, PersonHeading.arg(QString::fromStdString(shownName(name, birthDate)))};
}

std::vector<Line> readoutLines(const ChartInputs& in, Extended t)
{
    const Biorhythm first(in.birthDate, in.birthTime, in.startDate, in.periods);
    const DateSerial day(static_cast<double>(first.startDay() + dayOf(t)));
    std::vector<Line> lines{{std::nullopt, dayText(day, in.language, QLocale::system())}};
    const auto& compared = in.comparison;
    if (!compared) {
        appendPersonLines(lines, first, t, in.language);
        return lines;
    }
    lines.push_back(headingOf(compared->firstName, in.birthDate));
    appendPersonLines(lines, first, t, in.language);
    lines.push_back(headingOf(compared->secondName, compared->birthDate));
    appendPersonLines(lines, Biorhythm(compared->birthDate, compared->birthTime, in.startDate, compared->periods), t,
                      in.language);
    const Compatibility c =
        compatibility(in.birthDate, in.birthTime, compared->birthDate, compared->birthTime, in.periods);
    lines.push_back({std::nullopt, translated(CompatibilityLine)
                                       .arg(c[CycleKind::Physical])
                                       .arg(c[CycleKind::Emotional])
                                       .arg(c[CycleKind::Intellectual])
                                       .arg(c.overall)});
    return lines;
}

} // namespace

QString clockTime(int minute)
{
    return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

QString dateText(DateSerial date, Language language, const QLocale& system)
{
    if (language == Language::English)
        return englishLocale(system).toString(toQDate(date), QLocale::LongFormat);
    return toQDate(date).toString(QStringLiteral("dd.MM.yyyy"));
}

QString dayText(DateSerial date, Language language, const QLocale& system)
{
    if (language == Language::English)
        return dateText(date, language, system);
    const auto weekday = static_cast<std::size_t>(toQDate(date).dayOfWeek() - 1);
    return fromUtf8(weekdayNames(language)[weekday]) + QStringLiteral(", ") + dateText(date, language, system);
}

Extended momentAtColumn(const ChartInputs& inputs, int width, int x)
{
    return static_cast<Extended>(inputs.days) / width * x;
}

QString readoutHtml(const ChartInputs& inputs, Extended t, const QColor& ground)
{
    QStringList html;
    for (const Line& line : readoutLines(inputs, t)) {
        QString name;
        if (line.cycle) {
            const Rgb c = cycleColor(*line.cycle);
            name = QStringLiteral("<span style=\"color:%1\">%2</span>")
                       .arg(readableShade(QColor(c.r, c.g, c.b), {ground}, TextContrast).name(),
                            fromUtf8(cycleName(*line.cycle, inputs.language)));
        }
        html.append(name + line.text.toHtmlEscaped());
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString readoutPlainText(const ChartInputs& inputs, Extended t)
{
    QStringList plain;
    for (const Line& line : readoutLines(inputs, t))
        plain.append((line.cycle ? fromUtf8(cycleName(*line.cycle, inputs.language)) : QString()) + line.text);
    return plain.join(u'\n') + u'\n';
}

} // namespace zelvano
