/*
 * Drives the main window's commands through simulated clicks and key presses and checks what they
 * leave behind: saved files, the clipboard, message boxes, the missing-printer report, the help
 * window and the addresses handed to the opener. MainCommands adds a temporary directory for saved
 * files to MainFormFixture, plus helpers that change every input and render the expected chart at
 * four times the paint box. Before a save click a test queues dialog answers in m_saveAnswers,
 * which are used in order, and m_savePresets records what each dialog was offered. Message boxes
 * are read by draining the recorder singleton, so each read returns only the boxes shown since the
 * previous one.
 */
#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "export/ExportJpeg.h"
#include "export/QPainterCanvas.h"
#include "tests/export/PictureChecks.h"
#include "ui/DateTimePicker.h"
#include "ui/Help.h"
#include "ui/PaintBox.h"
#include "ui/SpinButton.h"
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace zelvano::test {
namespace {

/// The contact values the build was configured with, as CMake wrote them: credit, home page,
/// e-mail.
QList<QByteArray> configuredValues()
{
    // A failed open is a non-fatal expectation, so the test goes on: the empty read splits into
    // one empty element, and resize(3) pads it, or a short file, with empty arrays and drops extra
    // lines such as the empty one after a final newline, so indexes 0 to 2 always exist.
    QFile file(QStringLiteral(ZELVANO_CONFIGURED_CONTACTS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> values = file.readAll().split('\n');
    values.resize(3);
    return values;
}

/// The parent of every message box shown while it lives (the recorder closes them).
class BoxParents final : public QObject {
public:
    // Filtering on the application sees the Show event of every box, including boxes created
    // inside a click; destroying this object ends the filtering.
    BoxParents() { qApp->installEventFilter(this); }
    std::vector<QWidget*> parents;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                parents.push_back(box->parentWidget());
        // Returning the base result lets the show go ahead, so the recorder still sees and closes
        // the box.
        return QObject::eventFilter(watched, event);
    }
};

/// Counts the show events of a window.
class ShowCounter final : public QObject {
public:
    // Only this one window is watched, so show events of other windows are not counted.
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

class MainCommands : public MainFormFixture {
protected:
    // The base fixture has already built and shown the form, so draining the recorder here keeps
    // boxes from start-up out of every test's results.
    MainCommands() { MessageBoxRecorder::instance().take(); }

    // QTest presses and releases at the widget's centre when no position is given.
    void click(const char* name) { QTest::mouseClick(control<QWidget>(name), Qt::LeftButton); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    std::vector<ShownBox> shownBoxes() { return MessageBoxRecorder::instance().take(); }

    /// Gives every input of the chart a value other than its starting one.
    void changeEveryInput()
    {
        control<DateTimePicker>("DateTimePicker1")->setDate(QDate(1980, 2, 29));
        control<DateTimePicker>("DateTimePicker2")->setTime(QTime(13, 45));
        control<DateTimePicker>("DateTimePicker3")->setDate(QDate(2024, 5, 17));
        control<SpinEdit>("SpinEdit1")->setText(QStringLiteral("45"));
        // The click lands at (8, 3) inside the spin button; the next assertion checks only that
        // the periods moved away from StandardPeriods.
        QTest::mouseClick(control<SpinButton>("SpinButton2"), Qt::LeftButton, {}, QPoint(8, 3));
        // A fatal assertion in a helper only leaves the helper, so callers wrap this call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(m_form->periods(), StandardPeriods);
        settle();
    }

    /// The chart of the window's inputs as renderChart draws it at four times the box.
    QImage exportedChart() const
    {
        // The picture uses the box's logical size times four, for example 631 x 302 becomes 2524 x
        // 1208, as the first saving test checks.
        const QSize size = 4 * control<PaintBox>("PaintBox1")->size();
        const ChartInputs inputs{control<SpinEdit>("SpinEdit1")->value(),
                                 control<DateTimePicker>("DateTimePicker1")->value(),
                                 control<DateTimePicker>("DateTimePicker2")->value(),
                                 control<DateTimePicker>("DateTimePicker3")->value(), m_form->periods()};
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives in its own scope, so it ends before the image is returned.
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            renderChart(canvas, image.width(), image.height(), inputs);
        }
        return image;
    }

    QTemporaryDir m_dir;
};

/// Pixels of a BMP file that differ from @p expected, or all of them if the sizes differ.
int pixelsOffBmp(const Bytes& file, const QImage& expected)
{
    const int w = expected.width();
    const int h = expected.height();
    // A file shorter than the 54-byte BMP headers plus 4 bytes per pixel cannot hold the picture,
    // so every pixel counts as off; 2524 x 1208 needs 54 + 12,195,968 bytes.
    if (file.size() < 54 + std::size_t(w) * std::size_t(h) * 4)
        return w * h;
    int off = 0;
    // Masking with 0xffffff compares only red, green and blue, so a difference in the top byte
    // counts as no difference.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            off += (bmpPixel(file, w, h, x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff);
    return off;
}

/// The JPEG file the program's encoder makes of @p picture.
Bytes jpegOf(const QImage& picture)
{
    ExportJpeg jpeg;
    // The row stride is passed along with the bits, so padding at the end of each row is not taken
    // as pixels.
    jpeg.compress(PixelRows::stored(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine()));
    return {jpeg.bytes().begin(), jpeg.bytes().end()};
}

// ---- saving ------------------------------------------------------------------------------

// The filter decides the format, not the name; the second save replaces the first file.
TEST_F(MainCommands, SavesTheChartOfTheCurrentInputsAtFourTimesTheBoxInTheChosenFormat)
{
    ASSERT_NO_FATAL_FAILURE(changeEveryInput());
    ASSERT_EQ(control<PaintBox>("PaintBox1")->size(), QSize(631, 302));
    const QImage expected = exportedChart();
    ASSERT_EQ(expected.size(), QSize(2524, 1208));
    const QString name = path(QStringLiteral("chart.jpg"));
    // Both answers name a .jpg file, but the first asks for BMP, so the first file written must be
    // a BMP despite its name.
    m_saveAnswers = {SaveChoice{name, PictureFormat::Bmp}, SaveChoice{name, PictureFormat::Jpeg}};

    click("SpeedButton6");
    const Bytes bmp = readBytes(name.toStdString());
    expectBmpHeader(bmp, 2524, 1208);
    EXPECT_EQ(pixelsOffBmp(bmp, expected), 0);

    click("SpeedButton6");
    const Bytes jpeg = readBytes(name.toStdString());
    const DecodedJpeg decoded = decodeJpeg(jpeg);
    EXPECT_EQ(decoded.width, 2524);
    EXPECT_EQ(decoded.height, 1208);
    // Byte equality with the encoder's output for the same expected image shows the file holds
    // exactly this chart, which the width and height alone would not.
    EXPECT_TRUE(jpeg == jpegOf(expected)) << "the JPEG file holds another picture";

    // Both answers were used, no box appeared, and the second save replaced the first file instead
    // of adding another.
    EXPECT_TRUE(m_saveAnswers.empty());
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"chart.jpg"});
}

TEST_F(MainCommands, AWindowTooSmallForTheChartSavesNothingAndSaysWhy)
{
    // A file that already exists at the first target name must still hold its old bytes after the
    // refused saves.
    const QString older = path(QStringLiteral("chart.jpg"));
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's older picture");
    }
    // Each window size must leave the paint box empty, which the assertion checks before any save
    // is tried.
    for (const QSize window : {QSize(10, 100), QSize(300, 110)}) {
        m_form->resize(window);
        QCoreApplication::processEvents();
        ASSERT_TRUE(control<PaintBox>("PaintBox1")->size().isEmpty());
        for (const PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg}) {
            // The first answer aims at the existing file and the second at a new name; neither may
            // be written, in either format.
            m_saveAnswers = {SaveChoice{older, format}, SaveChoice{path(QStringLiteral("new.bmp")), format}};

            click("SpeedButton6");
            // Two clicks use both queued answers, so exactly two boxes are expected each round.
            click("SpeedButton6");

            const std::vector<ShownBox> boxes = shownBoxes();
            ASSERT_EQ(boxes.size(), 2u);
            for (const ShownBox& box : boxes) {
                EXPECT_EQ(box.text, "The chart has no area to save.");
                EXPECT_EQ(box.icon, QMessageBox::Critical);
            }
        }
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"chart.jpg"});
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's older picture"));
}

