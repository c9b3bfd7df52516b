/*
 * Builds and drives the main window. The constructor places the labels, date pickers, interval
 * spin, period editors and command buttons at fixed pixel positions. It routes every signal
 * through guarded(), creates the PersonSwitch and ChartCommands helpers, and then sends itself a
 * custom event that runs FormCreate synchronously. FormCreate fills the fields from the settings
 * while m_inputsHeld suppresses edit notes. From then on each change of an input redraws the chart
 * through DrawChart, and a change to a stored input also notes an edit on the current person.
 * DrawChart renders one ChartInputs onto the paint box, a bitmap for saving, or the printer. A
 * single-shot minute timer redraws the chart while the today mark is on.
 */
#include "ui/Main.h"

#include "chart/ChartRenderer.h"
#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"
#include "export/ImageCanvas.h"
#include "resources/Translations.h"
#include "settings/FieldValues.h"
#include "settings/SettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"
#include "ui/AboutBox.h"
#include "ui/ChartCommands.h"
#include "ui/ChartReadout.h"
#include "ui/Clock.h"
#include "ui/ContactLinks.h"
#include "ui/DateTimePicker.h"
#include "ui/FrameFit.h"
#include "ui/Glyph.h"
#include "ui/Guarded.h"
#include "ui/Help.h"
#include "ui/MaskEdit.h"
#include "ui/PaintBox.h"
#include "ui/PeopleDialog.h"
#include "ui/PeopleMenu.h"
#include "ui/PeriodText.h"
#include "ui/PersonSwitch.h"
#include "ui/ReadableGlyph.h"
#include "ui/ReminderTimerSwitch.h"
#include "ui/SaveCommand.h"
#include "ui/SpeedButton.h"
#include "ui/SpinButton.h"
#include "ui/SpinEdit.h"
#include "ui/StepAnnouncer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace zelvano {

namespace {

// The window's texts.
const auto Caption = QStringLiteral("Zelvano");
// These texts are only marked for translation in the TMainForm context; tr() translates each one
// where it is used.
const char* const BirthDateLabel = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Дата рождения:");
const char* const BirthTimeLabel = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Время рождения:");
const char* const StartDateLabel = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Расчетная дата:");
const char* const BirthTimeHint =
    QT_TRANSLATE_NOOP("zelvano::TMainForm", "Время рождения указывается по времени места проживания, т.е. с учетом "
                                            "разницы часовых поясов места рождения и места текущего проживания");
const char* const DayBackHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "День назад");
const char* const DayForwardHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "День вперёд");
const char* const PageBackHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "На страницу назад");
const char* const PageForwardHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "На страницу вперёд");
const char* const IntervalHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Интервал в днях");
const char* const DaysLabel = QT_TRANSLATE_NOOP("zelvano::TMainForm", "дней");
// The trailing blanks belong to the caption and widen the button; nameControls trims them for the
// accessible name.
const char* const HelpCaption = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Справка         ");
const char* const AboutCaption = QT_TRANSLATE_NOOP("zelvano::TMainForm", "О программе");
const char* const PeriodsTitle = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Значения периодов");
const char* const PrintHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Вывести на принтер");
const char* const SaveHint = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Сохранить в файл");
// The two contact-button captions are not marked for translation and show the same in every
// language.
const auto HomePageCaption = QStringLiteral("http://");
const auto EmailCaption = QStringLiteral("e-mail");
const char* const StandardValuesCaption = QT_TRANSLATE_NOOP("zelvano::TMainForm", "стандартные значения");
// The memo's text, broken into the lines it shows.
const char* const Notes = QT_TRANSLATE_NOOP("zelvano::TMainForm", "Время рождения \n"
                                                                  "указывается \n"
                                                                  "по времени места \n"
                                                                  "проживания, т.е. с учетом \n"
                                                                  "разницы часовых поясов \n"
                                                                  "места рождения и места \n"
                                                                  "текущего проживания.\n"
                                                                  "Изменять стандартные \n"
                                                                  "значения периодов циклов \n"
                                                                  "следует только в том \n"
                                                                  "случае если есть \n"
                                                                  "сомнения в их \n"
                                                                  "достоверности. \n"
                                                                  "В подавляющем \n"
                                                                  "большинстве случаев \n"
                                                                  "стандартные значения \n"
                                                                  "периодов циклов являются \n"
                                                                  "достоверными и их \n"
                                                                  "корректировка не нужна.");

