// The chart's calls as text are laid out with the texts measured by the page's script.
#include "web/ChartApi.h"
#include "web/ScriptText.h"

namespace {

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
    int TextWidth(std::string_view text) override { return zelvano::web::scriptTextWidth(text, m_fontHeight); }
    int TextHeight(std::string_view text) override { return zelvano::web::scriptTextHeight(text, m_fontHeight); }

private:
    int m_fontHeight = 0;
};

} // namespace

std::unique_ptr<zelvano::ChartCanvas> zelvano::web::newMeasuringCanvas()
{
    return std::make_unique<PageMeasuringCanvas>();
}
