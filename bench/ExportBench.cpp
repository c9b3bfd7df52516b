// Saving and printing the export picture (2524 × 1208, a 631 × 302 box at four times its size),
// each beside the bare work it is measured against: the JPEG save beside libjpeg encoding the
// same pixels alone, the BMP save beside writing as many bytes to a file.
#include "chart/ChartRenderer.h"
#include "export/ChartBands.h"
#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "export/JpegWriter.h"
#include "export/PictureExport.h"
#include "export/PrinterTarget.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zelvano;

constexpr int Width = 4 * 631;
constexpr int Height = 4 * 302;

ChartInputs inputs()
{
    return {31, DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 4), DateSerial::fromDate(2004, 8, 14),
            StandardPeriods};
}

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

ExportBitmap drawnBitmap()
{
    ExportBitmap bitmap;
    bitmap.resize(Width, Height);
    bitmap.drawChart(inputs());
    return bitmap;
}

/// The save command after the dialog: draw at the export size, copy, encode, write.
void saveJpegBench(benchmark::State& state)
{
    ExportBitmap bitmap;
    ExportJpeg jpeg;
    const QString file = folder().filePath("chart.jpg");
    for (auto _ : state) {
        bitmap.resize(Width, Height);
        bitmap.drawChart(inputs());
        savePicture(bitmap, jpeg, PictureFormat::Jpeg, file);
    }
}

void encodeJpegBench(benchmark::State& state)
{
    const QImage rgb = drawnBitmap().image().convertToFormat(QImage::Format_RGB888);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeJpeg(rgb.width(), rgb.height(), [&](int y) { return rgb.constScanLine(y); }));
}

/// Writing a bitmap that is already drawn; drawing it is drawBitmapBench.
void saveBmpBench(benchmark::State& state)
{
    const ExportBitmap bitmap = drawnBitmap();
    ExportJpeg jpeg;
    const QString file = folder().filePath("chart.bmp");
    for (auto _ : state)
        savePicture(bitmap, jpeg, PictureFormat::Bmp, file);
}

void writeBytesBench(benchmark::State& state)
{
    const std::vector<char> bytes(54 + std::size_t{Width} * Height * 4, 'x');
    const QString file = folder().filePath("plain.bin");
    for (auto _ : state) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            state.SkipWithError("cannot write the file");
    }
}

void drawBitmapBench(benchmark::State& state)
{
    ExportBitmap bitmap;
    bitmap.resize(Width, Height);
    for (auto _ : state)
        bitmap.drawChart(inputs());
}

/// zelvano-chart's JPEG in memory: the chart drawn a band at a time beside the encoder.
void bandsJpegBench(benchmark::State& state)
{
    for (auto _ : state) {
        ChartBands bands(inputs(), Width, Height, ChartBands::Order::TopDown);
        std::size_t size = 0;
        ExportJpeg::encode(bands.pixels(), [&size](std::span<const std::uint8_t> bytes) { size += bytes.size(); });
        benchmark::DoNotOptimize(size);
    }
}

/// The bands alone, every row taken as the encoder takes them.
void bandsBench(benchmark::State& state)
{
    for (auto _ : state) {
        ChartBands bands(inputs(), Width, Height, ChartBands::Order::TopDown);
        const PixelRows rows = bands.pixels();
        for (int y = 0; y < rows.height; ++y)
            benchmark::DoNotOptimize(rows.row(y));
    }
}

/// Until the job is handed to the spooler. Only ever on a PDF queue, never on paper.
void printToPdfQueueBench(benchmark::State& state)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull() || !printer.makeAndModel().contains("PDF", Qt::CaseInsensitive)) {
        state.SkipWithError("the default printer is not a PDF queue");
        return;
    }
    PrinterTarget target;
    for (auto _ : state)
        target.printChart(inputs());
}

BENCHMARK(saveJpegBench)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeJpegBench)->Unit(benchmark::kMillisecond);
BENCHMARK(saveBmpBench)->Unit(benchmark::kMillisecond);
BENCHMARK(writeBytesBench)->Unit(benchmark::kMillisecond);
BENCHMARK(drawBitmapBench)->Unit(benchmark::kMillisecond);
BENCHMARK(bandsJpegBench)->Unit(benchmark::kMillisecond);
BENCHMARK(bandsBench)->Unit(benchmark::kMillisecond);
BENCHMARK(printToPdfQueueBench)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
