/*
 * Turns the compiled-in XPM pictures into pixmaps. xpmOf picks the picture for a Glyph, and
 * glyphImage converts it to ARGB32 and clears its background colour. Both glyphPixmap overloads
 * start from glyphImage, so a picture always loses its background first. The two-argument overload
 * also recolours the picture's inks when none of them stands out against every given ground.
 */
#include "ui/Glyph.h"

#include "ui/Contrast.h"

#include <QImage>

#include <algorithm>
#include <map>

namespace zelvano {

namespace {

// The pictures are XPM source, compiled in: reading them needs no image-format plugins,
// which would otherwise be looked up at start-up.
#include "resources/glyphs/day-back.xpm"
#include "resources/glyphs/day-forward.xpm"
#include "resources/glyphs/diskette.xpm"
#include "resources/glyphs/help-disabled.xpm"
#include "resources/glyphs/help.xpm"
#include "resources/glyphs/ok-disabled.xpm"
#include "resources/glyphs/ok.xpm"
#include "resources/glyphs/page-back.xpm"
#include "resources/glyphs/page-forward.xpm"
#include "resources/glyphs/printer.xpm"
#include "resources/glyphs/spin-down.xpm"
#include "resources/glyphs/spin-up.xpm"

// Every Glyph enumerator has its own case, so control reaches Q_UNREACHABLE only for a value
// outside the enumeration.
const char* const* xpmOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::DayBack: return day_back;
    case Glyph::DayForward: return day_forward;
    case Glyph::PageBack: return page_back;
    case Glyph::PageForward: return page_forward;
    case Glyph::Printer: return printer;
    case Glyph::Diskette: return diskette;
    case Glyph::Help: return help;
    case Glyph::HelpDisabled: return help_disabled;
    case Glyph::Ok: return ok;
    case Glyph::OkDisabled: return ok_disabled;
    case Glyph::SpinUp: return spin_up;
    case Glyph::SpinDown: return spin_down;
    }
    Q_UNREACHABLE();
}

/// The picture with every pixel of the colour of its bottom-left pixel made transparent.
QImage glyphImage(Glyph glyph)
{
    QImage image = QImage(xpmOf(glyph)).convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel decides the background. Every pixel of exactly that colour becomes
    // fully transparent, including pixels inside the drawing and not only those touching the
    // border.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

} // namespace

QPixmap glyphPixmap(Glyph glyph)
{
    return QPixmap::fromImage(glyphImage(glyph));
}

QPixmap glyphPixmap(Glyph glyph, const QList<QColor>& grounds, double ratio)
{
    QImage image = glyphImage(glyph);
    // Each distinct opaque colour starts out mapped to itself. emplace keeps the first entry for a
    // colour, so repeated pixels add nothing and the map ends as the picture's palette of inks.
    std::map<QRgb, QRgb> inks;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                inks.emplace(line[x], line[x]);
    }
    const auto standsOut = [&](QRgb ink) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&](const QColor& ground) { return contrastRatio(QColor(ink), ground) >= ratio; });
    };
    // One ink that reaches the ratio against every ground is enough to keep the picture unchanged.
    // With an empty grounds list, all_of holds for any ink, so any picture with an opaque pixel
    // comes back as it is.
    if (std::any_of(inks.begin(), inks.end(), [&](const auto& ink) { return standsOut(ink.first); }))
        return QPixmap::fromImage(image);
    // Only reached when no ink stands out, so every ink is replaced by its readable shade.
    // QColor::rgb() gives the shade fully opaque.
    for (auto& [ink, shade] : inks)
        shade = readableShade(QColor(ink), grounds, ratio).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                line[x] = inks.at(line[x]);
    }
    return QPixmap::fromImage(image);
}

} // namespace zelvano
