/*
 * Keeps the window's list of people in step with the settings store and with the inputs on screen.
 * A user change goes through store(), which first waits for background work and holds the shown
 * person's unsaved inputs as edits. It then writes the field values, those edits and the change in
 * one transaction, and takeUp() adopts the resulting list. Edits made while typing go through
 * requestWrite() to a single BackgroundJob; m_writeDue and m_rereadDue queue a write or reread
 * requested while the job is busy, and each job's end starts the queued write first, then the
 * queued reread. A watch on the store's folder triggers a reread when another copy changes it.
 */
#include "ui/PersonSwitch.h"

#include "people/ImportSummary.h"
#include "people/Refusal.h"
#include "people/VCardReader.h"
#include "resources/Translations.h"
#include "settings/PeopleStore.h"
#include "settings/ReminderSwitch.h"
#include "settings/SettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFailure.h"
#include "settings/StoredInputs.h"
#include "ui/BackgroundJob.h"
#include "ui/ErrorBox.h"
#include "ui/Guarded.h"
#include "ui/LocalBirthMoment.h"
#include "ui/NamePrompt.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace zelvano {

namespace {

const char* const KeepShownQuestion = QT_TRANSLATE_NOOP(
    "zelvano::PersonSwitch", "Данные на экране не принадлежат никому из списка людей. Добавить их в список?");
const char* const RemoveQuestion = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Удалить «%1» из списка людей?");
const char* const AddTitle = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Добавить человека");
const char* const RenameTitle = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Переименовать");
const char* const ListNotStored = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Не удалось сохранить список людей.");
const char* const ChangesNotStored = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Не удалось сохранить изменения.");

const char* const ReadingContacts = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Чтение контактов…");
const char* const CancelReading = QT_TRANSLATE_NOOP("zelvano::PersonSwitch", "Отмена");
// A file read quickly shows no progress at all.
constexpr int ProgressDelayMs = 400;

// Changes of the settings folder come in bursts (a temporary file, a rename): one reading for each burst.
constexpr int RereadDelayMs = 50;

/// Why a write of the store failed, as far as the key can tell.
struct WriteFailure {
    std::string reason;
    bool silent = false; ///< the user may read the store but not change it: no one to tell
};

// ReadOnly and NotOpened failures are marked silent; every other kind is reported with its reason.
WriteFailure failureOf(const SettingsKey& key)
{
    const KeyFailure failure = key.lastFailure();
    // A store that may only be read, or could not be opened, keeps the silence the six values keep.
    return {failure.reason, failure.kind == KeyFailure::Kind::ReadOnly || failure.kind == KeyFailure::Kind::NotOpened};
}

// An empty reason leaves the message alone; otherwise the reason follows on its own line.
QString withReason(const QString& message, const std::string& reason)
{
    return reason.empty() ? message : message + u'\n' + QString::fromStdString(reason);
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Yes is the default button, and the result is the standard button clicked, or Cancel if the box
// was closed without one.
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

// Parented to the host window, so the switch goes with it; the job is a child of the switch.
PersonSwitch::PersonSwitch(PeopleHost host)
    : QObject(host.window), m_host(std::move(host)), m_job(new BackgroundJob(this))
{
}

PersonSwitch::~PersonSwitch()
{
    // The job's end would reach this object half destroyed: the work in flight is waited for and its end dropped.
    delete m_job;
}

// The shown person starts as the stored current one. The comparison and title are set before
// changed is emitted, and damaged entries are reported only after the list is in place.
void PersonSwitch::load(SettingsKey& programKey)
{
    PeopleStore people(programKey);
    m_list = people.load();
    m_shownId = m_list.currentId();
    applyComparison();
    showTitle();
    watchStore();
    emit changed();
    if (!people.damaged().empty())
        showErrorBox(fromUtf8(damagedPeopleMessage(people.damaged())));
}

void PersonSwitch::adoptShown()
{
    holdShown();
}

// Choosing the person already shown does nothing. When the inputs on screen belong to no one, the
// user may keep them or cancel the switch first.
void PersonSwitch::choose(std::uint32_t id)
{
    if (id == m_shownId)
        return;
    if (shownBelongToNoOne() && !offerToKeepShown())
        return;
    switchTo(id);
}

// An index past the end of the list does nothing.
void PersonSwitch::chooseAt(std::size_t index)
{
    if (index < m_list.size())
        choose(m_list.people()[index].id);
}

// The inputs are read when a name is accepted, not when the prompt opens. m_shownId is set inside
// the transaction, and store() restores it if the transaction throws, so a refused name leaves the
// shown person unchanged and promptName asks again.
void PersonSwitch::addShown()
{
    promptName(m_host.window, tr(AddTitle), {}, [this](const std::string& name) {
        const PersonInputs shown = m_host.inputs();
        store([&](SettingsKey&, PeopleStore& people) {
            m_shownId = people.add(name, shown);
            people.setCurrent(m_shownId);
        });
    });
}

// An unknown id does nothing; the prompt starts with the person's present name.
void PersonSwitch::rename(std::uint32_t id)
{
    const Person* person = m_list.find(id);
    if (person == nullptr)
        return;
    promptName(m_host.window, tr(RenameTitle), fromUtf8(person->name), [this, id](const std::string& name) {
        store([&](SettingsKey&, PeopleStore& people) { people.rename(id, name); });
    });
}

void PersonSwitch::remove(std::uint32_t id)
{
    const Person* person = m_list.find(id);
    if (person == nullptr)
        return;
    // The name is added with arg() into text that ask() shows as plain text, so markup in the name
    // is not rendered.
    const QString question = tr(RemoveQuestion).arg(fromUtf8(person->name));
    // Only Yes removes; No and a box closed with Escape both leave the list alone.
    if (ask(m_host.window, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    store([&](SettingsKey&, PeopleStore& people) { people.remove(id); });
}

void PersonSwitch::move(std::uint32_t id, std::size_t index)
{
    store([&](SettingsKey&, PeopleStore& people) { people.move(id, index); });
}

// A contact without a usable birth moment is counted as skipped for its birthday. Names get the
// same form C normalization promptName gives typed names. After addNew, each refused name is
// counted as skipped for its name, and people already listed are counted apart. One box then
// summarizes the import.
void PersonSwitch::importContacts(const std::filesystem::path& path)
{
    std::optional<VCardContents> read;
    if (!readOffTheGuiThread(path, read))
        return;
    VCardContents& contents = *read;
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
    // All contacts are added in one transaction, together with the field values and pending edits.
    store([&](SettingsKey&, PeopleStore& list) { added = list.addNew(people); });
    for (std::size_t i = 0; i < added.refused; ++i)
        contents.skipped.add(SkipReason::BadName);
    counts.added = added.added;
    counts.skipped = contents.skipped;
    counts.alreadyListed = added.alreadyListed;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zelvano"),
                    fromUtf8(importSummary(counts, currentLanguage())), QMessageBox::Ok, m_host.window);
    box.exec();
}

HouseholdSummary PersonSwitch::mergeHousehold(const Household& household, HouseholdMerge merge)
{
    HouseholdSummary summary;
    store([&](SettingsKey&, PeopleStore& people) { summary = takeHousehold(people, household, merge); });
    return summary;
}

// Assembles the household as this window sees it, with unsaved edits applied to its copy of the
// list, without writing anything.
Household PersonSwitch::shownHousehold()
{
    waitForJobs();
    holdShown();
    Household household;
    household.values = m_host.fields();
    household.people = m_list;
    for (const InputsEdit& edit : m_edits.against(m_list))
        household.people.setInputs(edit.id, edit.mine);
    const std::unique_ptr<SettingsKey> key = m_host.settingsKey();
    household.marks = loadMarkOptions(*key);
    household.inputsReminder = loadInputsReminder(*key);
    return household;
}

// Reads the vCard on a background job inside a nested event loop, so the window keeps painting
// while the file is parsed. The loop quits on cancel or at the job's end. A cancel returns false,
// and a parse failure is rethrown here on the GUI thread.
bool PersonSwitch::readOffTheGuiThread(const std::filesystem::path& path, std::optional<VCardContents>& contents)
{
    std::exception_ptr failure;
    // Declared after what its work fills: it waits for the work before they go.
    BackgroundJob reader;
    // A range of 0 to 0 makes the progress dialog a busy indicator, with no percentage.
    QProgressDialog progress(tr(ReadingContacts), tr(CancelReading), 0, 0, m_host.window);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    QEventLoop loop;
    connect(&progress, &QProgressDialog::canceled, &loop, guarded([&loop] { loop.quit(); }));
    reader.start(
        [&] {
            try {
                contents = readVCardFile(path);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        [&loop] { loop.quit(); });
    // Blocks here until the read ends or is cancelled; window modality keeps input away from the
    // main window meanwhile.
    loop.exec();
    // Asked rather than the job's state: a cancel and the read's end can arrive in one pass of
    // the loop, and the user's cancel wins. What the file holds is dropped, nothing is stored.
    if (progress.wasCanceled())
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

// The shown person's own flag if they are listed; otherwise the flag stored for inputs that belong
// to no one.
bool PersonSwitch::reminder()
{
    waitForJobs();
    if (const Person* shown = m_list.find(m_shownId))
        return shown->remind;
    return loadInputsReminder(*m_host.settingsKey());
}

void PersonSwitch::switchReminder(bool remind)
{
    // The same split as reminder(): the listed person's flag, or the stored flag for unlisted
    // inputs.
    store([&](SettingsKey& root, PeopleStore& people) {
        if (people.list().find(m_shownId) != nullptr)
            people.setRemind(m_shownId, remind);
        else
            saveInputsReminder(root, remind);
    });
}

void PersonSwitch::compareWith(std::uint32_t id)
{
    store([&](SettingsKey&, PeopleStore& people) { people.setCompare(id); });
}

// With no one shown, edits are not held as anyone's and nothing is written. Otherwise the edit is
// held and a background write is requested.
void PersonSwitch::noteEdit()
{
    if (m_shownId == 0)
        return;
    holdShown();
    requestWrite();
}

void PersonSwitch::storeWith(const std::function<void(SettingsKey& root)>& step)
{
    store([&](SettingsKey& root, PeopleStore&) { step(root); });
}

// Writes synchronously and adopts no list. A silent failure (read-only or unopened store) is
// swallowed; any other throws StoreFailure.
void PersonSwitch::saveCurrent()
{
    waitForJobs();
    holdShown();
    const FieldValues fields = m_host.fields();
    const std::vector<InputsEdit> edits = m_edits.against(m_list);
    const std::unique_ptr<SettingsKey> key = m_host.settingsKey();
    const bool stored = key->transaction(KeyAccess::Full, [&](SettingsKey& root) {
        saveSettings(root, fields);
        PeopleStore(root).storeShown(m_shownId, edits);
        return true;
    });
    if (stored)
        return;
    const WriteFailure failure = failureOf(*key);
    if (!failure.silent)
        throw StoreFailure(withReason(tr(ChangesNotStored), failure.reason).toStdString());
}

// The first wait may end a job whose end starts the queued write. Whatever is still due then
// starts here, and the second wait lets it finish.
void PersonSwitch::flush()
{
    waitForJobs();
    if (m_writeDue)
        startWrite();
    waitForJobs();
}

void PersonSwitch::reread()
{
    // A reread asked for during a write waits for that job's end, which starts it.
    if (m_job->busy())
        m_rereadDue = true;
    else
        startReread();
}

void PersonSwitch::store(const std::function<void(SettingsKey& root, PeopleStore& store)>& edit)
{
    waitForJobs();
    holdShown();
    const FieldValues fields = m_host.fields();
    const std::vector<InputsEdit> edits = m_edits.against(m_list);
    const std::uint32_t shownBefore = m_shownId;
    const std::unique_ptr<SettingsKey> key = m_host.settingsKey();
    // The six values, what waits and the change in one transaction: the file is replaced once.
    std::optional<PeopleList> edited;
    try {
        const bool stored = key->transaction(KeyAccess::Full, [&](SettingsKey& root) {
            saveSettings(root, fields);
            PeopleStore people(root);
            people.storeShown(m_shownId, edits);
            edit(root, people);
            edited = people.list();
            return true;
        });
        // The transaction returned false, or the edit left no list: both count as failure.
        if (!stored || !edited)
            throw StoreFailure(withReason(tr(ListNotStored), failureOf(*key).reason).toStdString());
    } catch (...) {
        // A failed store must not leave the shown id an edit set, such as a newly added person's.
        m_shownId = shownBefore;
        throw;
    }
    // This write covered any pending background write, and the next failure shows a box again.
    m_writeDue = false;
    m_failureSaid = false;
    takeUp(std::move(*edited), edits);
}

void PersonSwitch::waitForJobs()
{
    // A job's end may start the next write; the GUI thread's own write follows only the last.
    while (m_job->busy())
        m_job->finish();
}

// Only a listed shown person has edits to hold; they are held against that person's stored inputs.
void PersonSwitch::holdShown()
{
    if (const Person* shown = m_list.find(m_shownId))
        m_edits.hold(m_shownId, shown->inputs(), m_host.inputs());
}

// A write asked for during a running job is queued, so at most one write runs at a time.
void PersonSwitch::requestWrite()
{
    if (m_job->busy())
        m_writeDue = true;
    else
        startWrite();
}

// The work runs off the GUI thread on copies: the edits, the fields, the shown id and the key
// factory. Its outcome lives in a shared_ptr that both the work and the end use. An exception
// becomes a failure reason that is never silent. The end, back on the GUI thread, adopts the list
// or reports the failure and emits written, then starts a queued write before a queued reread.
void PersonSwitch::startWrite()
{
    m_writeDue = false;
    holdShown();
    struct Outcome {
        std::optional<PeopleList> list;
        WriteFailure failure;
    };
    auto outcome = std::make_shared<Outcome>();
    const std::vector<InputsEdit> edits = m_edits.against(m_list);
    m_job->start(
        [outcome, edits, fields = m_host.fields(), shown = m_shownId, makeKey = m_host.settingsKey] {
            try {
                const std::unique_ptr<SettingsKey> key = makeKey();
                const bool stored = key->transaction(KeyAccess::Full, [&](SettingsKey& root) {
                    saveSettings(root, fields);
                    PeopleStore people(root);
                    people.storeShown(shown, edits);
                    outcome->list = people.list();
                    return true;
                });
                if (!stored) {
                    outcome->list.reset();
                    outcome->failure = failureOf(*key);
                }
            } catch (const std::exception& failure) {
                outcome->list.reset();
                outcome->failure.reason = failure.what();
            }
        },
        [this, outcome, edits] {
            if (outcome->list) {
                m_failureSaid = false;
                takeUp(std::move(*outcome->list), edits);
            } else {
                sayFailure(outcome->failure.reason, outcome->failure.silent);
            }
            emit written(outcome->list.has_value());
            if (m_writeDue)
                startWrite();
            else if (std::exchange(m_rereadDue, false))
                startReread();
        });
}

void PersonSwitch::startReread()
{
    // Empty unless the load succeeds; an empty result leaves the list as it was.
    auto read = std::make_shared<std::optional<PeopleList>>();
    m_job->start(
        [read, makeKey = m_host.settingsKey] {
            try {
                const std::unique_ptr<SettingsKey> key = makeKey();
                *read = PeopleStore(*key).load();
            } catch (const std::exception&) {
                // A store that cannot be read now is read again at its next change.
            }
        },
        [this, read] {
            if (*read)
                takeUp(std::move(**read), {});
            if (m_writeDue)
                startWrite();
        });
}

// Merges a stored list into this window's state. Edits the store now holds are dropped, and other
// edits are kept against the new list. If the fields differ from the shown person's wanted inputs,
// those inputs are shown. Only a change to the people, the current person or the comparison
// redraws, retitles and signals changed.
void PersonSwitch::takeUp(PeopleList stored, const std::vector<InputsEdit>& written)
{
    // What the fields hold is this copy's, signalled as an edit or not.
    holdShown();
    m_edits.rebase(m_list, stored, written);
    // The current person is the one this window shows, whoever another copy shows.
    if (stored.find(m_shownId) == nullptr)
        m_shownId = 0;
    stored.setCurrent(m_shownId);
    // A difference only in the inputs on screen updates the fields without signalling a list
    // change.
    const bool listChanged = stored.people() != m_list.people() || stored.currentId() != m_list.currentId()
                             || stored.compareId() != m_list.compareId();
    m_list = std::move(stored);
    watchStore();
    if (const Person* shown = m_list.find(m_shownId)) {
        const PersonInputs* edited = m_edits.find(m_shownId);
        const PersonInputs wanted = edited != nullptr ? *edited : shown->inputs();
        if (wanted != m_host.inputs())
            m_host.showInputs(wanted);
    }
    if (!listChanged)
        return;
    // A redraw happens only when a comparison is shown or has just ended.
    if (applyComparison())
        m_host.redraw();
    showTitle();
    emit changed();
}

// One box per run of failures: m_failureSaid is set on the first and cleared by the next success.
// A read-only store is never reported.
void PersonSwitch::sayFailure(const std::string& reason, bool readOnly)
{
    if (readOnly || std::exchange(m_failureSaid, true))
        return;
    showErrorBox(withReason(tr(ChangesNotStored), reason));
}

// True only when no one is shown and no listed person has exactly the inputs on screen.
bool PersonSwitch::shownBelongToNoOne() const
{
    if (m_shownId != 0)
        return false;
    const PersonInputs shown = m_host.inputs();
    return std::none_of(m_list.people().begin(), m_list.people().end(),
                        [&](const Person& person) { return person.inputs() == shown; });
}

bool PersonSwitch::offerToKeepShown()
{
    switch (ask(m_host.window, tr(KeepShownQuestion), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // The switch continues only if a name is accepted; cancelling the name prompt cancels the
        // switch.
        return promptName(m_host.window, tr(AddTitle), {}, [this](const std::string& name) {
            const PersonInputs shown = m_host.inputs();
            store([&](SettingsKey&, PeopleStore& people) { people.add(name, shown); });
        });
    // No switches without keeping the inputs; Cancel or a closed box stops the switch.
    case QMessageBox::No: return true;
    default: return false;
    }
}

void PersonSwitch::switchTo(std::uint32_t id)
{
    const Person* target = m_list.find(id);
    // An unknown id throws a Refusal rather than showing no one.
    if (target == nullptr)
        throw Refusal(RefusalCode::NoSuchPerson);
    // Held before m_shownId changes, so the person being left keeps their unsaved inputs as edits.
    holdShown();
    const PersonInputs* edited = m_edits.find(id);
    // The target's pending edits win over their stored inputs.
    const PersonInputs shown = edited != nullptr ? *edited : target->inputs();
    m_list.setCurrent(id);
    m_shownId = id;
    applyComparison();
    m_host.showInputs(shown);
    showTitle();
    emit changed();
    // The chart is on screen; the file follows off the GUI thread.
    requestWrite();
}

// The first call creates the watch and the timer. Later calls only add the folder if it did not
// exist before. Each change of the folder restarts the 50 ms timer, so a burst of changes leads to
// one reread.
void PersonSwitch::watchStore()
{
    if (m_host.watchedFile.isEmpty())
        return;
    // The folder: the file is replaced by a rename, which a watch on the file itself would lose.
    // It may come only with the first write.
    const QString folder = QFileInfo(m_host.watchedFile).absolutePath();
    if (m_watch != nullptr) {
        if (m_watch->directories().isEmpty() && QFileInfo(folder).isDir())
            m_watch->addPath(folder);
        return;
    }
    m_watch = new QFileSystemWatcher(this);
    m_rereadTimer = new QTimer(this);
    m_rereadTimer->setSingleShot(true);
    m_rereadTimer->setInterval(RereadDelayMs);
    connect(m_rereadTimer, &QTimer::timeout, this, guarded(this, &PersonSwitch::reread));
    connect(m_watch, &QFileSystemWatcher::directoryChanged, this, guarded([this] { m_rereadTimer->start(); }));
    if (QFileInfo(folder).isDir())
        m_watch->addPath(folder);
}

// Returns whether the chart needs a redraw: true while comparing, or when a comparison has just
// ended. If the current person is not listed, the first name is empty.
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
    // "Zelvano" alone when no one is current; otherwise "Zelvano — " and the current person's
    // name.
    m_host.window->setWindowTitle(current == nullptr ? caption
                                                     : caption + QStringLiteral(" — ") + fromUtf8(current->name));
}

} // namespace zelvano
