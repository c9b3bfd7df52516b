/*
 * Drives a random run of the main window that one seed repeats. Each step draws one input from
 * m_random (keys, a command key, a click, a held drag, the wheel, a resize, the help window, a
 * command button, activation, closing a dialog or ending the session), sends or posts it through
 * InputRouter, then settles the event loop and checks the result. A session builds a TMainForm
 * over the run's settings file and a RandomSavePrompt, and ends by closing it and comparing the
 * settings file with its controls. Every action is traced first, so RunLog names the event that
 * failed.
 */
#include "Monkey.h"

#include "ContactFiles.h"
#include "RandomSavePrompt.h"
#include "RunLog.h"
#include "SettingsDamage.h"
#include "WindowChecks.h"
#include "settings/FileSettingsKey.h"
#include "ui/Help.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>

#include <array>
#include <cstdio>

namespace zelvano::monkey {

namespace {

struct KeyChoice {
    int key;
    const char* text; ///< what the key types without modifiers
};

// clang-format off
const std::array<KeyChoice, 10> Digits{{{Qt::Key_0, "0"}, {Qt::Key_1, "1"}, {Qt::Key_2, "2"},
                                        {Qt::Key_3, "3"}, {Qt::Key_4, "4"}, {Qt::Key_5, "5"},
                                        {Qt::Key_6, "6"}, {Qt::Key_7, "7"}, {Qt::Key_8, "8"},
                                        {Qt::Key_9, "9"}}};
const std::array<KeyChoice, 15> Characters{{{Qt::Key_A, "a"}, {Qt::Key_S, "s"}, {Qt::Key_D, "d"},
                                            {Qt::Key_Z, "z"}, {Qt::Key_X, "x"}, {Qt::Key_C, "c"},
                                            {Qt::Key_V, "v"}, {Qt::Key_L, "l"}, {Qt::Key_Period, "."},
                                            {Qt::Key_Comma, ","}, {Qt::Key_Minus, "-"},
                                            {Qt::Key_Plus, "+"}, {Qt::Key_Space, " "},
                                            {Qt::Key_Colon, ":"}, {Qt::Key_Slash, "/"}}};
// Tab and Backtab are listed twice each, filling four of the 22 entries.
const std::array<KeyChoice, 22> Specials{{{Qt::Key_Tab, "\t"}, {Qt::Key_Backtab, ""},
                                          {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"},
                                          {Qt::Key_Escape, "\x1b"}, {Qt::Key_Left, ""},
                                          {Qt::Key_Right, ""}, {Qt::Key_Up, ""},
                                          {Qt::Key_Down, ""}, {Qt::Key_Home, ""},
                                          {Qt::Key_End, ""}, {Qt::Key_PageUp, ""},
                                          {Qt::Key_PageDown, ""}, {Qt::Key_Delete, "\x7f"},
                                          {Qt::Key_Backspace, "\b"}, {Qt::Key_F4, ""},
                                          {Qt::Key_Insert, ""}, {Qt::Key_Alt, ""},
                                          {Qt::Key_Menu, ""}, {Qt::Key_F10, ""},
                                          {Qt::Key_Tab, "\t"}, {Qt::Key_Backtab, ""}}};
// The window's commands for people and its menu, most with no button: often enough that a run
// reaches them, and what they open, many times.
const std::array<Keystroke, 13> CommandKeys{{
    {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x0c")},
    {Qt::Key_Menu, Qt::NoModifier, {}}, {Qt::Key_F10, Qt::ShiftModifier, {}}, {Qt::Key_F10, Qt::NoModifier, {}},
    {Qt::Key_1, Qt::ControlModifier, QStringLiteral("1")}, {Qt::Key_2, Qt::ControlModifier, QStringLiteral("2")},
    {Qt::Key_3, Qt::ControlModifier, QStringLiteral("3")}, {Qt::Key_4, Qt::ControlModifier, QStringLiteral("4")},
    {Qt::Key_5, Qt::ControlModifier, QStringLiteral("5")}, {Qt::Key_6, Qt::ControlModifier, QStringLiteral("6")},
    {Qt::Key_7, Qt::ControlModifier, QStringLiteral("7")}, {Qt::Key_8, Qt::ControlModifier, QStringLiteral("8")},
    {Qt::Key_9, Qt::ControlModifier, QStringLiteral("9")}}};
// clang-format on

const std::array<Qt::KeyboardModifiers, 8> KeyModifiers{
    Qt::NoModifier,  Qt::NoModifier,      Qt::NoModifier,    Qt::NoModifier,
    Qt::AltModifier, Qt::ControlModifier, Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier};

/// The text a key types with @p modifiers, as the X11 keyboard gives it.
QString typedText(const KeyChoice& choice, Qt::KeyboardModifiers modifiers)
{
    const QString text = QString::fromLatin1(choice.text);
    // Only a single letter changes with modifiers; every other key types its fixed text.
    if (text.size() != 1 || !text[0].isLetter())
        return text;
    // Ctrl gives the letter's control code and wins over Shift: "a" becomes 1 and "l" 12, the \x0c
    // of Ctrl+Shift+L.
    if (modifiers & Qt::ControlModifier)
        return QString(QChar(text[0].unicode() - u'a' + 1));
    return (modifiers & Qt::ShiftModifier) ? text.toUpper() : text;
}

std::string describe(const Keystroke& stroke)
{
    std::string name;
    if (stroke.modifiers & Qt::ControlModifier)
        name += "Ctrl+";
    if (stroke.modifiers & Qt::AltModifier)
        name += "Alt+";
    if (stroke.modifiers & Qt::ShiftModifier)
        name += "Shift+";
    // Modifiers are written in the fixed order Ctrl, Alt, Shift, then the key's name, as in
    // Ctrl+Shift+L.
    return name + QKeySequence(stroke.key).toString().toStdString();
}

std::string describe(const QWidget* widget, QPoint pos)
{
    // Widgets without an object name are named by their class.
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    return name.toStdString() + " at " + std::to_string(pos.x()) + "," + std::to_string(pos.y());
}

int randomLength(MonkeyRandom& random)
{
    // Mostly a usable size, now and then none at all.
    switch (random.below(8)) {
    // Of the eight outcomes one gives 0, one 0 to 40, two 40 to 400 and four 400 to 1400, so half
    // the lengths are 400 or more.
    case 0: return 0;
    case 1: return random.between(0, 40);
    case 2:
    case 3: return random.between(40, 400);
    default: return random.between(400, 1400);
    }
}

} // namespace

// The contact files are written while the members are built, so their junk draws from m_random
// before the first event.
Monkey::Monkey(const MonkeyOptions& options)
    : m_options(options),
      m_random(options.seed),
      m_settingsPath(m_folder.filePath(QStringLiteral("config/settings.reg"))),
      m_prompts(m_random, m_reach, writeContactFiles(m_random, m_folder.filePath(QStringLiteral("contacts"))))
{
    // Qt's dialogs keep their state (the file dialog's last folder) in the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("qt-config"))));
}

Monkey::~Monkey() = default;

void Monkey::run()
{
    RunLog::instance().start(m_options.seed, m_options.events, m_folder.path());
    startSession();
    while (m_index < m_options.events)
        step();
    // The controls' values are read before the last session closes and its window is destroyed.
    const QString last = controlValues(*m_form);
    endSession();
    std::printf("monkey: seed %llu survived %ld events: %ld sessions, %ld message boxes answered, "
                "%ld pictures saved or refused, %zu links opened, %ld chart comparisons; "
                "last values: %s\n",
                static_cast<unsigned long long>(m_options.seed), m_options.events, m_sessions, m_boxes.answered(),
                m_savesConfirmed, m_opener.requests().size(), m_chartChecks, qPrintable(last));
    m_reach.print();
}

void Monkey::step()
{
    sendEvent();
    settle();
    m_reach.lookAtSettingsFile(m_settingsPath);
    // m_index is still the event's zero-based number here: with checkEvery 50 the chart is checked
    // after events 49, 99 and so on.
    if ((m_index + 1) % m_options.checkEvery == 0)
        checkChart();
    if (++m_index % 100000 == 0) {
        // Every 100000 events, flushed so the line shows at once even when output is not a
        // terminal.
        std::printf("monkey: %ld events survived\n", m_index);
        std::fflush(stdout);
    }
}

void Monkey::workIn(QDialog* dialog)
{
    QPointer<QDialog> open = dialog;
    // These steps run inside the dialog's loop, 1 to 40 of them, stopping early when the dialog
    // closes or the run's events are used up.
    const int events = m_random.between(1, 40);
    for (int i = 0; i < events && open != nullptr && open->isVisible() && m_index < m_options.events; ++i)
        step();
    if (open == nullptr || !open->isVisible())
        return;
    // A dialog still open is closed as a user would, by Escape (reject) or by its close button
    // (close).
    const bool byKey = m_random.chance(500);
    RunLog::instance().note(std::string("close ") + open->metaObject()->className()
                            + (byKey ? " by Escape" : " by its close button"));
    if (byKey)
        open->reject();
    else
        open->close();
}

void Monkey::startSession()
{
    // Now and then the settings file is damaged first, so a session must also start over a broken
    // file.
    if (m_random.chance(300))
        trace("start over a damaged file: " + damageSettingsFile(m_random, m_settingsPath));
    else
        trace("start");
    auto prompt = std::make_unique<RandomSavePrompt>(m_random, m_folder.path());
    // Only a raw pointer is kept; the prompt itself goes to the window with the services.
    m_prompt = prompt.get();
    const QString path = m_settingsPath;
    // Every time the window asks for settings, it gets a new FileSettingsKey over the copied path.
    m_form =
        std::make_unique<TMainForm>(MainServices{m_clock, [path] { return std::make_unique<FileSettingsKey>(path); },
                                                 m_opener, m_reminderTimer, std::move(prompt), path});
    // Digits typed into an open calendar are taken after a pause of the clock; here at the
    // next turn of the loop, so that the run does not depend on its speed.
    for (auto* field : m_form->findChildren<QDateTimeEdit*>())
        if (QCalendarWidget* calendar = field->calendarWidget())
            calendar->setDateEditAcceptDelay(0);
    m_help = std::make_unique<THelpForm>();
    m_form->setHelpForm(m_help.get());
    m_form->show();
    m_form->activateWindow();
    // The window is settled before the reach counts restart from the settings file.
    settle();
    m_reach.restartFrom(m_settingsPath);
    ++m_sessions;
}

void Monkey::endSession()
{
    trace("close the window");
    // As with the mouse: the first click outside an open popup only closes it.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // Closing the popup first lets the close below reach the window itself.
        popup->close();
        settle();
    }
    // A window that will not close fails the run, naming the boxes it showed meanwhile.
    if (!m_form->close())
        RunLog::instance().fail(QStringLiteral("the window did not close; it showed: ")
                                + m_boxes.take().join(QStringLiteral(" | ")));
    settle();
    if (const auto mismatch = settingsMismatch(*m_form, m_settingsPath))
        RunLog::instance().fail(*mismatch);
    m_savesConfirmed += m_prompt->confirmed();
    // Cleared before the window goes, so that settle no longer uses a prompt that was handed to
    // the window.
    m_prompt = nullptr;
    m_form.reset();
    m_help.reset();
    // Objects queued with deleteLater are deleted now, before a next session builds its window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Monkey::settle()
{
    QCoreApplication::processEvents();
    // A second pass handles what the first posted, such as the queued answers to boxes shown
    // during it.
    QCoreApplication::processEvents();
    // A message box still visible after both passes was not answered, and fails the run.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible())
            RunLog::instance().fail(QStringLiteral("a message box stayed open: ")
                                    + static_cast<QMessageBox*>(window)->text());
    // Taking the texts also resets BoxAnswerer's count of boxes for one event.
    const QStringList boxes = m_boxes.take();
    if (m_prompt != nullptr) {
        // A save that showed no message must have written a sound picture.
        const std::optional<SaveChoice> saved = m_prompt->takeConfirmed();
        // Only a confirmed save that showed no box this step has its picture checked.
        if (saved && boxes.isEmpty())
            if (const auto fault = savedPictureFault(*m_form, *saved))
                RunLog::instance().fail(*fault);
    }
    if (!m_options.trace || m_form == nullptr)
        return;
    for (const QString& box : boxes)
        std::printf("    box %s\n", qPrintable(box));
    // So that two runs of one seed can be compared event by event.
    std::printf("    now %s\n", qPrintable(controlValues(*m_form)));
}

void Monkey::checkChart()
{
    // No comparison while the window is hidden, and the skip is not counted.
    if (!m_form->isVisible())
        return;
    ++m_chartChecks;
    // Evidence of a mismatch goes to monkey-<seed>-<event> in the current directory.
    const QString evidence = QDir::current().filePath(QStringLiteral("monkey-%1-%2").arg(m_options.seed).arg(m_index));
    if (const auto mismatch = chartMismatch(*m_form, m_clock.now(), evidence))
        RunLog::instance().fail(*mismatch);
}

void Monkey::trace(std::string description)
{
    if (m_options.trace)
        std::printf("%ld: %s\n", m_index, description.c_str());
    // RunLog hears of every event, traced or not, so a failure can name it.
    RunLog::instance().beginEvent(m_index, std::move(description));
}

void Monkey::sendEvent()
{
    // Of the 1000 roll values, 460 type one key, 20 press a command key, 80 type 2 to 4 keys
    // ahead, 220 click, 50 hold and drag, 30 turn the wheel, 40 resize, 40 work the help window,
    // 15 save, 5 print, 10 press About, 28 activate the main window, and the last 2 close the open
    // modal dialog or, with none, end the session and start another.
    const int roll = m_random.below(1000);
    if (roll < 460)
        typeKeys(1);
    else if (roll < 480)
        pressCommandKey();
    else if (roll < 560)
        typeKeys(m_random.between(2, 4));
    else if (roll < 780)
        click();
    else if (roll < 830)
        holdPress();
    else if (roll < 860)
        turnWheel();
    else if (roll < 900)
        resizeWindow();
    else if (roll < 940)
        helpWindow();
    else if (roll < 955)
        pressCommand("SpeedButton6"); // save
    else if (roll < 960)
        pressCommand("SpeedButton5"); // print
    else if (roll < 970)
        pressCommand("BitBtn2"); // About
    else if (roll < 998) {
        trace("activate the main window");
        m_form->activateWindow();
    } else if (QWidget* dialog = QApplication::activeModalWidget()) {
        // The window cannot close under a dialog of its own: the user closes that first.
        trace(std::string("close ") + dialog->metaObject()->className());
        dialog->close();
    } else {
        // Ending one session and starting the next count as this single event.
        endSession();
        startSession();
    }
}

Keystroke Monkey::randomKeystroke()
{
    const int kind = m_random.below(100);
    // Of 100, 40 draw a digit, 15 a character and 45 a special key; modifiers are drawn apart, and
    // four of KeyModifiers' eight entries are none.
    const KeyChoice& choice = kind < 40   ? m_random.pick(Digits)
                              : kind < 55 ? m_random.pick(Characters)
                                          : m_random.pick(Specials);
    Keystroke stroke{choice.key, m_random.pick(KeyModifiers), {}};
    // Backtab always gets Shift and Enter the keypad flag, and the text is made from the final
    // modifiers.
    if (choice.key == Qt::Key_Backtab)
        stroke.modifiers |= Qt::ShiftModifier;
    if (choice.key == Qt::Key_Enter)
        stroke.modifiers |= Qt::KeypadModifier;
    stroke.text = typedText(choice, stroke.modifiers);
    return stroke;
}

void Monkey::pressCommandKey()
{
    const Keystroke& stroke = m_random.pick(CommandKeys);
    trace("command key " + describe(stroke));
    // Posted, not sent: the key goes to whatever has the keyboard when the loop runs.
    m_router.post(stroke);
}

void Monkey::typeKeys(int count)
{
    // Keys typed ahead reach the program together, before it has handled the first.
    std::string description = count > 1 ? "keys typed ahead:" : "key";
    for (int i = 0; i < count; ++i) {
        Keystroke stroke = randomKeystroke();
        // A series sometimes starts with Tab or Backtab, so that the keys after it land in the
        // next control.
        if (count > 1 && i == 0 && m_random.chance(500))
            stroke = {m_random.chance(500) ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier, QStringLiteral("\t")};
        // Backtab types no text, even where it replaced the first key with text "\t".
        if (stroke.key == Qt::Key_Backtab) {
            stroke.modifiers |= Qt::ShiftModifier;
            stroke.text.clear();
        }
        description += " " + describe(stroke);
        m_router.post(stroke);
    }
    // The trace follows the posting; the keys are only delivered at the next settle.
    trace(description);
}

QWidget* Monkey::randomWindow()
{
    // A popup is tried first, then a modal dialog, then the visible help window, each by chance;
    // otherwise the main window.
    if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr && m_random.chance(500))
        return popup;
    // Now and then the user tries the window a dialog blocks.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && m_random.chance(900))
        return dialog;
    if (m_help->isVisible() && m_random.chance(200))
        return m_help.get();
    return m_form.get();
}

QPoint Monkey::randomPoint(QWidget* window)
{
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    // Only visible controls are aimed at, and sometimes the window as a whole.
    controls.removeIf([](const QWidget* control) { return !control->isVisible(); });
    QWidget* control = window;
    if (!controls.isEmpty() && m_random.chance(900))
        control = controls[m_random.below(static_cast<int>(controls.size()))];
    // A control with no width or height has no point of its own, so the window's area is used.
    if (control->width() < 1 || control->height() < 1)
        control = window;
    const QPoint inside(m_random.below(std::max(1, control->width())), m_random.below(std::max(1, control->height())));
    // The point is in the window's coordinates and may lie outside its area when a control reaches
    // past it.
    return control->mapTo(window, inside);
}

void Monkey::click()
{
    QWidget* window = randomWindow();
    const QPoint point = randomPoint(window);
    // A click at such a point is dropped, with only a trace.
    if (!window->rect().contains(point)) {
        trace("click outside the window's area");
        return;
    }
    QWidget* target = window->childAt(point);
    if (target == nullptr)
        target = window;
    const QPoint pos = target->mapFrom(window, point);
    const int roll = m_random.below(100);
    // Of 100, 85 take the left button, 10 the right and 5 the middle.
    const Qt::MouseButton button = roll < 85 ? Qt::LeftButton : roll < 95 ? Qt::RightButton : Qt::MiddleButton;
    const Qt::KeyboardModifiers modifiers =
        m_random.chance(900) ? Qt::KeyboardModifiers(Qt::NoModifier) : m_random.pick(KeyModifiers);
    const bool doubleClick = m_random.chance(100);
    trace(std::string(doubleClick ? "double-click " : "click ") + (button == Qt::LeftButton ? "" : "(other button) ")
          + describe(target, pos));
    InputRouter::press(target, pos, button, modifiers, doubleClick, false);
}

void Monkey::holdPress()
{
    QWidget* window = randomWindow();
    const QPoint point = randomPoint(window);
    // Unlike a click, a point outside the window still presses, on the window itself.
    QWidget* found = window->rect().contains(point) ? window->childAt(point) : nullptr;
    QPointer<QWidget> target = found != nullptr ? found : window;
    QPoint pos = target->mapFrom(window, point);
    std::string description = "hold " + describe(target, pos);
    const int moves = m_random.between(0, 4);
    description += ", " + std::to_string(moves) + " moves";
    trace(description);
    // No drag follows a press that closed a popup or was blocked.
    if (!InputRouter::press(target, pos, Qt::LeftButton, Qt::NoModifier, false, true))
        return;
    for (int i = 0; i < moves && target != nullptr; ++i) {
        // The held mouse may leave the control and the window; the control keeps it.
        pos = target->mapFrom(
            window, QPoint(m_random.between(-20, window->width() + 20), m_random.between(-20, window->height() + 20)));
        InputRouter::drag(target, pos);
    }
    // If the control was deleted while held, the release goes to the main window instead.
    InputRouter::release(target != nullptr ? target.data() : m_form.get(), pos, Qt::LeftButton);
}

void Monkey::turnWheel()
{
    QWidget* window = randomWindow();
    const QPoint point = randomPoint(window);
    // childAt finds nothing at a point outside the window, and then the window itself takes the
    // wheel.
    QWidget* target = window->childAt(point);
    if (target == nullptr)
        target = window;
    const QPoint pos = target->mapFrom(window, point);
    const int steps = m_random.chance(500) ? m_random.between(1, 3) : -m_random.between(1, 3);
    trace("wheel " + std::to_string(steps) + " over " + describe(target, pos));
    InputRouter::wheel(target, pos, steps);
}

void Monkey::resizeWindow()
{
    QWidget* window = m_help->isVisible() && m_random.chance(150) ? static_cast<QWidget*>(m_help.get()) : m_form.get();
    // An open modal dialog may be resized instead.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && m_random.chance(500))
        window = dialog;
    const int width = randomLength(m_random);
    const int height = randomLength(m_random);
    const std::string name = window == m_form.get()   ? "main"
                             : window == m_help.get() ? "help"
                                                      : window->metaObject()->className();
    trace("resize " + window->objectName().toStdString() + name + " window to " + std::to_string(width) + " x "
          + std::to_string(height));
    // Resizing is asked for even down to 0 x 0.
    window->resize(width, height);
}

void Monkey::helpWindow()
{
    // One in three each: press BitBtn1, close the help window or activate it.
    switch (m_random.below(3)) {
    case 0: pressCommand("BitBtn1"); return;
    case 1:
        trace("close the help window");
        m_help->close();
        return;
    default:
        trace("activate the help window");
        m_help->activateWindow();
        return;
    }
}

void Monkey::pressCommand(const char* name)
{
    // Looked up by object name on each press; the button must exist on the window.
    auto* button = m_form->findChild<QWidget*>(QLatin1String(name));
    const QPoint centre = button->rect().center();
    // After a resize the button may lie outside the window's area, where a user could not click
    // it.
    if (!m_form->rect().contains(button->mapTo(m_form.get(), centre))) {
        trace(std::string(name) + " is outside the window's area");
        return;
    }
    trace("click " + describe(button, centre));
    InputRouter::press(button, centre, Qt::LeftButton, Qt::NoModifier, false, false);
}

} // namespace zelvano::monkey
