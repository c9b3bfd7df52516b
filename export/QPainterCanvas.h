#ifndef ZELVANO_EXPORT_QPAINTERCANVAS_H
#define ZELVANO_EXPORT_QPAINTERCANVAS_H

#include "chart/ChartCanvas.h"

#include <memory>

class QPainter;

namespace zelvano {

class PainterPathCanvas;
class PainterTextSurface;

/**
 * @brief ChartCanvas over any QPainter, with the canvas's pixel semantics.
 *
 * A painter on a plain 32-bit image, unclipped and moved at most by whole pixels, gets the
 * image canvas's pixels (RasterCanvas, texts through the painter); any other surface (a printer
 * page, a preview picture, SVG, PDF, a clipped or scaled image) the painter's own drawing
 * (PainterPathCanvas). The painter must be active for the canvas's whole life.
 */
class QPainterCanvas final : public ChartCanvas {
public:
    explicit QPainterCanvas(QPainter& painter);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void SetBrushColor(Rgb color) override { m_canvas->SetBrushColor(color); }
    void SetBrushStyle(BrushStyle style) override { m_canvas->SetBrushStyle(style); }
    void SetPenColor(Rgb color) override { m_canvas->SetPenColor(color); }
    void SetPenDash(int dash, int gap) override { m_canvas->SetPenDash(dash, gap); }
    void SetPenSolid() override { m_canvas->SetPenSolid(); }
    void SetFontName(std::string_view name) override { m_canvas->SetFontName(name); }
    void SetFontHeight(int height) override { m_canvas->SetFontHeight(height); }
    int FontHeight() const override { return m_canvas->FontHeight(); }
    void SetFontColor(Rgb color) override { m_canvas->SetFontColor(color); }

    void Rectangle(int x1, int y1, int x2, int y2) override { m_canvas->Rectangle(x1, y1, x2, y2); }
    void Ellipse(int x1, int y1, int x2, int y2) override { m_canvas->Ellipse(x1, y1, x2, y2); }
    void MoveTo(int x, int y) override { m_canvas->MoveTo(x, y); }
    void LineTo(int x, int y) override { m_canvas->LineTo(x, y); }
    void TextOut(int x, int y, std::string_view text) override { m_canvas->TextOut(x, y, text); }
    int TextWidth(std::string_view text) override { return m_canvas->TextWidth(text); }
    int TextHeight(std::string_view text) override { return m_canvas->TextHeight(text); }

private:
    QPainter& m_painter;
    bool m_onPixels = false; ///< the painter's state saved and its transform lifted while we live
    std::unique_ptr<PainterTextSurface> m_texts;
    std::unique_ptr<ChartCanvas> m_canvas;
};

} // namespace zelvano

#endif
