#include "cli/CommandLinePeople.h"

#include "people/PersonName.h"
#include "people/Refusal.h"
#include "settings/PeopleStore.h"
#include "settings/ReadOnlySettingsKey.h"

namespace zelvano {

StoredPeople readStoredPeople(std::unique_ptr<SettingsKey> programKey)
{
    ReadOnlySettingsKey key(std::move(programKey));
    PeopleStore store(key);
    store.load();
    return {store.list(), damagedPeopleMessage(store.damaged())};
}

const Person* personNamed(const PeopleList& people, const QString& typed)
{
    // A byte kept from an argument that is not UTF-8 is a lone surrogate: no stored name has one.
    if (!typed.isValidUtf16())
        return nullptr;
    try {
        return people.findByName(checkedPersonName(typed.normalized(QString::NormalizationForm_C).toStdString()));
    } catch (const Refusal&) {
        return nullptr; // a text the list would refuse as a name names no one
    }
}

} // namespace zelvano
