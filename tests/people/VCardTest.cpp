/*
 * Tests the contacts import from raw vCard bytes. readVCard returns the contacts it could take and
 * a SkipCounts of the cards it passed over. ContentLineReader unfolds content lines and joins
 * QUOTED-PRINTABLE soft breaks, readBirthday turns one BDAY line into a BirthMoment or a
 * SkipReason, and readVCardFile adds checks on the file itself. Whole files are given as Shape
 * cases; a Refusal is expected only when the bytes hold no card at all or the file cannot be read.
 */
#include "people/VCardBirthday.h"
#include "people/VCardLines.h"
#include "people/VCardReader.h"
#include "tests/support/RefusalOf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <utility>

namespace zelvano {

// gtest finds this printer by lookup in zelvano, so a failed comparison shows each contact's
// fields; a negative offset already carries its minus sign, so only non-negative ones get a plus.
void PrintTo(const Contact& contact, std::ostream* out)
{
    *out << '{' << contact.name << ", " << contact.birthDate.value() << ", " << contact.birthTime.value();
    if (contact.utcOffsetMinutes)
        *out << ", UTC" << (*contact.utcOffsetMinutes < 0 ? "" : "+") << *contact.utcOffsetMinutes << " min";
    *out << '}';
}

namespace {

// The expected contact has no zone offset, and its time of day is built on the fixed date
// 1899-12-30, the same form the reader's birth time must take to compare equal.
Contact person(std::string name, int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return {std::move(name), DateSerial::fromDate(year, month, day),
            DateSerial::fromDateTime(1899, 12, 30, hour, minute, second)};
}

/// @p moment (a contact or a birth moment) with the zone the card wrote, in minutes east of UTC.
template <typename Moment> Moment inZone(Moment moment, int offsetMinutes)
{
    // Only the offset is set and the date and time stay as written, so -05:00 gives -300 without
    // moving 23:30.
    moment.utcOffsetMinutes = offsetMinutes;
    return moment;
}

struct Shape {
    std::string label;
    std::string file;
    std::vector<Contact> contacts;
    // Reason and count pairs, where any reason not listed must count zero; EveryReasonToSkip, for
    // example, expects no contacts and 16 skipped cards over eight reasons, its last card lacking
    // END:VCARD and counting as Unfinished.
    std::vector<std::pair<SkipReason, std::size_t>> skipped;
};

// Printing only the label keeps failure output short when the file bytes are long or not valid
// UTF-8.
void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.label;
}

class VCardShapes : public testing::TestWithParam<Shape> {};

TEST_P(VCardShapes, GiveTheirContactsAndCountTheSkippedCards)
{
    const Shape& shape = GetParam();
    // None of these shapes may throw; each card is either taken or counted as skipped.
    const VCardContents contents = readVCard(shape.file);
    EXPECT_EQ(contents.contacts, shape.contacts);
    // The expected counts go through SkipCounts::add, so both sides count the same way.
    SkipCounts expected;
    for (const auto& [reason, count] : shape.skipped) {
        for (std::size_t i = 0; i < count; ++i)
            expected.add(reason);
    }
    // Every reason is compared, not only the listed ones, so an unexpected skip for any reason
    // fails.
    for (std::size_t r = 0; r < SkipReasonCount; ++r)
        EXPECT_EQ(contents.skipped.count(SkipReason(r)), expected.count(SkipReason(r))) << "reason " << r;
}

// One character past the 100 code point limit, so such a card counts as BadName.
const std::string TooLongName(101, 'x');

// clang-format off
INSTANTIATE_TEST_SUITE_P(VCard, VCardShapes, testing::Values(
    // A phone's 2.1 export: WINDOWS-1251 in QUOTED-PRINTABLE, CRLF.
    Shape{"V21QuotedPrintableWindows1251",
          "BEGIN:VCARD\r\nVERSION:2.1\r\n"
          "N;CHARSET=WINDOWS-1251;ENCODING=QUOTED-PRINTABLE:=D1=E8=E4=EE=F0=EE=E2;=C8=E2=E0=ED\r\n"
          "FN;CHARSET=WINDOWS-1251;ENCODING=QUOTED-PRINTABLE:=C8=E2=E0=ED =D1=E8=E4=EE=F0=EE=E2\r\n"
          "TEL;CELL:+70000000000\r\nBDAY:19900315\r\nEND:VCARD\r\n",
          {person("Иван Сидоров", 1990, 3, 15)}, {}},
    // 2.1 from a smartphone: UTF-8 QUOTED-PRINTABLE with a soft line break, N only.
    Shape{"V21SoftLineBreakAndNameFromN",
          "BEGIN:VCARD\r\nVERSION:2.1\r\n"
          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2;=D0=9F=D1=91=D1=82=D1=80;=\r\n"
          "=D0=98=D0=BB=D1=8C=D0=B8=D1=87;;\r\n"
          "BDAY:1985-12-01\r\nEND:VCARD\r\n",
          {person("Пётр Ильич Петров", 1985, 12, 1)}, {}},
    // 2.1's bare QUOTED-PRINTABLE, KOI8-R, and a fold that keeps its space.
    Shape{"V21Koi8RAndFoldingKeepsTheSpace",
          "BEGIN:VCARD\nVERSION:2.1\nFN;QUOTED-PRINTABLE;CHARSET=KOI8-R:=E1=CC=A3=CE=C1 =B3=CC=CB=C9=CE=C1\n"
          "BDAY:20000229\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=UTF-8;ENCODING=8BIT:Anna\n Karenina\nBDAY:18770101\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nFN:Lev T\n olstoy\nBDAY:18280909\nEND:VCARD\n",
          {person("Алёна Ёлкина", 2000, 2, 29), person("Anna Karenina", 1877, 1, 1),
           person("Lev Tolstoy", 1828, 9, 9)}, {}},
    // 3.0 with LF, a group, escapes, VALUE=date and a fold that drops its space.
    Shape{"V30GroupsEscapesAndFolding",
          "BEGIN:VCARD\nVERSION:3.0\nitem1.FN:Smith\\, John\\nJr.\nBDAY;VALUE=date:1990-03-15\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nN:Kar\n enina;Anna;;;\nFN:\nBDAY:1990-03-16\nEND:VCARD\n",
          {person("Smith, John Jr.", 1990, 3, 15), person("Anna Karenina", 1990, 3, 16)}, {}},
    // Letters beyond ASCII and a no-break space are no control characters.
    Shape{"V40NamesBeyondAscii",
          "BEGIN:VCARD\nVERSION:4.0\nFN:Renée\xC2\xA0Åberg\nBDAY:19900315\nEND:VCARD\n",
          {person("Renée\xC2\xA0Åberg", 1990, 3, 15)}, {}},
    // Times are kept as written, a zone's offset beside them.
    Shape{"V40DateTimes",
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN;ALTID=\"1:1\";LANGUAGE=en:Zulu\r\nBDAY:19900315T143000Z\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Local\r\nBDAY:1990-03-15T14:30:15\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:West\r\nBDAY:1990-03-15T23:30:00-05:00\r\nEND:VCARD\r\n",
          {inZone(person("Zulu", 1990, 3, 15, 14, 30), 0), person("Local", 1990, 3, 15, 14, 30, 15),
           inZone(person("West", 1990, 3, 15, 23, 30), -300)}, {}},
    Shape{"BirthdaysWithoutAYear",
          "BEGIN:VCARD\nVERSION:4.0\nFN:A\nBDAY:--0315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nFN:B\nBDAY:--03-15\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nFN:C\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-03-15\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nFN:D\nBDAY;X-APPLE-OMIT-YEAR=1604:1990-03-15\nEND:VCARD\n",
          {person("D", 1990, 3, 15)}, {{SkipReason::NoBirthYear, 3}}},
    Shape{"EveryReasonToSkip",
          "BEGIN:VCARD\nVERSION:4.0\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:No Birthday\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Empty Birthday\nBDAY:\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Text\nBDAY;VALUE=text:circa 1990\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Not In Calendar\nBDAY:19900230\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Too Early\nBDAY:17000101\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Month Only\nBDAY:1985-03\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Year Only\nBDAY:1985\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=ISO-8859-5:\xB8\xD2\xD0\xDD\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:2.1\nFN:\xC8\xE2\xE0\xED\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:2.1\nFN;ENCODING=QUOTED-PRINTABLE:=C8=Z\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:3.0\nFN;ENCODING=b:SXZhbg==\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Bell\x07\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Next line\xC2\x85\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:" + TooLongName + "\nBDAY:19900315\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Unfinished\nBDAY:19900315\n",
          {}, {{SkipReason::NoName, 1}, {SkipReason::NoBirthday, 2}, {SkipReason::BadBirthday, 3},
               {SkipReason::IncompleteBirthday, 2}, {SkipReason::UnknownCharset, 1}, {SkipReason::BadText, 3}, {SkipReason::BadName, 3},
               {SkipReason::Unfinished, 1}}},
    // An unreadable FN gives way to N; the name is the longest allowed.
    Shape{"NameFallsBackToN",
          "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=ISO-8859-5:\xB8\nN:" + std::string(100, 'y') + "\nBDAY:19900315\n"
          "END:VCARD\n",
          {person(std::string(100, 'y'), 1990, 3, 15)}, {}},
    // Names and parameters in any case, a byte order mark, text outside the cards, blank lines.
    Shape{"CaseBomAndStrayLines",
          "\xEF\xBB\xBF" "begin:vcard\r\nversion:3.0\r\nfn:  Lower   Case  \r\n"
          "bday;value=DATE:1990-03-15\r\n\r\nend:vcard\r\nstray text\r\nEND:VCARD\r\n",
          {person("Lower Case", 1990, 3, 15)}, {}},
    // 2.1's AGENT holds a card of its own; it belongs to the outer one.
    Shape{"NestedAgentCard",
          "BEGIN:VCARD\nVERSION:2.1\nFN:Boss\nAGENT:\nBEGIN:VCARD\nVERSION:2.1\nFN:Assistant\nBDAY:19700101\n"
          "END:VCARD\nBDAY:19600101\nEND:VCARD\n",
          {person("Boss", 1960, 1, 1)}, {}},
    // A folded photo between the name and the birthday.
    Shape{"V30FoldedPhoto",
          "BEGIN:VCARD\nVERSION:3.0\nFN:Photo\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\n SkZJRgAB\n AQEASABI\n"
          "BDAY:1990-03-15\nEND:VCARD\n",
          {person("Photo", 1990, 3, 15)}, {}}
), [](const testing::TestParamInfo<Shape>& info) { return info.param.label; });
// clang-format on

// A QUOTED-PRINTABLE value with a long parameter part and many soft line breaks: the head is
// looked through once a content line, not once a break (that made a 300 KB card take 89 s).
TEST(VCardLines, SoftLineBreaksCostTheirOwnBytesOnly)
{
    // X-LONG puts 3000 bytes ahead of ENCODING, so each search of the head for QUOTED-PRINTABLE
    // has to walk past them.
    std::string bytes = "BEGIN:VCARD\r\nNOTE;X-LONG=" + std::string(3000, 'a') + ";ENCODING=QUOTED-PRINTABLE:";
    // Each break is a b followed by a soft line break, so the value joins to 25,000 b's and then
    // c.
    constexpr int Breaks = 25'000;
    for (int i = 0; i < Breaks; ++i)
        bytes += "b=\r\n";
    bytes += "c\r\nEND:VCARD\r\n";
    // The reader works on the bytes directly, and next() yields content lines until it yields
    // nothing.
    ContentLineReader reader(bytes);
    std::vector<ContentLine> lines;
    while (auto line = reader.next())
        lines.push_back(std::move(*line));
    // Three lines: BEGIN, the joined NOTE and END.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].value, std::string(Breaks, 'b') + "c");
    // headScans must not exceed the number of lines read, proving the head is searched once per
    // content line and not once per break.
    EXPECT_LE(reader.headScans(), lines.size());
}

// The encoding can come only with a folded continuation of the head: it still counts.
TEST(VCardLines, AnEncodingFoldedIntoTheHeadStillJoinsSoftBreaks)
{
    // The fold splits QUOTED-PRINTABLE itself, so the head has to be unfolded before the reader
    // decides whether abc= ends with a soft break.
    ContentLineReader reader("NOTE;ENCODING=QUOTED-PRINT\r\n ABLE:abc=\r\ndef\r\nFN:x\r\n");
    const auto note = reader.next();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isQuotedPrintable());
    // The soft break is removed and the next physical line joined, so abc= and def give abcdef.
    EXPECT_EQ(note->value, "abcdef");
    ASSERT_TRUE(reader.next());
    // FN:x is read as its own line, and then the input ends.
    EXPECT_FALSE(reader.next());
}

