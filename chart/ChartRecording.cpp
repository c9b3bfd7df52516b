#include "chart/ChartRecording.h"

namespace zelvano {

void ChartRecording::SetBrushColor(Rgb color)
{
    m_measuring.SetBrushColor(color);
    m_calls.push_back({.kind = Kind::BrushColor, .color = color});
}

void ChartRecording::SetPenColor(Rgb color)
{
    m_measuring.SetPenColor(color);
    m_calls.push_back({.kind = Kind::PenColor, .color = color});
}

void ChartRecording::SetFontName(std::string_view name)
{
    m_measuring.SetFontName(name);
    m_calls.push_back({.kind = Kind::FontName, .text = std::string(name)});
}

void ChartRecording::SetFontHeight(int height)
{
    m_measuring.SetFontHeight(height);
    m_calls.push_back({.kind = Kind::FontHeight, .x1 = height});
}

void ChartRecording::SetFontColor(Rgb color)
{
    m_measuring.SetFontColor(color);
    m_calls.push_back({.kind = Kind::FontColor, .color = color});
}

void ChartRecording::Rectangle(int x1, int y1, int x2, int y2)
{
    m_calls.push_back({.kind = Kind::Rectangle, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2});
}

void ChartRecording::MoveTo(int x, int y)
{
    m_calls.push_back({.kind = Kind::MoveTo, .x1 = x, .y1 = y});
}

void ChartRecording::LineTo(int x, int y)
{
    m_calls.push_back({.kind = Kind::LineTo, .x1 = x, .y1 = y});
}

void ChartRecording::TextOut(int x, int y, std::string_view text)
{
    // The cell is one text height from y; a glyph may reach past it, never by a whole cell.
    const int cell = m_measuring.TextHeight(text);
    m_calls.push_back(
        {.kind = Kind::TextOut, .x1 = x, .y1 = y, .text = std::string(text), .inkTop = y - cell, .inkBottom = y + 2 * cell});
}

void ChartRecording::play(ChartCanvas& canvas, int top, int bottom) const
{
    const auto outside = [&](int from, int to) { return to <= top || from >= bottom; };
    for (const Call& call : m_calls) {
        switch (call.kind) {
        case Kind::BrushColor:
            canvas.SetBrushColor(call.color);
            break;
        case Kind::PenColor:
            canvas.SetPenColor(call.color);
            break;
        case Kind::FontName:
            canvas.SetFontName(call.text);
            break;
        case Kind::FontHeight:
            canvas.SetFontHeight(call.x1);
            break;
        case Kind::FontColor:
            canvas.SetFontColor(call.color);
            break;
        case Kind::Rectangle:
            if (!outside(call.y1, call.y2))
                canvas.Rectangle(call.x1, call.y1, call.x2, call.y2);
            break;
        case Kind::MoveTo:
            canvas.MoveTo(call.x1, call.y1);
            break;
        case Kind::LineTo:
            canvas.LineTo(call.x1, call.y1);
            break;
        case Kind::TextOut:
            if (!outside(call.inkTop, call.inkBottom))
                canvas.TextOut(call.x1, call.y1, call.text);
            break;
        }
    }
}

} // namespace zelvano
