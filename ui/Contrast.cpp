/*
 * Computes WCAG luminance and contrast ratios, and finds the nearest readable shade of a colour.
 * It mixes the colour step by step toward black or white, whichever keeps more contrast against
 * the weakest of the given backgrounds.
 */
#include "ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace zelvano {

namespace {

int mixed(int from, int to, int step)
{
    // Integer mix, where step 0 gives from. For example, from 200 to 0 at step 51 gives 200 +
    // (-200 * 51) / 255 = 160.
    return from + (to - from) * step / 255;
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    // Channels are sRGB values from 0 to 1, linearised with the piecewise curve before they are
    // weighted.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableShade(const QColor& colour, const QList<QColor>& grounds, double ratio)
{
    const auto weakest = [&grounds](const QColor& ink) {
        // Starts at 21, the highest ratio possible, so an empty ground list accepts any ink.
        double least = 21;
        for (const QColor& ground : grounds)
            least = std::min(least, contrastRatio(ink, ground));
        return least;
    };
    const QColor target = weakest(Qt::black) >= weakest(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    // The smallest step toward the target that reads: each step is a 255th of the way.
    for (int step = 0; step < 255; ++step) {
        const QColor shade(mixed(colour.red(), target.red(), step), mixed(colour.green(), target.green(), step),
                           mixed(colour.blue(), target.blue(), step));
        if (weakest(shade) >= ratio)
            return shade;
    }
    // Reached only when no step below 255 reads, and the full target is returned untested.
    return target;
}

} // namespace zelvano