/// The labels before the fields are laid out so that the Russian texts end just before the
/// fields; translated texts of other lengths end there too, right-aligned within the same boxes
/// and kept clear of the field that overlaps each box's last pixels.
void alignTranslatedLabel(QLabel* label)
{
    // The Russian layout keeps the labels' default alignment, which the fixed positions were sized
    // for.
    if (currentLanguage() == Language::Russian)
        return;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setContentsMargins(0, 0, 4, 0);
}

const auto PeriodMask = QStringLiteral("99.9999;_");
// BoxMargin is the gap FormResize keeps between the paint box and the window's right and bottom
// edges.
constexpr int BoxMargin = 5;
// MsPerMinute is used by scheduleMinuteTick to reach the next whole minute.
constexpr int MsPerMinute = 60'000;

QEvent::Type formCreateEvent()
{
    // The function-local static registers the type once, so every call returns the same value that
    // event() compares against.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// place sets the object name and geometry and returns the pointer with its own type, so a caller
// can assign it straight to a typed member.
template <typename Widget> Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QPushButton* pushButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // A focused button takes Enter itself, as in a dialog.
    button->setAutoDefault(true);
    return button;
}

QPushButton* bitBtn(const QString& text, Glyph normal, Glyph disabled, QWidget* parent)
{
    QPushButton* button = pushButton(text, parent);
    button->setIconSize(QSize(18, 18));
    new ReadableGlyph(button, normal, disabled);
    return button;
}

// The position of the sender among the controls, which must hold it.
template <typename Control> std::size_t indexOf(const QObject* sender, const std::array<Control*, 3>& controls)
{
    // The caller must pass one of the three controls; Q_ASSERT checks this only in debug builds.
    const auto it = std::find(controls.begin(), controls.end(), sender);
    Q_ASSERT(it != controls.end());
    return static_cast<std::size_t>(it - controls.begin());
}

} // namespace

