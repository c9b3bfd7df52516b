/*
 * Builds the people dialog: a find field over a two-column list backed by PeopleTable, beside a
 * column of buttons that act through PersonSwitch on the person selected. Every change to the
 * people goes through PersonSwitch, and its changed signal makes refill() rebuild the table from
 * the list and the find text. refill() then selects the same person again, falling back to the
 * current person or the first row. updateButtons() sets the buttons from the selection and the
 * find text, and the event filter forwards list-moving keys from the find field to the view.
 */
#include "ui/PeopleDialog.h"

#include "ui/Guarded.h"
#include "ui/HouseholdExchange.h"
#include "ui/PeopleTable.h"
#include "ui/PersonSwitch.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// The texts under the class's own context, which tr() looks them up in.
const char* const Title = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Люди");
const char* const ChooseText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Выбрать");
const char* const CompareText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Сравнить");
const char* const AddText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Добавить…");
const char* const RenameText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Переименовать…");
const char* const RemoveText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Удалить…");
const char* const UpText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Выше");
const char* const DownText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Ниже");
const char* const ImportText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Из контактов…");
const char* const ImportTitle = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Из контактов");
const char* const LoadFileText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Из файла…");
const char* const LoadFileTitle = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Из файла");
const char* const SaveFileText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "В файл…");
const char* const SaveFileTitle = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "В файл");
const char* const SettingsFilter = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Файлы настроек (*.reg);;Все файлы (*)");
const char* const CloseText = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Закрыть");
const char* const FindLabel = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Найти:");
const char* const ContactFilter =
    QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Контакты vCard (*.vcf *.vcard);;Все файлы (*)");

/// The keys that move through the list; typed in the find field they are the list's.
bool movesInList(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

PeopleDialog::PeopleDialog(PersonSwitch& people, QWidget* parent)
    : QDialog(parent),
      m_people(people),
      m_table(new PeopleTable(this)),
      m_find(new QLineEdit(this)),
      m_view(new QTreeView(this))
{
    setObjectName(QStringLiteral("PeopleDialog"));
    setWindowTitle(tr(Title));

    auto* findLabel = new QLabel(tr(FindLabel), this);
    findLabel->setBuddy(m_find);
    m_find->setObjectName(QStringLiteral("PeopleFind"));
    // A label's own text is its name; the field takes it without the colon.
    m_find->setAccessibleName(findLabel->text().chopped(1));
    m_find->setClearButtonEnabled(true);
    // The filter below lets the focused find field pass Up, Down, Page Up and Page Down on to the
    // list.
    m_find->installEventFilter(this);

    m_view->setObjectName(QStringLiteral("PeopleList"));
    m_view->setAccessibleName(tr(Title));
    m_view->setModel(m_table);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    // Every row is as high as the first, so a long list is laid out without measuring each row.
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    // One whole row at a time, never edited in place: the table model only reads the list, and
    // changes go through the buttons.
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for a full name and a date side by side; the dialog can be widened for longer names.
    m_view->setMinimumWidth(m_view->fontMetrics().averageCharWidth() * 48);
    // The name column takes whatever width is spare; the date column is only as wide as its
    // longest date.
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(PeopleTable::Name, QHeaderView::Stretch);
    m_view->header()->setSectionResizeMode(PeopleTable::BirthDate, QHeaderView::ResizeToContents);

    auto* buttons = new QVBoxLayout;
    // Makes one button in the right-hand column and connects its click to run. Auto-default is
    // off, so no button becomes the dialog's default on focus and Enter is left to the find field
    // and the list, which both choose.
    const auto button = [this, buttons](const char* name, const QString& text, auto run) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, guarded(run));
        return b;
    };
    button("ChooseButton", tr(ChooseText), [this] { chooseSelected(); });
    m_compare = button("CompareButton", tr(CompareText), [this] { switchComparison(); });
    m_compare->setCheckable(true);
    button("AddButton", tr(AddText), [this] { m_people.addShown(); });
    button("RenameButton", tr(RenameText), [this] {
        // With nothing selected, selectedId() is 0 and the button does nothing.
        if (const std::uint32_t id = selectedId())
            m_people.rename(id);
    });
    button("RemoveButton", tr(RemoveText), [this] {
        if (const std::uint32_t id = selectedId())
            m_people.remove(id);
    });
    m_up = button("UpButton", tr(UpText), [this] { moveSelected(-1); });
    m_down = button("DownButton", tr(DownText), [this] { moveSelected(+1); });
    button("ImportButton", tr(ImportText), [this] {
        // An empty name means the file dialog was cancelled.
        const QString file = QFileDialog::getOpenFileName(this, tr(ImportTitle), {}, tr(ContactFilter));
        if (!file.isEmpty())
            m_people.importContacts(QFile::encodeName(file).toStdString());
    });
    button("LoadFileButton", tr(LoadFileText), [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr(LoadFileTitle), {}, tr(SettingsFilter));
        if (!file.isEmpty())
            loadHouseholdFile(m_people, file, this);
    });
    button("SaveFileButton", tr(SaveFileText), [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, tr(SaveFileTitle), QStringLiteral("settings.reg"), tr(SettingsFilter));
        if (!file.isEmpty())
            saveHouseholdFile(m_people, file);
    });
    // The stretch pushes "Закрыть" to the bottom of the column, apart from the buttons that act on
    // people.
    buttons->addStretch();
    button("CloseButton", tr(CloseText), [this] { accept(); });

    auto* find = new QHBoxLayout;
    find->addWidget(findLabel);
    find->addWidget(m_find, 1);
    auto* list = new QVBoxLayout;
    list->addLayout(find);
    list->addWidget(m_view, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);

    // Activating a row (Enter, or a double click where the platform uses it) chooses that person,
    // like "Выбрать".
    connect(m_view, &QTreeView::activated, this, guarded(this, &PeopleDialog::chooseSelected));
    // The compare button's state depends on the selected row, so every change of the current row
    // updates it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(this, &PeopleDialog::updateButtons));
    // Each keystroke in the find field narrows the list again; refill() keeps the selected person
    // if they still match.
    connect(m_find, &QLineEdit::textChanged, this, guarded(this, &PeopleDialog::refill));
    connect(m_find, &QLineEdit::returnPressed, this, guarded(this, &PeopleDialog::chooseSelected));
    // Any change PersonSwitch makes, whether from this dialog, the menu or another copy, refills
    // the list.
    connect(&m_people, &PersonSwitch::changed, this, guarded(this, &PeopleDialog::refill));
    refill();
    // One types a name to find a person before anything else.
    m_find->setFocus();
}

