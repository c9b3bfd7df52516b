#ifndef ZELVANO_EXPORT_PDFWRITER_H
#define ZELVANO_EXPORT_PDFWRITER_H

#include <QByteArray>

namespace zelvano {

struct ChartInputs;

/**
 * @brief The chart as a PDF document of one page, drawn through the same canvas as every
 * other surface at width × height pixels.
 *
 * The page has no margins and measures the picture at PdfPixelsPerInch, so the export size
 * prints at about the width of a sheet of A4. It is a landscape page for every picture at
 * least as wide as high (the export picture of any usual window); a taller picture gets an
 * upright page rather than a distorted chart.
 */
QByteArray chartPdf(const ChartInputs& inputs, int width, int height);

inline constexpr int PdfPixelsPerInch = 300;

} // namespace zelvano

#endif
