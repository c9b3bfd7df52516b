// Where zelvano-chart's raster picture has text: takes zelvano-chart's options (--size among
// them; any output is ignored) and prints one line "x y width height" for each TextOut of the
// chart, measured by the same image surface the program draws its PNG on.
#include "chart/ChartCanvas.h"
#include "chart/ChartRenderer.h"
#include "cli/ChartOptions.h"
#include "export/ImageCanvas.h"
#include "export/WhiteImage.h"
#include "settings/UserSettingsKey.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <variant>

namespace {

using namespace zelvano;

/// Forwards every call to the real surface and prints each text's box as that surface measures it.
class TextBoxCanvas final : public ChartCanvas {
public:
    explicit TextBoxCanvas(ChartCanvas& surface) : m_surface(surface) {}

    void SetBrushColor(Rgb color) override { m_surface.SetBrushColor(color); }
    void SetBrushStyle(BrushStyle style) override { m_surface.SetBrushStyle(style); }
    void SetPenColor(Rgb color) override { m_surface.SetPenColor(color); }
    void SetPenDash(int dash, int gap) override { m_surface.SetPenDash(dash, gap); }
    void SetPenSolid() override { m_surface.SetPenSolid(); }
    void SetFontName(std::string_view name) override { m_surface.SetFontName(name); }
    void SetFontHeight(int height) override { m_surface.SetFontHeight(height); }
    int FontHeight() const override { return m_surface.FontHeight(); }
    void SetFontColor(Rgb color) override { m_surface.SetFontColor(color); }

    void Rectangle(int x1, int y1, int x2, int y2) override { m_surface.Rectangle(x1, y1, x2, y2); }
    void Ellipse(int x1, int y1, int x2, int y2) override { m_surface.Ellipse(x1, y1, x2, y2); }
    void MoveTo(int x, int y) override { m_surface.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_surface.LineTo(x, y); }
    void TextOut(int x, int y, std::string_view text) override
    {
        std::printf("%d %d %d %d\n", x, y, m_surface.TextWidth(text), m_surface.TextHeight(text));
        m_surface.TextOut(x, y, text);
    }
    int TextWidth(std::string_view text) override { return m_surface.TextWidth(text); }
    int TextHeight(std::string_view text) override { return m_surface.TextHeight(text); }

private:
    ChartCanvas& m_surface;
};

} // namespace

int main(int argc, char* argv[])
{
    // The platform and fonts zelvano-chart draws with.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    QGuiApplication application(argc, argv);
    try {
        const ParsedChartOptions parsed =
            parseChartOptions(QGuiApplication::arguments(), {QDateTime::currentDateTime(), makeUserSettingsKey});
        const auto* request = std::get_if<ChartRequest>(&parsed.action);
        if (request == nullptr) {
            std::fputs("ZelvanoTextBoxes: the options ask for no chart\n", stderr);
            return 2;
        }
        QImage image = newWhiteImage(request->width, request->height);
        ImageCanvas surface(image);
        TextBoxCanvas boxes(surface.canvas());
        renderChart(boxes, request->width, request->height, request->inputs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZelvanoTextBoxes: %s\n", e.what());
        return 1;
    }
    return 0;
}
