#include "WindowChecks.h"

#include "chart/ChartRenderer.h"
#include "chart/QPainterCanvas.h"
#include "settings/FileSettingsKey.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsStore.h"
#include "ui/DateTimePicker.h"
#include "ui/Main.h"
#include "ui/PaintBox.h"
#include "ui/SpinEdit.h"

#include <QPainter>

#include <algorithm>
#include <exception>

namespace zelvano::monkey {

namespace {

template <typename Control>
const Control& control(const TMainForm& form, const char* name)
{
    const auto* found = form.findChild<const Control*>(QLatin1String(name));
    Q_ASSERT(found != nullptr);
    return *found;
}

/// The six values, as the window's controls hold them or as a file gave them.
struct StoredValues {
    std::optional<std::int32_t> interval;
    std::optional<DateSerial> birthDate;
    std::optional<DateSerial> birthTime;
    Periods periods{{0, 0, 0}};

    static StoredValues of(const TMainForm& form)
    {
        return {control<SpinEdit>(form, "SpinEdit1").value(),
                control<DateTimePicker>(form, "DateTimePicker1").value(),
                control<DateTimePicker>(form, "DateTimePicker2").value(), form.periods()};
    }
    QString describe() const
    {
        auto serial = [](const std::optional<DateSerial>& value) {
            return value ? QString::number(value->value(), 'g', 17) : QStringLiteral("none");
        };
        return QStringLiteral("interval %1, birth date %2, birth time %3, periods %4 %5 %6")
            .arg(interval ? QString::number(*interval) : QStringLiteral("none"),
                 serial(birthDate), serial(birthTime))
            .arg(periods.units[0])
            .arg(periods.units[1])
            .arg(periods.units[2]);
    }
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
    std::int32_t interval() const override { return 0; }
    DateSerial birthDate() const override { return {}; }
    DateSerial birthTime() const override { return {}; }
    Periods periods() const override { return values.periods; }
};

} // namespace

std::optional<QString> chartMismatch(const TMainForm& form)
{
    const auto& box = control<PaintBox>(form, "PaintBox1");
    if (box.width() < 1 || box.height() < 1)
        return std::nullopt;
    const QImage shown = box.image().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != box.size() * box.devicePixelRatioF())
        return QStringLiteral("the box of %1 x %2 shows a picture of %3 x %4")
            .arg(box.width())
            .arg(box.height())
            .arg(shown.width())
            .arg(shown.height());

    const auto& interval = control<SpinEdit>(form, "SpinEdit1");
    ChartInputs inputs;
    inputs.days = std::clamp(interval.value(), interval.minimum(), interval.maximum());
    inputs.birthDate = control<DateTimePicker>(form, "DateTimePicker1").value();
    inputs.birthTime = control<DateTimePicker>(form, "DateTimePicker2").value();
    inputs.startDate = control<DateTimePicker>(form, "DateTimePicker3").value();
    inputs.periods = form.periods();
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(box.palette().color(QPalette::Window));
    {
        QPainter painter(&expected);
        QPainterCanvas canvas(painter);
        renderChart(canvas, expected.width(), expected.height(), inputs);
    }
    if (shown == expected)
        return std::nullopt;
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            off += shown.pixel(x, y) != expected.pixel(x, y);
    return QStringLiteral("the chart box (%1 x %2) differs from a fresh chart in %3 pixels; "
                          "the controls hold %4, start date %5")
        .arg(shown.width())
        .arg(shown.height())
        .arg(off)
        .arg(controlValues(form))
        .arg(inputs.startDate.value(), 0, 'g', 17);
}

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

QString controlValues(const TMainForm& form)
{
    return StoredValues::of(form).describe();
}

} // namespace zelvano::monkey
