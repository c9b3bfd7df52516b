#include "cli/ChartCommand.h"

#include "export/ExportBitmap.h"
#include "export/PictureExport.h"
#include "export/PictureFile.h"
#include "export/PrinterTarget.h"
#include "cli/ChartRequest.h"
#include "cli/CriticalCalendar.h"
#include "cli/ValuesCsv.h"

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

void writeText(const OutputName& output, const std::string& text)
{
    const auto file = createFile(output);
    file->write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    file->commit();
}

} // namespace

void runChartRequest(const ChartRequest& request, std::time_t now)
{
    if (request.picture) {
        // As the window's save: draw the bitmap first, then create the file and write it.
        ExportBitmap bitmap;
        bitmap.resize(request.width, request.height);
        bitmap.drawChart(request.inputs);
        const auto file = createFile(*request.picture);
        savePicture(bitmap, request.pictureFormat, *file);
    }
    if (request.print) {
        PrinterTarget printer;
        printer.printChart(request.inputs);
    }
    if (request.values)
        writeText(*request.values, valuesCsv(request.inputs));
    if (request.calendar)
        writeText(*request.calendar, criticalCalendar(request.inputs, now));
}

} // namespace zelvano