TEST(VCard, RefusesBytesWithoutACard)
{
    // Empty input, plain text, binary bytes (the explicit length of 10 keeps the embedded NUL), an
    // END without a BEGIN and another BEGIN type must all be refused as a whole.
    for (const std::string_view bytes :
         {std::string_view(""), std::string_view("just some text\n"),
          std::string_view("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), std::string_view("END:VCARD\nFN:x\n"),
          std::string_view("BEGIN:VCALENDAR\n")}) {
        // NoVCards carries no path here; the file test below checks that readVCardFile passes on
        // the same refusal.
        EXPECT_EQ(refusalOf([&] { readVCard(bytes); }), Refusal(RefusalCode::NoVCards))
            << testing::PrintToString(bytes);
    }
}

struct BirthdayCase {
    std::string_view value;
    // Either the moment readBirthday must give or the reason the card must be skipped for.
    std::variant<BirthMoment, SkipReason> expected;
};

BirthMoment moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    // The same fixed-date time form as person, with milliseconds added so that 23:59:59.5 can be
    // expressed.
    return {DateSerial::fromDate(year, month, day), DateSerial::fromDateTime(1899, 12, 30, hour, minute, second, ms)};
}

TEST(VCard, BirthdayFormsGiveTheDateAndTheTimeAsWritten)
{
    // Dates must be complete and in range: 1753-01-01 and 9999-12-31 pass, while 1752-12-31 and
    // 1990-02-29 are BadBirthday. A year alone or year-month is IncompleteBirthday, but the basic
    // 199003 is BadBirthday. Zone suffixes become offsets, so +0300 and +03 give 180, -05:30 gives
    // -330 and -00:00 gives 0, while +3 is refused. A space between date and time is refused,
    // though surrounding spaces are trimmed.
    const BirthdayCase cases[] = {
        {"19900315", moment(1990, 3, 15)},
        {" 1990-03-15 ", moment(1990, 3, 15)},
        {"19900315T14", moment(1990, 3, 15, 14)},
        {"19900315T1430", moment(1990, 3, 15, 14, 30)},
        {"1990-03-15T14:30", moment(1990, 3, 15, 14, 30)},
        {"1990-03-15T23:59:59.5", moment(1990, 3, 15, 23, 59, 59, 500)},
        {"1990-03-15T00:00:00.000Z", inZone(moment(1990, 3, 15), 0)},
        {"19900315T1430Z", inZone(moment(1990, 3, 15, 14, 30), 0)},
        {"19900315T143000+0300", inZone(moment(1990, 3, 15, 14, 30), 180)},
        {"1990-03-15T14:30:00-05:30", inZone(moment(1990, 3, 15, 14, 30), -330)},
        {"1990-03-15T14:30:00+03", inZone(moment(1990, 3, 15, 14, 30), 180)},
        {"1990-03-15T14:30-00:00", inZone(moment(1990, 3, 15, 14, 30), 0)},
        {"17530101", moment(1753, 1, 1)},
        {"99991231", moment(9999, 12, 31)},
        {"---15", SkipReason::NoBirthYear},
        {"", SkipReason::NoBirthday},
        {"1990", SkipReason::IncompleteBirthday},
        {"1990-03", SkipReason::IncompleteBirthday},
        {"1990-13", SkipReason::BadBirthday},
        {"199003", SkipReason::BadBirthday},
        {"1990-03T14", SkipReason::BadBirthday},
        {"1990-0315", SkipReason::BadBirthday},
        {"19900315T", SkipReason::BadBirthday},
        {"T1430", SkipReason::BadBirthday},
        {"19900315T2400", SkipReason::BadBirthday},
        {"19900315T1460", SkipReason::BadBirthday},
        {"1990-03-15T14:", SkipReason::BadBirthday},
        {"1990-03-15T14:30:", SkipReason::BadBirthday},
        {"1990-03-15T14:30:00+3", SkipReason::BadBirthday},
        {"1990-03-15T14:30:00Zulu", SkipReason::BadBirthday},
        {"19900315T143000x", SkipReason::BadBirthday},
        {"19901315", SkipReason::BadBirthday},
        {"19900229", SkipReason::BadBirthday},
        {"17521231", SkipReason::BadBirthday},
        {"1990-03-15 14:30", SkipReason::BadBirthday},
        {"+1990315", SkipReason::BadBirthday},
    };
    for (const BirthdayCase& c : cases) {
        // A BDAY line with no parameters, so only the form of the value decides; a VALUE=text
        // parameter is covered through readVCard instead.
        const ContentLine bday{"BDAY", {}, std::string(c.value)};
        EXPECT_EQ(readBirthday(bday), c.expected) << c.value;
    }
}

