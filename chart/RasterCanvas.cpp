#include "chart/RasterCanvas.h"

#include "chart/SoftExtended.h" // bitCast: the page's standard library has no std::bit_cast

#include <algorithm>
#include <array>

namespace zelvano {

RasterCanvas::RasterCanvas(PixelImage image, TextSurface& texts, int originX, int originY)
    : m_image(image),
      m_texts(texts),
      m_originX(originX),
      m_originY(originY),
      m_brush(pixelOf(colors::White)),
      m_pen(pixelOf(colors::Black))
{
}

std::uint32_t RasterCanvas::pixelOf(Rgb color) const
{
    if (m_image.layout == PixelLayout::Rgba8888)
        return bitCast<std::uint32_t>(std::array<std::uint8_t, 4>{color.r, color.g, color.b, 0xff});
    return 0xff000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
}

void RasterCanvas::fill(PixelBlock block, std::uint32_t pixel)
{
    const int left = std::max(block.x + m_originX, 0);
    const int right = std::min(block.x + block.width + m_originX, m_image.width);
    const int top = std::max(block.y + m_originY, 0);
    const int bottom = std::min(block.y + block.height + m_originY, m_image.height);
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = m_image.pixels + y * m_image.stride;
        std::fill(row + left, row + right, pixel);
    }
}

void RasterCanvas::SetBrushColor(Rgb color)
{
    m_brush = pixelOf(color);
}

void RasterCanvas::SetPenColor(Rgb color)
{
    m_pen = pixelOf(color);
}

void RasterCanvas::SetFontName(std::string_view name)
{
    m_fontName = name;
    m_texts.setFont(m_fontName, m_fontHeight);
}

void RasterCanvas::SetFontHeight(int height)
{
    m_fontHeight = height;
    m_texts.setFont(m_fontName, m_fontHeight);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    forEachRectangleBlock(x1, y1, x2, y2, [this](PixelBlock block, PixelPart part) {
        if (part == PixelPart::Outline)
            fill(block, m_pen);
        else if (m_brushStyle == BrushStyle::Solid)
            fill(block, m_brush);
    });
}

void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    forEachEllipseRun(x1, y1, x2, y2, [this](int first, int last, int y, PixelPart part) {
        if (part == PixelPart::Outline)
            fill({first, y, last - first + 1, 1}, m_pen);
        else if (m_brushStyle == BrushStyle::Solid)
            fill({first, y, last - first + 1, 1}, m_brush);
    });
}

void RasterCanvas::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
    m_dash.restartPath();
}

void RasterCanvas::LineTo(int x, int y)
{
    const std::uint32_t pen = m_pen;
    if (m_dash.isSolid()) {
        forEachLinePixel(m_x, m_y, x, y, [&](int px, int py) { plot(px, py, pen); });
    } else {
        forEachLinePixel(m_x, m_y, x, y, [&](int px, int py) {
            if (m_dash.paintsNext())
                plot(px, py, pen);
        });
    }
    m_x = x;
    m_y = y;
}

void RasterCanvas::TextOut(int x, int y, std::string_view text)
{
    fill({x, y, TextWidth(text), TextHeight(text)}, m_brush);
    m_texts.drawText(x + m_originX, y + m_originY, text, m_fontColor);
}

} // namespace zelvano