// Copying the picture says why there is nothing to copy, as saving it does.
TEST_F(MainCommands, AWindowTooSmallForTheChartCopiesNothingAndSaysWhy)
{
    // The clipboard is set to this picture before each try, so finding it unchanged afterwards
    // shows that nothing was copied.
    QImage earlier(2, 2, QImage::Format_RGB32);
    earlier.fill(Qt::green);
    for (const QSize window : {QSize(10, 100), QSize(300, 110)}) {
        m_form->resize(window);
        QCoreApplication::processEvents();
        ASSERT_TRUE(control<PaintBox>("PaintBox1")->size().isEmpty());
        QGuiApplication::clipboard()->setImage(earlier);
        // The window's shortcuts work while it is active, which the last message box ended.
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));

        // With no focused widget the key goes to the form itself.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

        const std::vector<ShownBox> boxes = shownBoxes();
        ASSERT_EQ(boxes.size(), 1u) << window.width() << " x " << window.height();
        EXPECT_EQ(boxes[0].text, "The chart has no area to save.");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        // The clipboard may hand the picture back in another format, so it is converted before
        // comparing.
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), earlier);
    }
}

TEST_F(MainCommands, CancelWritesNothingAndTheNextDialogOffersTheLastConfirmedChoice)
{
    const SaveChoice confirmed{path(QStringLiteral("chart.jpg")), PictureFormat::Jpeg};
    // The answers are cancel, a confirmed JPEG choice, then cancel; a fourth dialog gets no answer
    // and cancels.
    m_saveAnswers = {std::nullopt, confirmed, std::nullopt};

    click("SpeedButton6");
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    click("SpeedButton6");
    const Bytes saved = readBytes(confirmed.fileName.toStdString());
    ASSERT_FALSE(saved.empty());

    // A cancel after the chart has changed leaves the saved file as it was.
    click("SpeedButton2");
    click("SpeedButton6");
    EXPECT_TRUE(readBytes(confirmed.fileName.toStdString()) == saved);
    // ScriptedPrompt::ask returns an empty answer once the queue is empty, which the window treats
    // as cancel.
    click("SpeedButton6"); // the answers are used up: another cancel

    // Cancels leave the preset alone: the first two dialogs are offered the default choice, and
    // both dialogs after the confirmed save are offered that save.
    const std::vector<SaveChoice> presets{SaveChoice{}, SaveChoice{}, confirmed, confirmed};
    EXPECT_TRUE(m_savePresets == presets);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"chart.jpg"});
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(MainCommands, AFileThatCannotBeCreatedIsReportedAndTheWindowCarriesOn)
{
    SaveChoice failed;
    // The missing folder makes creation fail; the second name is non-ASCII, so the message must
    // carry the name through unchanged.
    for (const QString& name : {QStringLiteral("missing/chart.bmp"), QStringLiteral("нет такой папки/диаграмма.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        failed = SaveChoice{path(name), PictureFormat::Bmp};
        m_saveAnswers = {failed};

        click("SpeedButton6");

        const std::vector<ShownBox> boxes = shownBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Cannot create file " + failed.fileName + ".");
        EXPECT_EQ(boxes[0].title, "Zelvano");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        // Unlike the About box, this box has no owning window.
        EXPECT_FALSE(boxes[0].owned);
    }
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());

    // The dialog offers the failed name again, and a name that works is saved.
    const QString good = path(QStringLiteral("chart.bmp"));
    m_saveAnswers = {SaveChoice{good, PictureFormat::Bmp}};
    click("SpeedButton6");
    // A failed save still becomes the choice offered next, unlike a cancel.
    EXPECT_TRUE(m_savePresets.back() == failed);
    expectBmpHeader(readBytes(good.toStdString()), 2524, 1208);
    EXPECT_TRUE(shownBoxes().empty());

    // The window still works after the failures: SpeedButton2 moves the start date on by one day,
    // and the redrawn chart matches a 31-day chart.
    click("SpeedButton2");
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker3")->date(), today().addDays(1));
    EXPECT_EQ(pixelsOffChart(31), 0);
}

// ---- printing ----------------------------------------------------------------------------

/// No print service can be reached, so there is no default printer.
class MainCommandsWithoutPrinter : public MainCommands {
protected:
    // Google Test runs this once before the suite's first test; it points the print client at a
    // socket path where nothing listens and clears the variables that name a default printer.
    static void SetUpTestSuite()
    {
        // The CUPS client reads these once, at its first use in the process.
        s_home = new QTemporaryDir;
        const QByteArray home = s_home->path().toLocal8Bit();
        setenv("CUPS_SERVER", (home + "/nothing-listens-here.sock").constData(), 1);
        setenv("CUPS_SERVERROOT", home.constData(), 1);
        setenv("HOME", home.constData(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }
    // The directory is deleted after the suite, but the environment stays as set here.
    static void TearDownTestSuite() { delete s_home; }

    static inline QTemporaryDir* s_home = nullptr;
};

TEST_F(MainCommandsWithoutPrinter, PrintReportsTheMissingPrinterEachTimeAndTheWindowCarriesOn)
{
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        click("SpeedButton5");

        const std::vector<ShownBox> boxes = shownBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "There is no default printer currently selected.");
        EXPECT_EQ(boxes[0].title, "Zelvano");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_FALSE(boxes[0].owned);
        // A failed print must leave the start date where it was.
        EXPECT_EQ(control<DateTimePicker>("DateTimePicker3")->date(), today());
    }

    click("SpeedButton2");
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker3")->date(), today().addDays(1));
    EXPECT_EQ(pixelsOffChart(31), 0);
    EXPECT_TRUE(shownBoxes().empty());
}

// ---- help, About and the links -----------------------------------------------------------

class MainHelp : public MainCommands {
protected:
    // The help form is a member, so it already exists when the constructor body hands it to the
    // window.
    MainHelp() { m_form->setHelpForm(&m_help); }

    void activateMainWindow()
    {
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    THelpForm m_help;
};

TEST_F(MainHelp, OpensFromItsButtonAndFromEnterUnlessAnotherButtonHasTheFocus)
{
    struct Way {
        const char* control;
        bool enter; ///< Enter with the control focused, or else a click on it
        bool opens;
    };
    // Enter opens help from the edit controls and BitBtn1, but Button1 and Button2 keep Enter for
    // themselves.
    const Way ways[] = {
        {"BitBtn1", false, true}, {"SpinEdit1", true, true}, {"DateTimePicker3", true, true}, {"MaskEdit2", true, true},
        {"BitBtn1", true, true},  {"Button1", true, false},  {"Button2", true, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(testing::Message() << way.control << (way.enter ? " Enter" : " click"));
        // Help is hidden before each try, so its visibility afterwards reflects only this try.
        m_help.hide();
        activateMainWindow();
        auto* control = this->control<QWidget>(way.control);
        if (way.enter) {
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Return);
        } else {
            QTest::mouseClick(control, Qt::LeftButton);
        }
        EXPECT_EQ(m_help.isVisible(), way.opens);
        if (way.opens) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m_help));
        }
    }
    // Button2 took its Enter: the home page was asked for.
    EXPECT_EQ(m_opener.requests().size(), 1u);
}

