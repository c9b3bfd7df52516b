#include "ui/PersonSwitch.h"

#include "people/ImportSummary.h"
#include "people/VCardReader.h"
#include "resources/Translations.h"
#include "settings/PeopleStore.h"
#include "settings/ReminderSwitch.h"
#include "settings/SettingsKey.h"
#include "settings/StoredInputs.h"
#include "ui/ErrorBox.h"
#include "ui/Guarded.h"
#include "ui/LocalBirthMoment.h"
#include "ui/NamePrompt.h"

#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zelvano {

namespace {

const char* const KeepShownQuestion = QT_TRANSLATE_NOOP(
    "zelvano::PersonSwitch", "Данные на экране не принадлежат никому из списка людей. Добавить их в список?");
const char* const RemoveQuestion = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Удалить «%1» из списка людей?");
const char* const AddTitle = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Добавить человека");
const char* const RenameTitle = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Переименовать");

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::StandardButton ask(QWidget* window, const QString& question, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zelvano"), question, buttons, window);
    // A question may hold a name, which is the user's text and never markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    // A box closed without a button (Escape, the window's close button) is a cancel.
    QAbstractButton* clicked = box.clickedButton();
    return clicked == nullptr ? QMessageBox::Cancel : box.standardButton(clicked);
}

} // namespace

PersonSwitch::PersonSwitch(PeopleHost host) : QObject(host.window), m_host(std::move(host)) {}

void PersonSwitch::load()
{
    const std::unique_ptr<SettingsKey> key = m_host.settingsKey();
    PeopleStore people(*key);
    m_list = people.load();
    m_shownId = m_list.currentId();
    applyComparison();
    showTitle();
    emit changed();
    if (!people.damaged().empty())
        showErrorBox(fromUtf8(damagedPeopleMessage(people.damaged())));
}

void PersonSwitch::choose(std::uint32_t id)
{
    if (id == m_list.currentId())
        return;
    if (shownBelongToNoOne() && !offerToKeepShown())
        return;
    switchTo(id);
}

void PersonSwitch::chooseAt(std::size_t index)
{
    if (index < m_list.size())
        choose(m_list.people()[index].id);
}

void PersonSwitch::addShown()
{
    promptName(m_host.window, tr(AddTitle), {}, [this](const std::string& name) {
        const std::uint32_t from = m_list.currentId();
        const PersonInputs shown = m_host.inputs();
        store([&](PeopleStore& people) {
            m_shownId = people.add(name, shown);
            people.switchCurrent(from, shown, m_shownId);
        });
    });
}

void PersonSwitch::rename(std::uint32_t id)
{
    const Person* person = m_list.find(id);
    if (person == nullptr)
        return;
    promptName(m_host.window, tr(RenameTitle), fromUtf8(person->name),
               [this, id](const std::string& name) { store([&](PeopleStore& people) { people.rename(id, name); }); });
}

