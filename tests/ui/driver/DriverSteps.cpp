/*
 * Carries out one driver step on the main window and turns what followed into JSON. take() splits
 * a line into a verb and the rest, runs the verb through runGuarded so an exception ends in the
 * error box, lets posted events run, then drains MessageBoxRecorder and files each box's text
 * under questions or boxes. Controls are found by object name on the form and the list of people
 * through its PersonSwitch; answers to dialogs are queued on DialogAnswers before the call that
 * shows them.
 */
#include "DriverSteps.h"

#include "DialogAnswers.h"
#include "MessageBoxRecorder.h"
#include "ui/DateTimePicker.h"
#include "ui/Guarded.h"
#include "ui/Main.h"
#include "ui/MaskEdit.h"
#include "ui/PersonSwitch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QTest>

#include <stdexcept>

namespace zelvano::test {

namespace {

PersonSwitch& peopleOf(TMainForm& form)
{
    // Every step works on this one PersonSwitch; without it the driver cannot start, so the
    // constructor throws.
    auto* people = form.findChild<PersonSwitch*>();
    if (people == nullptr)
        throw std::logic_error("the window has no list of people");
    return *people;
}

template <typename Control> Control& control(const TMainForm& form, const QString& name)
{
    auto* found = form.findChild<Control*>(name);
    if (found == nullptr)
        throw std::logic_error("no control " + name.toStdString());
    return *found;
}

QJsonObject personJson(const Person& person)
{
    QJsonArray periods;
    // Periods become plain integers and the date and time their raw value() numbers, so the JSON
    // holds numbers, not formatted text.
    for (const PeriodUnits units : person.periods.units)
        periods.append(static_cast<qint64>(units));
    return {{"name", QString::fromStdString(person.name)},
            {"birthDate", person.birthDate.value()},
            {"birthTime", person.birthTime.value()},
            {"periods", periods}};
}

QDate dateFrom(const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw std::invalid_argument("not a date: " + text.toStdString());
    return date;
}

} // namespace

DriverSteps::DriverSteps(TMainForm& form, DialogAnswers& answers)
    : m_form(form), m_answers(answers), m_people(peopleOf(form))
{
    // The form is the connection's context object, so the connection ends with the window;
    // m_lastWriteStored starts true, so a flush before any write reports stored.
    QObject::connect(&m_people, &PersonSwitch::written, &m_form, [this](bool stored) { m_lastWriteStored = stored; });
}

QJsonObject DriverSteps::take(const QString& line)
{
    // Only the first space splits, so the argument may hold spaces: "edit-period 2 12.3456" gives
    // the verb "edit-period" and the argument "2 12.3456".
    const qsizetype space = line.indexOf(u' ');
    const QString verb = space < 0 ? line : line.left(space);
    const QString argument = space < 0 ? QString() : line.mid(space + 1);
    // If run throws, answer stays empty and only step, boxes and questions are sent.
    QJsonObject answer;
    // As a handler of the window: a failure goes to the error box, which is recorded below.
    runGuarded([&] { answer = run(verb, argument); });
    // What the step posted (paints, the ends of queued answers) runs before it is answered.
    QCoreApplication::processEvents();
    QJsonArray boxes;
    QJsonArray questions;
    for (const ShownBox& box : MessageBoxRecorder::instance().take())
        (box.icon == QMessageBox::Question ? questions : boxes).append(box.text);
    answer.insert(QStringLiteral("step"), verb);
    answer.insert(QStringLiteral("boxes"), boxes);
    answer.insert(QStringLiteral("questions"), questions);
    return answer;
}

QJsonObject DriverSteps::run(const QString& verb, const QString& argument)
{
    if (verb == u"choose") {
        m_people.choose(idOf(argument));
    } else if (verb == u"add") {
        // The name is queued before addShown, which asks for it, so the dialog finds its answer
        // waiting.
        m_answers.type(argument);
        m_people.addShown();
    } else if (verb == u"delete") {
        // The id is looked up before the question is armed, so an unknown name throws with nothing
        // left queued.
        const std::uint32_t id = idOf(argument);
        m_answers.answer(QMessageBox::Yes);
        m_people.remove(id);
    } else if (verb == u"edit-date") {
        control<DateTimePicker>(m_form, QStringLiteral("DateTimePicker1")).setDate(dateFrom(argument));
    } else if (verb == u"edit-time") {
        const QTime time = QTime::fromString(argument, QStringLiteral("HH:mm"));
        if (!time.isValid())
            throw std::invalid_argument("not a time: " + argument.toStdString());
        control<DateTimePicker>(m_form, QStringLiteral("DateTimePicker2")).setTime(time);
    } else if (verb == u"edit-period") {
        // "2 12.3456" types "12.3456" into MaskEdit2; a first word that is no number becomes 0,
        // and no control MaskEdit0 is found.
        typePeriod(argument.section(u' ', 0, 0).toInt(), argument.section(u' ', 1));
    } else if (verb == u"flush") {
        m_people.flush();
        return {{"stored", m_lastWriteStored}};
    } else if (verb == u"sync") {
        m_people.reread();
        m_people.flush();
    } else if (verb == u"watch") {
        // Blocks until the list changes; if no change comes, the step never returns.
        QEventLoop loop;
        QObject::connect(&m_people, &PersonSwitch::changed, &loop, &QEventLoop::quit);
        loop.exec();
        m_people.flush();
    } else if (verb == u"show") {
        return shown();
    } else if (verb == u"close") {
        // close() reports whether the window accepted closing, and a true here ends the driver's
        // loop.
        return {{"closed", m_form.close()}};
    } else {
        throw std::invalid_argument("no step " + verb.toStdString());
    }
    return {};
}

std::uint32_t DriverSteps::idOf(const QString& name) const
{
    const Person* person = m_people.list().findByName(name.toStdString());
    if (person == nullptr)
        throw std::invalid_argument("not listed: " + name.toStdString());
    return person->id;
}

QJsonObject DriverSteps::shown() const
{
    QJsonArray periods;
    for (const char* name : {"MaskEdit1", "MaskEdit2", "MaskEdit3"})
        periods.append(control<MaskEdit>(m_form, QLatin1String(name)).displayText());
    QJsonArray people;
    for (const Person& person : m_people.list().people())
        people.append(personJson(person));
    // current is an empty string when no person is current.
    const Person* current = m_people.list().find(m_people.list().currentId());
    return {
        {"title", m_form.windowTitle()},
        {"birthDate", control<DateTimePicker>(m_form, QStringLiteral("DateTimePicker1"))
                          .date()
                          .toString(QStringLiteral("dd.MM.yyyy"))},
        {"birthTime",
         control<DateTimePicker>(m_form, QStringLiteral("DateTimePicker2")).time().toString(QStringLiteral("HH:mm"))},
        {"periods", periods},
        {"current", current == nullptr ? QString() : QString::fromStdString(current->name)},
        {"people", people}};
}

void DriverSteps::typePeriod(int field, const QString& text)
{
    auto& edit = control<MaskEdit>(m_form, QStringLiteral("MaskEdit%1").arg(field));
    // Typed over the whole field as after a Tab into it; the mask skips the point.
    edit.setFocus(Qt::TabFocusReason);
    edit.selectAll();
    // "12.3456" is typed as "123456", and the mask puts the point back.
    QTest::keyClicks(&edit, QString(text).remove(u'.'));
}

} // namespace zelvano::test
