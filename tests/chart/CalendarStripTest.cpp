#include "chart/ChartRenderer.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelvano {
namespace {

using test::RecordingCanvas;
using Op = RecordingCanvas::Op;

RecordingCanvas render(int w, int h, int days, DateSerial start, Language language = Language::Russian)
{
    RecordingCanvas canvas;
    renderChart(canvas, w, h,
                {days,
                 DateSerial::fromDate(2004, 8, 4),
                 DateSerial::fromDate(2004, 8, 4),
                 start,
                 StandardPeriods,
                 {},
                 language});
    return canvas;
}

/// The day cells: every Rectangle after the frame.
std::vector<RecordingCanvas::Call> cells(const RecordingCanvas& canvas)
{
    auto r = canvas.callsOf(Op::Rectangle);
    r.erase(r.begin());
    return r;
}

/// Separators: the black vertical MoveTo/LineTo pairs that start below the cells.
std::vector<std::pair<int, int>> separators(const RecordingCanvas& canvas, int cellBottom)
{
    std::vector<std::pair<int, int>> out;
    const auto& calls = canvas.calls();
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        const auto& m = calls[i];
        const auto& l = calls[i + 1];
        if (m.op == Op::MoveTo && l.op == Op::LineTo && m.y1 == cellBottom && m.x1 == l.x1)
            out.emplace_back(m.x1, l.y1);
    }
    return out;
}

double centreOf(const RecordingCanvas::Call& text)
{
    return text.x1 + RecordingCanvas::widthAt(text.text, text.fontHeight) / 2.0;
}

/// The month font's starting height: the first height set after the last day cell.
int monthFontStart(const RecordingCanvas& canvas)
{
    const auto& calls = canvas.calls();
    std::size_t lastCell = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == Op::Rectangle)
            lastCell = i;
    for (std::size_t i = lastCell; i < calls.size(); ++i)
        if (calls[i].op == Op::SetFontHeight)
            return calls[i].fontHeight;
    return -1;
}

TEST(CalendarStrip, WorkedExample)
{
    const RecordingCanvas canvas = render(631, 302, 31, DateSerial::fromDate(2004, 8, 14));
    const auto c = cells(canvas);
    ASSERT_EQ(c.size(), 31u);
    EXPECT_EQ(std::tie(c[0].x1, c[0].y1, c[0].x2, c[0].y2), std::make_tuple(0, 263, 20, 284));
    EXPECT_EQ(std::tie(c[30].x1, c[30].y1, c[30].x2, c[30].y2), std::make_tuple(611, 263, 631, 284));
    for (std::size_t i = 1; i < c.size(); ++i)
        EXPECT_EQ(c[i].x1, c[i - 1].x2) << "cells follow each other";

    // Day numbers 14..31, then 1..13, at 15 px, centred in their cells.
    const auto texts = canvas.callsOf(Op::TextOut);
    for (int i = 0; i < 31; ++i) {
        const auto& t = texts[3 + i];
        EXPECT_EQ(t.text, std::to_string(i < 18 ? 14 + i : i - 17));
        EXPECT_EQ(t.fontHeight, 15);
        EXPECT_NEAR(centreOf(t), (c[i].x1 + c[i].x2) / 2.0, 1.0);
        EXPECT_EQ(t.y1, 266) << "round((21.14 - 15) / 2 + 262.74)";
    }

    EXPECT_EQ(monthFontStart(canvas), 14);
    const auto seps = separators(canvas, 284);
    ASSERT_EQ(seps.size(), 1u);
    EXPECT_EQ(seps[0], std::make_pair(366, 301));

    const auto august = canvas.textOut("август");
    const auto september = canvas.textOut("сентябрь");
    ASSERT_TRUE(august && september);
    EXPECT_NEAR(centreOf(*august), 50.89, 1.0);
    EXPECT_NEAR(centreOf(*september), 671.71, 1.0);
    EXPECT_EQ(august->fontHeight, 14);
    EXPECT_EQ(august->y1, 285) << "round((18.12 - 14) / 2 + 282.672)";
}

TEST(CalendarStrip, ExactHalvesFallAsTheExtendedConstantsGive)
{
    // 0.0525 is held slightly below its decimal value: 31.5 rounds down.
    const RecordingCanvas h600 = render(6000, 600, 31, DateSerial::fromDate(2004, 8, 14));
    EXPECT_EQ(h600.textOut("14")->fontHeight, 31);
    // 0.045 is held slightly above: 58.5 rounds up.
    const RecordingCanvas h1300 = render(10000, 1300, 31, DateSerial::fromDate(2004, 8, 14));
    EXPECT_EQ(monthFontStart(h1300), 59);
}

