#ifndef ZELVANO_EXPORT_QPAINTERCANVAS_H
#define ZELVANO_EXPORT_QPAINTERCANVAS_H

#include "chart/ChartCanvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPoint>
#include <QPolygon>

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace zelvano {

/**
 * @brief ChartCanvas over a QPainter, with the canvas's pixel semantics: exclusive rectangle
 * edges, line end points left out, dashes counted along the path, opaque text background,
 * font height as cell height.
 *
 * Serves every surface alike: the screen box's backing image, the export bitmap and the
 * printer page. The print preview's page is seen scaled down, so there outlines and dashes
 * are hairlines over the same pixels. The painter must be active for the canvas's whole life.
 */
class QPainterCanvas final : public ChartCanvas {
public:
    explicit QPainterCanvas(QPainter& painter);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void SetBrushColor(Rgb color) override;
    void SetBrushStyle(BrushStyle style) override { m_brushStyle = style; }
    void SetPenColor(Rgb color) override;
    void SetPenDash(int dash, int gap) override;
    void SetPenSolid() override;
    void SetFontName(std::string_view name) override;
    void SetFontHeight(int height) override;
    int FontHeight() const override { return m_fontHeight; }
    void SetFontColor(Rgb color) override;

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;

private:
    void flushPolyline();
    void drawSolid();
    void drawDashed();
    void applyFont();
    /// Whether the surface is seen scaled rather than at its own pixels: there every outline
    /// and dash is a hairline, since a fill one pixel thin vanishes when scaled down.
    bool seenScaled() const;
    /// The pixels the painter may paint: its clip, or everywhere.
    QRect visibleArea() const;
    /// Fills a row or a column of @p pixels with the pen's colour; seen scaled, as an outline
    /// drawn last.
    void fillLine(const QRect& pixels);
    void drawOutlines();
    void setHairlinePen(const QColor& color);
    const QFontMetrics& metrics();

    QPainter& m_painter;
    QColor m_brush = Qt::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QColor m_pen = Qt::black;
    QColor m_fontColor = Qt::black;
    QFont m_font;
    int m_fontHeight = 0;
    std::optional<QFontMetrics> m_metrics;
    std::unordered_map<std::string, int> m_widths; ///< TextWidth in the current font
    bool m_painterHasFont = false;
    QColor m_painterPen; ///< colour of the pen last set on the painter
    QPoint m_position;
    QPolygon m_polyline; ///< consecutive LineTo calls, drawn as one polyline
    int m_dash = 0;      ///< 0: a solid pen
    int m_gap = 0;
    long long m_pathPixels = 0; ///< pixels of the path since the pattern started, for its phase
    /// Seen scaled: the rectangles' outlines, drawn last.
    std::vector<std::pair<QLine, QColor>> m_outlines;
};

} // namespace zelvano

#endif
