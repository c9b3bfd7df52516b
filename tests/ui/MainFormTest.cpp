/*
 * Checks the main window against its fixed layout and behaviour: where each control sits, its
 * texts and hints, the tab order, what Enter does, and how the chart box is redrawn as the birth
 * inputs, start date, interval and window size change. Each test starts from MainFormFixture's
 * fresh window and acts through Qt Test's key and mouse helpers, which run synchronously. It then
 * compares takeRedraws() with the number of redraws the action should cause, and the box's picture
 * with directChart through pixelsOffChart. Before an action, settle() runs whatever setting up
 * left pending, so only the action's own redraws are counted.
 */
#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "ui/DateTimePicker.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/SpinButton.h"
#include "ui/SpinEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace zelvano::test {
namespace {

using MainForm = MainFormFixture;

// Where one control is expected to sit, in its parent's coordinates; the last ten entries of
// Placements are children of GroupBox1, the others of the window.
struct Placement {
    const char* name;
    QRect geometry; // in the parent: the window, or the group for the period editors
};

// clang-format off
const Placement Placements[] = {
    {"StaticText1", {13, 8, 86, 17}},      {"StaticText2", {6, 33, 93, 17}},
    {"StaticText3", {12, 58, 86, 17}},     {"DateTimePicker1", {97, 5, 80, 21}},
    {"DateTimePicker2", {97, 30, 80, 21}}, {"DateTimePicker3", {97, 55, 80, 21}},
    {"SpeedButton1", {5, 84, 23, 22}},     {"SpeedButton2", {30, 84, 23, 22}},
    {"SpeedButton3", {54, 84, 23, 22}},    {"SpeedButton4", {79, 84, 23, 22}},
    {"SpinEdit1", {109, 84, 45, 22}},      {"StaticText5", {157, 87, 28, 17}},
    {"BitBtn1", {368, 7, 101, 24}},        {"BitBtn2", {368, 34, 101, 24}},
    {"GroupBox1", {189, 2, 175, 109}},     {"SpeedButton5", {368, 61, 23, 22}},
    {"SpeedButton6", {395, 61, 23, 22}},   {"Memo1", {473, 7, 165, 104}},
    {"Button2", {368, 90, 44, 20}},        {"Button3", {415, 90, 54, 20}},
    {"PaintBox1", {5, 117, 631, 302}},
    {"MaskEdit1", {105, 14, 46, 21}},      {"MaskEdit2", {105, 38, 46, 21}},
    {"MaskEdit3", {105, 62, 46, 21}},      {"StaticText4", {38, 16, 68, 17}},
    {"StaticText6", {17, 40, 89, 17}},     {"StaticText7", {4, 64, 102, 17}},
    {"Button1", {6, 86, 162, 17}},         {"SpinButton1", {152, 15, 16, 18}},
    {"SpinButton2", {152, 39, 16, 18}},    {"SpinButton3", {152, 63, 16, 18}},
};
// clang-format on

TEST_F(MainForm, PlacesEveryControlAndTheBoxFillsTheStartingClientArea)
{
    // Each entry is looked up by object name, and the failure message names the control whose
    // geometry differs.
    for (const Placement& p : Placements)
        EXPECT_EQ(control<QWidget>(p.name)->geometry(), p.geometry) << p.name;
    // The box at (5, 117) with size 631 × 302 leaves five pixels to its right and below: 5 + 631 +
    // 5 = 641 and 117 + 302 + 5 = 424.
    EXPECT_EQ(m_form->size(), QSize(641, 424));
    EXPECT_EQ(m_form->windowTitle(), "Zelvano");
    // The window background, which directChart also paints under the chart.
    EXPECT_EQ(m_form->palette().color(QPalette::Window), QColor(255, 255, 0));
}

TEST_F(MainForm, ShowsTheTextsHintsAndStartingValues)
{
    struct Text {
        const char* name;
        QString text;
    };
    // Label texts are compared exactly, including letter case and the final space of none.
    const Text texts[] = {
        {"StaticText1", "Дата рождения:"},    {"StaticText2", "Время рождения:"},
        {"StaticText3", "Расчетная дата:"},   {"StaticText5", "дней"},
        {"StaticText4", "физический:"},       {"StaticText6", "эмоциональный:"},
        {"StaticText7", "интеллектуальный:"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(control<QLabel>(t.name)->text(), t.text) << t.name;
    // The trailing spaces belong to the expected caption and are compared as they are.
    EXPECT_EQ(control<QPushButton>("BitBtn1")->text(), "Справка         ");
    EXPECT_EQ(control<QPushButton>("BitBtn2")->text(), "О программе");
    EXPECT_EQ(control<QPushButton>("Button1")->text(), "стандартные значения");
    EXPECT_EQ(control<QPushButton>("Button2")->text(), "http://");
    EXPECT_EQ(control<QPushButton>("Button3")->text(), "e-mail");
    EXPECT_EQ(control<QGroupBox>("GroupBox1")->title(), "Значения периодов");

    // Hints are the tool tips of each control; the birth time picker carries the long note on time
    // zones.
    const Text hints[] = {
        {"SpeedButton1", "День назад"},
        {"SpeedButton2", "День вперёд"},
        {"SpeedButton3", "На страницу назад"},
        {"SpeedButton4", "На страницу вперёд"},
        {"SpeedButton5", "Вывести на принтер"},
        {"SpeedButton6", "Сохранить в файл"},
        {"SpinEdit1", "Интервал в днях"},
        {"DateTimePicker2", "Время рождения указывается по времени места проживания, т.е. с учетом разницы "
                            "часовых поясов места рождения и места текущего проживания"},
    };
    for (const Text& h : hints)
        EXPECT_EQ(control<QWidget>(h.name)->toolTip(), h.text) << h.name;

    // Each period label has its own text colour, read from the label's palette rather than from a
    // style sheet.
    EXPECT_EQ(control<QLabel>("StaticText4")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(control<QLabel>("StaticText6")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(control<QLabel>("StaticText7")->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    // The birth date and time start at fixed values and the start date at today(), which
    // FixedClock holds still.
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker1")->date(), QDate(2004, 8, 4));
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker2")->time(), QTime(0, 0));
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker3")->date(), today());
    EXPECT_EQ(control<SpinEdit>("SpinEdit1")->text(), "31");
    // The periods start at the standard values, as Button1 would set them.
    EXPECT_EQ(m_form->periods(), StandardPeriods);
}

TEST_F(MainForm, Memo1HoldsTheNineteenNoteLines)
{
    const QStringList lines{
        "Время рождения ",           "указывается ",
        "по времени места ",         "проживания, т.е. с учетом ",
        "разницы часовых поясов ",   "места рождения и места ",
        "текущего проживания.",      "Изменять стандартные ",
        "значения периодов циклов ", "следует только в том ",
        "случае если есть ",         "сомнения в их ",
        "достоверности. ",           "В подавляющем ",
        "большинстве случаев ",      "стандартные значения ",
        "периодов циклов являются ", "достоверными и их ",
        "корректировка не нужна.",
    };
    auto* memo = control<QPlainTextEdit>("Memo1");
    EXPECT_TRUE(memo->isReadOnly());
    // Asserted first so the loop below never asks for a block beyond the document's end.
    ASSERT_EQ(memo->document()->blockCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(memo->document()->findBlockByNumber(i).text(), lines[i]) << i;
}

TEST_F(MainForm, TabVisitsTheFocusableControlsInOrder)
{
    // The list ends with its first control, so the last Tab wraps round from Button3. The speed
    // buttons and the paint box are absent, so Tab passes them by.
    const char* order[] = {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3", "SpinEdit1",      "BitBtn1",
                           "BitBtn2",         "MaskEdit1",       "MaskEdit2",       "MaskEdit3",      "Button1",
                           "Memo1",           "Button2",         "Button3",         "DateTimePicker1"};
    control<QWidget>(order[0])->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // Each Tab goes to whatever holds focus now, so one wrong stop shows in the message that
        // names the control before it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(control<QWidget>(order[i])->hasFocus()) << "after " << order[i - 1];
    }
}

TEST_F(MainForm, EnterClicksTheFocusedButtonOrElseTheDefaultButton)
{
    QSignalSpy help(control<QPushButton>("BitBtn1"), &QPushButton::clicked);
    QSignalSpy standard(control<QPushButton>("Button1"), &QPushButton::clicked);

    // Return in a spin edit, a mask edit and a picker reaches the default button BitBtn1, once for
    // each: three clicks in all.
    for (const char* name : {"SpinEdit1", "MaskEdit2", "DateTimePicker1"}) {
        control<QWidget>(name)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(help.count(), 3);

    control<QWidget>("Button1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // In the read-only memo Return clicks nothing, so neither count moves.
    control<QWidget>("Memo1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(standard.count(), 1);
    EXPECT_EQ(help.count(), 3);
}

// Inside the window's own paint event the box is not repainted synchronously (Qt is painting
// the window and its children); it shows the fresh picture in the pass that follows.
TEST_F(MainForm, PaintingTheWindowRedrawsTheChart)
{
    // repaint() paints the window at once; the box's fresh paint is queued, and processEvents runs
    // it, which gives exactly one redraw.
    m_form->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(31), 0);
}

TEST_F(MainForm, ChartFollowsTheBirthInputsAtOnce)
{
    auto* birthDate = control<DateTimePicker>("DateTimePicker1");
    birthDate->setFocus(Qt::TabFocusReason);
    // Up on the focused picker changes its value at once, and the chart is redrawn once within the
    // key event itself.
    QTest::keyClick(birthDate, Qt::Key_Up);
    EXPECT_NE(birthDate->date(), QDate(2004, 8, 4));
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(31), 0);

    auto* birthTime = control<DateTimePicker>("DateTimePicker2");
    birthTime->setFocus(Qt::TabFocusReason);
    QTest::keyClick(birthTime, Qt::Key_Up);
    EXPECT_NE(birthTime->time(), QTime(0, 0));
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(31), 0);
}

TEST_F(MainForm, ResizeKeepsTheBoxFivePixelsFromTheRightAndBottom)
{
    // The box grows with the window: 800 − 5 − 5 = 790 wide and 500 − 117 − 5 = 378 high.
    m_form->resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(control<PaintBox>("PaintBox1")->geometry(), QRect(5, 117, 790, 378));
    EXPECT_EQ(pixelsOffChart(31), 0);

    // Too small for a box: nothing is drawn, and a later size draws again.
    m_form->resize(10, 100);
    QCoreApplication::processEvents();
    // At 10 pixels wide the width left is 10 − 10 = 0, so the box has no area to draw on.
    EXPECT_EQ(control<PaintBox>("PaintBox1")->size(), QSize(0, 0));
    m_form->resize(300, 200);
    QCoreApplication::processEvents();
    // 300 − 10 = 290 wide and 200 − 122 = 78 high, and the chart is drawn again at that size.
    EXPECT_EQ(control<PaintBox>("PaintBox1")->geometry(), QRect(5, 117, 290, 78));
    EXPECT_EQ(pixelsOffChart(31), 0);
}

// One navigation case: the button clicked, the interval text set first, and the shift in days the
// start date should get.
struct Move {
    const char* button;
    QString interval;
    int days;
    friend void PrintTo(const Move& m, std::ostream* out)
    {
        *out << m.button << " with interval " << m.interval.toStdString();
    }
};

class Navigation : public MainFormFixture, public ::testing::WithParamInterface<Move> {};

TEST_P(Navigation, MovesTheStartDateAndRedrawsOnce)
{
    const Move& move = GetParam();
    // The interval is set as text; settle() then runs what the change left pending and forgets its
    // redraws, so the click's redraw is the only one counted.
    control<SpinEdit>("SpinEdit1")->setText(move.interval);
    settle();

    QTest::mouseClick(control<SpeedButton>(move.button), Qt::LeftButton);

    // Day buttons move by one day and page buttons by the interval, so with interval 1 a page
    // forward is +1 and with 366 a page back is −366.
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker3")->date(), today().addDays(move.days));
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(move.interval.toInt()), 0);
}

INSTANTIATE_TEST_SUITE_P(ByDayAndPage, Navigation,
                         ::testing::Values(Move{"SpeedButton1", "31", -1}, Move{"SpeedButton2", "31", +1},
                                           Move{"SpeedButton3", "31", -31}, Move{"SpeedButton4", "31", +31},
                                           Move{"SpeedButton4", "1", +1}, Move{"SpeedButton3", "366", -366}));

TEST_F(MainForm, MoveBeyondTheFieldsRangeIsReportedAndChangesNothing)
{
    auto* start = control<DateTimePicker>("DateTimePicker3");
    struct Edge {
        QDate date;
        const char* button;
    };
    // 9999-12-31 plus a day, 1753-01-01 minus a day and 9999-12-01 plus a 31-day page all fall
    // outside the picker's range.
    for (const Edge edge : {Edge{QDate(9999, 12, 31), "SpeedButton2"}, Edge{QDate(1753, 1, 1), "SpeedButton1"},
                            Edge{QDate(9999, 12, 1), "SpeedButton4"}}) {
        start->setDate(edge.date);
        settle();
        QTest::mouseClick(control<SpeedButton>(edge.button), Qt::LeftButton);

        // take() empties the recorder, so each edge sees only the box its own click caused.
        const std::vector<ShownBox> boxes = MessageBoxRecorder::instance().take();
        ASSERT_EQ(boxes.size(), 1u) << edge.button;
        EXPECT_EQ(boxes[0].text, "Failed to set calendar date or time.");
        EXPECT_EQ(boxes[0].title, "Zelvano");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_FALSE(boxes[0].owned);
        // The start date stays as it was, and the chart still matches the unchanged inputs.
        EXPECT_EQ(start->date(), edge.date);
        EXPECT_EQ(pixelsOffChart(31), 0);
    }
}

TEST_F(MainForm, IntervalThatIsNoNumberDrawsOneDay)
{
    auto* interval = control<SpinEdit>("SpinEdit1");
    interval->setFocus(Qt::TabFocusReason);
    interval->selectAll();
    QTest::keyClick(interval, Qt::Key_Delete);
    EXPECT_EQ(interval->text(), "");
    // The empty text is no number and is drawn as one day; each edit redraws once.
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(1), 0);

    // A lone minus is kept as text and still draws one day.
    QTest::keyClick(interval, Qt::Key_Minus);
    EXPECT_EQ(interval->text(), "-");
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(1), 0);

    // Leaving keeps text that is no number.
    QTest::keyClick(interval, Qt::Key_Tab);
    EXPECT_EQ(interval->text(), "-");
}

TEST_F(MainForm, IntervalOutsideTheRangeIsDrawnClampedAndWrittenBackOnLeaving)
{
    auto* interval = control<SpinEdit>("SpinEdit1");
    interval->setFocus(Qt::TabFocusReason);
    interval->selectAll();
    // keyClicks types 5, 0 and 0, one redraw each, so three; the text 500 is drawn clamped to 366.
    QTest::keyClicks(interval, "500");
    EXPECT_EQ(takeRedraws(), 3);
    EXPECT_EQ(pixelsOffChart(366), 0);

    // A letter is refused and the text stays 500.
    QTest::keyClicks(interval, "x");
    EXPECT_EQ(interval->text(), "500");

    QTest::keyClick(interval, Qt::Key_Tab);
    // Leaving writes the clamped 366 back into the text, which redraws once more.
    EXPECT_EQ(interval->text(), "366");
    EXPECT_EQ(takeRedraws(), 1);
    EXPECT_EQ(pixelsOffChart(366), 0);

    // The up arrow at the top leaves the top.
    auto* arrows = interval->findChild<SpinButton*>();
    ASSERT_NE(arrows, nullptr);
    // The click lands 2 pixels below the arrows' top, on the up half; at 366 the value cannot
    // rise.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
    EXPECT_EQ(interval->text(), "366");
}

} // namespace
} // namespace zelvano::test
