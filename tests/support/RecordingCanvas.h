#ifndef ZELVANO_TESTS_RECORDINGCANVAS_H
#define ZELVANO_TESTS_RECORDINGCANVAS_H

#include "chart/ChartCanvas.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvano::test {

/**
 * @brief A ChartCanvas that records every drawing call, with simple deterministic metrics:
 * a text is (code points × height / 2) wide and `height` high; height 0 measures as DefaultHeight.
 */
class RecordingCanvas final : public ChartCanvas {
public:
    static constexpr int DefaultHeight = 10;

    enum class Op { Rectangle, Ellipse, MoveTo, LineTo, TextOut, SetFontHeight };

    struct Call {
        Op op;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< MoveTo/LineTo/TextOut use x1, y1
        std::string text;
        int fontHeight = 0; ///< the font height in force (for SetFontHeight: the new one)
        Rgb color;          ///< pen colour for shapes and lines, font colour for texts
        Rgb brush;
        BrushStyle brushStyle = BrushStyle::Solid;
        int dash = 0; ///< the pen's dash and gap in force; both 0 for a solid pen
        int gap = 0;
    };

    void SetBrushColor(Rgb color) override { m_brush = color; }
    void SetBrushStyle(BrushStyle style) override { m_brushStyle = style; }
    void SetPenColor(Rgb color) override { m_pen = color; }
    void SetPenDash(int dash, int gap) override
    {
        m_dash = dash;
        m_gap = gap;
    }
    void SetPenSolid() override { SetPenDash(0, 0); }
    void SetFontName(std::string_view name) override { m_fontName = name; }
    void SetFontHeight(int height) override;
    int FontHeight() const override { return m_fontHeight; }
    void SetFontColor(Rgb color) override { m_fontColor = color; }

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsOf(Op op) const;
    /// The first TextOut of exactly this text, if any.
    std::optional<Call> textOut(std::string_view text) const;
    const std::string& fontName() const { return m_fontName; }

    /// Width that the canvas's metrics give this text at a given height.
    static int widthAt(std::string_view text, int height);

private:
    void record(Op op, int x1, int y1, int x2, int y2, Rgb color, std::string_view text = {});

    std::vector<Call> m_calls;
    Rgb m_brush, m_pen, m_fontColor;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    std::string m_fontName;
    int m_fontHeight = 0;
    int m_dash = 0;
    int m_gap = 0;
};

} // namespace zelvano::test

#endif
