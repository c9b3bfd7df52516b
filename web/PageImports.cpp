/*
 * Imports into the page's household in two steps. A read call parses the file's bytes and keeps
 * the result in a static slot. A take call then merges that kept result into the household's
 * PeopleStore and words a summary. A settings file is read into householdRead for
 * zelvano_household_take. A vCard is read into contactsRead for zelvano_vcard_take, whose lines
 * from the script say which contacts to add. zelvano_household_file writes a settings text from
 * the current list and the given values without changing the store.
 */
#include "web/PageImports.h"

#include "people/ImportSummary.h"
#include "people/VCardReader.h"
#include "settings/HouseholdFile.h"
#include "settings/StoredInputs.h"
#include "web/CallOutcome.h"
#include "web/LanguageCode.h"
#include "web/NumberText.h"
#include "web/PageHousehold.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace zelvano::web {
namespace {

// The read household stays until the next read, because taking it does not clear the slot.
std::optional<Household>& householdRead()
{
    static std::optional<Household> kept;
    return kept;
}

// zelvano_vcard_take adds its skips to the kept contents' count in place.
std::optional<VCardContents>& contactsRead()
{
    static std::optional<VCardContents> kept;
    return kept;
}

/// "name\tbirthDate\tbirthTime" as a new person with the standard periods; none for an empty line.
std::optional<NewPerson> personOf(const std::string& line)
{
    // If no tab is found, first + 1 wraps to 0. The npos check on first still rejects such a line.
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    if (line.empty() || first == std::string::npos || second == std::string::npos)
        return std::nullopt;
    // The birth time is everything after the second tab. For example, "Ann\t30000\t0.5" gives the
    // name "Ann", the date 30000 and the time 0.5. std::stod throws on a field that does not start
    // with a number.
    return NewPerson{line.substr(0, first),
                     {DateSerial(std::stod(line.substr(first + 1, second - first - 1))),
                      DateSerial(std::stod(line.substr(second + 1))), StandardPeriods}};
}

} // namespace
} // namespace zelvano::web

using namespace zelvano;
using namespace zelvano::web;

extern "C" int zelvano_household_read(const char* bytes, int length, int language)
{
    return guardedCall([&] {
        // The result replaces any earlier read. The language words the reader's messages.
        householdRead() = readHousehold({bytes, static_cast<std::size_t>(length)}, languageOf(language));
        return 1;
    });
}

extern "C" const char* zelvano_household_take(int replace, int language)
{
    std::string summary;
    const int taken = guardedCall([&] {
        // value() throws when nothing has been read, so a take without a read goes through the
        // guarded failure path.
        const Household& read = householdRead().value();
        PeopleStore& people = householdPeople();
        const HouseholdSummary result =
            takeHousehold(people, read, replace ? HouseholdMerge::Replace : HouseholdMerge::AddNew);
        // The six values and marks are saved only when replacing and the file carries values.
        // Adding keeps the page's own.
        if (replace && read.values)
            saveSettings(householdKey(), *read.values, [&](SettingsKey& open) { saveMarkOptions(open, read.marks); });
        summary = householdSummary(result, languageOf(language));
        return 1;
    });
    // A failed take returns null, not a summary.
    return taken ? keptText(std::move(summary)) : nullptr;
}

extern "C" const char* zelvano_household_file(int days, double birthDate, double birthTime, int physical, int emotional,
                                              int intellectual, int markToday, int markCritical)
{
    Household whole;
    // These values come from the arguments, not the stored settings, so the file carries what the
    // page passes in.
    whole.values = FieldValues(days, DateSerial(birthDate), DateSerial(birthTime),
                               Periods{{static_cast<PeriodUnits>(physical), static_cast<PeriodUnits>(emotional),
                                        static_cast<PeriodUnits>(intellectual)}});
    whole.people = householdPeople().list();
    whole.marks = {markToday != 0, markCritical != 0};
    return keptText(householdText(whole));
}

extern "C" const char* zelvano_vcard_read(const char* bytes, int length)
{
    std::string lines;
    const int read = guardedCall([&] {
        contactsRead() = readVCard({bytes, static_cast<std::size_t>(length)});
        for (const Contact& contact : contactsRead()->contacts)
            lines += contact.name + '\t' + numberText(contact.birthDate.value()) + '\t'
                     + numberText(contact.birthTime.value()) + '\t'
                     + (contact.utcOffsetMinutes ? std::to_string(*contact.utcOffsetMinutes) : std::string()) + '\n';
        return 1;
    });
    return read ? keptText(std::move(lines)) : nullptr;
}

extern "C" const char* zelvano_vcard_take(const char* people, int zoneConverted, int language)
{
    std::string summary;
    const int taken = guardedCall([&] {
        // The kept contents are taken by reference, so the skip counts below change the kept read.
        VCardContents& contents = contactsRead().value();
        std::vector<NewPerson> adding;
        // Line by line, without a stream: iostreams would double the module's size.
        for (std::string_view rest(people); !rest.empty();) {
            // Without a line feed, find gives npos and min gives the rest's size, so a last line
            // with no line feed is taken whole. For example, "a\nb" yields "a", then "b". A
            // trailing line feed ends the loop with no extra empty line.
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string line(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
            // Any line that personOf rejects, an empty one included, is counted as a bad birthday.
            if (std::optional<NewPerson> person = personOf(line))
                adding.push_back(std::move(*person));
            else
                contents.skipped.add(SkipReason::BadBirthday);
        }
        const AddedPeople added = householdPeople().addNew(adding);
        // Each person the list refused counts as one bad-name skip.
        for (std::size_t i = 0; i < added.refused; ++i)
            contents.skipped.add(SkipReason::BadName);
        ImportCounts counts;
        counts.added = added.added;
        counts.skipped = contents.skipped;
        counts.alreadyListed = added.alreadyListed;
        // The script reports how many moments it moved into the local zone. The count is only
        // passed through here.
        counts.zoneConverted = static_cast<std::size_t>(zoneConverted);
        summary = importSummary(counts, languageOf(language));
        return 1;
    });
    return taken ? keptText(std::move(summary)) : nullptr;
}
