#ifndef ZELVANO_UI_PERSONSWITCH_H
#define ZELVANO_UI_PERSONSWITCH_H

#include "chart/Comparison.h"
#include "people/PeopleList.h"
#include "people/Person.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace zelvano {

class PeopleStore;
class SettingsKey;

/// @brief What the people's commands need of the main window.
struct PeopleHost {
    QWidget* window = nullptr;
    /// Makes the settings key, unopened.
    std::function<std::unique_ptr<SettingsKey>()> settingsKey;
    /// The inputs the fields hold now.
    std::function<PersonInputs()> inputs;
    /// Writes @p inputs into the fields with their change handlers held, and draws the chart once.
    std::function<void(const PersonInputs& inputs)> showInputs;
    /// Stores the six values from the fields; throws when they cannot be stored.
    std::function<void(SettingsKey& key)> saveFields;
    /// Sets the person the chart compares with, without drawing.
    std::function<void(std::optional<Comparison> comparison)> setComparison;
    /// Draws the chart from the fields.
    std::function<void()> redraw;
};

/**
 * @brief The window's list of people and the one whose inputs the fields show: choosing,
 * adding, renaming, deleting and reordering people, each stored at once.
 *
 * The fields always show the current person, and an edit of them changes that person; their
 * inputs are stored at every switch and at close. A switch fills the fields and draws first;
 * the store is written right after, from the event loop, so that the chart never waits for the
 * file. The person compared with is drawn over the current one's chart. Whenever a subkey is written, the six values
 * are written first, so that a key never holds people without the inputs on screen. Failures are exceptions for the
 * error box.
 */
class PersonSwitch final : public QObject {
    Q_OBJECT
public:
    explicit PersonSwitch(PeopleHost host);

    /// Reads the list at start; damaged people are said once in the error box. The fields stay as they are.
    void load();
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
    /// Whether the inputs shown are reminded of their critical days (loadReminderSwitch).
    bool reminder();
    /// Switches that reminder for the inputs shown and stores it.
    void switchReminder(bool remind);
    /// Stores the current person's inputs from the fields: at close.
    void saveCurrent();

signals:
    /// The list, its order, a name or the current person changed.
    void changed();

private:
    /// Runs @p edit on a store over a fresh key, after the six values, and takes the list it leaves,
    /// with the current person as this window has them: a switch may still wait to be stored.
    void store(const std::function<void(PeopleStore& store)>& edit);
    /// Whether the inputs on screen are nobody's: no one is current and no one has them.
    bool shownBelongToNoOne() const;
    /// Asks whether to add the inputs on screen before they are left; false: the user cancelled.
    bool offerToKeepShown();
    void switchTo(std::uint32_t id);
    /// Stores the switches shown since the last call: the inputs of each person left, and the current person.
    void storeSwitches();
    void showTitle();
    /// Hands the comparison the list names to the chart; whether the chart must be drawn again for it.
    bool applyComparison();

    /// A person a switch left, with the inputs the fields held for them then.
    struct Left {
        std::uint32_t id;
        PersonInputs inputs;
    };

    PeopleHost m_host;
    PeopleList m_list;
    /// The person the fields show; the store learns of a switch only after the chart is drawn.
    std::uint32_t m_shownId = 0;
    /// Switches shown but not stored yet, oldest first.
    std::vector<Left> m_unstored;
    /// Whether the chart was last handed a comparison.
    bool m_comparing = false;
};

} // namespace zelvano

#endif
