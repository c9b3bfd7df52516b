/*
 * Turns zelvano-chart's command line into one action: a chart request, a text to print, or a
 * reminder request. parseChartOptions declares the options, answers --help and --version, and lets
 * --remind and --list-people return early after refusing the chart's options. For a chart, the
 * inputs are built in layers: first-run values and stored settings, then the stored --person, then
 * the options given. The outputs are checked against each other last. Every refusal goes through
 * fail, so parsing stops at the first problem with a one-line UsageError, and the stored people
 * are read at most once.
 */
#include "cli/ChartOptions.h"

#include "cli/ArgumentBytes.h"
#include "cli/CommandLinePeople.h"
#include "export/BmpWriter.h"
#include "settings/DateFieldRange.h"
#include "settings/FailureWithDetail.h"
#include "settings/ReadOnlySettingsKey.h"
#include "settings/SettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/StoredInputs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace zelvano {

namespace {

// formatNamed and formatOfFileName cast an index in this list straight to PictureFormat, so its
// order must follow that enum's. For example, "png" at index 2 becomes PictureFormat(2).
const QStringList FormatNames{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png"),
                              QStringLiteral("svg"), QStringLiteral("pdf")};

/// @p message with its control characters written as escapes (\n, \t, \x1b, …): a value quoted
/// in it can neither break the one line of the message nor drive the terminal.
QString withControlsEscaped(const QString& message)
{
    // Reserving the input's size covers the common case with no escapes; each escape only makes
    // the result longer.
    QString escaped;
    escaped.reserve(message.size());
    for (const QChar c : message) {
        const char16_t code = c.unicode();
        // Anything from space upwards except DEL is kept, non-ASCII text included, so only codes
        // 0x00–0x1f and 0x7f reach the branches below.
        if (code >= 0x20 && code != 0x7f)
            escaped += c;
        else if (code == u'\n')
            escaped += QLatin1String("\\n");
        else if (code == u'\t')
            escaped += QLatin1String("\\t");
        else if (code == u'\r')
            escaped += QLatin1String("\\r");
        else
            escaped += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
    }
    return escaped;
}

/// The arguments quoted in @p message come out as the bytes given, but for control characters.
[[noreturn]] void fail(const QString& message)
{
    // Escaping comes before encoding, so a control character quoted from an argument becomes
    // visible text in the one-line message.
    throw UsageError(encodeArgument(withControlsEscaped(message)));
}

// One parsed value in three forms, because callers need different ones: the day alone, the time of
// day alone, or both together.
struct DateAndTime {
    DateSerial date{};
    DateSerial time{};   ///< on the fixed date of the window's time field
    DateSerial moment{}; ///< the date at that time of day
};

/// How much of a time of day a date option takes after its 'T'.
enum class TimePart { None, Minutes, Seconds };

/// YYYY-MM-DD, then THH:MM or THH:MM[:SS] as @p timePart allows; a date the window's date
/// fields accept.
DateAndTime parseDate(const QString& option, const QString& text, TimePart timePart)
{
    // \z anchors at the very end of the text, so a trailing newline is refused; $ would let one
    // through.
    static const QRegularExpression dateOnly(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})\\z"));
    static const QRegularExpression dateMinutes(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}))?\\z"));
    static const QRegularExpression dateSeconds(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2}))?)?\\z"));
    // The pattern and the expected text are chosen by the same test, so the message always shows
    // the form that was actually checked.
    const QRegularExpression& pattern = timePart == TimePart::None      ? dateOnly
                                        : timePart == TimePart::Minutes ? dateMinutes
                                                                        : dateSeconds;
    const QString expected = timePart == TimePart::None      ? QStringLiteral("YYYY-MM-DD")
                             : timePart == TimePart::Minutes ? QStringLiteral("YYYY-MM-DD[THH:MM]")
                                                             : QStringLiteral("YYYY-MM-DD[THH:MM[:SS]]");
    const QRegularExpressionMatch m = pattern.match(text);
    // fail throws, so every call to bad ends the parse, and the checks after it never see a bad
    // value.
    const auto bad = [&] {
        fail(QStringLiteral("--%1: bad date '%2' (expected %3 from 1753-01-01 to 9999-12-31)")
                 .arg(option, text, expected));
    };
    if (!m.hasMatch())
        bad();
    // A time left out leaves groups 4–6 uncaptured; their empty strings read as 0, which gives
    // 00:00:00.
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // The pattern checks only the shape. "2024-02-30" or "T24:00" matches it and is refused here.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        bad();
    const DateSerial date = DateSerial::fromDate(year, month, day);
    // A real date outside the range the window's date fields accept is refused too, with the same
    // message.
    if (!DateFieldRange::contains(date))
        bad();
    // The time of day is placed on the date that FirstRun::BirthTime carries, the form in which a
    // birth time is held. The moment keeps the date that was given.
    const CalendarDate fixed = FirstRun::BirthTime.calendarDate();
    return {date, DateSerial::fromDateTime(fixed.year, fixed.month, fixed.day, hour, minute, second),
            DateSerial::fromDateTime(year, month, day, hour, minute, second)};
}