// m_saveDialog takes savePrompt out of m_services after m_services has been moved in, which
// requires m_services to be declared before m_saveDialog.
TMainForm::TMainForm(MainServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_saveDialog(std::move(m_services.savePrompt))
{
    setWindowTitle(Caption);
    // MS Sans Serif where the system has it; elsewhere a sans face that keeps the texts
    // within their controls' widths.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    setFont(font);
    // The texts given no colour of their own are black on the yellow, whatever the desktop's theme.
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    setPalette(yellow);
    setAutoFillBackground(true);
    // The fixed size matches the layout below. The paint box at 5, 117 with size 631 × 302 leaves
    // BoxMargin on both sides: 5 + 631 + 5 = 641 and 117 + 302 + 5 = 424.
    resize(641, 424);

    // The order of these calls matters. Controls must exist before backgrounds, focus order, names
    // and connections use them. connectHandlers creates m_minuteTimer, which FormCreate needs
    // through followClock.
    createInputs();
    createCommands();
    createPeriodEditors();
    fillControlBackgrounds();
    setFocusOrder();
    nameControls();
    connectHandlers();
    // PersonSwitch receives callbacks to read and show the person's inputs, read the field values,
    // set the comparison and redraw, together with the settings key factory and settings file.
    // FormCreate needs m_people, so it must exist before the create event below.
    m_people = new PersonSwitch({this, m_services.settingsKey,
                                 [this] {
                                     return PersonInputs{DateTimePicker1->value(), DateTimePicker2->value(), m_periods};
                                 },
                                 [this](const PersonInputs& inputs) { showPersonInputs(inputs); },
                                 [this] { return FieldValues(*this); },
                                 [this](std::optional<Comparison> comparison) { m_comparison = std::move(comparison); },
                                 [this] { redraw(); }, m_services.settingsFile});
    installPeopleShortcuts(this, *m_people, [this] { showPeopleDialog(); });
    m_stepAnnouncer = new StepAnnouncer(this);
    // Reading the chart (tooltip, context menu, keys): beside the controls, changing none.
    new ChartCommands({this, PaintBox1, [this] { return shownInputs(); },
                       [this](long long days) { moveStartDate(days); }, &m_services.clock, [this] { return m_marks; },
                       [this](const MarkOptions& marks) { switchMarks(marks); },
                       [this] { return m_people->reminder(); },
                       [this](bool remind) {
                           m_people->switchReminder(remind);
                           followReminderSwitch(this, m_services.reminderTimer, *m_services.settingsKey(), remind);
                       },
                       [this](QMenu& menu) { addPeopleItems(menu, *m_people, [this] { showPeopleDialog(); }); }});

    // sendEvent delivers the event at once, so FormCreate has finished before FrameFit is created
    // and before the constructor returns.
    QEvent created(formCreateEvent());
    QCoreApplication::sendEvent(this, &created);
    // FrameFit comes last, once the window's size and contents are final, because it fits the
    // window immediately.
    new FrameFit(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::createInputs()
{
    StaticText1 = place(new QLabel(tr(BirthDateLabel), this), "StaticText1", 13, 8, 86, 17);
    StaticText2 = place(new QLabel(tr(BirthTimeLabel), this), "StaticText2", 6, 33, 93, 17);
    StaticText3 = place(new QLabel(tr(StartDateLabel), this), "StaticText3", 12, 58, 86, 17);
    for (QLabel* label : {StaticText1, StaticText2, StaticText3})
        alignTranslatedLabel(label);

    DateTimePicker1 = place(new DateTimePicker(DateTimePicker::Kind::Date, this), "DateTimePicker1", 97, 5, 80, 21);
    // FirstRun values stand in until loadSettings overwrites them in FormCreate.
    DateTimePicker1->setValue(FirstRun::BirthDate);
    DateTimePicker2 = place(new DateTimePicker(DateTimePicker::Kind::Time, this), "DateTimePicker2", 97, 30, 80, 21);
    DateTimePicker2->setValue(FirstRun::BirthTime);
    DateTimePicker2->setToolTip(tr(BirthTimeHint));
    // The start date gets its value in FormCreate, from the clock service's today.
    DateTimePicker3 = place(new DateTimePicker(DateTimePicker::Kind::Date, this), "DateTimePicker3", 97, 55, 80, 21);

    SpeedButton1 = place(new SpeedButton(Glyph::DayBack, tr(DayBackHint), this), "SpeedButton1", 5, 84, 23, 22);
    SpeedButton2 = place(new SpeedButton(Glyph::DayForward, tr(DayForwardHint), this), "SpeedButton2", 30, 84, 23, 22);
    SpeedButton3 = place(new SpeedButton(Glyph::PageBack, tr(PageBackHint), this), "SpeedButton3", 54, 84, 23, 22);
    SpeedButton4 =
        place(new SpeedButton(Glyph::PageForward, tr(PageForwardHint), this), "SpeedButton4", 79, 84, 23, 22);

    // chartDays clamps the spin's value to the same MinInterval..MaxInterval bounds.
    SpinEdit1 = place(new SpinEdit(MinInterval, MaxInterval, this), "SpinEdit1", 109, 84, 45, 22);
    SpinEdit1->setValue(FirstRun::Interval);
    SpinEdit1->setToolTip(tr(IntervalHint));
    StaticText5 = place(new QLabel(tr(DaysLabel), this), "StaticText5", 157, 87, 28, 17);

    PaintBox1 = place(new PaintBox(this), "PaintBox1", 5, 117, 631, 302);
}

void TMainForm::createCommands()
{
    BitBtn1 = place(bitBtn(tr(HelpCaption), Glyph::Help, Glyph::HelpDisabled, this), "BitBtn1", 368, 7, 101, 24);
    // BitBtn1 is the default button; keyPressEvent clicks it for an Enter that no control took.
    BitBtn1->setDefault(true);
    BitBtn2 = place(bitBtn(tr(AboutCaption), Glyph::Ok, Glyph::OkDisabled, this), "BitBtn2", 368, 34, 101, 24);
    SpeedButton5 = place(new SpeedButton(Glyph::Printer, tr(PrintHint), this), "SpeedButton5", 368, 61, 23, 22);
    SpeedButton6 = place(new SpeedButton(Glyph::Diskette, tr(SaveHint), this), "SpeedButton6", 395, 61, 23, 22);

    Memo1 = place(new QPlainTextEdit(this), "Memo1", 473, 7, 165, 104);
    Memo1->setReadOnly(true);
    // The scroll policies keep the memo wrapped to its width, with its pre-broken lines scrolling
    // vertically only.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(tr(Notes));

    Button2 = place(pushButton(HomePageCaption, this), "Button2", 368, 90, 44, 20);
    Button3 = place(pushButton(EmailCaption, this), "Button3", 415, 90, 54, 20);
}

void TMainForm::createPeriodEditors()
{
    GroupBox1 = place(new QGroupBox(tr(PeriodsTitle), this), "GroupBox1", 189, 2, 175, 109);

    const std::array<const char*, 3> editNames{"MaskEdit1", "MaskEdit2", "MaskEdit3"};
    const std::array<const char*, 3> labelNames{"StaticText4", "StaticText6", "StaticText7"};
    const std::array<const char*, 3> arrowNames{"SpinButton1", "SpinButton2", "SpinButton3"};
    // Each label ends at 106 (38 + 68, 17 + 89, 4 + 102), one pixel past the edits' left edge at
    // 105. This is the overlap alignTranslatedLabel keeps translated text clear of.
    const std::array<int, 3> labelLefts{38, 17, 4};
    const std::array<int, 3> labelWidths{68, 89, 102};
    std::array<MaskEdit*, 3> edits{};
    std::array<QLabel*, 3> labels{};
    std::array<SpinButton*, 3> arrows{};
    // The loop fills three-element arrays, so AllCycles must not hold more than three cycles. Rows
    // step by 24 pixels, putting the edits at tops 14, 38 and 62.
    for (std::size_t i = 0; i < AllCycles.size(); ++i) {
        const CycleKind k = AllCycles[i];
        const int row = 24 * static_cast<int>(i);
        edits[i] = place(new MaskEdit(PeriodMask, GroupBox1), editNames[i], 105, 14 + row, 46, 21);
        edits[i]->setEditText(formatPeriodText(StandardPeriods[k]));

        const std::string_view name = cycleName(k, currentLanguage());
        // The colon is added here, and nameAfter strips it again for the edit's accessible name.
        const QString caption = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + u':';
        labels[i] = place(new QLabel(caption, GroupBox1), labelNames[i], labelLefts[i], 16 + row, labelWidths[i], 17);
        QPalette coloured = labels[i]->palette();
        const Rgb colour = cycleColor(k);
        coloured.setColor(QPalette::WindowText, QColor(colour.r, colour.g, colour.b));
        labels[i]->setPalette(coloured);
        alignTranslatedLabel(labels[i]);

        arrows[i] = place(new SpinButton(GroupBox1), arrowNames[i], 152, 15 + row, 16, 18);
    }
    // tuple_cat of a single std::array yields a tuple of its three elements, which std::tie
    // assigns to the named members in order.
    std::tie(MaskEdit1, MaskEdit2, MaskEdit3) = std::tuple_cat(edits);
    std::tie(StaticText4, StaticText6, StaticText7) = std::tuple_cat(labels);
    std::tie(SpinButton1, SpinButton2, SpinButton3) = std::tuple_cat(arrows);

    // At top 86 the button sits just below the third row's edit, which ends at 62 + 21 = 83.
    Button1 = place(pushButton(tr(StandardValuesCaption), GroupBox1), "Button1", 6, 86, 162, 17);
}

void TMainForm::fillControlBackgrounds()
{
    // Each control paints its own background, as a window of its own would. So the window is
    // painted, and the chart redrawn, where its bare surface shows, and not every time a
    // control repaints itself (a blinking cursor, a pressed button).
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The paint box is left without auto-filled background.
        if (control == PaintBox1)
            continue;
        control->setBackgroundRole(QPalette::Window);
        control->setAutoFillBackground(true);
    }
}

void TMainForm::setFocusOrder()
{
    // The 13 controls are chained pairwise in this order; the speed buttons and the paint box are
    // not part of the chain.
    const std::array<QWidget*, 13> order{DateTimePicker1, DateTimePicker2, DateTimePicker3, SpinEdit1, BitBtn1,
                                         BitBtn2,         MaskEdit1,       MaskEdit2,       MaskEdit3, Button1,
                                         Memo1,           Button2,         Button3};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TMainForm::nameControls()
{
    // A label's own text stays its name; the fields take their labels' (without the colon) and
    // the hints become descriptions.
    const auto nameAfter = [](QWidget* field, const QLabel* label) {
        const QString text = label->text();
        field->setAccessibleName(text.endsWith(u':') ? text.chopped(1) : text);
    };
    nameAfter(DateTimePicker1, StaticText1);
    nameAfter(DateTimePicker2, StaticText2);
    DateTimePicker2->setAccessibleDescription(tr(BirthTimeHint));
    nameAfter(DateTimePicker3, StaticText3);
    SpinEdit1->setAccessibleName(tr("Интервал"));
    SpinEdit1->setAccessibleDescription(tr(IntervalHint));
    // Assumes SpinEdit1 has a SpinButton child; findChild returns the first one it finds.
    SpinEdit1->findChild<SpinButton*>()->setAccessibleName(tr("Изменить интервал"));
    const std::array<QLabel*, 3> cycleLabels{StaticText4, StaticText6, StaticText7};
    for (std::size_t i = 0; i < AllCycles.size(); ++i) {
        nameAfter(maskEdits()[i], cycleLabels[i]);
        // This uses the accessible name that nameAfter set on the same edit one line earlier, so
        // the two calls must stay in this order.
        spinButtons()[i]->setAccessibleName(tr("Изменить период: %1").arg(maskEdits()[i]->accessibleName()));
    }
    Memo1->setAccessibleName(tr("Примечание"));
    // The caption's trailing blanks only widen the button.
    BitBtn1->setAccessibleName(BitBtn1->text().trimmed());
    PaintBox1->setAccessibleName(chartAccessibleName(currentLanguage()));
    nameContactButtons(Button2, Button3);
}

void TMainForm::connectHandlers()
{
    // Qt calls slots in the order they were connected, so for each field the redraw runs before
    // inputsEdited below.
    for (DateTimePicker* field : {DateTimePicker1, DateTimePicker2, DateTimePicker3})
        connect(field, &QDateTimeEdit::dateTimeChanged, this, guarded(this, &TMainForm::FormPaint));
    connect(SpinEdit1, &QLineEdit::textChanged, this, guarded(this, &TMainForm::FormPaint));
    // The stored inputs, once the chart shows the change (the start date is not stored).
    for (DateTimePicker* field : {DateTimePicker1, DateTimePicker2})
        connect(field, &QDateTimeEdit::dateTimeChanged, this, guarded(this, &TMainForm::inputsEdited));
    connect(SpinEdit1, &QLineEdit::textChanged, this, guarded(this, &TMainForm::inputsEdited));

    connect(SpeedButton1, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton4Click));

    // All three edits share one handler, each lambda passing its own edit as the sender.
    for (MaskEdit* edit : maskEdits())
        connect(edit, &MaskEdit::changed, this, guarded([this, edit] { MaskEdit1Change(edit); }));
    for (SpinButton* arrows : spinButtons()) {
        connect(arrows, &SpinButton::upClick, this, guarded([this, arrows] { SpinButton1UpClick(arrows); }));
        connect(arrows, &SpinButton::downClick, this, guarded([this, arrows] { SpinButton1DownClick(arrows); }));
    }
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TMainForm::Button1Click));

    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TMainForm::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(this, &TMainForm::BitBtn2Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TMainForm::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(this, &TMainForm::Button3Click));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton6Click));

    m_minuteTimer = new QTimer(this);
    m_minuteTimer->setObjectName(QStringLiteral("MinuteTimer"));
    // The timer is single-shot and restarted on every tick, aimed at the next whole minute, so
    // late ticks do not add up.
    m_minuteTimer->setSingleShot(true);
    m_minuteTimer->setTimerType(Qt::PreciseTimer);
    connect(m_minuteTimer, &QTimer::timeout, this, guarded([this] {
                redraw();
                scheduleMinuteTick();
            }));
}

