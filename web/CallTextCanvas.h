#ifndef ZELVANO_WEB_CALLTEXTCANVAS_H
#define ZELVANO_WEB_CALLTEXTCANVAS_H

#include "chart/ChartCanvas.h"

#include <string>

namespace zelvano::web {

/**
 * @brief A canvas that writes the chart's drawing calls as text, one line each, for the page to
 * play on its own surface.
 *
 * A line holds the call (Call's value), x1 y1 x2 y2, then the state it is drawn in: the font
 * height, the pen colour (the font colour for texts) and the brush colour as 0xRRGGBB, the brush
 * style, the pen's dash and gap (both 0 for a solid pen); a text's line ends with a space and
 * the text. Settings are not lines of their own but a changed font height is, as the chart
 * measures after it. Measuring goes to the canvas given, which follows every setting made here.
 */
class CallTextCanvas final : public ChartCanvas {
public:
    enum class Call { Rectangle, Ellipse, MoveTo, LineTo, TextOut, SetFontHeight };

    explicit CallTextCanvas(ChartCanvas& measuring) : m_measuring(measuring) {}

    void SetBrushColor(Rgb color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetPenColor(Rgb color) override;
    void SetPenDash(int dash, int gap) override;
    void SetPenSolid() override;
    void SetFontName(std::string_view name) override { m_measuring.SetFontName(name); }
    void SetFontHeight(int height) override;
    int FontHeight() const override { return m_fontHeight; }
    void SetFontColor(Rgb color) override;

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override { return m_measuring.TextWidth(text); }
    int TextHeight(std::string_view text) override { return m_measuring.TextHeight(text); }

    const std::string& text() const { return m_text; }

private:
    void write(Call call, int x1, int y1, int x2, int y2, Rgb color);

    ChartCanvas& m_measuring;
    std::string m_text;
    Rgb m_brush, m_pen, m_fontColor;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    int m_fontHeight = 0;
    int m_dash = 0;
    int m_gap = 0;
};

} // namespace zelvano::web

#endif
