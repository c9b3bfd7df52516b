/*
 * Checks that the main window agrees with what it should show and store. It compares the chart
 * box's pixels with the chart rendered afresh from the controls' values. It compares the settings
 * file with those controls, checks a saved picture's format and size, and writes the controls as
 * one log line. control finds a child by object name. StoredValues gathers the interval, birth
 * date, birth time and three periods into one comparable value, and both the settings check and
 * the log line go through it. LoadedValues lets the real loader fill a StoredValues.
 */
#include "WindowChecks.h"

#include "chart/ChartRenderer.h"
#include "export/QPainterCanvas.h"
#include "people/PeopleList.h"
#include "settings/FileSettingsKey.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsStore.h"
#include "ui/ChartCommands.h"
#include "ui/DateTimePicker.h"
#include "ui/Main.h"
#include "ui/PaintBox.h"
#include "ui/PersonSwitch.h"
#include "ui/SaveFilePrompt.h"
#include "ui/SpinEdit.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace zelvano::monkey {

namespace {

// The name must match a child's objectName exactly. Q_ASSERT catches a missing one only in builds
// with assertions enabled.
template <typename Control> const Control& control(const TMainForm& form, const char* name)
{
    const auto* found = form.findChild<const Control*>(QLatin1String(name));
    Q_ASSERT(found != nullptr);
    return *found;
}

/// The six values, as the window's controls hold them or as a file gave them.
struct StoredValues {
    // These are optional, so a control holding no value and a value the loader never applied both
    // read as none and compare equal.
    std::optional<std::int32_t> interval;
    std::optional<DateSerial> birthDate;
    std::optional<DateSerial> birthTime;
    // Periods start at zero, so a kind the loader never applied keeps zero.
    Periods periods{{0, 0, 0}};

    static StoredValues of(const TMainForm& form)
    {
        return {control<SpinEdit>(form, "SpinEdit1").value(), control<DateTimePicker>(form, "DateTimePicker1").value(),
                control<DateTimePicker>(form, "DateTimePicker2").value(), form.periods()};
    }
    // Seventeen significant digits print any two different doubles differently, so two values that
    // fail == never print alike.
    QString describe() const
    {
        auto serial = [](const std::optional<DateSerial>& value) {
            return value ? QString::number(value->value(), 'g', 17) : QStringLiteral("none");
        };
        return QStringLiteral("interval %1, birth date %2, birth time %3, periods %4 %5 %6")
            .arg(interval ? QString::number(*interval) : QStringLiteral("none"), serial(birthDate), serial(birthTime))
            .arg(periods.units[0])
            .arg(periods.units[1])
            .arg(periods.units[2]);
    }
    // The defaulted comparison checks every member, and compares dates and times by exact double
    // equality.
    friend bool operator==(const StoredValues&, const StoredValues&) = default;
};

/// Takes what the settings store loads, as it is given.
class LoadedValues final : public SettingsFields {
public:
    StoredValues values;

    void applyInterval(std::int32_t days) override { values.interval = days; }
    void applyBirthDate(DateSerial value) override { values.birthDate = value; }
    void applyBirthTime(DateSerial value) override { values.birthTime = value; }
    void applyPeriod(CycleKind kind, PeriodUnits period) override { values.periods[kind] = period; }
    // Only values is compared. These getters give fixed zeros, while periods() gives what has been
    // applied so far.
    std::int32_t interval() const override { return 0; }
    DateSerial birthDate() const override { return {}; }
    DateSerial birthTime() const override { return {}; }
    Periods periods() const override { return values.periods; }
};

// The image has the same RGB32 format as the converted box picture, so pixel values can be
// compared directly.
QImage freshChart(const ChartInputs& inputs, QSize size, const QColor& ground)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    renderChart(canvas, image.width(), image.height(), inputs);
    return image;
}

/// The marks switched on in the window's commands, at @p now.
ChartMarks marksShown(const TMainForm& form, const QDateTime& now)
{
    const MarkOptions marks = control<ChartCommands>(form, "ChartCommands").marks();
    const QDate date = now.date();
    const QTime time = now.time();
    // The time is passed in rather than read here, so the caller can give the moment the window
    // drew at. The milliseconds are kept too.
    return {marks.criticalDays, marks.today,
            DateSerial::fromDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                     time.msec())};
}

/// The person the window's list compares the current one with, if any.
std::optional<Comparison> comparisonShown(const TMainForm& form)
{
    const auto* people = form.findChild<const PersonSwitch*>();
    Q_ASSERT(people != nullptr);
    const PeopleList& list = people->list();
    // No compared person means no comparison at all. A missing current person only leaves the
    // first name empty.
    const Person* second = list.find(list.compareId());
    if (second == nullptr)
        return std::nullopt;
    const Person* first = list.find(list.currentId());
    return Comparison{second->birthDate, second->birthTime, second->periods,
                      first == nullptr ? std::string() : first->name, second->name};
}

} // namespace