bool TMainForm::event(QEvent* event)
{
    // The custom event is consumed here even when FormCreate fails; the failure is shown and the
    // window still opens.
    if (event->type() == formCreateEvent()) {
        runGuarded([this] { FormCreate(); });
        return true;
    }
    return QWidget::event(event);
}

void TMainForm::paintEvent(QPaintEvent*)
{
    // The rollback keeps m_inPaintEvent true only while FormPaint runs, so DrawChart chooses
    // update() over repaint() during a paint.
    const QScopedValueRollback inPaintEvent(m_inPaintEvent, true);
    runGuarded([this] { FormPaint(); });
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first; FormResize then fits the paint box to the new size.
    QWidget::resizeEvent(event);
    runGuarded([this] { FormResize(); });
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Accepted only once FormClose has run through: a failure in it keeps the window open.
    event->setAccepted(runGuarded([this] { FormClose(); }));
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    runGuarded([this, event] {
        // Enter that the focused control did not take is the default button's; the multi-line
        // text keeps it for itself.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Enter reaches here only when the focused control did not take it, as an auto-default
        // push button would.
        if (enter && focusWidget() != Memo1) {
            BitBtn1->click();
            return;
        }
        QWidget::keyPressEvent(event);
    });
}

void TMainForm::FormCreate()
{
    // Standard periods are set first; loadSettings may replace them through applyPeriod.
    m_periods = StandardPeriods;
    const QDate today = m_services.clock.today();
    DateTimePicker3->setValue(DateSerial::fromDate(today.year(), today.month(), today.day()));
    m_exportBitmap = std::make_unique<ExportBitmap>();
    m_exportJpeg = std::make_unique<ExportJpeg>();
    // The marks first: they read as off when they cannot be read, and so never stop the loading.
    // They and the list come from one reading of the file, which a long list makes costly; a
    // store that cannot be read gives the marks off and an empty list.
    const std::unique_ptr<SettingsKey> key = m_services.settingsKey();
    const bool read = key->transaction(KeyAccess::Read, [this](SettingsKey& root) {
        m_marks = loadMarkOptions(root);
        m_people->load(root);
        return true;
    });
    // When the read transaction fails, the people are loaded straight from the key. m_marks keeps
    // whatever it held before.
    if (!read)
        m_people->load(*key);
    // With the marks known, followClock starts or stops the minute timer.
    followClock();
    // The fields filled from the store are no edit; whatever of them loading reached belongs to the
    // current person, also when it stops half-way.
    const auto adopt = qScopeGuard([this] { m_people->adoptShown(); });
    // held is destroyed before adopt, because locals are destroyed in reverse order. m_inputsHeld
    // is therefore back to false by the time adoptShown runs.
    const QScopedValueRollback held(m_inputsHeld, true);
    // A failure ends FormCreate here, ShowPeriods included; the window still opens.
    loadSettings(*m_services.settingsKey(), *this);
    ShowPeriods();
}

