#ifndef ZELVANO_EXPORT_PAINTERPATHCANVAS_H
#define ZELVANO_EXPORT_PAINTERPATHCANVAS_H

#include "chart/ChartCanvas.h"
#include "chart/PixelRules.h"
#include "export/PainterTextSurface.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QPolygon>

#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace zelvano {

/**
 * @brief ChartCanvas through a QPainter's own drawing, for the surfaces whose pixels are not
 * ours to set: the printer page, the print preview's picture, SVG and PDF files, a clipped or
 * scaled image. The canvas's pixel semantics hold: exclusive rectangle edges, line end points
 * left out, dashes counted along the path, opaque text background, font height as cell height.
 *
 * The print preview's page is seen scaled down, so there outlines and dashes are hairlines
 * over the same pixels. The painter must be active for the canvas's whole life.
 */
class PainterPathCanvas final : public ChartCanvas {
public:
    explicit PainterPathCanvas(QPainter& painter);
    ~PainterPathCanvas() override;
    PainterPathCanvas(const PainterPathCanvas&) = delete;
    PainterPathCanvas& operator=(const PainterPathCanvas&) = delete;

    void SetBrushColor(Rgb color) override;
    void SetBrushStyle(BrushStyle style) override { m_brushStyle = style; }
    void SetPenColor(Rgb color) override;
    void SetPenDash(int dash, int gap) override;
    void SetPenSolid() override;
    void SetFontName(std::string_view name) override;
    void SetFontHeight(int height) override;
    int FontHeight() const override { return m_fontHeight; }
    void SetFontColor(Rgb color) override { m_fontColor = color; }

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override { return m_texts.textWidth(text); }
    int TextHeight(std::string_view text) override { return m_texts.textHeight(text); }

private:
    void flushPolyline();
    void drawSolid();
    void drawDashed();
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

    QPainter& m_painter;
    PainterTextSurface m_texts;
    QColor m_brush = Qt::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QColor m_pen = Qt::black;
    Rgb m_fontColor = colors::Black;
    std::string m_fontName;
    int m_fontHeight = 0;
    QPoint m_position;
    QPolygon m_polyline; ///< consecutive LineTo calls, drawn as one polyline
    DashPhase m_dash;
    /// Seen scaled: the rectangles' outlines, drawn last.
    std::vector<std::pair<QLine, QColor>> m_outlines;
};

} // namespace zelvano

#endif
