#ifndef ZELVANO_EXPORT_SVGWRITER_H
#define ZELVANO_EXPORT_SVGWRITER_H

#include <QByteArray>

namespace zelvano {

struct ChartInputs;

/**
 * @brief The chart as an SVG drawing of width × height user units, drawn through the same
 * canvas as every other surface: one unit is one pixel of the picture of that size.
 */
QByteArray chartSvg(const ChartInputs& inputs, int width, int height);

} // namespace zelvano

#endif