void TMainForm::inputsEdited()
{
    // Values set by the program while the inputs are held are not counted as the user's edits.
    if (!m_inputsHeld)
        m_people->noteEdit();
}

void TMainForm::FormPaint()
{
    redraw();
}

void TMainForm::FormResize()
{
    // Example: at 641 × 424, the box gets 641 − 5 − 5 = 631 by 424 − 117 − 5 = 302. std::max keeps
    // both sizes at zero or above for a very small window.
    PaintBox1->resize(std::max(0, width() - PaintBox1->x() - BoxMargin),
                      std::max(0, height() - PaintBox1->y() - BoxMargin));
    redraw();
}

void TMainForm::FormClose()
{
    // A date or time field takes what is typed in it when it loses the focus, which closing
    // does only after the save: it takes it now, so the settings hold what the field shows.
    for (DateTimePicker* field : {DateTimePicker1, DateTimePicker2, DateTimePicker3})
        field->interpretText();
    // The six values and the people's waiting changes in one write; when it fails, that is said
    // once and the window still closes.
    runGuarded([this] { m_people->saveCurrent(); });
    // The export objects are released on close; SpeedButton6Click dereferences them, and only
    // FormCreate creates them.
    m_exportBitmap.reset();
    m_exportJpeg.reset();
}

