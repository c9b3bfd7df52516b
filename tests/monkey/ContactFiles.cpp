/*
 * Builds the contact files offered to the prompts: three files of vCards of versions 2.1, 3.0 and
 * 4.0, sound and faulty, then an empty file, random junk, a file too big for the reader and a
 * folder with a card's extension. writeContactFiles returns their paths in a fixed order, with one
 * more that is never written.
 */
#include "ContactFiles.h"

#include "MonkeyRandom.h"

#include <QDir>
#include <QFile>

namespace zelvano::monkey {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The program stops with qFatal if the file cannot be opened or not every byte is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A household: two of the names differ only in case, one is a name the prompts also give.
const char* const Family = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Анна Петрова\r\nBDAY:1985-04-12\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:анна петрова\r\nBDAY:1986-01-01\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Пётр\r\nBDAY:1990-02-28T23:59:00\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tom & Jerry\r\nBDAY:20000229\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Без года\r\nBDAY:--0315\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Сидоров;Иван;Петрович;д-р;\r\nBDAY:1950-07-"
                           "07\r\nEND:VCARD\r\n";

// Version 2.1: a Windows-1251 name in quoted-printable, a KOI8-R one, a folded line.
const QByteArray Old = QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                                  "FN;CHARSET=WINDOWS-1251;ENCODING=QUOTED-PRINTABLE:=C1=EE=F0=E8=F1\r\n"
                                  "BDAY:19700101\r\nEND:VCARD\r\n"
                                  "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=KOI8-R:")
                       + QByteArray("\xe7\xcc\xc5\xc2", 4)
                       + QByteArray("\r\nBDAY:1999-12-31\r\nEND:VCARD\r\n"
                                    "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Very long\r\n  folded name\r\n"
                                    "BDAY:1975-05-05\r\nEND:VCARD\r\n"
                                    "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=SHIFT_JIS:x\r\n"
                                    "BDAY:1975-05-05\r\nEND:VCARD\r\n");

// Version 4.0 without FN, a group name, a bad date, a card with no name, one the file ends inside.
const char* const Broken = "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Doe;Jane;;;\r\nitem1.BDAY:19850412T0930\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bad Date\r\nBDAY:1985-13-45\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:4.0\r\nBDAY:1985-01-01\r\nEND:VCARD\r\n"
                           "garbage without a colon\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tab\\nin\\, name\r\nBDAY:1960-06-06\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Unfinished\r\nBDAY:1960-06-06\r\n";

} // namespace

QStringList writeContactFiles(MonkeyRandom& random, const QString& folder)
{
    // mkpath also succeeds when the folder exists; files already there are truncated when opened.
    QDir().mkpath(folder);
    const auto path = [&folder](const char* name) { return folder + u'/' + QLatin1String(name); };
    writeFile(path("family.vcf"), Family);
    writeFile(path("old.vcf"), Old);
    writeFile(path("broken.vcard"), Broken);
    writeFile(path("empty.vcf"), {});
    // The junk comes from the run's random numbers, so one seed writes the same junk, and these
    // 512 draws come before any the run makes later.
    QByteArray junk(512, '\0');
    for (char& c : junk)
        c = static_cast<char>(random.below(256));
    writeFile(path("junk.vcf"), junk);
    // One byte over the reader's limit: refused before it is read.
    writeFile(path("huge.vcf"), QByteArray(5 * 1024 * 1024 + 1, ' '));
    // A directory named like a card file, so picking it must fail as something other than a file.
    QDir().mkpath(path("folder.vcf"));
    // gone.vcf is never written here, so in a fresh folder its path names no file.
    return {path("family.vcf"), path("old.vcf"),  path("broken.vcard"), path("empty.vcf"),
            path("junk.vcf"),   path("huge.vcf"), path("folder.vcf"),   path("gone.vcf")};
}

} // namespace zelvano::monkey