std::optional<QString> chartMismatch(const TMainForm& form, const QDateTime& now, const QString& evidence)
{
    const auto& box = control<PaintBox>(form, "PaintBox1");
    // A box with no area cannot show a chart, so it counts as agreeing.
    if (box.width() < 1 || box.height() < 1)
        return std::nullopt;
    const QImage shown = box.image().convertToFormat(QImage::Format_RGB32);
    // deviceSize is in device pixels while width and height are logical, so on a scaled screen the
    // message shows differing units.
    if (shown.size() != box.deviceSize())
        return QStringLiteral("the box of %1 x %2 shows a picture of %3 x %4")
            .arg(box.width())
            .arg(box.height())
            .arg(shown.width())
            .arg(shown.height());

    const auto& interval = control<SpinEdit>(form, "SpinEdit1");
    ChartInputs inputs;
    // A spin value outside its range is drawn at the nearest bound: with a range of 1 to 100, 250
    // gives 100.
    inputs.days = std::clamp(interval.value(), interval.minimum(), interval.maximum());
    inputs.birthDate = control<DateTimePicker>(form, "DateTimePicker1").value();
    inputs.birthTime = control<DateTimePicker>(form, "DateTimePicker2").value();
    inputs.startDate = control<DateTimePicker>(form, "DateTimePicker3").value();
    inputs.periods = form.periods();
    inputs.marks = marksShown(form, now);
    inputs.comparison = comparisonShown(form);
    // The chart leaves its bottom row, and the edges of what it draws smoothly, partly as the
    // box held them before; so only the pixels it paints alike over two different grounds are
    // compared.
    const QImage expected = freshChart(inputs, shown.size(), box.palette().color(QPalette::Window));
    // The chart is drawn over the window colour and again over pure blue. Only pixels that come
    // out equal on both grounds are painted by the chart itself.
    const QImage otherGround = freshChart(inputs, shown.size(), QColor(0, 0, 255));
    int off = 0;
    QPoint first;
    // off++ == 0 is true only for the first differing pixel, so first records that pixel while off
    // counts them all.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (expected.pixel(x, y) == otherGround.pixel(x, y) && shown.pixel(x, y) != expected.pixel(x, y)
                && off++ == 0)
                first = QPoint(x, y);
    if (off == 0)
        return std::nullopt;
    shown.save(evidence + QStringLiteral("-shown.png"));
    expected.save(evidence + QStringLiteral("-fresh.png"));
    // QString::arg fills the lowest-numbered placeholder left, so the calls go in the order %1 to
    // %10, not in the order the text shows. The final two-string arg fills %9 and %10.
    return QStringLiteral("the chart box (%1 x %2) differs from a fresh chart in %3 of the pixels it paints, "
                          "the first at %7, %8: %9 instead of %10 (pictures: %6-shown.png, "
                          "-fresh.png); the controls hold %4, start date %5")
        .arg(shown.width())
        .arg(shown.height())
        .arg(off)
        .arg(controlValues(form))
        .arg(inputs.startDate.value(), 0, 'g', 17)
        .arg(evidence)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor(shown.pixel(first)).name(), QColor(expected.pixel(first)).name());
}

// Any std::exception from the loader, a damaged file included, becomes the message instead of
// leaving the check.
std::optional<QString> settingsMismatch(const TMainForm& form, const QString& path)
{
    FileSettingsKey key(path);
    LoadedValues loaded;
    try {
        loadSettings(key, loaded);
    } catch (const std::exception& failure) {
        return QStringLiteral("the saved settings do not load: %1").arg(QString::fromUtf8(failure.what()));
    }
    const StoredValues shown = StoredValues::of(form);
    if (loaded.values == shown)
        return std::nullopt;
    return QStringLiteral("the settings file holds %1, the controls %2")
        .arg(loaded.values.describe(), shown.describe());
}

std::optional<QString> savedPictureFault(const TMainForm& form, const SaveChoice& choice)
{
    // Any format other than Bmp is read as JPEG. Naming the format makes a file written in another
    // format fail to read.
    const QByteArray format = choice.format == PictureFormat::Bmp ? "bmp" : "jpeg";
    QImageReader reader(choice.fileName, format);
    const QImage picture = reader.read();
    if (picture.isNull())
        return QStringLiteral("the picture saved without a word as %1 does not read as %2: %3")
            .arg(choice.fileName, QString::fromLatin1(format), reader.errorString());
    // The logical box size times four: a box of 300 x 200 expects 1200 x 800.
    const QSize expected = 4 * control<PaintBox>(form, "PaintBox1").size();
    if (picture.size() != expected)
        return QStringLiteral("the picture saved as %1 is %2 x %3, not %4 x %5")
            .arg(choice.fileName)
            .arg(picture.width())
            .arg(picture.height())
            .arg(expected.width())
            .arg(expected.height());
    return std::nullopt;
}

QString controlValues(const TMainForm& form)
{
    // The start date appears as the picker's text here, while chartMismatch logs its serial.
    return StoredValues::of(form).describe() + QStringLiteral(", start date ")
           + control<DateTimePicker>(form, "DateTimePicker3").text();
}

} // namespace zelvano::monkey
