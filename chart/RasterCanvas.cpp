/*
 * A ChartCanvas that writes 32-bit pixels straight into memory. Colours become pixels of the
 * image's layout when they are set. Rectangles, ellipses and lines are broken into blocks, row
 * runs or single pixels by the PixelRules.h helpers. Each piece then goes through fill or plot,
 * which add the origin and clip to the image. The TextSurface measures and draws the glyphs, and
 * this class fills the text background.
 */
#include "chart/RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zelvano {

namespace {

/// Sets @p count pixels from @p row on. A plain loop stores one pixel at a time; beyond a few,
/// the pixels already set are copied on, doubling, since memcpy uses the widest stores there are
/// (a chart's background is millions of pixels).
void fillPixels(std::uint32_t* row, std::size_t count, std::uint32_t pixel)
{
    constexpr std::size_t Few = 16;
    const std::size_t head = std::min(count, Few);
    std::fill(row, row + head, pixel);
    // For 100 pixels: 16 set by hand, then copies of 16, 32 and finally min(64, 36) = 36. The
    // copies never overlap, since part never exceeds done.
    for (std::size_t done = head; done < count;) {
        const std::size_t part = std::min(done, count - done);
        std::memcpy(row + done, row, part * sizeof *row);
        done += part;
    }
}

} // namespace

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
    if (m_image.layout == PixelLayout::Rgba8888) {
        // A byte array copied in gives R, G, B, A in memory order on any byte order. Argb32 is
        // built as a word instead.
        const std::array<std::uint8_t, 4> bytes{color.r, color.g, color.b, 0xff};
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, bytes.data(), sizeof pixel);
        return pixel;
    }
    return 0xff000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
}

void RasterCanvas::fill(PixelBlock block, std::uint32_t pixel)
{
    // The block is moved by the origin, then intersected with the image. With originY −100, a
    // block at y 90 of height 20 covers rows −10 to 9, clipped to rows 0 to 9.
    const int left = std::max(block.x + m_originX, 0);
    const int right = std::min(block.x + block.width + m_originX, m_image.width);
    const int top = std::max(block.y + m_originY, 0);
    const int bottom = std::min(block.y + block.height + m_originY, m_image.height);
    if (left >= right || top >= bottom)
        return;
    const auto count = static_cast<std::size_t>(right - left);
    // Only the first row is filled; each later row is copied from it at the same left edge and
    // width.
    std::uint32_t* first = m_image.pixels + top * m_image.stride + left;
    fillPixels(first, count, pixel);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(m_image.pixels + y * m_image.stride + left, first, count * sizeof *first);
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
    // Both setters pass the name and height together, so the surface always holds the latest pair.
    // The name stays empty until the chart sets one.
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
        // The outline always takes the pen. The inside is filled only with a solid brush;
        // otherwise it is left untouched.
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
    // Only MoveTo restarts the dash pattern, so it runs on unbroken across the joined segments of
    // one path.
    m_dash.restartPath();
}

void RasterCanvas::LineTo(int x, int y)
{
    const std::uint32_t pen = m_pen;
    if (m_dash.isSolid()) {
        // The walk leaves out each segment's end pixel, so a joint is plotted and counted by the
        // dash once. The last point of a path is not set.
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
    // The background takes the brush whatever the brush style. fill adds the origin itself, while
    // the surface is given image coordinates directly.
    fill({x, y, TextWidth(text), TextHeight(text)}, m_brush);
    m_texts.drawText(x + m_originX, y + m_originY, text, m_fontColor);
}

} // namespace zelvano