bool PeopleDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the find field with one of the four list keys are handled. They go
    // straight to the view, and returning true keeps the field from also acting on them.
    if (watched == m_find && event->type() == QEvent::KeyPress && movesInList(static_cast<QKeyEvent*>(event)->key())) {
        QCoreApplication::sendEvent(m_view, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PeopleDialog::refill()
{
    // The id is read before the table is reset, because the reset clears the view's current index.
    const std::uint32_t selected = selectedId();
    m_table->show(m_people.list(), m_find->text());
    select(selected);
}

void PeopleDialog::select(std::uint32_t id)
{
    // Fallback chain: the person asked for, else the current person, else row 0. When the filter
    // matches no one, row stays -1 and the invalid index leaves nothing current.
    int row = m_table->rowOf(id);
    if (row < 0)
        row = m_table->rowOf(m_people.list().currentId());
    if (row < 0 && m_table->rowCount() > 0)
        row = 0;
    const QModelIndex index = m_table->index(row, PeopleTable::Name);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    // Selecting programmatically may leave the row unchanged and emit no currentRowChanged, so the
    // buttons are updated here too.
    updateButtons();
}

std::uint32_t PeopleDialog::selectedId() const
{
    const QModelIndex index = m_view->currentIndex();
    // No current index means no selection; 0 stands for no person throughout.
    return index.isValid() ? m_table->idAt(index.row()) : 0;
}

void PeopleDialog::chooseSelected()
{
    if (const std::uint32_t id = selectedId())
        m_people.choose(id);
}

void PeopleDialog::switchComparison()
{
    // With person 7 selected: if 7 is already compared with, compareWith(0) ends the comparison;
    // otherwise compareWith(7) starts it. updateButtons() then reads the outcome back from the
    // list.
    const std::uint32_t id = selectedId();
    // The button's own toggle is undone here: the list says whether the comparison came about.
    runGuarded([&] { m_people.compareWith(id == m_people.list().compareId() ? 0 : id); });
    updateButtons();
}

void PeopleDialog::moveSelected(int step)
{
    const std::uint32_t id = selectedId();
    const std::size_t index = m_people.list().indexOf(id);
    // Nothing happens with no selection, or when the first person would move up, since index 0
    // minus 1 does not fit a size_t. Person 4 at index 3 with step -1 moves to index 2.
    if (id == 0 || (step < 0 && index == 0))
        return;
    m_people.move(id, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + step));
}

void PeopleDialog::updateButtons()
{
    const PeopleList& list = m_people.list();
    const std::uint32_t id = selectedId();
    // Comparing the shown person with themselves is not offered. The toggle is checked only when
    // it is enabled and the selected person is the one compared with.
    m_compare->setEnabled(id != 0 && id != list.currentId());
    m_compare->setChecked(m_compare->isEnabled() && id == list.compareId());
    const bool inListOrder = m_find->text().isEmpty();
    // While the find text narrows the list, rows are not list places, so up and down are off.
    m_up->setEnabled(inListOrder);
    m_down->setEnabled(inListOrder);
}

} // namespace zelvano
