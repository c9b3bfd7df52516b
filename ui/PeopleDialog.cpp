#include "ui/PeopleDialog.h"

#include "ui/Guarded.h"
#include "ui/PersonSwitch.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvano {

namespace {

const char* const Title = QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Люди");
const char* const ContactFilter =
    QT_TRANSLATE_NOOP("zelvano::PeopleDialog", "Контакты vCard (*.vcf *.vcard);;Все файлы (*)");

} // namespace

PeopleDialog::PeopleDialog(PersonSwitch& people, QWidget* parent)
    : QDialog(parent), m_people(people), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("PeopleDialog"));
    setWindowTitle(tr(Title));
    m_list->setObjectName(QStringLiteral("PeopleList"));
    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text, auto run) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, guarded(run));
    };
    button("ChooseButton", tr("Выбрать"), [this] { chooseSelected(); });
    button("AddButton", tr("Добавить…"), [this] { m_people.addShown(); });
    button("RenameButton", tr("Переименовать…"), [this] {
        if (const std::uint32_t id = selectedId())
            m_people.rename(id);
    });
    button("RemoveButton", tr("Удалить…"), [this] {
        if (const std::uint32_t id = selectedId())
            m_people.remove(id);
    });
    button("UpButton", tr("Выше"), [this] { moveSelected(-1); });
    button("DownButton", tr("Ниже"), [this] { moveSelected(+1); });
    button("ImportButton", tr("Из контактов…"), [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Из контактов"), {}, tr(ContactFilter));
        if (!file.isEmpty())
            m_people.importContacts(QFile::encodeName(file).toStdString());
    });
    buttons->addStretch();
    button("CloseButton", tr("Закрыть"), [this] { accept(); });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::itemActivated, this, guarded(this, &PeopleDialog::chooseSelected));
    connect(&m_people, &PersonSwitch::changed, this, guarded(this, &PeopleDialog::refill));
    refill();
}

void PeopleDialog::refill()
{
    const std::uint32_t selected = selectedId();
    const PeopleList& list = m_people.list();
    m_list->clear();
    for (const Person& person : list.people()) {
        auto* item = new QListWidgetItem(QString::fromStdString(person.name), m_list);
        item->setData(Qt::UserRole, person.id);
        QFont font = item->font();
        font.setBold(person.id == list.currentId());
        item->setFont(font);
        if (person.id == (selected != 0 ? selected : list.currentId()))
            m_list->setCurrentItem(item);
    }
}

std::uint32_t PeopleDialog::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item == nullptr ? 0 : item->data(Qt::UserRole).toUInt();
}

void PeopleDialog::chooseSelected()
{
    if (const std::uint32_t id = selectedId())
        m_people.choose(id);
}

void PeopleDialog::moveSelected(int step)
{
    const std::uint32_t id = selectedId();
    const int row = m_list->currentRow();
    if (id == 0 || row + step < 0)
        return;
    m_people.move(id, static_cast<std::size_t>(row + step));
}

} // namespace zelvano
