#ifndef ZELVANO_UI_PEOPLEDIALOG_H
#define ZELVANO_UI_PEOPLEDIALOG_H

#include <QDialog>

#include <cstdint>

class QListWidget;

namespace zelvano {

class PersonSwitch;

/**
 * @brief "Люди": the whole list, to choose a person (double click or "Выбрать"), add the inputs
 * on screen, rename, delete, move people up and down and bring them in from a vCard file.
 * Every change is stored at once.
 */
class PeopleDialog final : public QDialog {
    Q_OBJECT
public:
    PeopleDialog(PersonSwitch& people, QWidget* parent);

private:
    /// Fills the list again, keeping the person selected.
    void refill();
    /// The person selected; 0 when none is.
    std::uint32_t selectedId() const;
    void chooseSelected();
    /// Moves the person selected by @p step places.
    void moveSelected(int step);

    PersonSwitch& m_people;
    QListWidget* m_list;
};

} // namespace zelvano

#endif
