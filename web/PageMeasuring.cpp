// The page measures the chart's texts with the script's own font metrics: the module's user
// hands over textWidth(text, fontHeight) and textHeight(text, fontHeight) when it creates it.
#include "web/ChartApi.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// clang-format off
EM_JS(int, zelvano_text_width, (const char* text, int length, int fontHeight), {
    return Module.textWidth(UTF8ToString(text, length), fontHeight);
});
EM_JS(int, zelvano_text_height, (const char* text, int length, int fontHeight), {
    return Module.textHeight(UTF8ToString(text, length), fontHeight);
});
// clang-format on

/// Draws nothing: it keeps the font height for the script's measures.
class PageMeasuringCanvas final : public zelvano::ChartCanvas {
public:
    void SetBrushColor(zelvano::Rgb) override {}
    void SetBrushStyle(zelvano::BrushStyle) override {}
    void SetPenColor(zelvano::Rgb) override {}
    void SetPenDash(int, int) override {}
    void SetPenSolid() override {}
    void SetFontName(std::string_view) override {}
    void SetFontHeight(int height) override { m_fontHeight = height; }
    int FontHeight() const override { return m_fontHeight; }
    void SetFontColor(zelvano::Rgb) override {}

    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view text) override
    {
        return zelvano_text_width(text.data(), static_cast<int>(text.size()), m_fontHeight);
    }
    int TextHeight(std::string_view text) override
    {
        return zelvano_text_height(text.data(), static_cast<int>(text.size()), m_fontHeight);
    }

private:
    int m_fontHeight = 0;
};

} // namespace

std::unique_ptr<zelvano::ChartCanvas> zelvano::web::newMeasuringCanvas()
{
    return std::make_unique<PageMeasuringCanvas>();
}