void TMainForm::SpeedButton1Click()
{
    moveStartDate(-1);
}

void TMainForm::SpeedButton2Click()
{
    moveStartDate(+1);
}

void TMainForm::SpeedButton3Click()
{
    // The interval is widened to long long before it is negated, matching moveStartDate's
    // parameter.
    moveStartDate(-static_cast<long long>(SpinEdit1->value()));
}

void TMainForm::SpeedButton4Click()
{
    moveStartDate(SpinEdit1->value());
}

ChartInputs TMainForm::shownInputs() const
{
    return ChartInputs{chartDays(),
                       DateTimePicker1->value(),
                       DateTimePicker2->value(),
                       DateTimePicker3->value(),
                       m_periods,
                       chartMarks(),
                       currentLanguage(),
                       m_comparison};
}

void TMainForm::moveStartDate(long long days)
{
    DateTimePicker3->setValue(DateTimePicker3->value().addDays(days));
    redraw();
    // The announcer gets the description of the chart just drawn, for the new start date.
    m_stepAnnouncer->announce(chartAccessibleDescription(shownInputs()));
}

void TMainForm::MaskEdit1Change(QObject* Sender)
{
    // A switch of person writes the periods itself.
    if (m_inputsHeld)
        return;
    const std::size_t i = indexOf(Sender, maskEdits());
    // Text that does not parse, such as a partly typed period, leaves the period and the chart
    // unchanged.
    const std::optional<PeriodUnits> period = parsePeriodText(maskEdits()[i]->blankedText());
    if (!period)
        return;
    m_periods[AllCycles[i]] = *period;
    redraw();
    inputsEdited();
}