TEST(CalendarStrip, NarrowCellsTakeTheirFontFromTheWidth)
{
    // 366 days on 631 px: digits round(0.75 * 631 / 366) = 1 px high; "октябрь" must fit 36.2 px.
    const RecordingCanvas canvas = render(631, 302, 366, DateSerial::fromDate(2004, 8, 14));
    EXPECT_EQ(cells(canvas).size(), 366u);
    EXPECT_EQ(canvas.textOut("14")->fontHeight, 1);
    EXPECT_EQ(canvas.textOut("август")->fontHeight, 10);
    EXPECT_EQ(separators(canvas, 284).size(), 12u);

    // Cells under two thirds of a pixel: height 0, the surface's default.
    const RecordingCanvas narrow = render(200, 302, 366, DateSerial::fromDate(2004, 8, 14));
    EXPECT_EQ(narrow.textOut("14")->fontHeight, 0);
    EXPECT_EQ(narrow.callsOf(Op::TextOut).size(), 3u + 366u + 12u + 1u);
}

struct MonthCase {
    const char* name;
    DateSerial start;
    int days;
    std::vector<int> separatorsAt;
    const char* label;
    double labelCentre;
};

TEST(CalendarStrip, MonthSeparatorsAndLabels)
{
    const MonthCase cases[] = {
        // Starting on a month's last day: a separator right after the first cell, the label far
        // left; September then ends exactly at the right edge.
        {"starts on the 31st", DateSerial::fromDate(2004, 8, 31), 31, {20, 631}, "август", 20.35 - 315.5},
        // A whole 31-day month: the separator lands at x = W, the label on the whole chart.
        {"whole month", DateSerial::fromDate(2004, 8, 1), 31, {631}, "август", 315.5},
        // Ten days inside a month: no separator, only the trailing label beyond the right edge.
        {"inside a month", DateSerial::fromDate(2004, 8, 5), 10, {}, "август", 725.65},
        // February of a leap year spans 29 days.
        {"leap February", DateSerial::fromDate(2004, 2, 10), 31, {407}, "февраль", 407.10 - 29 * 631 / 31.0 / 2},
    };
    for (const auto& c : cases) {
        const RecordingCanvas canvas = render(631, 302, c.days, c.start);
        std::vector<int> xs;
        for (const auto& s : separators(canvas, 284)) {
            xs.push_back(s.first);
            EXPECT_EQ(s.second, 301) << c.name;
        }
        EXPECT_EQ(xs, c.separatorsAt) << c.name;
        const auto label = canvas.textOut(c.label);
        ASSERT_TRUE(label) << c.name;
        EXPECT_NEAR(centreOf(*label), c.labelCentre, 1.0) << c.name;
    }
}

// English names go through the same rules: October's width sets the font, every label is
// centred on its whole month, and nothing else of the picture changes.
TEST(CalendarStrip, EnglishMonthNamesFollowTheSameRules)
{
    for (const int days : {31, 120, 366}) {
        SCOPED_TRACE(testing::Message() << days << " days");
        const DateSerial start = DateSerial::fromDate(2004, 8, 14);
        const RecordingCanvas russian = render(631, 302, days, start);
        const RecordingCanvas english = render(631, 302, days, start, Language::English);
        EXPECT_EQ(monthFontStart(english), monthFontStart(russian));
        EXPECT_EQ(separators(english, 284), separators(russian, 284));
        EXPECT_EQ(cells(english).size(), cells(russian).size());

        const auto august = english.textOut("August");
        ASSERT_TRUE(august);
        EXPECT_EQ(english.textOut("август"), std::nullopt);
        // The largest height at which "October" fits 21 days' width, as the loop finds it.
        const double yardstick = 21.0 * 631 / days;
        int fitting = monthFontStart(english);
        while (fitting > 0 && RecordingCanvas::widthAt("October", fitting) > yardstick)
            --fitting;
        EXPECT_EQ(august->fontHeight, fitting);

        // The legend speaks the same language, laid out by the same rules.
        EXPECT_EQ(english.textOut(" физический "), std::nullopt);
        const auto physical = english.textOut(" physical ");
        const auto emotional = english.textOut(" emotional ");
        ASSERT_TRUE(physical && emotional);
        EXPECT_EQ(physical->x1, 1);
        EXPECT_EQ(physical->color, colors::Blue);
        EXPECT_EQ(emotional->x1, RecordingCanvas::widthAt(" physical ", emotional->fontHeight) + 1);

        // Each label in the same place as the Russian one: centred on the same month.
        const std::pair<const char*, const char*> months[] = {{"август", "August"}, {"сентябрь", "September"}};
        for (const auto& [ru, en] : months) {
            const auto r = russian.textOut(ru);
            const auto e = english.textOut(en);
            ASSERT_TRUE(r && e) << en;
            EXPECT_NEAR(centreOf(*e), centreOf(*r), 1.0) << en;
        }
    }
    // The worked example's labels at the sizes the rules give.
    const RecordingCanvas example = render(631, 302, 31, DateSerial::fromDate(2004, 8, 14), Language::English);
    const auto september = example.textOut("September");
    ASSERT_TRUE(september);
    EXPECT_NEAR(centreOf(*september), 671.71, 1.0);
    EXPECT_EQ(september->fontHeight, 14);
    EXPECT_EQ(september->y1, 285);
}

} // namespace
} // namespace zelvano
