#include "CliRun.h"

#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "tests/export/PictureChecks.h"
#include "tests/ui/MainFormFixture.h"
#include "ui/DateTimePicker.h"
#include "ui/PaintBox.h"
#include "ui/SpinEdit.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

namespace zelvano::test {
namespace {

class CliMatchesWindow : public MainFormFixture {
protected:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

// The window at its starting size saves 2524 × 1208 pictures, the CLI's default size.
TEST_F(CliMatchesWindow, BmpAndJpegEqualTheWindowsSavedFilesByteForByte)
{
    control<DateTimePicker>("DateTimePicker1")->setDate(QDate(1990, 3, 15));
    control<DateTimePicker>("DateTimePicker2")->setTime(QTime(7, 45, 30));
    control<DateTimePicker>("DateTimePicker3")->setDate(QDate(2026, 2, 20));
    control<SpinEdit>("SpinEdit1")->setText(QStringLiteral("45"));
    settle();
    ASSERT_EQ(control<PaintBox>("PaintBox1")->size(), QSize(631, 302));
    const QStringList inputs{
        "--no-settings",          "--birth", "1990-03-15T07:45:30", "--from", "2026-02-20", "--days", "45", "--periods",
        "23.6884,28.4261,33.1638"};

    for (const auto& [format, name] : {std::pair{PictureFormat::Bmp, QStringLiteral("chart.bmp")},
                                       std::pair{PictureFormat::Jpeg, QStringLiteral("chart.jpg")}}) {
        const QString windowFile = m_dir.filePath(QStringLiteral("window-") + name);
        m_saveAnswers = {SaveChoice{windowFile, format}};
        QTest::mouseClick(control<QWidget>("SpeedButton6"), Qt::LeftButton);
        const Bytes saved = readBytes(windowFile.toStdString());
        ASSERT_GT(saved.size(), 1000U) << name.toStdString();

        const CliResult result = runCli(inputs + QStringList{"--out", name}, m_dir.path(), m_config.path());
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_TRUE(readBytes(m_dir.filePath(name).toStdString()) == saved) << name.toStdString();
    }
}

struct CliPictureCase {
    const char* name;
    int width;
    int height;
    int days;
};

/// Pixels of two pictures that differ, each as 0xRRGGBB.
template <typename PixelA, typename PixelB> int differingPixels(int width, int height, PixelA a, PixelB b)
{
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            count += (a(x, y) & 0xffffffU) != (b(x, y) & 0xffffffU);
    return count;
}

/**
 * Each of the CLI's pictures comes from a process of its own, and the window's from this one,
 * where the window has drawn its controls' texts first: a text whose pixels depended on what
 * its process drew before would come out differently in one of them.
 */
class CliPicturesMatchTheWindows : public MainFormFixture, public ::testing::WithParamInterface<CliPictureCase> {
protected:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

TEST_P(CliPicturesMatchTheWindows, BmpPngAndJpegHaveTheWindowsPixels)
{
    const CliPictureCase c = GetParam();
    // Born 1990-03-15 07:45:30, from 2026-02-20: month labels from two to thirteen.
    const ChartInputs inputs{c.days, DateSerial::fromDate(1990, 3, 15),
                             DateSerial::fromDateTime(1990, 3, 15, 7, 45, 30), DateSerial::fromDate(2026, 2, 20),
                             StandardPeriods};
    const QStringList arguments{"--no-settings",
                                "--birth",
                                "1990-03-15T07:45:30",
                                "--from",
                                "2026-02-20",
                                "--days",
                                QString::number(c.days),
                                "--size",
                                QStringLiteral("%1x%2").arg(c.width).arg(c.height)};
    for (const QString name : {"chart.bmp", "chart.png", "chart.jpg"}) {
        const CliResult result = runCli(arguments + QStringList{"--out", name}, m_dir.path(), m_config.path());
        ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    }
    ExportBitmap window;
    window.resize(c.width, c.height);
    window.drawChart(inputs);
    const QImage& pixels = window.image();
    const auto windowPixel = [&](int x, int y) { return pixels.pixel(x, y); };

    const Bytes bmp = readBytes(m_dir.filePath(QStringLiteral("chart.bmp")).toStdString());
    expectBmpHeader(bmp, c.width, c.height);
    const QImage png(m_dir.filePath(QStringLiteral("chart.png")));
    ASSERT_EQ(png.size(), QSize(c.width, c.height));
    const auto bmpPixelAt = [&](int x, int y) { return bmpPixel(bmp, c.width, c.height, x, y); };
    const auto pngPixel = [&](int x, int y) { return png.pixel(x, y); };
    EXPECT_EQ(differingPixels(c.width, c.height, bmpPixelAt, pngPixel), 0) << "BMP against PNG";
    EXPECT_EQ(differingPixels(c.width, c.height, pngPixel, windowPixel), 0) << "PNG against the window's";

    Bytes encoded;
    ExportJpeg::encode(window.pixels(), [&](std::span<const std::uint8_t> bytes) {
        encoded.insert(encoded.end(), bytes.begin(), bytes.end());
    });
    EXPECT_TRUE(readBytes(m_dir.filePath(QStringLiteral("chart.jpg")).toStdString()) == encoded)
        << "JPEG against the encoding of the window's pixels";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Small, CliPicturesMatchTheWindows, ::testing::Values(
    CliPictureCase{"Small161x91OneDay",       161,  91,   1},
    CliPictureCase{"OddSizeOneDay",           1001, 457,  1},
    CliPictureCase{"OddSize31Days",           333,  177,  31},
    CliPictureCase{"BoxSize366Days",          631,  302,  366},
    CliPictureCase{"TallOddSize45Days",       777,  1283, 45}),
    [](const auto& info) { return std::string(info.param.name); });

// Millions of pixels each, for the optimised build.
INSTANTIATE_TEST_SUITE_P(Large, CliPicturesMatchTheWindows, ::testing::Values(
    CliPictureCase{"ExportSize31Days",        2524, 1208, 31},
    CliPictureCase{"Size4000x2000Over366Days", 4000, 2000, 366}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano::test
