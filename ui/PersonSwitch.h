#ifndef ZELVANO_UI_PERSONSWITCH_H
#define ZELVANO_UI_PERSONSWITCH_H

#include "chart/Comparison.h"
#include "people/PeopleList.h"
#include "people/Person.h"
#include "people/UnstoredEdits.h"
#include "people/VCardReader.h"
#include "settings/FieldValues.h"
#include "settings/HouseholdFile.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace zelvano {

class BackgroundJob;
class PeopleStore;
class SettingsKey;

/// @brief What the people's commands need of the main window.
struct PeopleHost {
    QWidget* window = nullptr;
    /// Makes the settings key, unopened; called on the GUI thread and on the store's own thread.
    std::function<std::unique_ptr<SettingsKey>()> settingsKey;
    /// The inputs the fields hold now.
    std::function<PersonInputs()> inputs;
    /// Writes @p inputs into the fields with their change handlers held, and draws the chart once.
    std::function<void(const PersonInputs& inputs)> showInputs;
    /// The six values the fields hold now.
    std::function<FieldValues()> fields;
    /// Sets the person the chart compares with, without drawing.
    std::function<void(std::optional<Comparison> comparison)> setComparison;
    /// Draws the chart from the fields.
    std::function<void()> redraw;
    /// The settings file, watched for other copies' changes; empty: nothing to watch.
    QString watchedFile;
};

/**
 * @brief The window's list of people and the one whose inputs the fields show: choosing,
 * adding, renaming, deleting and reordering people, and keeping the store up to date with the
 * fields and with other running copies.
 *
 * The fields always show the current person, and an edit of them changes that person. An
 * accepted edit and a switch are stored off the GUI thread (BackgroundJob), coalesced: while one
 * write runs, the changes that come meanwhile wait and go in one write after it. A change of the
 * list is stored at once, with whatever waits. Every write also stores the six values and names
 * the person shown as current (0 when no one), so that the six values always belong to the
 * person the store names. Only the values this copy changed are written (UnstoredEdits), so
 * two copies never undo each other; a change of the file by another copy is read back (a
 * file-system watch) and taken up. A write that fails is said once, until one succeeds; what
 * it held stays waiting for the next change and the close. Failures of commands are exceptions
 * for the error box.
 */
class PersonSwitch final : public QObject {
    Q_OBJECT
public:
    explicit PersonSwitch(PeopleHost host);
    ~PersonSwitch() override;

    /**
     * Reads the list at start from @p programKey, which the window may be reading other values
     * through in the same transaction; damaged people are said once in the error box. The fields
     * stay as they are.
     */
    void load(SettingsKey& programKey);
    /**
     * Takes the fields, loaded after the list, as the current person's: where they differ from the
     * person's stored inputs, the next write stores them.
     */
    void adoptShown();
    const PeopleList& list() const noexcept { return m_list; }

    /// Shows the person @p id; from inputs that belong to no one, asks first whether to add them.
    void choose(std::uint32_t id);
    /// choose() for the person at @p index of the list; nothing when there is none.
    void chooseAt(std::size_t index);
    /// Asks for a name and adds the inputs on screen as that person, who becomes current.
    void addShown();
    /// Asks for the person @p id's new name.
    void rename(std::uint32_t id);
    /// Asks first, then deletes the person @p id; the fields stay as they are.
    void remove(std::uint32_t id);
    void move(std::uint32_t id, std::size_t index);
    /// Compares the person shown with the person @p id (0: with no one), drawn at once and stored.
    void compareWith(std::uint32_t id);
    /**
     * @brief Adds every contact of the vCard file @p path whose name is new to the list, with the
     * standard periods, and says in one message how many came in and how many were skipped and why.
     */
    void importContacts(const std::filesystem::path& path);
    /// @brief Takes the people of a household file into the list (takeHousehold) with what waits, in one write.
    HouseholdSummary mergeHousehold(const Household& household, HouseholdMerge merge);
    /**
     * @brief The household as the window shows it, nothing written: the six values and every
     * person's inputs as on screen, the options as stored.
     */
    Household shownHousehold();
    /// Whether the inputs shown are reminded of their critical days (loadReminderSwitch).
    bool reminder();
    /// Switches that reminder for the inputs shown and stores it.
    void switchReminder(bool remind);
    /// An accepted edit of the fields: stored soon, off the GUI thread, when a person is shown.
    void noteEdit();
    /// Stores, with what waits, @p step's changes of other values of the program's key (the chart marks).
    void storeWith(const std::function<void(SettingsKey& root)>& step);
    /**
     * Stores what waits and the six values: at close. A failure is thrown, except for a store the
     * user may read but not change, which keeps its silence.
     */
    void saveCurrent();
    /// Waits until what waits is stored, or its write has failed: for tests and benchmarks.
    void flush();
    /// Reads the store again and takes up other copies' changes: what the watch does.
    void reread();

signals:
    /// The list, its order, a name or the current person changed.
    void changed();
    /// A write of the store ended; @p stored: it succeeded.
    void written(bool stored);

private:
    /// Runs @p edit in one transaction after the six values and what waits, and takes the list it leaves.
    void store(const std::function<void(SettingsKey& root, PeopleStore& store)>& edit);
    /**
     * Reads the vCard file @p path into @p contents on a thread of its own, the window kept alive
     * and a progress dialog with a cancel shown when it takes long; false: the user cancelled.
     */
    bool readOffTheGuiThread(const std::filesystem::path& path, std::optional<VCardContents>& contents);
    /// Waits until no job runs, nor one its end started: before the GUI thread touches the store itself.
    void waitForJobs();
    /// The fields' inputs become the shown person's edit, when they differ from what the list knows.
    void holdShown();
    void requestWrite();
    void startWrite();
    void startReread();
    /// Takes up @p stored, newer than the list, after a write of @p written (none for a reading).
    void takeUp(PeopleList stored, const std::vector<InputsEdit>& written);
    /// Says a failed write once, until a write succeeds; silent for a store that may only be read.
    void sayFailure(const std::string& reason, bool readOnly);
    /// Whether the inputs on screen are nobody's: no one is current and no one has them.
    bool shownBelongToNoOne() const;
    /// Asks whether to add the inputs on screen before they are left; false: the user cancelled.
    bool offerToKeepShown();
    void switchTo(std::uint32_t id);
    void showTitle();
    /// Hands the comparison the list names to the chart; whether the chart must be drawn again for it.
    bool applyComparison();
    void watchStore();

    PeopleHost m_host;
    /// The list as last read or stored, but for the current person, who is the one shown.
    PeopleList m_list;
    /// The person the fields show; 0 when they belong to no one.
    std::uint32_t m_shownId = 0;
    UnstoredEdits m_edits;
    BackgroundJob* m_job;
    bool m_writeDue = false;    ///< a change came while the job was busy
    bool m_rereadDue = false;   ///< the file changed while the job was busy
    bool m_failureSaid = false; ///< a failed write was said, and none has succeeded since
    QFileSystemWatcher* m_watch = nullptr;
    QTimer* m_rereadTimer = nullptr;
    /// Whether the chart was last handed a comparison.
    bool m_comparing = false;
};

} // namespace zelvano

#endif