/// The clock's local time, to the second.
DateAndTime clockMoment(const QDateTime& local)
{
    // time is left at its default, because callers use only the date and moment of the present.
    const QDate d = local.date();
    const QTime t = local.time();
    return {.date = DateSerial::fromDate(d.year(), d.month(), d.day()),
            .moment = DateSerial::fromDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())};
}

int parseDays(const QString& text)
{
    // One to three digits keep toInt from overflowing and refuse signs, spaces and decimals.
    // Anything else reads as 0 and meets the same range check and message.
    static const QRegularExpression number(QStringLiteral("^\\d{1,3}\\z"));
    const int days = number.match(text).hasMatch() ? text.toInt() : 0;
    if (days < MinInterval || days > MaxInterval)
        fail(QStringLiteral("--days: must be a whole number from %1 to %2, not '%3'")
                 .arg(MinInterval)
                 .arg(MaxInterval)
                 .arg(text));
    return days;
}

/// Three periods in days with up to four decimals, read exactly into period units.
Periods parsePeriods(const QString& option, const QString& text)
{
    // The integer part takes one or two digits and the decimals at most four, so "1.23456" and
    // "100" are refused by shape before the range check.
    static const QRegularExpression period(QStringLiteral("^(\\d{1,2})(?:\\.(\\d{1,4}))?\\z"));
    const QStringList items = text.split(QLatin1Char(','));
    const auto bad = [&](const QString& item) {
        fail(QStringLiteral("--%1: bad period '%2' (expected P,E,I, each in days from 0.5 to 99.9999 "
                            "with up to four decimals)")
                 .arg(option, item));
    };
    // An empty item, as in "23,28,", fails the pattern below, and a count other than three is
    // refused whole.
    if (items.size() != 3)
        bad(text);
    Periods periods;
    for (std::size_t i = 0; i < AllCycles.size(); ++i) {
        const QString& item = items[static_cast<qsizetype>(i)];
        const QRegularExpressionMatch m = period.match(item);
        if (!m.hasMatch())
            bad(item);
        // The decimals are padded on the right to four digits, so the value is exact with no
        // floating point. "23.5" gives 23×10000 + 5000 = 235000, and "28" gives 280000.
        const auto units = static_cast<PeriodUnits>(m.captured(1).toUInt() * 10000
                                                    + m.captured(2).leftJustified(4, QLatin1Char('0')).toUInt());
        if (units < MinPeriod || units > MaxPeriod)
            bad(item);
        periods[AllCycles[i]] = units;
    }
    return periods;
}

void parseSize(const QString& text, ChartRequest& request)
{
    // Five digits at most keep toInt safe. "70000x10" still matches and is refused by the range
    // test. A text that does not match gives 0×0, which fails the test at width < 1.
    static const QRegularExpression size(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})\\z"));
    const QRegularExpressionMatch m = size.match(text);
    const int width = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int height = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        fail(QStringLiteral("--size: bad size '%1' (expected WxH, each from 1 to 65535 pixels)").arg(text));
    request.width = width;
    request.height = height;
}

/// The largest side libjpeg encodes (its JPEG_MAX_DIMENSION).
constexpr qint64 JpegMaxSide = 65500;
/// writeBmp's 32 bits a pixel.
constexpr qint64 BmpBytesPerPixel = 4;

