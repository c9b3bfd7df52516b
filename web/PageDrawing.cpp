// The chart drawn into the module's memory for the page: the raster canvas's pixels, with the
// texts' glyphs drawn by the page's script.
#include "web/PageApi.h"

#include "chart/RasterCanvas.h"
#include "web/ScriptText.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

namespace zelvano::web {
namespace {

/// The page's texts on one RGBA picture, in the cell height last set.
class PageTextSurface final : public TextSurface {
public:
    explicit PageTextSurface(const PixelImage& image) : m_image(image) {}

    void setFont(std::string_view, int cellHeight) override { m_cellHeight = cellHeight; }
    int textWidth(std::string_view text) override { return scriptTextWidth(text, m_cellHeight); }
    int textHeight(std::string_view text) override { return scriptTextHeight(text, m_cellHeight); }
    void drawText(int x, int y, std::string_view text, Rgb color) override
    {
        scriptDrawText(x, y, text, m_cellHeight, color, reinterpret_cast<std::uint8_t*>(m_image.pixels), m_image.width,
                       m_image.height);
    }

private:
    const PixelImage& m_image;
    int m_cellHeight = 0;
};

/// White and opaque, as the desktop's pictures start.
constexpr std::uint32_t WhitePixel = 0xffffffff;

} // namespace
} // namespace zelvano::web

extern "C" const std::uint8_t* zelvano_draw(int width, int height, ZELVANO_CHART_INPUT_PARAMETERS)
{
    using namespace zelvano;
    using namespace zelvano::web;
    const std::optional<ChartInputs> in = chartInputs(ZELVANO_CHART_INPUT_ARGUMENTS);
    // Kept for the caller, which copies it out of the module's memory after the call returns.
    static std::unique_ptr<std::uint32_t[]> pixels;
    pixels.reset();
    const auto count = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    if (!in || width < 1 || height < 1 || count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t))
        return nullptr;
    pixels.reset(new (std::nothrow) std::uint32_t[count]);
    if (!pixels)
        return nullptr;
    std::fill_n(pixels.get(), count, WhitePixel);
    const PixelImage image{pixels.get(), width, height, width, PixelLayout::Rgba8888};
    PageTextSurface texts(image);
    RasterCanvas canvas(image, texts);
    renderChart(canvas, width, height, *in);
    return reinterpret_cast<const std::uint8_t*>(pixels.get());
}