TEST_F(MainHelp, PressingItAgainShowsTheSameWindowInFrontWhereItWasLeft)
{
    // One show event in all proves that the second press brought the existing window forward
    // instead of showing it again.
    const ShowCounter shows(&m_help);
    click("BitBtn1");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_help));
    m_help.setGeometry(300, 200, 400, 250);
    activateMainWindow();

    click("BitBtn1");

    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_help));
    EXPECT_EQ(shows.count, 1);
    EXPECT_EQ(m_help.geometry(), QRect(300, 200, 400, 250));
    // Exactly one visible top-level help form may exist after the second press.
    int helpWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<THelpForm*>(window) != nullptr && window->isVisible();
    EXPECT_EQ(helpWindows, 1);
}

TEST_F(MainCommands, AboutShowsTheConfiguredTextOwnedByTheMainWindow)
{
    const QList<QByteArray> values = configuredValues();
    // The parent filter must be in place before the click, since the box is created and shown
    // inside it.
    const BoxParents parents;

    click("BitBtn2");

    const std::vector<ShownBox> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "О программе");
    // The text is the program line followed by the three configured values, each after a blank
    // line.
    EXPECT_EQ(boxes[0].text.toUtf8(), "Zelvano v09.2004\n\n" + values[0] + "\n\n" + values[1] + "\n\n" + values[2]);
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
    // The only box shown had the main form as its parent.
    EXPECT_EQ(parents.parents, std::vector<QWidget*>{m_form.get()});
}

TEST_F(MainCommands, LinkButtonsHandTheOpenerTheConfiguredAddresses)
{
    const QList<QByteArray> values = configuredValues();

    click("Button2");
    click("Button3");

    ASSERT_EQ(m_opener.requests().size(), 2u);
    // Button2 hands over the configured home page, and Button3 a mailto address built from the
    // e-mail value with a fixed subject.
    EXPECT_EQ(m_opener.requests()[0].address.toUtf8(), values[1]);
    EXPECT_EQ(m_opener.requests()[1].address.toUtf8(), "mailto:" + values[2] + "?subject=Zelvano 09.2004");
    for (const auto& request : m_opener.requests())
        EXPECT_EQ(request.parent, m_form.get());
    EXPECT_TRUE(shownBoxes().empty());
}

} // namespace
} // namespace zelvano::test