void PersonSwitch::remove(std::uint32_t id)
{
    const Person* person = m_list.find(id);
    if (person == nullptr)
        return;
    const QString question = tr(RemoveQuestion).arg(fromUtf8(person->name));
    if (ask(m_host.window, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    store([&](PeopleStore& people) { people.remove(id); });
}

void PersonSwitch::move(std::uint32_t id, std::size_t index)
{
    store([&](PeopleStore& people) { people.move(id, index); });
}

void PersonSwitch::importContacts(const std::filesystem::path& path)
{
    VCardContents contents = readVCardFile(path);
    ImportCounts counts;
    std::vector<NewPerson> people;
    people.reserve(contents.contacts.size());
    for (const Contact& contact : contents.contacts) {
        const std::optional<BirthMoment> birth = localBirthMoment(contact);
        if (!birth) {
            contents.skipped.add(SkipReason::BadBirthday);
            continue;
        }
        counts.zoneConverted += contact.utcOffsetMinutes.has_value() ? 1 : 0;
        // The time field keeps its time of day on a fixed date; the person's time is stored as the field gives it.
        const DateSerial time(FirstRun::BirthTime.value() + birth->time.value());
        people.push_back({QString::fromStdString(contact.name).normalized(QString::NormalizationForm_C).toStdString(),
                          {birth->date, time, StandardPeriods}});
    }
    AddedPeople added;
    store([&](PeopleStore& list) { added = list.addNew(people); });
    for (std::size_t i = 0; i < added.refused; ++i)
        contents.skipped.add(SkipReason::BadName);
    counts.added = added.added;
    counts.skipped = contents.skipped;
    counts.alreadyListed = added.alreadyListed;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zelvano"),
                    fromUtf8(importSummary(counts, currentLanguage())), QMessageBox::Ok, m_host.window);
    box.exec();
}

bool PersonSwitch::reminder()
{
    // The store names the person shown only once the switches are in it.
    storeSwitches();
    return loadReminderSwitch(*m_host.settingsKey());
}

void PersonSwitch::switchReminder(bool remind)
{
    storeSwitches();
    const std::unique_ptr<SettingsKey> key = m_host.settingsKey();
    m_host.saveFields(*key);
    saveReminderSwitch(*key, remind);
    if (m_shownId != 0)
        m_list.setRemind(m_shownId, remind);
}

void PersonSwitch::compareWith(std::uint32_t id)
{
    // The store compares with its current person: it learns of the switches first.
    storeSwitches();
    store([&](PeopleStore& people) { people.setCompare(id); });
}

void PersonSwitch::saveCurrent()
{
    storeSwitches();
    const std::uint32_t current = m_list.currentId();
    if (current == 0)
        return;
    const PersonInputs shown = m_host.inputs();
    store([&](PeopleStore& people) { people.switchCurrent(current, shown, current); });
}

void PersonSwitch::store(const std::function<void(PeopleStore& store)>& edit)
{
    const std::unique_ptr<SettingsKey> key = m_host.settingsKey();
    // The six values and the list's change in one transaction: the file is replaced once.
    std::optional<PeopleList> edited;
    const bool stored = key->transaction(KeyAccess::Full, [&](SettingsKey& open) {
        m_host.saveFields(open);
        PeopleStore people(open);
        edit(people);
        edited = people.list();
        return true;
    });
    if (!stored || !edited)
        throw std::runtime_error("Не удалось сохранить список людей.");
    m_list = std::move(*edited);
    // A person removed, here or by another copy, is shown no more.
    if (m_list.find(m_shownId) == nullptr)
        m_shownId = 0;
    if (m_list.currentId() != m_shownId)
        m_list.setCurrent(m_shownId);
    if (applyComparison())
        m_host.redraw();
    showTitle();
    emit changed();
}

bool PersonSwitch::shownBelongToNoOne() const
{
    if (m_list.currentId() != 0)
        return false;
    const PersonInputs shown = m_host.inputs();
    return std::none_of(m_list.people().begin(), m_list.people().end(),
                        [&](const Person& person) { return person.inputs() == shown; });
}

bool PersonSwitch::offerToKeepShown()
{
    switch (ask(m_host.window, tr(KeepShownQuestion), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return promptName(m_host.window, tr(AddTitle), {}, [this](const std::string& name) {
            const PersonInputs shown = m_host.inputs();
            store([&](PeopleStore& people) { people.add(name, shown); });
        });
    case QMessageBox::No: return true;
    default: return false;
    }
}

void PersonSwitch::switchTo(std::uint32_t id)
{
    const Person* target = m_list.find(id);
    if (target == nullptr)
        throw std::runtime_error("Этого человека уже нет в списке.");
    const std::uint32_t from = m_list.currentId();
    const PersonInputs left = m_host.inputs();
    const PersonInputs shown = target->inputs();
    if (from != 0)
        m_list.setInputs(from, left);
    m_list.setCurrent(id);
    m_shownId = id;
    applyComparison();
    m_host.showInputs(shown);
    showTitle();
    emit changed();
    // The chart is on screen; the file follows, once for switches made in a row.
    m_unstored.push_back({from, left});
    if (m_unstored.size() == 1)
        QMetaObject::invokeMethod(this, guarded(this, &PersonSwitch::storeSwitches), Qt::QueuedConnection);
}

void PersonSwitch::storeSwitches()
{
    for (const Left& left : std::exchange(m_unstored, {}))
        store([&](PeopleStore& people) { people.switchCurrent(left.id, left.inputs, m_shownId); });
}

bool PersonSwitch::applyComparison()
{
    const Person* second = m_list.find(m_list.compareId());
    const bool wasComparing = std::exchange(m_comparing, second != nullptr);
    if (second == nullptr) {
        m_host.setComparison(std::nullopt);
        return wasComparing;
    }
    const Person* first = m_list.find(m_list.currentId());
    m_host.setComparison(Comparison{second->birthDate, second->birthTime, second->periods,
                                    first == nullptr ? std::string() : first->name, second->name});
    return true;
}

void PersonSwitch::showTitle()
{
    const Person* current = m_list.find(m_list.currentId());
    const QString caption = QStringLiteral("Zelvano");
    m_host.window->setWindowTitle(current == nullptr ? caption
                                                     : caption + QStringLiteral(" — ") + fromUtf8(current->name));
}

} // namespace zelvano
