/*
 * Turns the chart module's readouts and description into Qt strings for the window. The system
 * locale is used only to pick the English long-date pattern they are written in. The HTML readout
 * colours each cycle name, shaded for the tooltip's ground, and escapes the line text.
 */
#include "ui/ChartReadout.h"

#include "chart/ChartDescription.h"
#include "ui/Contrast.h"

#include <QStringList>

namespace zelvano {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string englishLongDate(const QLocale& system)
{
    // A system locale in any other language gets BritishLongDate in place of its own pattern.
    if (system.language() != QLocale::English)
        return std::string(BritishLongDate);
    return system.dateFormat(QLocale::LongFormat).toStdString();
}

QString chartAccessibleName(Language language)
{
    return fromUtf8(chartName(language));
}

QString chartAccessibleDescription(const ChartInputs& inputs)
{
    return QString::fromStdString(describeChart(inputs, englishLongDate(QLocale::system())));
}

QString readoutHtml(const ChartInputs& inputs, Extended t, const QColor& ground)
{
    QStringList html;
    for (const ReadoutLine& line : readoutLines(inputs, t, englishLongDate(QLocale::system()))) {
        QString name;
        if (line.cycle) {
            const Rgb c = cycleColor(*line.cycle);
            name = QStringLiteral("<span style=\"color:%1\">%2</span>")
                       .arg(readableShade(QColor(c.r, c.g, c.b), {ground}, TextContrast).name(),
                            fromUtf8(cycleName(*line.cycle, inputs.language)));
        }
        // Only the line text is escaped; the name is markup built here, and it is empty for a line
        // with no cycle.
        html.append(name + fromUtf8(line.text).toHtmlEscaped());
    }
    // The pre white-space keeps the lines' spacing, which HTML would otherwise collapse.
    return QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString readoutText(const ChartInputs& inputs, Extended t)
{
    return QString::fromStdString(readoutPlainText(inputs, t, englishLongDate(QLocale::system())));
}

} // namespace zelvano
