#ifndef ZELVANO_CHART_CHARTRECORDING_H
#define ZELVANO_CHART_CHARTRECORDING_H

#include "chart/ChartCanvas.h"

#include <string>
#include <vector>

namespace zelvano {

/**
 * @brief A canvas that keeps the drawing calls made on it, to play them later on other
 * canvases: a chart worked out once can be drawn a band of rows at a time.
 *
 * Measuring (TextWidth, TextHeight) goes to the canvas given, which follows every setting
 * made here, so the chart is laid out for that surface; nothing is drawn on it.
 */
class ChartRecording final : public ChartCanvas {
public:
    explicit ChartRecording(ChartCanvas& measuring) : m_measuring(measuring) {}

    void SetBrushColor(Rgb color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetPenColor(Rgb color) override;
    void SetPenDash(int dash, int gap) override;
    void SetPenSolid() override;
    void SetFontName(std::string_view name) override;
    void SetFontHeight(int height) override;
    int FontHeight() const override { return m_measuring.FontHeight(); }
    void SetFontColor(Rgb color) override;

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override { return m_measuring.TextWidth(text); }
    int TextHeight(std::string_view text) override { return m_measuring.TextHeight(text); }

    /**
     * @brief Makes the calls again on @p canvas, in their order, leaving out rectangles,
     * ellipses and texts that lie wholly outside rows [top, bottom). Settings, moves and lines are always
     * made, so every call that is made finds the state it had.
     */
    void play(ChartCanvas& canvas, int top, int bottom) const;

private:
    enum class Kind {
        BrushColor,
        BrushStyle,
        PenColor,
        PenDash,
        PenSolid,
        FontName,
        FontHeight,
        FontColor,
        Rectangle,
        Ellipse,
        MoveTo,
        Lines,
        TextOut
    };
    /// Small and free of allocations: a chart makes thousands of them, mostly line points.
    struct Call {
        Kind kind{};
        int a = 0; ///< x, x1, a font height, a brush style, a dash, a name's or text's index, Lines' first point
        int b = 0; ///< y, y1, a gap, Lines' number of points, a text's point
        int c = 0; ///< x2; the first row a text's ink may reach
        int d = 0; ///< y2; the row after the last one a text's ink may reach
        Rgb color{};
    };
    struct Point {
        int x;
        int y;
    };

    void add(const Call& call) { m_calls.push_back(call); }
    int keep(std::string_view text);

    ChartCanvas& m_measuring;
    std::vector<Call> m_calls;
    std::vector<Point> m_points;      ///< of the LineTo calls (a run of them is one Lines call) and texts
    std::vector<std::string> m_texts; ///< font names and texts
};

} // namespace zelvano

#endif
