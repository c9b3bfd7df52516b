#include "cli/ChartCommand.h"

#include "chart/CompatibilityLines.h"
#include "chart/ValuesCsv.h"
#include "cli/ChartExtras.h"
#include "cli/ChartRequest.h"
#include "export/BmpWriter.h"
#include "export/ChartBands.h"
#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "export/PdfWriter.h"
#include "export/PictureFile.h"
#include "export/PngWriter.h"

#include <memory>
#include <span>
#include <string>

namespace zelvano {

namespace {

std::unique_ptr<PictureFile> createFile(const OutputName& output)
{
    if (output.isStandardOutput())
        return std::make_unique<PictureFile>(PictureFile::StandardOutput{});
    return std::make_unique<PictureFile>(output.name);
}

std::span<const std::uint8_t> textBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// An output file, created when its first bytes come: a picture refused before any byte (a
/// JPEG larger than the format allows) leaves a file of that name as it was, as the window's
/// save does.
class StreamedFile {
public:
    explicit StreamedFile(const OutputName& output) : m_output(output) {}

    void write(std::span<const std::uint8_t> bytes) { file().write(bytes); }
    /// For writers that encode a piece at a time.
    ByteSink sink()
    {
        return [this](std::span<const std::uint8_t> bytes) { write(bytes); };
    }

    void commit() { file().commit(); }

private:
    PictureFile& file()
    {
        if (!m_file)
            m_file = createFile(m_output);
        return *m_file;
    }

    const OutputName& m_output;
    std::unique_ptr<PictureFile> m_file;
};

void writeFile(const OutputName& output, std::span<const std::uint8_t> bytes)
{
    StreamedFile file(output);
    file.write(bytes);
    file.commit();
}

/// The window's picture bytes for the request's inputs and size. BMP and JPEG take the
/// bitmap's rows a band at a time, so the whole bitmap is never held, and go to the file as
/// they are encoded; the other formats are made whole before the file is created.
void writePicture(const ChartRequest& request)
{
    const ChartInputs& inputs = request.inputs;
    const OutputName& output = *request.picture;
    switch (request.pictureFormat) {
    case PictureFormat::Bmp: {
        ChartBands bands(inputs, request.width, request.height, ChartBands::Order::BottomUp);
        StreamedFile file(output);
        writeBmp(bands.pixels(), file.sink());
        file.commit();
        break;
    }
    case PictureFormat::Jpeg: {
        ChartBands bands(inputs, request.width, request.height, ChartBands::Order::TopDown);
        StreamedFile file(output);
        ExportJpeg::encode(bands.pixels(), file.sink());
        file.commit();
        break;
    }
    case PictureFormat::Png: {
        ExportBitmap bitmap;
        bitmap.resize(request.width, request.height);
        bitmap.drawChart(inputs);
        writeFile(output, bytesOf(encodePng(bitmap.image())));
        break;
    }
    case PictureFormat::Svg:
        writeFile(output, bytesOf(chartExtras().chartSvg(inputs, request.width, request.height)));
        break;
    case PictureFormat::Pdf: writeFile(output, bytesOf(chartPdf(inputs, request.width, request.height))); break;
    }
}

} // namespace

void runChartRequest(const ChartRequest& request, std::time_t now)
{
    if (request.picture)
        writePicture(request);
    if (request.print)
        chartExtras().printChart(request.inputs);
    if (request.values)
        writeFile(*request.values, textBytes(valuesCsv(request.inputs)));
    if (request.calendar)
        writeFile(*request.calendar, textBytes(chartExtras().criticalCalendar(request.inputs, now)));
    if (request.compatibility)
        writeFile(OutputName{"-"}, textBytes(compatibilityLines(request.inputs)));
}

} // namespace zelvano
