/*
 * Builds a fresh settings file for the people benchmarks. It empties and recreates the named
 * folder beside the running program and generates count people. One full-access transaction then
 * writes the first-run values, adds the people and makes the first one current. A failed write
 * throws.
 */
#include "PeopleFixture.h"

#include "settings/FileSettingsKey.h"
#include "settings/PeopleStore.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"

#include <QFile>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvano {

QString peopleSettingsFile(std::string_view name, int count)
{
    // The running program's own path, read from /proc/self/exe, places the folder beside it.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    // Removing the folder first keeps a previous run's file out of the measurements.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const QString file = QFile::decodeName((folder / "settings.reg").c_str());

    std::vector<NewPerson> people;
    people.reserve(static_cast<std::size_t>(count));
    // Person 0 keeps the first-run birth date; person 13 is born on 1963-02-14 (1950+13, month
    // 1+1, day 1+13).
    for (int i = 0; i < count; ++i)
        people.push_back({"Человек номер " + std::to_string(i),
                          {i == 0 ? FirstRun::BirthDate : DateSerial::fromDate(1950 + i % 60, 1 + i % 12, 1 + i % 28),
                           FirstRun::BirthTime, StandardPeriods}});
    FileSettingsKey key(file);
    const bool stored = key.transaction(KeyAccess::Full, [&](SettingsKey& root) {
        saveSettings(root, StoredInputs());
        PeopleStore store(root);
        store.addNew(people);
        // With no people there is no first entry to make current.
        if (count > 0)
            store.setCurrent(store.list().people().front().id);
        return true;
    });
    if (!stored)
        throw std::runtime_error("cannot write " + file.toStdString());
    return file;
}

} // namespace zelvano
