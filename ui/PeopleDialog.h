#ifndef ZELVANO_UI_PEOPLEDIALOG_H
#define ZELVANO_UI_PEOPLEDIALOG_H

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTreeView;

namespace zelvano {

class PeopleTable;
class PersonSwitch;

/**
 * @brief "Люди": the whole list with each person's birth date, to choose a person (Enter,
 * double click or "Выбрать"), compare the person shown with the one selected, add the inputs
 * on screen, rename, delete, move people up and down, bring them in from a vCard file, and move
 * the household to and from a settings file of its own (HouseholdExchange). Every change is
 * stored at once.
 *
 * The find field takes the focus first and narrows the list to the names that hold its text;
 * Up, Down, Page Up and Page Down typed there move through the list, Enter chooses. While it
 * narrows the list, "Выше" and "Ниже" are off: the rows shown are not the list's places.
 * "Сравнить" is a toggle, on while the person selected is the one compared with: pressed on,
 * it compares with them; pressed off, with no one.
 */
class PeopleDialog final : public QDialog {
    Q_OBJECT
public:
    PeopleDialog(PersonSwitch& people, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Fills the list again from the people and the find text, keeping the person selected.
    void refill();
    /// Selects the person @p id, else the current person, else the first row shown.
    void select(std::uint32_t id);
    /// The person selected; 0 when none is.
    std::uint32_t selectedId() const;
    void chooseSelected();
    /// Compares with the person selected, or with no one when they are compared with already.
    void switchComparison();
    /// Moves the person selected by @p step places.
    void moveSelected(int step);
    /// Enables and checks the buttons for the person selected.
    void updateButtons();

    PersonSwitch& m_people;
    PeopleTable* m_table;
    QLineEdit* m_find;
    QTreeView* m_view;
    QPushButton* m_compare = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};

} // namespace zelvano

#endif