void TMainForm::SpinButton1UpClick(QObject* Sender)
{
    PeriodUnits& period = m_periods[AllCycles[indexOf(Sender, spinButtons())]];
    // The period stays within MinPeriod..MaxPeriod; at a limit the click leaves the value as it
    // is.
    if (period < MaxPeriod)
        ++period;
    // ShowPeriods writes the new value back into the edit, because the arrows change m_periods
    // directly.
    ShowPeriods();
    redraw();
    inputsEdited();
}

void TMainForm::SpinButton1DownClick(QObject* Sender)
{
    PeriodUnits& period = m_periods[AllCycles[indexOf(Sender, spinButtons())]];
    if (period > MinPeriod)
        --period;
    ShowPeriods();
    redraw();
    inputsEdited();
}

void TMainForm::Button1Click()
{
    m_periods = StandardPeriods;
    ShowPeriods();
    redraw();
    inputsEdited();
}

void TMainForm::BitBtn1Click()
{
    // Without a help window the button does nothing.
    if (m_helpForm != nullptr)
        m_helpForm->present();
}

void TMainForm::BitBtn2Click()
{
    showAboutBox(this);
}

void TMainForm::Button2Click()
{
    openHomePage(m_services.opener, this);
}

void TMainForm::Button3Click()
{
    openMailMessage(m_services.opener, this);
}

void TMainForm::SpeedButton5Click()
{
    drawChartOn(Target::Printer);
}

void TMainForm::SpeedButton6Click()
{
    // runSaveCommand receives a callback that draws the chart onto m_exportBitmap before the
    // bitmap or JPEG export writes it.
    runSaveCommand(
        m_saveDialog, this, [this] { drawChartOn(Target::Bitmap); }, *m_exportBitmap, *m_exportJpeg);
}

void TMainForm::applyInterval(std::int32_t days)
{
    SpinEdit1->setValue(days);
}

void TMainForm::applyBirthDate(DateSerial value)
{
    DateTimePicker1->setValue(value);
}

void TMainForm::applyBirthTime(DateSerial value)
{
    DateTimePicker2->setValue(value);
}

void TMainForm::applyPeriod(CycleKind kind, PeriodUnits period)
{
    // Only m_periods changes here; the edits show the value once ShowPeriods runs, as FormCreate
    // does after loadSettings.
    m_periods[kind] = period;
}

std::int32_t TMainForm::interval() const
{
    return SpinEdit1->value();
}

DateSerial TMainForm::birthDate() const
{
    return DateTimePicker1->value();
}

DateSerial TMainForm::birthTime() const
{
    return DateTimePicker2->value();
}