/// Refuses a size the picture's format cannot hold, before anything is drawn: a BMP's size
/// fields have 32 bits, a JPEG's sides at most JpegMaxSide pixels.
void checkSizeFits(const ChartRequest& request)
{
    // The sides are widened to 64 bits before multiplying, because 4 × 65535 × 65535 overflows an
    // int.
    const qint64 width = request.width;
    const qint64 height = request.height;
    const auto refuse = [&](const QString& reason) {
        fail(QStringLiteral("--size: %1x%2 is too large for %3").arg(width).arg(height).arg(reason));
    };
    // For example, 32768×32768 needs 4 × 2^30 = 4294967296 bytes of pixels, already above
    // UINT32_MAX before the header is added, so it is refused. Other formats are not checked here.
    if (request.pictureFormat == PictureFormat::Bmp
        && qint64(BmpHeaderSize) + BmpBytesPerPixel * width * height > qint64(UINT32_MAX))
        refuse(QStringLiteral("BMP (a file of 4 GiB or more)"));
    if (request.pictureFormat == PictureFormat::Jpeg && (width > JpegMaxSide || height > JpegMaxSide))
        refuse(QStringLiteral("JPEG (at most %1 pixels a side)").arg(JpegMaxSide));
}

/// The value of an option that takes one; given twice it is refused rather than one of the
/// two silently dropped.
QString singleValue(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // Every caller here checks isSet first, which constFirst relies on, since an unset option has
    // no values.
    const QStringList values = parser.values(option);
    if (values.size() > 1)
        fail(QStringLiteral("--%1: given %2 times; give it once").arg(option.names().constFirst()).arg(values.size()));
    return values.constFirst();
}

/// An output's file name: never empty, which would name no file ('-' is standard output).
QString outputName(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // "--out=" gives an empty value, which parse accepts. It is refused here instead of opening a
    // file with no name.
    const QString name = singleValue(parser, option);
    if (name.isEmpty())
        fail(QStringLiteral("--%1: the file name is empty (give a file, or '-' for standard output)")
                 .arg(option.names().constFirst()));
    return name;
}

PictureFormat formatNamed(const QString& name)
{
    // The name is lowercased, so "PNG" is accepted. "jpeg" is not, since only formatOfFileName
    // takes that spelling.
    const qsizetype index = FormatNames.indexOf(name.toLower());
    if (index < 0)
        fail(QStringLiteral("--format: unknown format '%1' (expected bmp, jpg, png, svg or pdf)").arg(name));
    return static_cast<PictureFormat>(index);
}

Language languageNamed(const QString& name)
{
    // The match is exact: "RU" or "English" is refused. fail does not return, so no value follows
    // it.
    if (name == QLatin1String("ru"))
        return Language::Russian;
    if (name == QLatin1String("en"))
        return Language::English;
    fail(QStringLiteral("--language: unknown language '%1' (expected ru or en)").arg(name));
}

PictureFormat formatOfFileName(const QString& fileName)
{
    // suffix takes the text after the last dot, so "chart.v2.PNG" gives "png". A name with no dot
    // gives an empty suffix, which is refused.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    const qsizetype index = FormatNames.indexOf(suffix);
    if (index < 0)
        fail(QStringLiteral("--out: cannot tell the picture format of '%1' from its extension; give --format")
                 .arg(fileName));
    return static_cast<PictureFormat>(index);
}

/// The first-run values, then the stored settings over them as the window loads them.
ChartInputs storedInputs(const ChartDefaults& defaults, DateSerial today, bool useSettings,
                         std::vector<std::string>& warnings)
{
    // The first-run values stay in place for anything not loaded: all of them with --no-settings,
    // or those after a value that stopped the loading.
    StoredInputs stored;
    if (useSettings) {
        try {
            ReadOnlySettingsKey key(defaults.settingsKey());
            loadSettings(key, stored);
        } catch (const FailureWithDetail& e) {
            // FailureWithDetail is caught before std::exception, so its detail is added to the
            // warning as "message (detail)". The run goes on with what was read.
            warnings.emplace_back(std::string(e.what()) + " (" + e.detail() + ')');
        } catch (const std::exception& e) {
            warnings.emplace_back(e.what());
        }
    }
    // Only the date of the present becomes the start date. Marks, comparison and language are
    // filled in later by the caller.
    return {stored.interval(), stored.birthDate(), stored.birthTime(), today, stored.periods()};
}

} // namespace

