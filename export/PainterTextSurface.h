#ifndef ZELVANO_EXPORT_PAINTERTEXTSURFACE_H
#define ZELVANO_EXPORT_PAINTERTEXTSURFACE_H

#include "chart/RasterCanvas.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>
#include <string>
#include <unordered_map>

class QPainter;

namespace zelvano {

/**
 * @brief The chart's texts through a QPainter: fonts by cell height, measures by the painter
 * device's metrics, glyphs on whole pixels where the painter makes pixels and as texts in a
 * vector file.
 *
 * Coordinates are the painter's. The painter must be active for the surface's whole life.
 */
class PainterTextSurface final : public TextSurface {
public:
    explicit PainterTextSurface(QPainter& painter);

    void setFont(std::string_view family, int cellHeight) override;
    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;
    /// May leave the painter with another pen and font.
    void drawText(int x, int y, std::string_view text, Rgb color) override;

private:
    const QFontMetrics& metrics();

    QPainter& m_painter;
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    std::unordered_map<std::string, int> m_widths; ///< textWidth in the current font
    bool m_painterHasFont = false;
};

} // namespace zelvano

#endif
