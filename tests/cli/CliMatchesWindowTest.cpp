#include "CliRun.h"

#include "tests/ui/MainFormFixture.h"
#include "tests/export/PictureChecks.h"
#include "ui/DateTimePicker.h"
#include "ui/PaintBox.h"
#include "ui/SpinEdit.h"

#include <QTemporaryDir>
#include <QTest>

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
    const QStringList inputs{"--no-settings", "--birth", "1990-03-15T07:45:30", "--from", "2026-02-20", "--days", "45",
                             "--periods", "23.6884,28.4261,33.1638"};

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

} // namespace
} // namespace zelvano::test
