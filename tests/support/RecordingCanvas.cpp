/*
 * Records each drawing call together with the pen, brush, dash and font state in force at that
 * moment, so a test can check what was drawn and how. State setters only update fields, while
 * shapes, lines, texts and SetFontHeight append a Call to the log in order. Text metrics come from
 * counting code points, so widths never depend on real fonts.
 */
#include "tests/support/RecordingCanvas.h"

namespace zelvano::test {

namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), e.g. "Иван" is 8 bytes and 4
// code points.
int codePoints(std::string_view utf8)
{
    int n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

void RecordingCanvas::record(Op op, int x1, int y1, int x2, int y2, Rgb color, std::string_view text)
{
    m_calls.push_back(
        {op, x1, y1, x2, y2, std::string(text), m_fontHeight, color, m_brush, m_brushStyle, m_dash, m_gap});
}

void RecordingCanvas::SetFontHeight(int height)
{
    m_fontHeight = height;
    // Records after storing the height, so the Call's fontHeight is the new one; it carries the
    // font colour.
    record(Op::SetFontHeight, 0, 0, 0, 0, m_fontColor);
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    record(Op::Rectangle, x1, y1, x2, y2, m_pen);
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    record(Op::Ellipse, x1, y1, x2, y2, m_pen);
}

void RecordingCanvas::MoveTo(int x, int y)
{
    record(Op::MoveTo, x, y, 0, 0, m_pen);
}

void RecordingCanvas::LineTo(int x, int y)
{
    record(Op::LineTo, x, y, 0, 0, m_pen);
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text)
{
    record(Op::TextOut, x, y, 0, 0, m_fontColor, text);
}

int RecordingCanvas::widthAt(std::string_view text, int height)
{
    // Integer division truncates: 3 code points at height 7 give 21 / 2 = 10; a height of 0 or
    // below falls back to DefaultHeight.
    return codePoints(text) * (height > 0 ? height : DefaultHeight) / 2;
}

int RecordingCanvas::TextWidth(std::string_view text)
{
    return widthAt(text, m_fontHeight);
}

int RecordingCanvas::TextHeight(std::string_view)
{
    return m_fontHeight > 0 ? m_fontHeight : DefaultHeight;
}

std::vector<RecordingCanvas::Call> RecordingCanvas::callsOf(Op op) const
{
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

std::optional<RecordingCanvas::Call> RecordingCanvas::textOut(std::string_view text) const
{
    for (const Call& c : m_calls)
        if (c.op == Op::TextOut && c.text == text)
            return c;
    return std::nullopt;
}

} // namespace zelvano::test
