#ifndef ZELVANO_CHART_RASTERCANVAS_H
#define ZELVANO_CHART_RASTERCANVAS_H

#include "chart/ChartCanvas.h"
#include "chart/PixelRules.h"
#include "chart/Rgb.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvano {

/// How a pixel's 32 bits hold its colour.
enum class PixelLayout {
    Argb32,   ///< 0xAARRGGBB words (QImage::Format_RGB32 / Format_ARGB32)
    Rgba8888, ///< bytes R, G, B, A in memory (a canvas's ImageData)
};

/// Pixels in memory: row y starts at pixels + y * stride (stride in pixels).
struct PixelImage {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    PixelLayout layout = PixelLayout::Argb32;
};

/// The surface's texts: its fonts, measures and glyphs. RasterCanvas draws everything else.
class TextSurface {
public:
    virtual ~TextSurface() = default;
    /// The font of the texts that follow: a family and a cell height in pixels (0: the surface's
    /// default). The family is empty until the chart names one: the surface's default family.
    virtual void setFont(std::string_view family, int cellHeight) = 0;
    virtual int textWidth(std::string_view text) = 0;
    virtual int textHeight(std::string_view text) = 0;
    /// Draws the text's glyphs only (RasterCanvas has filled the background) in @p color, the
    /// text's top-left corner at (x, y) in the image's pixels; clipped to the image.
    virtual void drawText(int x, int y, std::string_view text, Rgb color) = 0;
};

/**
 * @brief ChartCanvas on pixels in memory: draws the chart's (0, 0) at (originX, originY) of the
 * image (a band of a larger picture is drawn with a negative origin), clipped to the image.
 *
 * Every pixel written is opaque. Lines, rectangles, ellipses and text backgrounds are set here,
 * by the rules of PixelRules.h; the glyphs come from the TextSurface, which must outlive the canvas.
 */
class RasterCanvas final : public ChartCanvas {
public:
    RasterCanvas(PixelImage image, TextSurface& texts, int originX = 0, int originY = 0);

    void SetBrushColor(Rgb color) override;
    void SetBrushStyle(BrushStyle style) override { m_brushStyle = style; }
    void SetPenColor(Rgb color) override;
    void SetPenDash(int dash, int gap) override { m_dash.dash(dash, gap); }
    void SetPenSolid() override { m_dash.solid(); }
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
    /// The colour as a pixel of the image's layout, opaque.
    std::uint32_t pixelOf(Rgb color) const;
    /// Sets the pixel at the chart's (x, y) if it lies on the image.
    void plot(int x, int y, std::uint32_t pixel)
    {
        x += m_originX;
        y += m_originY;
        if (x >= 0 && x < m_image.width && y >= 0 && y < m_image.height)
            m_image.pixels[y * m_image.stride + x] = pixel;
    }
    /// Sets the block's pixels that lie on the image; the block in the chart's pixels.
    void fill(PixelBlock block, std::uint32_t pixel);

    PixelImage m_image;
    TextSurface& m_texts;
    int m_originX;
    int m_originY;
    std::uint32_t m_brush;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    std::uint32_t m_pen;
    Rgb m_fontColor = colors::Black;
    std::string m_fontName;
    int m_fontHeight = 0;
    int m_x = 0;
    int m_y = 0;
    DashPhase m_dash;
};

} // namespace zelvano

#endif
