/*
 * Tests the save flow. SaveDialog1 with a scripted prompt remembers the last confirmed name and
 * format and offers it next time. runSaveCommand draws and writes only after a confirmed choice,
 * writes the format the filter chose whatever the name's extension, and leaves an existing file
 * alone when the bitmap cannot be made. The FileDialogPrompt tests drive a real QFileDialog:
 * whenDialogShown starts a polling timer before ask() blocks in the modal loop, and its callback
 * checks the settings, fills in a name, and accepts or rejects.
 */
#include "ui/SaveDialog.h"

#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "ui/SaveCommand.h"

#include "ErrorMessage.h"
#include "PictureChecks.h"
#include "SampleChart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace zelvano {
namespace {

/// Answers from a script and records what it was shown.
class ScriptedPrompt final : public SaveFilePrompt {
public:
    // Keeps references to the fixture's queue and log, so both must outlive the prompt.
    ScriptedPrompt(std::deque<std::optional<SaveChoice>>& answers, std::vector<SaveChoice>& presets)
        : m_answers(answers), m_presets(presets)
    {
    }
    // Each call logs the preset it was shown and uses up one queued answer, where nullopt stands
    // for cancelling. The queue must hold an answer for every call.
    std::optional<SaveChoice> ask(QWidget*, const SaveChoice& preset) override
    {
        m_presets.push_back(preset);
        auto answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

private:
    std::deque<std::optional<SaveChoice>>& m_answers;
    std::vector<SaveChoice>& m_presets;
};

class SaveDialogTest : public ::testing::Test {
protected:
    SaveDialog1 m_dialog{std::make_unique<ScriptedPrompt>(m_answers, m_presets)};
    std::deque<std::optional<SaveChoice>> m_answers;
    std::vector<SaveChoice> m_presets;
};

TEST_F(SaveDialogTest, PresetsLastConfirmedChoiceAndCancelKeepsIt)
{
    const SaveChoice first{"/pictures/a.jpg", PictureFormat::Jpeg};
    // Three runs in order: confirm, cancel, confirm.
    m_answers = {first, std::nullopt, SaveChoice{"/pictures/b.bmp", PictureFormat::Bmp}};

    EXPECT_TRUE(m_dialog.execute(nullptr));
    EXPECT_EQ(m_dialog.fileName(), first.fileName);
    EXPECT_EQ(m_dialog.format(), PictureFormat::Jpeg);
    EXPECT_FALSE(m_dialog.execute(nullptr));
    EXPECT_EQ(m_dialog.fileName(), first.fileName);
    EXPECT_EQ(m_dialog.format(), PictureFormat::Jpeg);
    EXPECT_TRUE(m_dialog.execute(nullptr));

    // The first preset is an empty name with Bmp. After the first confirmation, and again after
    // the cancel, the preset is the confirmed choice.
    const std::vector<SaveChoice> shown{SaveChoice{"", PictureFormat::Bmp}, first, first};
    EXPECT_EQ(m_presets, shown);
}

/// The save command with a scripted dialog, drawing a small chart.
class SaveCommandTest : public SaveDialogTest {
protected:
    bool run()
    {
        return runSaveCommand(
            m_dialog, nullptr, [this] { draw(); }, m_bitmap, m_jpeg);
    }
    void draw()
    {
        ++m_draws;
        // Each draw resizes the bitmap to m_drawSize, so a test can change the size before run().
        m_bitmap.resize(m_drawSize.width(), m_drawSize.height());
        m_bitmap.drawChart(test::sampleInputs());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    ExportBitmap m_bitmap;
    ExportJpeg m_jpeg;
    int m_draws = 0;
    // Small by default (160×120) so the exports stay quick.
    QSize m_drawSize{4 * 40, 4 * 30};
};

TEST_F(SaveCommandTest, CancelDrawsAndWritesNothing)
{
    m_answers = {std::nullopt};
    EXPECT_FALSE(run());
    // No draw, a bitmap of width 0 and an empty folder: drawing happens only after a confirmed
    // choice.
    EXPECT_EQ(m_draws, 0);
    EXPECT_EQ(m_bitmap.width(), 0);
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

struct FormatCase {
    const char* name;
    const char* fileName;
    PictureFormat format;
    // The bytes the written file must start with, compared below.
    std::vector<std::uint8_t> leadingBytes;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class SaveCommandFormatTest : public SaveCommandTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SaveCommandFormatTest, FilterChoiceDecidesTheFormatNotTheExtension)
{
    const FormatCase& c = GetParam();
    m_answers = {SaveChoice{path(c.fileName), c.format}};
    EXPECT_TRUE(run());
    EXPECT_EQ(m_draws, 1);
    const test::Bytes file = test::readBytes(path(c.fileName).toStdString());
    // Checked first so std::equal never reads past the end of a shorter file.
    ASSERT_GE(file.size(), c.leadingBytes.size());
    EXPECT_TRUE(std::equal(c.leadingBytes.begin(), c.leadingBytes.end(), file.begin()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, SaveCommandFormatTest, ::testing::Values(
    FormatCase{"JpgNameWithBmpFilter", "chart.jpg", PictureFormat::Bmp, {'B', 'M'}},
    FormatCase{"BmpNameWithJpegFilter", "chart.bmp", PictureFormat::Jpeg, {0xff, 0xd8, 0xff, 0xe0}},
    FormatCase{"BmpNameWithPngFilter", "chart.bmp", PictureFormat::Png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
    FormatCase{"BmpNameWithSvgFilter", "chart.bmp", PictureFormat::Svg, {'<', '?', 'x', 'm', 'l'}},
    FormatCase{"BmpNameWithPdfFilter", "chart.bmp", PictureFormat::Pdf, {'%', 'P', 'D', 'F', '-'}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SaveCommandTest, BitmapTooLargeStopsBeforeTheFileIsTouched)
{
    {
        // An existing file whose contents must survive the failed save.
        QFile old(path("chart.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older picture");
    }
    const SaveChoice choice{path("chart.bmp"), PictureFormat::Bmp};
    m_answers = {choice};
    // A bitmap 600,000,000 pixels wide and one row high, which this test expects to end in the
    // resource error below.
    m_drawSize = QSize(600'000'000, 1);
    EXPECT_EQ(test::errorMessage([this] { run(); }), "Out of system resources");
    QFile old(path("chart.bmp"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The contents are unchanged, so the failure came before the file was written.
    EXPECT_EQ(old.readAll(), QByteArray("older picture"));
    EXPECT_EQ(m_dialog.fileName(), choice.fileName) << "the dialog keeps the confirmed name";
}

// ---- the system's file dialog ----------------------------------------------------------------

/// Runs @p act on the file dialog once it is shown modal.
void whenDialogShown(const std::function<void(QFileDialog&)>& act)
{
    // Parented to qApp so it outlives this function; it fires inside the modal dialog's own event
    // loop once ask() opens the dialog.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // Checks every 10 ms until the active modal widget is a file dialog, then stops and
        // schedules deletion before act, so act runs only once.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start();
}

/// Puts @p path in the dialog as the user's choice: its folder, and its name in the name field.
/// (selectFile() leaves the field alone while it has the focus, which it may already have
/// when an earlier dialog of the process handed it on.)
void chooseFile(QFileDialog& dialog, const QString& path)
{
    const QFileInfo chosen(path);
    dialog.setDirectory(chosen.absolutePath());
    auto* nameField = dialog.findChild<QLineEdit*>("fileNameEdit");
    // An ASSERT failing in this void helper returns from chooseFile only; the calling test carries
    // on.
    ASSERT_NE(nameField, nullptr);
    nameField->setText(chosen.fileName());
}

TEST(FileDialogPromptTest, ShowsPresetWithFixedSettingsAndAddsBmpSuffix)
{
    QTemporaryDir dir;
    const QString preset = dir.filePath("earlier.jpg");
    whenDialogShown([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.nameFilters(), QStringList({"Точечный рисунок (*.bmp)", "JPEG (*.jpg)", "PNG (*.png)",
                                                "SVG (*.svg)", "PDF (*.pdf)"}));
        EXPECT_EQ(d.selectedNameFilter(), "JPEG (*.jpg)");
        EXPECT_EQ(d.selectedFiles().value(0), preset);
        EXPECT_EQ(d.defaultSuffix(), "bmp");
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(d.isSizeGripEnabled());
        // The user switches to the bmp filter and gives a bare name; the answer below has .bmp
        // added to it.
        d.selectNameFilter("Точечный рисунок (*.bmp)");
        chooseFile(d, dir.filePath("typed"));
        static_cast<QDialog&>(d).accept(); // QFileDialog's own accept() is protected
    });
    FileDialogPrompt prompt;
    const std::optional<SaveChoice> answer = prompt.ask(nullptr, {preset, PictureFormat::Jpeg});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fileName, dir.filePath("typed.bmp"));
    EXPECT_EQ(answer->format, PictureFormat::Bmp);
}

struct FilterCase {
    const char* filter;
    PictureFormat format;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.filter; }
};

class FileDialogFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Each filter gives its format and is the one offered again for it.
TEST_P(FileDialogFilterTest, AnswersItsFormatAndIsOfferedForIt)
{
    const FilterCase& c = GetParam();
    QTemporaryDir dir;
    QString offered;
    whenDialogShown([&](QFileDialog& d) {
        // Records the filter the dialog selected for the preset's format.
        offered = d.selectedNameFilter();
        // Every case gives a name ending in .bmp, so the answer's format can only come from the
        // filter.
        chooseFile(d, dir.filePath("chart.bmp"));
        static_cast<QDialog&>(d).accept();
    });
    FileDialogPrompt prompt;
    // An empty name, with only the format set.
    const std::optional<SaveChoice> answer = prompt.ask(nullptr, {QString(), c.format});
    ASSERT_TRUE(answer);
    EXPECT_EQ(offered, QString::fromUtf8(c.filter));
    EXPECT_EQ(answer->format, c.format);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Filters, FileDialogFilterTest, ::testing::Values(
    FilterCase{"Точечный рисунок (*.bmp)", PictureFormat::Bmp},
    FilterCase{"JPEG (*.jpg)", PictureFormat::Jpeg},
    FilterCase{"PNG (*.png)", PictureFormat::Png},
    FilterCase{"SVG (*.svg)", PictureFormat::Svg},
    FilterCase{"PDF (*.pdf)", PictureFormat::Pdf}
), [](const auto& info) { return std::to_string(info.index); });
// clang-format on

struct TypedNameCase {
    const char* name;
    const char* filter;
    const char* typed;
    const char* confirmed;
    PictureFormat format;
    friend void PrintTo(const TypedNameCase& c, std::ostream* os) { *os << c.name; }
};

class FileDialogPromptNameTest : public ::testing::TestWithParam<TypedNameCase> {};

TEST_P(FileDialogPromptNameTest, BareNameGetsTheFiltersExtensionTypedOneStays)
{
    const TypedNameCase& c = GetParam();
    QTemporaryDir dir;
    whenDialogShown([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        d.selectNameFilter(c.filter);
        auto* nameField = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameField, nullptr);
        nameField->clear();
        // Types the name key by key and presses Return, as a user would, so the dialog's own
        // handling of the typed name is what gets tested.
        QTest::keyClicks(nameField, c.typed);
        QTest::keyClick(nameField, Qt::Key_Return);
        if (d.isVisible())
            d.reject(); // not confirmed: fail below rather than wait here
    });
    FileDialogPrompt prompt;
    // A default-constructed preset.
    const std::optional<SaveChoice> answer = prompt.ask(nullptr, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fileName.toStdString(), dir.filePath(c.confirmed).toStdString());
    EXPECT_EQ(answer->format, c.format);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, FileDialogPromptNameTest, ::testing::Values(
    TypedNameCase{"BareNameWithJpegFilter", "JPEG (*.jpg)", "typed", "typed.jpg", PictureFormat::Jpeg},
    TypedNameCase{"BareNameWithBmpFilter", "Точечный рисунок (*.bmp)", "typed", "typed.bmp", PictureFormat::Bmp},
    TypedNameCase{"BmpNameWithJpegFilter", "JPEG (*.jpg)", "typed.bmp", "typed.bmp", PictureFormat::Jpeg},
    TypedNameCase{"JpgNameWithBmpFilter", "Точечный рисунок (*.bmp)", "typed.jpg", "typed.jpg", PictureFormat::Bmp},
    TypedNameCase{"OtherExtensionWithJpegFilter", "JPEG (*.jpg)", "typed.jpeg", "typed.jpeg", PictureFormat::Jpeg},
    TypedNameCase{"BareNameWithPngFilter", "PNG (*.png)", "typed", "typed.png", PictureFormat::Png},
    TypedNameCase{"BareNameWithSvgFilter", "SVG (*.svg)", "typed", "typed.svg", PictureFormat::Svg},
    TypedNameCase{"BareNameWithPdfFilter", "PDF (*.pdf)", "typed", "typed.pdf", PictureFormat::Pdf},
    TypedNameCase{"BmpNameWithPdfFilter", "PDF (*.pdf)", "typed.bmp", "typed.bmp", PictureFormat::Pdf}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FileDialogPromptTest, CancelAnswersNothing)
{
    // Rejecting the dialog makes ask return nullopt.
    whenDialogShown([](QFileDialog& d) { d.reject(); });
    FileDialogPrompt prompt;
    EXPECT_FALSE(prompt.ask(nullptr, {}));
}

} // namespace
} // namespace zelvano
