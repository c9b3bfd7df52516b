/*
 * Records each drawing call as one line of text in m_text and passes every setting on to the
 * measuring canvas, so TextWidth and TextHeight measure in the current font. Setters only change
 * the fields; write() stamps that state onto each shape or text line, so the page keeps no drawing
 * state of its own.
 */
#include "web/CallTextCanvas.h"

#include <charconv>

namespace zelvano::web {

void CallTextCanvas::SetBrushColor(Rgb color)
{
    m_brush = color;
    m_measuring.SetBrushColor(color);
}

void CallTextCanvas::SetBrushStyle(BrushStyle style)
{
    m_brushStyle = style;
    m_measuring.SetBrushStyle(style);
}

void CallTextCanvas::SetPenColor(Rgb color)
{
    m_pen = color;
    m_measuring.SetPenColor(color);
}

void CallTextCanvas::SetPenDash(int dash, int gap)
{
    m_dash = dash;
    m_gap = gap;
    m_measuring.SetPenDash(dash, gap);
}

void CallTextCanvas::SetPenSolid()
{
    m_dash = 0;
    m_gap = 0;
    m_measuring.SetPenSolid();
}

void CallTextCanvas::SetFontHeight(int height)
{
    m_fontHeight = height;
    m_measuring.SetFontHeight(height);
    // A font-height line lets the page change fonts where the chart measures after the change; its
    // coordinates are zeros.
    write(Call::SetFontHeight, 0, 0, 0, 0, m_fontColor);
}

void CallTextCanvas::SetFontColor(Rgb color)
{
    m_fontColor = color;
    m_measuring.SetFontColor(color);
}

void CallTextCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    write(Call::Rectangle, x1, y1, x2, y2, m_pen);
}

void CallTextCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    write(Call::Ellipse, x1, y1, x2, y2, m_pen);
}

void CallTextCanvas::MoveTo(int x, int y)
{
    write(Call::MoveTo, x, y, 0, 0, m_pen);
}

void CallTextCanvas::LineTo(int x, int y)
{
    write(Call::LineTo, x, y, 0, 0, m_pen);
}

void CallTextCanvas::TextOut(int x, int y, std::string_view text)
{
    write(Call::TextOut, x, y, 0, 0, m_fontColor);
    // The newline write() ended with becomes the space before the text, and the text gets its own
    // newline.
    m_text.back() = ' ';
    m_text.append(text);
    m_text.push_back('\n');
}

void CallTextCanvas::write(Call call, int x1, int y1, int x2, int y2, Rgb color)
{
    // Packs a colour as 0xRRGGBB: r 255, g 128, b 0 gives 16744448.
    const auto rgb = [](Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; };
    for (const int value : {static_cast<int>(call), x1, y1, x2, y2, m_fontHeight, rgb(color), rgb(m_brush),
                            static_cast<int>(m_brushStyle), m_dash, m_gap}) {
        // Twelve characters hold the widest 32-bit int, -2147483648, so to_chars has room for
        // every value.
        char digits[12];
        m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        m_text.push_back(' ');
    }
    // The space after the last value becomes the line's end.
    m_text.back() = '\n';
}

} // namespace zelvano::web
