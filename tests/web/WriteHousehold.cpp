// A household written by the desktop's people store into the user's settings file
// (XDG_CONFIG_HOME/Zelvano/settings.reg): WriteHousehold NAME YYYY-MM-DD [NAME YYYY-MM-DD…],
// each born at midnight with the standard periods.
#include "settings/PeopleStore.h"
#include "settings/UserSettingsKey.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    using namespace zelvano;
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("usage: ZelvanoWriteHousehold NAME YYYY-MM-DD [NAME YYYY-MM-DD...]\n", stderr);
        return 2;
    }
    try {
        const auto key = makeUserSettingsKey();
        PeopleStore store(*key);
        store.load();
        for (int i = 1; i < argc; i += 2) {
            int year = 0, month = 0, day = 0;
            if (std::sscanf(argv[i + 1], "%4d-%2d-%2d", &year, &month, &day) != 3) {
                std::fprintf(stderr, "ZelvanoWriteHousehold: bad date '%s'\n", argv[i + 1]);
                return 2;
            }
            store.add(argv[i], {DateSerial::fromDate(year, month, day), DateSerial(0), StandardPeriods});
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZelvanoWriteHousehold: %s\n", e.what());
        return 1;
    }
    return 0;
}