class VCardFile : public testing::Test {
protected:
    // Asserting that the temporary folder exists stops the test before any write goes to a path
    // that was never created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Binary mode keeps CR LF and the exact byte count, which the size-limit test depends on.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const
    {
        const auto path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::optional<Refusal> errorOf(const std::filesystem::path& path)
    {
        return refusalOf([&] { readVCardFile(path); });
    }

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is initialised from the directory already created; members
    // initialise in declaration order.
    const std::filesystem::path m_folder{m_dir.path().toStdString()};
};

TEST_F(VCardFile, ReadsAFileOfExactlyTheLimitAndRefusesOneByteMore)
{
    std::string bytes = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Big\r\nBDAY:1990-03-15\r\nEND:VCARD\r\n";
    // Pads the card with newlines to exactly VCardFileLimit bytes; blank lines after END:VCARD
    // change nothing in the result.
    bytes.resize(VCardFileLimit, '\n');
    const auto atLimit = write("at-limit.vcf", bytes);
    EXPECT_EQ(readVCardFile(atLimit).contacts, std::vector{person("Big", 1990, 3, 15)});

    // One byte more must be refused with both the path and the limit in the refusal.
    const auto over = write("over.vcf", bytes + "\n");
    EXPECT_EQ(errorOf(over), Refusal(RefusalCode::FileTooLarge, over.string(), VCardFileLimit));
}

TEST_F(VCardFile, NamesAFileThatCannotBeRead)
{
    const auto missing = m_folder / "missing.vcf";
    EXPECT_EQ(errorOf(missing), Refusal(RefusalCode::UnreadableFile, missing.string()));
    // A directory is refused the same way as a missing file, with its path named.
    EXPECT_EQ(errorOf(m_folder), Refusal(RefusalCode::UnreadableFile, m_folder.string()));
    // A named pipe no one writes to would block the reader for ever: it is no file to read.
    const auto pipe = m_folder / "contacts.vcf";
    // Makes a named pipe that only the owner can read and write; the reader must refuse it rather
    // than wait for a writer.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(errorOf(pipe), Refusal(RefusalCode::UnreadableFile, pipe.string()));
}

TEST_F(VCardFile, PassesOnTheErrorOfAFileWithoutCards)
{
    // A readable empty file reaches the card check and gives NoVCards, with no path attached.
    EXPECT_EQ(errorOf(write("empty.vcf", "")), Refusal(RefusalCode::NoVCards));
}

} // namespace
} // namespace zelvano