ParsedChartOptions parseChartOptions(const QStringList& arguments, const ChartDefaults& defaults)
{
    // Options are only collected here. Defaults, layering and the checks between options all
    // happen after parsing.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws a biorhythm chart without a window: as a picture, on the default printer, as daily values\n"
        "(CSV) or as the critical days for a calendar (iCalendar), alone or compared with a second person;\n"
        "or reminds of critical days (--remind); or lists the stored people (--list-people).\n"
        "Inputs left out come from the stored person of --person, then from the stored settings of Zelvano,\n"
        "else from its first-run values; the start date is today (see --now). Options given win over all of them."));
    // Help and version are answered through isSet below rather than parser.process, so the parser
    // never prints or exits itself.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption birth(QStringLiteral("birth"),
                                   QStringLiteral("Birth date and time (time 00:00 when left out)."),
                                   QStringLiteral("YYYY-MM-DD[THH:MM[:SS]]"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("First day of the chart (default today)."),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption now(QStringLiteral("now"),
                                 QStringLiteral("The moment taken as now, for the default start date and the today "
                                                "line (default the clock; time 00:00 when left out)."),
                                 QStringLiteral("YYYY-MM-DD[THH:MM]"));
    const QCommandLineOption days(QStringLiteral("days"), QStringLiteral("Days the chart spans, 1..366."),
                                  QStringLiteral("N"));
    const QCommandLineOption periods(
        QStringLiteral("periods"),
        QStringLiteral("Physical, emotional and intellectual periods in days, up to four decimals."),
        QStringLiteral("P,E,I"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Picture size in pixels (default 2524x1208)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption noSettings(QStringLiteral("no-settings"), QStringLiteral("Ignore the stored settings."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Write the chart as a picture ('-': standard output)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("Picture format (default: from the extension of FILE)."),
                                    QStringLiteral("bmp|jpg|png|svg|pdf"));
    const QCommandLineOption print(QStringLiteral("print"), QStringLiteral("Print the chart on the default printer."));
    const QCommandLineOption markCritical(
        QStringLiteral("mark-critical"),
        QStringLiteral("Mark each zero crossing on the chart with a circle in its cycle's colour."));
    const QCommandLineOption markToday(QStringLiteral("mark-today"),
                                       QStringLiteral("Mark now on the chart with a grey vertical line."));
    const QCommandLineOption values(
        QStringLiteral("values"),
        QStringLiteral("Write the daily values and critical cycles as CSV ('-': standard output)."),
        QStringLiteral("FILE"));
    const QCommandLineOption ics(QStringLiteral("ics"),
                                 QStringLiteral("Write the critical days as an iCalendar file ('-': standard output)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Language of the cycle and month names, calendar summaries and notifications (default: the "
                       "desktop's, English for English and Russian for any other)."),
        QStringLiteral("ru|en"));
    const QCommandLineOption remind(
        QStringLiteral("remind"),
        QStringLiteral("Send a desktop notification for each stored person whose reminder is on and whose cycles "
                       "cross zero on the day of --now, once a day. People whose stored data cannot be read are "
                       "named on standard error and, once a day, in a notification of their own; the exit status "
                       "is then 1."));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"), QStringLiteral("With --remind: print what would be sent; send and record nothing."));
    const QCommandLineOption person(
        QStringLiteral("person"),
        QStringLiteral("The stored person's chart: their birth date, time and periods, where --birth and --periods "
                       "are not given (the name as in the list, in any case)."),
        QStringLiteral("NAME"));
    const QCommandLineOption compare(
        QStringLiteral("compare"),
        QStringLiteral("Compare with the stored person: their curves dashed over the chart, with their own periods."),
        QStringLiteral("NAME"));
    const QCommandLineOption compareBirth(
        QStringLiteral("compare-birth"),
        QStringLiteral("Compare with a person born then: their curves dashed over the chart (time 00:00 when left "
                       "out)."),
        QStringLiteral("YYYY-MM-DD[THH:MM]"));
    const QCommandLineOption comparePeriods(
        QStringLiteral("compare-periods"),
        QStringLiteral("The compared person's periods (default: the stored person's, else the standard ones)."),
        QStringLiteral("P,E,I"));
    const QCommandLineOption compat(
        QStringLiteral("compat"),
        QStringLiteral("Write the two people's compatibility, per cycle and overall, to standard output."));
    const QCommandLineOption listPeople(
        QStringLiteral("list-people"),
        QStringLiteral("Write the names of the stored people to standard output, one a line, in the list's order."));
    // parse treats any option missing from this list as unknown.
    parser.addOptions({birth,          from,      now,        days,   periods, size,
                       noSettings,     out,       format,     print,  values,  ics,
                       markCritical,   markToday, language,   person, compare, compareBirth,
                       comparePeriods, compat,    listPeople, remind, dryRun});

    // An unknown option or a missing value goes through fail like every other refusal, so the same
    // escaping applies.
    if (!parser.parse(arguments))
        fail(parser.errorText());
    // Help is checked before version and before positional arguments, so "--help extra" still
    // prints help. Its warnings are empty.
    if (parser.isSet(help))
        return {ChartInfo{parser.helpText()}, {}};
    if (parser.isSet(version))
        return {ChartInfo{QCoreApplication::applicationName() + QLatin1Char(' ')
                          + QCoreApplication::applicationVersion() + QLatin1Char('\n')},
                {}};
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));

    // --now is parsed before the actions split, so a bad --now is refused even with --remind. Its
    // date serves as the default start and the reminder day, and its moment places the today line.
    const DateAndTime present = parser.isSet(now)
                                    ? parseDate(now.names().constFirst(), singleValue(parser, now), TimePart::Minutes)
                                    : clockMoment(defaults.now);
    const Language textLanguage =
        parser.isSet(language) ? languageNamed(singleValue(parser, language)) : defaults.language;
    // The options of a chart, which the other actions take none of.
    const std::vector<QCommandLineOption> chartOptions{
        birth,  from, days,         periods,   size,   noSettings, out,          format,         print,
        values, ics,  markCritical, markToday, person, compare,    compareBirth, comparePeriods, compat};
    // The check applies only when the action itself is given, so refuseWith(noSettings, …) does
    // nothing without --no-settings. The first clash is reported, for example "--remind: --out
    // cannot be given with it".
    const auto refuseWith = [&](const QCommandLineOption& action, const std::vector<QCommandLineOption>& refused) {
        for (const QCommandLineOption& option : refused) {
            if (parser.isSet(action) && parser.isSet(option))
                fail(QStringLiteral("--%1: --%2 cannot be given with it")
                         .arg(action.names().constFirst(), option.names().constFirst()));
        }
    };
    // A reminder returns before any settings or stored people are read here.
    if (parser.isSet(remind)) {
        refuseWith(remind, chartOptions);
        refuseWith(remind, {listPeople});
        return {ReminderRequest{present.date, textLanguage, parser.isSet(dryRun)}, {}};
    }
    // Reached only without --remind, so a lone --dry-run is refused.
    if (parser.isSet(dryRun))
        fail(QStringLiteral("--dry-run: give it with --remind"));
    if (parser.isSet(listPeople)) {
        refuseWith(listPeople, chartOptions);
        // --now and --language, already parsed above, change nothing in a list of names, so giving
        // them is refused.
        refuseWith(listPeople, {now, language});
        const StoredPeople stored = readStoredPeople(defaults.settingsKey());
        QString names;
        for (const Person& listed : stored.list.people())
            names += QString::fromStdString(listed.name) + QLatin1Char('\n');
        // Damage is one message, so the names come with at most one warning.
        return {ChartInfo{names}, stored.damage.empty() ? std::vector<std::string>{} : std::vector{stored.damage}};
    }
    // The stored people live with the settings, so --no-settings cannot go with --person or
    // --compare. --compare-birth is allowed with it.
    refuseWith(noSettings, {person, compare});
    refuseWith(compare, {compareBirth});
    const bool comparing = parser.isSet(compare) || parser.isSet(compareBirth);
    // This check also makes sure comparison is set before comparePeriods is applied to it below.
    for (const QCommandLineOption& option : {comparePeriods, compat}) {
        if (parser.isSet(option) && !comparing)
            fail(QStringLiteral("--%1: give it with --compare or --compare-birth").arg(option.names().constFirst()));
    }

    // request refers into parsed.action, which is not reassigned afterwards, so the reference
    // stays valid until the return.
    ParsedChartOptions parsed{ChartRequest{}, {}};
    ChartRequest& request = std::get<ChartRequest>(parsed.action);
    request.inputs = storedInputs(defaults, present.date, !parser.isSet(noSettings), parsed.warnings);
    request.inputs.marks = {
        .criticalDays = parser.isSet(markCritical), .today = parser.isSet(markToday), .now = present.moment};
    // Read only when a name asks for them, so that a chart of the six values costs no more.
    std::optional<StoredPeople> people;
    // The people are loaded on the first name only, so their damage is warned once even when
    // --person and --compare both need them.
    const auto storedPerson = [&](const QCommandLineOption& option) -> Person {
        if (!people) {
            people = readStoredPeople(defaults.settingsKey());
            if (!people->damage.empty())
                parsed.warnings.push_back(people->damage);
        }
        const QString name = singleValue(parser, option);
        const Person* found = personNamed(people->list, name);
        // A name is looked up through personNamed, which matches in any case and refuses a name
        // that is not valid UTF-16.
        if (found == nullptr)
            // The damage that may explain it would otherwise be lost with the warnings.
            fail(QStringLiteral("--%1: no stored person is named '%2'%3")
                     .arg(option.names().constFirst(), name,
                          people->damage.empty() ? QString()
                                                 : QStringLiteral("; ") + QString::fromStdString(people->damage)));
        return *found;
    };
    // Stays empty without --person, and the comparison's first name is then empty too.
    std::string firstName;
    // The stored person comes before --birth and --periods. "--person Ann --periods 23,28,33"
    // keeps Ann's birth and takes the periods given.
    if (parser.isSet(person)) {
        const Person first = storedPerson(person);
        request.inputs.birthDate = first.birthDate;
        request.inputs.birthTime = first.birthTime;
        request.inputs.periods = first.periods;
        firstName = first.name;
    }
    if (parser.isSet(birth)) {
        // Only the date and the time of day are used. The time sits on the fixed date, as the
        // stored birth time does.
        const DateAndTime moment = parseDate(birth.names().constFirst(), singleValue(parser, birth), TimePart::Seconds);
        request.inputs.birthDate = moment.date;
        request.inputs.birthTime = moment.time;
    }
    if (parser.isSet(from))
        request.inputs.startDate = parseDate(from.names().constFirst(), singleValue(parser, from), TimePart::None).date;
    if (parser.isSet(days))
        request.inputs.days = parseDays(singleValue(parser, days));
    if (parser.isSet(periods))
        request.inputs.periods = parsePeriods(periods.names().constFirst(), singleValue(parser, periods));
    // A stored person is compared with their own periods, a bare birth moment with the standard
    // ones. --compare-periods below replaces either.
    if (parser.isSet(compare)) {
        const Person second = storedPerson(compare);
        request.inputs.comparison =
            Comparison{second.birthDate, second.birthTime, second.periods, firstName, second.name};
    } else if (parser.isSet(compareBirth)) {
        const DateAndTime moment =
            parseDate(compareBirth.names().constFirst(), singleValue(parser, compareBirth), TimePart::Minutes);
        request.inputs.comparison = Comparison{moment.date, moment.time, StandardPeriods, firstName, {}};
    }
    if (parser.isSet(comparePeriods))
        request.inputs.comparison->periods =
            parsePeriods(comparePeriods.names().constFirst(), singleValue(parser, comparePeriods));
    // The size is set before --out is handled, so that checkSizeFits sees it.
    if (parser.isSet(size))
        parseSize(singleValue(parser, size), request);
    request.inputs.language = textLanguage;

    if (parser.isSet(out)) {
        const QString picture = outputName(parser, out);
        request.picture = OutputName{encodeArgument(picture)};
        // An explicit --format wins over the extension. "-" has no extension, so it needs
        // --format.
        if (parser.isSet(format))
            request.pictureFormat = formatNamed(singleValue(parser, format));
        else if (request.picture->isStandardOutput())
            fail(QStringLiteral("--out -: give the picture format with --format"));
        else
            request.pictureFormat = formatOfFileName(picture);
        checkSizeFits(request);
    } else if (parser.isSet(format)) {
        fail(QStringLiteral("--format: there is no --out picture to apply it to"));
    }
    request.print = parser.isSet(print);
    if (parser.isSet(values))
        request.values = OutputName{encodeArgument(outputName(parser, values))};
    if (parser.isSet(ics))
        request.calendar = OutputName{encodeArgument(outputName(parser, ics))};
    request.compatibility = parser.isSet(compat);

    // Every output counts here, so --print alone, --compat alone and --values alone are each
    // enough.
    if (!request.picture && !request.print && !request.values && !request.calendar && !request.compatibility)
        fail(QStringLiteral(
            "nothing to do: give --out, --print, --values, --ics, --compat, --list-people or --remind (see --help)"));
    // For example, "--out - --values -" counts 2 and is refused, because the two outputs would mix
    // on one stream.
    const int toStandardOutput = int(request.picture && request.picture->isStandardOutput())
                                 + int(request.values && request.values->isStandardOutput())
                                 + int(request.calendar && request.calendar->isStandardOutput());
    if (toStandardOutput > 1)
        fail(QStringLiteral("only one output can go to standard output ('-')"));
    // --compat writes to standard output itself, so any other output sent there would mix with its
    // lines.
    if (toStandardOutput > 0 && request.compatibility)
        fail(QStringLiteral("--compat: its lines go to standard output; give the other output a file"));
    return parsed;
}

} // namespace zelvano
