/*
 * Records each drawing call as a small Call entry, in order, and play later replays the list on
 * any canvas. Every setting is also passed to the measuring canvas, so text sizes taken while
 * recording match that surface. Line points and text anchors go into one shared point list and
 * strings into a text list; calls refer to them by index. A run of LineTo calls shares one Lines
 * entry, so a long polyline is a single call.
 */
#include "chart/ChartRecording.h"

namespace zelvano {

namespace {

// A shape covering rows [first, end) misses [top, bottom) when it ends at or above top or begins
// at or below bottom; for example, first 10 and end 20 with top 20 is outside.
bool outsideRows(int first, int end, int top, int bottom)
{
    return end <= top || first >= bottom;
}

} // namespace

// Copies the text so the recording holds its own string rather than the caller's view, and returns
// the copy's index for a Call to refer to.
int ChartRecording::keep(std::string_view text)
{
    m_texts.emplace_back(text);
    return static_cast<int>(m_texts.size() - 1);
}

void ChartRecording::SetBrushColor(Rgb color)
{
    m_measuring.SetBrushColor(color);
    add({.kind = Kind::BrushColor, .color = color});
}

void ChartRecording::SetBrushStyle(BrushStyle style)
{
    m_measuring.SetBrushStyle(style);
    add({.kind = Kind::BrushStyle, .a = static_cast<int>(style)});
}

void ChartRecording::SetPenColor(Rgb color)
{
    m_measuring.SetPenColor(color);
    add({.kind = Kind::PenColor, .color = color});
}

void ChartRecording::SetPenDash(int dash, int gap)
{
    m_measuring.SetPenDash(dash, gap);
    add({.kind = Kind::PenDash, .a = dash, .b = gap});
}

void ChartRecording::SetPenSolid()
{
    m_measuring.SetPenSolid();
    add({.kind = Kind::PenSolid});
}

void ChartRecording::SetFontName(std::string_view name)
{
    m_measuring.SetFontName(name);
    add({.kind = Kind::FontName, .a = keep(name)});
}

void ChartRecording::SetFontHeight(int height)
{
    m_measuring.SetFontHeight(height);
    add({.kind = Kind::FontHeight, .a = height});
}

void ChartRecording::SetFontColor(Rgb color)
{
    m_measuring.SetFontColor(color);
    add({.kind = Kind::FontColor, .color = color});
}

void ChartRecording::Rectangle(int x1, int y1, int x2, int y2)
{
    add({.kind = Kind::Rectangle, .a = x1, .b = y1, .c = x2, .d = y2});
}

void ChartRecording::Ellipse(int x1, int y1, int x2, int y2)
{
    add({.kind = Kind::Ellipse, .a = x1, .b = y1, .c = x2, .d = y2});
}

void ChartRecording::MoveTo(int x, int y)
{
    add({.kind = Kind::MoveTo, .a = x, .b = y});
}

// A Lines entry is opened only when the previous call is not already one. Its a is the index of
// the first point and b counts the points, so any move or setting between segments starts a new
// run.
void ChartRecording::LineTo(int x, int y)
{
    if (m_calls.empty() || m_calls.back().kind != Kind::Lines)
        add({.kind = Kind::Lines, .a = static_cast<int>(m_points.size())});
    m_points.push_back({x, y});
    ++m_calls.back().b;
}

void ChartRecording::TextOut(int x, int y, std::string_view text)
{
    // The cell is one text height from y; a glyph may reach past it, never by a whole cell.
    const int cell = m_measuring.TextHeight(text);
    // The anchor point's index goes in b. The kept band [y − cell, y + 2·cell) reaches one cell
    // past the text's cell on each side; with y 100 and cell 16 it spans rows 84 to 131.
    m_points.push_back({x, y});
    add({.kind = Kind::TextOut,
         .a = keep(text),
         .b = static_cast<int>(m_points.size() - 1),
         .c = y - cell,
         .d = y + 2 * cell});
}

void ChartRecording::play(ChartCanvas& canvas, int top, int bottom) const
{
    for (const Call& call : m_calls) {
        switch (call.kind) {
        case Kind::BrushColor: canvas.SetBrushColor(call.color); break;
        case Kind::BrushStyle: canvas.SetBrushStyle(static_cast<BrushStyle>(call.a)); break;
        case Kind::PenColor: canvas.SetPenColor(call.color); break;
        case Kind::PenDash: canvas.SetPenDash(call.a, call.b); break;
        case Kind::PenSolid: canvas.SetPenSolid(); break;
        case Kind::FontName: canvas.SetFontName(m_texts[static_cast<std::size_t>(call.a)]); break;
        case Kind::FontHeight: canvas.SetFontHeight(call.a); break;
        case Kind::FontColor: canvas.SetFontColor(call.color); break;
        case Kind::Rectangle:
            // For rectangles and ellipses the rows are y1 up to y2, with y2 excluded, as
            // outsideRows takes them.
            if (!outsideRows(call.b, call.d, top, bottom))
                canvas.Rectangle(call.a, call.b, call.c, call.d);
            break;
        case Kind::Ellipse:
            if (!outsideRows(call.b, call.d, top, bottom))
                canvas.Ellipse(call.a, call.b, call.c, call.d);
            break;
        case Kind::MoveTo: canvas.MoveTo(call.a, call.b); break;
        // Lines are never culled: all the points of the run replay, starting at index a.
        case Kind::Lines:
            for (int p = call.a; p < call.a + call.b; ++p)
                canvas.LineTo(m_points[static_cast<std::size_t>(p)].x, m_points[static_cast<std::size_t>(p)].y);
            break;
        case Kind::TextOut:
            if (!outsideRows(call.c, call.d, top, bottom)) {
                const Point at = m_points[static_cast<std::size_t>(call.b)];
                canvas.TextOut(at.x, at.y, m_texts[static_cast<std::size_t>(call.a)]);
            }
            break;
        }
    }
}

} // namespace zelvano
