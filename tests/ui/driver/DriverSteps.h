#ifndef ZELVANO_TESTS_UI_DRIVER_DRIVERSTEPS_H
#define ZELVANO_TESTS_UI_DRIVER_DRIVERSTEPS_H

#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace zelvano {
class PersonSwitch;
class TMainForm;
} // namespace zelvano

namespace zelvano::test {

class DialogAnswers;

/**
 * @brief The steps a test takes in one real main window, one a line, each answered with one JSON
 * object: what the step found, and the texts of the message boxes it brought: the questions
 * ("questions"; unanswered ones are cancelled) and all others ("boxes", closed with OK).
 *
 * Steps: `choose NAME`, `add NAME`, `delete NAME` (answers the question with Yes),
 * `edit-date DD.MM.YYYY`, `edit-time HH:MM`, `edit-period 1|2|3 NN.NNNN` (typed in as the user
 * would), `flush` (waits until what waits is stored: "stored" tells whether the last write off
 * the GUI thread succeeded), `sync` (reads the file again, as its watch does, and waits for
 * that), `watch` (runs the event loop until the file's watch has brought another copy's change
 * of the list: only where nothing but that change can come), `show` (the title, the fields and
 * the list as the window holds it), `close` (as the user closes it).
 */
class DriverSteps {
public:
    DriverSteps(TMainForm& form, DialogAnswers& answers);

    /// Takes the step @p line; "closed" in the answer ends the run.
    QJsonObject take(const QString& line);

private:
    QJsonObject run(const QString& verb, const QString& argument);
    std::uint32_t idOf(const QString& name) const;
    QJsonObject shown() const;
    void typePeriod(int field, const QString& text);

    TMainForm& m_form;
    DialogAnswers& m_answers;
    PersonSwitch& m_people;
    bool m_lastWriteStored = true;
};

} // namespace zelvano::test

#endif
