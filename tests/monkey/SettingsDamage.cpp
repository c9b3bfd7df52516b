/*
 * Damages a settings file by drawing one of five cases. It can cut the file to a random length,
 * overwrite one byte, replace it with random junk, append a line from a table of bad values, or
 * remove it. The file is read whole, changed in memory and written back whole. A sentence naming
 * the damage is returned for the run's log.
 */
#include "SettingsDamage.h"

#include "MonkeyRandom.h"

#include <QFile>

#include <array>

namespace zelvano::monkey {

namespace {

// A file that cannot be opened reads as empty, so a missing file is damaged the same way an empty
// one is.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate replaces the whole content. If the file cannot be opened, nothing is written and
// nothing is reported.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

std::string damageSettingsFile(MonkeyRandom& random, const QString& path)
{
    // Each value the loader must refuse or repair.
    static const std::array<const char*, 7> badValues{
        "\"Interval\"=\"abc\"\r\n",
        "\"BirthDate\"=hex:00,00,00,00,00,00,f8,7f\r\n", // NaN
        "\"BirthDate\"=hex:00,00,00,00,00,00,f0,7f\r\n", // infinity
        "\"BirthTime\"=dword:00000001\r\n",
        "\"BirthTime\"=hex:00,00\r\n",
        "\"FT\"=dword:ffffffff\r\n",
        "\"Interval\"=hex:01,02,03,04,05,06,07,08,09\r\n",
    };

    QByteArray bytes = readAll(path);
    // Case 4, and any other value the draw gives, falls to the default branch, which removes the
    // file.
    switch (random.below(5)) {
    case 0: {
        // The bound is one past the size, so that any length from 0 to the whole file can be
        // drawn, and an uncut file stays possible.
        const int length = random.below(static_cast<int>(bytes.size()) + 1);
        writeAll(path, bytes.left(length));
        return "settings file cut to " + std::to_string(length) + " bytes";
    }
    case 1: {
        // An empty or missing file first gets a header line, so there is a byte to draw and
        // overwrite.
        if (bytes.isEmpty())
            bytes = "REGEDIT4\r\n";
        const int at = random.below(static_cast<int>(bytes.size()));
        bytes[at] = static_cast<char>(random.below(256));
        writeAll(path, bytes);
        return "settings file byte " + std::to_string(at) + " overwritten";
    }
    case 2: {
        // The junk's length is itself drawn, so the file may end up empty.
        QByteArray junk(random.below(200), '\0');
        for (char& c : junk)
            c = static_cast<char>(random.below(256));
        writeAll(path, junk);
        return "settings file replaced by " + std::to_string(junk.size()) + " junk bytes";
    }
    case 3: {
        const char* bad = random.pick(badValues);
        // The bad line goes after whatever the file already held, so an earlier line for the same
        // value still comes before it.
        writeAll(path, bytes + bad);
        return std::string("settings file given ") + bad;
    }
    default: QFile::remove(path); return "settings file removed";
    }
}

} // namespace zelvano::monkey
