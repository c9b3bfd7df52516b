#ifndef ZELVANO_UI_MAIN_H
#define ZELVANO_UI_MAIN_H

#include "chart/ChartMarks.h"
#include "chart/Comparison.h"
#include "chart/CycleModel.h"
#include "chart/DateSerial.h"
#include "export/PrinterTarget.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsStore.h"
#include "ui/MainServices.h"
#include "ui/SaveDialog.h"
#include "ui/Target.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zelvano {

class DateTimePicker;
class ExportBitmap;
class ExportJpeg;
class MaskEdit;
class PaintBox;
class PersonSwitch;
class StepAnnouncer;
struct PersonInputs;
class SpeedButton;
class SpinButton;
class SpinEdit;
class THelpForm;

/**
 * @brief The main window: the chart's inputs, the period editors, the command buttons and
 * the box the chart is drawn in.
 *
 * The controls are the only holders of the inputs. Every paint and resize of the window and
 * every change of an input redraws the chart in `PaintBox1` at once (synchronously), with the
 * values the controls hold at that moment; the interval is kept within 1..366 for the drawing
 * while its field holds a number outside it. The window owns the program's `Periods`.
 *
 * `FormCreate` runs while the window is constructed, as an event, so that a failure in it
 * reaches the application's error box and the construction still completes. It loads the
 * settings; `FormClose` saves them, and a failure there keeps the window open and working.
 *
 * The chart marks are switched from the chart's context menu and stored at once. While the
 * today mark is on, the chart is redrawn each time the clock's minute changes, so that the
 * line follows the clock (past midnight too) without any input.
 */
class TMainForm final : public QWidget, private SettingsFields {
    Q_OBJECT
public:
    explicit TMainForm(MainServices services, QWidget* parent = nullptr);
    ~TMainForm() override;

    /// The help window "Справка" opens; it is created after the main window.
    void setHelpForm(THelpForm* helpForm) { m_helpForm = helpForm; }

    /// The cycle periods in force.
    Periods periods() const override { return m_periods; }

    /// Draws a second person over the chart from now on (none: the chart of one person alone),
    /// in the box, in saved pictures and on paper, and reads both out; redraws at once.
    void setComparison(std::optional<Comparison> comparison);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createInputs();
    void createCommands();
    void createPeriodEditors();
    void fillControlBackgrounds();
    void setFocusOrder();
    /// The accessible names and descriptions that screen readers read.
    void nameControls();
    void connectHandlers();

    // Handlers.
    void FormCreate();
    void FormPaint();
    void FormResize();
    void FormClose();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void MaskEdit1Change(QObject* Sender);
    void SpinButton1UpClick(QObject* Sender);
    void SpinButton1DownClick(QObject* Sender);
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // The inputs as the settings store fills and reads them.
    void applyInterval(std::int32_t days) override;
    void applyBirthDate(DateSerial value) override;
    void applyBirthTime(DateSerial value) override;
    void applyPeriod(CycleKind kind, PeriodUnits period) override;
    std::int32_t interval() const override;
    DateSerial birthDate() const override;
    DateSerial birthTime() const override;

    /// Writes every period into its field; each write that changes a field runs its handler.
    void ShowPeriods();
    void DrawChart(int Days, Target target, DateSerial BirthDate, DateSerial BirthTime, DateSerial StartDate);

    /// DrawChart on @p target with the current contents of the input fields.
    void drawChartOn(Target target);
    void redraw();
    /// An accepted change of a stored input: the current person's, stored soon.
    void inputsEdited();
    /// The interval as drawn: the field's value kept within its range.
    int chartDays() const;
    /// The chart's inputs as the controls show them now.
    ChartInputs shownInputs() const;
    /// Moves the start date by @p days; a date the field cannot show changes nothing.
    void moveStartDate(long long days);
    /// The marks as switched on, at the clock's current moment.
    ChartMarks chartMarks() const;
    void switchMarks(const MarkOptions& marks);
    /// Writes a person's inputs into the fields with their change handlers held, and draws once.
    void showPersonInputs(const PersonInputs& inputs);
    void showPeopleDialog();
    /// Runs the minute timer while the today mark is on, and stops it when it is off.
    void followClock();
    /// Starts the minute timer for the clock's next minute boundary.
    void scheduleMinuteTick();

    std::array<MaskEdit*, 3> maskEdits() const { return {MaskEdit1, MaskEdit2, MaskEdit3}; }
    std::array<SpinButton*, 3> spinButtons() const { return {SpinButton1, SpinButton2, SpinButton3}; }

    MainServices m_services;
    Periods m_periods = StandardPeriods;
    THelpForm* m_helpForm = nullptr;
    /// True while the window's own paint event runs: the box is then repainted in the next pass.
    bool m_inPaintEvent = false;
    // The export objects live from FormCreate to a FormClose that has saved the settings.
    std::unique_ptr<ExportBitmap> m_exportBitmap;
    std::unique_ptr<ExportJpeg> m_exportJpeg;
    PrinterTarget m_printer; ///< keeps the default printer found first for the whole run
    SaveDialog1 m_saveDialog;
    MarkOptions m_marks;
    std::optional<Comparison> m_comparison;
    QTimer* m_minuteTimer = nullptr;
    PersonSwitch* m_people = nullptr;
    /// Says each step's reading to a screen reader.
    StepAnnouncer* m_stepAnnouncer = nullptr;
    /// True while a switch of person writes the period fields: their change handler then does nothing.
    bool m_inputsHeld = false;

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    DateTimePicker* DateTimePicker1 = nullptr;
    DateTimePicker* DateTimePicker2 = nullptr;
    DateTimePicker* DateTimePicker3 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpinEdit* SpinEdit1 = nullptr;
    QLabel* StaticText5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    PaintBox* PaintBox1 = nullptr;

    MaskEdit* MaskEdit1 = nullptr;
    MaskEdit* MaskEdit2 = nullptr;
    MaskEdit* MaskEdit3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QPushButton* Button1 = nullptr;
    SpinButton* SpinButton1 = nullptr;
    SpinButton* SpinButton2 = nullptr;
    SpinButton* SpinButton3 = nullptr;
};

} // namespace zelvano

#endif
