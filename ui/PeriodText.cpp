#include "ui/PeriodText.h"

#include <algorithm>

namespace zelvano {

namespace {

constexpr int FractionDigits = 4;
constexpr std::uint64_t UnitsPerDay = 10000;

} // namespace

QString formatPeriodText(PeriodUnits period)
{
    const PeriodUnits shown = std::min(period, MaxPeriod);
    return QStringLiteral("%1.%2")
        .arg(shown / UnitsPerDay, 2, 10, QLatin1Char('0'))
        .arg(shown % UnitsPerDay, FractionDigits, 10, QLatin1Char('0'));
}

std::optional<PeriodUnits> parsePeriodText(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;

    // Read exactly, as a count of ten-thousandths; digits only ever make it larger, so a
    // count past the upper bound can stop the reading (which also rules out overflow).
    std::uint64_t units = 0;
    int digits = 0;
    int fractionDigits = -1; // -1: no point yet
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else if (c >= u'0' && c <= u'9') {
            if (fractionDigits == FractionDigits)
                return std::nullopt;
            units = units * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
            if (units > MaxPeriod)
                return std::nullopt;
            ++digits;
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    for (int f = std::max(fractionDigits, 0); f < FractionDigits; ++f)
        units *= 10;
    if (units < MinPeriod || units > MaxPeriod)
        return std::nullopt;
    return static_cast<PeriodUnits>(units);
}

} // namespace zelvano
