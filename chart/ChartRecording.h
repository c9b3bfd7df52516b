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
    void SetPenColor(Rgb color) override;
    void SetFontName(std::string_view name) override;
    void SetFontHeight(int height) override;
    int FontHeight() const override { return m_measuring.FontHeight(); }
    void SetFontColor(Rgb color) override;

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override { return m_measuring.TextWidth(text); }
    int TextHeight(std::string_view text) override { return m_measuring.TextHeight(text); }

    /**
     * @brief Makes the calls again on @p canvas, in their order, leaving out rectangles and
     * texts that lie wholly outside rows [top, bottom). Settings, moves and lines are always
     * made, so every call that is made finds the state it had.
     */
    void play(ChartCanvas& canvas, int top, int bottom) const;

private:
    enum class Kind { BrushColor, PenColor, FontName, FontHeight, FontColor, Rectangle, MoveTo, LineTo, TextOut };
    struct Call {
        Kind kind{};
        int x1 = 0; ///< also a font height
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        Rgb color{};
        std::string text{}; ///< a font name or a text
        int inkTop = 0; ///< a text's ink lies in rows [inkTop, inkBottom)
        int inkBottom = 0;
    };

    ChartCanvas& m_measuring;
    std::vector<Call> m_calls;
};

} // namespace zelvano

#endif
