/*
 * Draws the calendar band at the foot of the chart: a row of day cells from 0.87 to 0.94 of the
 * height, then a band below it with month separators and month names. Strip holds the canvas, the
 * size, the day count and the language's month table for one drawing. drawDayCells must run first,
 * because it sets the black pen and font colour that drawMonthBand also uses. Every x comes from
 * the unrounded edge(i), rounded only when drawn, so cells and separators meet without drift.
 */
#include "chart/CalendarStrip.h"

#include "chart/ChartCanvas.h"
#include "chart/Extended.h"

#include <string>

namespace zelvano {

namespace {

constexpr std::array<std::string_view, 12> RussianMonths{
    "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь",
};
constexpr std::array<std::string_view, 12> EnglishMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};
constexpr std::array<std::string_view, 7> RussianWeekdays{
    "понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье",
};
constexpr std::array<std::string_view, 7> EnglishWeekdays{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
};

class Strip {
public:
    Strip(ChartCanvas& canvas, int width, int height, int days, Language language)
        : m_canvas(canvas), m_width(width), m_height(height), m_days(days), m_monthNames(monthNames(language))
    {
    }

    void drawDayCells(DateSerial startDate)
    {
        m_canvas.SetPenColor(colors::Black);
        m_canvas.SetFontColor(colors::Black);
        const Extended h = m_height;
        // With width 641, height 424 and 31 days, a cell is about 20.68 px wide while 0.07·h is
        // 29.68, so the else branch sets the font to round(15.51) = 16.
        const Extended dayWidth = static_cast<Extended>(m_width) / m_days;
        // The digits take three quarters of the smaller side of a cell.
        if (0.07L * h < dayWidth)
            m_canvas.SetFontHeight(static_cast<int>(roundEven(0.0525L * h)));
        else
            m_canvas.SetFontHeight(static_cast<int>(roundEven(0.75L * static_cast<Extended>(m_width) / m_days)));

        // The cells span round(368.88) = 369 to round(398.56) = 399 for height 424; dayCellsTop
        // keeps the first value shared with other code.
        const int top = dayCellsTop(m_height);
        const int bottom = static_cast<int>(roundEven(0.94L * h));
        for (int i = 1; i <= m_days; ++i) {
            const Extended left = edge(i - 1);
            // Each cell's sides are rounded from the exact edges, so a cell's right side is the
            // same pixel as the next cell's left side.
            m_canvas.Rectangle(static_cast<int>(roundEven(left)), top, static_cast<int>(roundEven(edge(i))), bottom);
            const std::string label = std::to_string(startDate.addDays(i - 1).dayOfMonth());
            const int tw = m_canvas.TextWidth(label);
            const int th = m_canvas.TextHeight(label);
            // The digits are centred in the cell's width, and in the 0.07·h band that starts at
            // 0.87·h.
            m_canvas.TextOut(static_cast<int>(roundEven((dayWidth - tw) / 2 + left)),
                             static_cast<int>(roundEven((0.07L * h - th) / 2 + 0.87L * h)), label);
        }
    }

    void drawMonthBand(DateSerial startDate)
    {
        // October's name is the yardstick in every language: it must fit into 21 days' width.
        m_canvas.SetFontHeight(static_cast<int>(roundEven(0.045L * static_cast<Extended>(m_height))));
        // For width 641 and 31 days, the yardstick is 13461/31 ≈ 434 px; the loop stops at font
        // height 0, the surface default, rather than going negative.
        const Extended yardstick = static_cast<Extended>(21LL * m_width) / m_days;
        while (m_canvas.TextWidth(m_monthNames[9]) > yardstick && m_canvas.FontHeight() > 0)
            m_canvas.SetFontHeight(m_canvas.FontHeight() - 1);

        const int separatorTop = static_cast<int>(roundEven(0.94L * static_cast<Extended>(m_height)));
        for (int i = 1; i <= m_days; ++i) {
            const DateSerial d = startDate.addDays(i - 1);
            // Only the last day of a month gets a separator on its right edge, followed by the
            // label of the month that it ends.
            if (d.dayOfMonth() != d.lastDayOfMonth().dayOfMonth())
                continue;
            const Extended e = edge(i);
            const int x = static_cast<int>(roundEven(e));
            m_canvas.MoveTo(x, separatorTop);
            m_canvas.LineTo(x, m_height - 1);
            drawMonthLabel(e, d);
        }

        // The month running past the right edge gets its label too, centred on the whole month.
        const DateSerial next = startDate.addDays(m_days);
        // For a start on 10 March with 31 days, next is 10 April, 20 days before the end of April,
        // so April's label is centred on edge(52), the right edge of 30 April, beyond the strip.
        const std::int64_t toMonthEnd = DateSerial::wholeDaysBetween(next, next.lastDayOfMonth());
        drawMonthLabel(edge(m_days + toMonthEnd + 1), next);
    }

private:
    /// The x of the right edge of day i (unrounded); day 0's edge is 0.
    Extended edge(std::int64_t i) const { return static_cast<Extended>(i * m_width) / m_days; }

    /// The month's name centred on the month whose last day ends at x = monthEnd.
    void drawMonthLabel(Extended monthEnd, DateSerial dayInMonth)
    {
        const std::string_view name = m_monthNames[static_cast<std::size_t>(dayInMonth.month() - 1)];
        const Extended monthWidth = edge(dayInMonth.daysInMonth());
        const int tw = m_canvas.TextWidth(name);
        const int th = m_canvas.TextHeight(name);
        const Extended h = m_height;
        // The text's left x is monthEnd − monthWidth/2 − tw/2, so the name is centred on the whole
        // month even where part of it lies off the strip; vertically it is centred in the band
        // from 0.936·h to 0.996·h.
        m_canvas.TextOut(static_cast<int>(roundEven(monthEnd - (monthWidth - tw) / 2) - tw),
                         static_cast<int>(roundEven((0.06L * h - th) / 2 + 0.936L * h)), name);
    }

    ChartCanvas& m_canvas;
    const int m_width;
    const int m_height;
    const int m_days;
    const std::array<std::string_view, 12>& m_monthNames;
};

} // namespace

const std::array<std::string_view, 12>& monthNames(Language language)
{
    // Any language other than English gets the Russian names.
    return language == Language::English ? EnglishMonths : RussianMonths;
}

const std::array<std::string_view, 7>& weekdayNames(Language language)
{
    return language == Language::English ? EnglishWeekdays : RussianWeekdays;
}

int dayCellsTop(int height)
{
    return static_cast<int>(roundEven(0.87L * static_cast<Extended>(height)));
}

void drawCalendarStrip(ChartCanvas& canvas, int width, int height, int days, DateSerial startDate, Language language)
{
    Strip strip(canvas, width, height, days, language);
    // The cells go first: they set the black colours that the month band draws with, and the month
    // band then sets its own font height.
    strip.drawDayCells(startDate);
    strip.drawMonthBand(startDate);
}

} // namespace zelvano