void TMainForm::ShowPeriods()
{
    for (std::size_t i = 0; i < AllCycles.size(); ++i)
        maskEdits()[i]->setEditText(formatPeriodText(m_periods[AllCycles[i]]));
}

void TMainForm::DrawChart(int Days, Target target, DateSerial BirthDate, DateSerial BirthTime, DateSerial StartDate)
{
    // The arguments give days and dates. Periods, marks, language and comparison always come from
    // the window's current state.
    const ChartInputs inputs{Days,      BirthDate,    BirthTime,         StartDate,
                             m_periods, chartMarks(), currentLanguage(), m_comparison};
    switch (target) {
    case Target::PaintBox: {
        // A box shrunk below 1 x 1 has nothing to draw on.
        if (PaintBox1->width() < 1 || PaintBox1->height() < 1)
            return;
        QImage& surface = PaintBox1->drawingImage();
        {
            ImageCanvas drawing(surface);
            renderChart(drawing.canvas(), surface.width(), surface.height(), inputs);
        }
        PaintBox1->setAccessibleDescription(chartAccessibleDescription(inputs));
        // The screen shows the new picture before DrawChart returns. Inside the window's own
        // paint event Qt is painting the window and its children: a nested synchronous repaint
        // there is undefined (it crashed at every device pixel ratio but 1), so the box shows
        // the fresh image in the paint pass that follows.
        if (m_inPaintEvent)
            PaintBox1->update();
        else
            PaintBox1->repaint();
        return;
    }
    case Target::Bitmap:
        // The bitmap is four times the box's size: a 631 × 302 box gives 2524 × 1208.
        m_exportBitmap->resize(4 * PaintBox1->width(), 4 * PaintBox1->height());
        m_exportBitmap->drawChart(inputs);
        return;
    case Target::Printer: m_printer.printChart(inputs); return;
    }
}

void TMainForm::drawChartOn(Target target)
{
    DrawChart(chartDays(), target, DateTimePicker1->value(), DateTimePicker2->value(), DateTimePicker3->value());
}

void TMainForm::redraw()
{
    drawChartOn(Target::PaintBox);
}

int TMainForm::chartDays() const
{
    // Keeps the day count within the spin's bounds whatever value() returns.
    return std::clamp(SpinEdit1->value(), SpinEdit1->minimum(), SpinEdit1->maximum());
}

ChartMarks TMainForm::chartMarks() const
{
    // The clock is read on every call, so each redraw places the today mark at the present moment.
    const QDateTime now = m_services.clock.now();
    const QDate date = now.date();
    const QTime time = now.time();
    return {m_marks.criticalDays, m_marks.today,
            DateSerial::fromDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                     time.msec())};
}

void TMainForm::setComparison(std::optional<Comparison> comparison)
{
    m_comparison = std::move(comparison);
    redraw();
}

void TMainForm::switchMarks(const MarkOptions& marks)
{
    m_marks = marks;
    followClock();
    redraw();
    // With the six values, in one write: a key with the subkey but without them would fail the next start.
    m_people->storeWith([this](SettingsKey& root) { saveMarkOptions(root, m_marks); });
}

void TMainForm::showPersonInputs(const PersonInputs& inputs)
{
    {
        // The held scope covers the field updates, so their change signals note no edit. The
        // single redraw after the scope shows the whole new person.
        const QScopedValueRollback held(m_inputsHeld, true);
        DateTimePicker1->setValue(inputs.birthDate);
        DateTimePicker2->setValue(inputs.birthTime);
        m_periods = inputs.periods;
        ShowPeriods();
    }
    redraw();
}

void TMainForm::showPeopleDialog()
{
    PeopleDialog dialog(*m_people, this);
    dialog.exec();
}

void TMainForm::followClock()
{
    // The minute timer runs only while the today mark is shown.
    if (m_marks.today)
        scheduleMinuteTick();
    else
        m_minuteTimer->stop();
}

void TMainForm::scheduleMinuteTick()
{
    const QTime time = m_services.clock.now().time();
    // Example: at 12:34:56.250 the timer gets 60000 − (56000 + 250) = 3750 ms and fires at
    // 12:35:00.000.
    m_minuteTimer->start(MsPerMinute - (time.second() * 1000 + time.msec()));
}

} // namespace zelvano
