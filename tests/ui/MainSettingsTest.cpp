#include "MainFormFixture.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "tests/support/StoredBytes.h"
#include "ui/DateTimePicker.h"
#include "ui/MaskEdit.h"
#include "ui/PaintBox.h"
#include "ui/SpeedButton.h"
#include "ui/SpinEdit.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace zelvano::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Value = MemorySettingsKey::Value;

/// The inputs as the window shows them, and the periods the chart is drawn with.
struct Inputs {
    QString interval;
    QDate birthDate;
    QTime birthTime;
    QStringList periodTexts;
    Periods periods;
};

const Inputs Defaults{"31", QDate(2004, 8, 4), QTime(0, 0), {"23.6884", "28.4261", "33.1638"}, StandardPeriods};
// What storeEarlierRun() leaves in the key, as the window shows it.
const Inputs EarlierRun{
    "45", QDate(1980, 1, 1), QTime(6, 0), {"23.0000", "28.0000", "33.0000"}, Periods{{230000, 280000, 330000}}};

class MainSettings : public MainFormFixture {
protected:
    /// The six values of an earlier run, each different from the window's defaults.
    void storeEarlierRun()
    {
        m_settings.put("Interval", ValueType::Dword, dword(45));
        m_settings.put("BirthDate", ValueType::Binary, binary(29221.75)); // 1980-01-01 18:00
        m_settings.put("BirthTime", ValueType::Binary, binary(38203.25)); // 06:00
        m_settings.put("FT", ValueType::Dword, dword(230000));
        m_settings.put("ET", ValueType::Dword, dword(280000));
        m_settings.put("IT", ValueType::Dword, dword(330000));
    }

    void expectShown(const Inputs& expected) const
    {
        EXPECT_EQ(control<SpinEdit>("SpinEdit1")->text(), expected.interval);
        EXPECT_EQ(control<DateTimePicker>("DateTimePicker1")->date(), expected.birthDate);
        EXPECT_EQ(control<DateTimePicker>("DateTimePicker2")->time(), expected.birthTime);
        const QStringList texts{control<MaskEdit>("MaskEdit1")->text(), control<MaskEdit>("MaskEdit2")->text(),
                                control<MaskEdit>("MaskEdit3")->text()};
        EXPECT_EQ(texts, expected.periodTexts);
        EXPECT_EQ(m_form->periods(), expected.periods);
        // The chart on screen is drawn from these inputs.
        EXPECT_EQ(pixelsOffChart(std::clamp(expected.interval.toInt(), 1, 366)), 0);
    }

    static void expectErrorBox(const QString& text)
    {
        const std::vector<ShownBox> boxes = MessageBoxRecorder::instance().take();
        ASSERT_EQ(boxes.size(), 1u) << text.toStdString();
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].title, "Zelvano");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_FALSE(boxes[0].owned);
    }

    static void expectNoBox() { EXPECT_THAT(MessageBoxRecorder::instance().take(), IsEmpty()); }

    /// Types @p text over the whole of a field, as the user does after entering it with Tab.
    void typeOver(const char* name, const QString& text)
    {
        auto* field = control<QLineEdit>(name);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    const QImage& chart() const { return control<PaintBox>("PaintBox1")->image(); }
};

TEST_F(MainSettings, FirstRunShowsTheDefaultsAndClosingStoresTheSixValuesInOrder)
{
    EXPECT_FALSE(m_settings.exists());
    expectShown(Defaults);
    expectNoBox();

    EXPECT_TRUE(m_form->close());
    EXPECT_FALSE(m_form->isVisible());
    expectNoBox();
    EXPECT_THAT(m_settings.writeLog(), ElementsAre("Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"));
    // 2004-08-04 at midnight is 38203.0; the time field stores 00:00 on that same date.
    const Bytes midnight{0x00, 0x00, 0x00, 0x00, 0x60, 0xa7, 0xe2, 0x40};
    const auto& values = m_settings.values();
    EXPECT_EQ(values.at("Interval"), (Value{ValueType::Dword, {0x1f, 0, 0, 0}}));
    EXPECT_EQ(values.at("BirthDate"), (Value{ValueType::Binary, midnight}));
    EXPECT_EQ(values.at("BirthTime"), (Value{ValueType::Binary, midnight}));
    EXPECT_EQ(values.at("FT"), (Value{ValueType::Dword, {0x54, 0x9d, 0x03, 0x00}})); // 236884
    EXPECT_EQ(values.at("ET"), (Value{ValueType::Dword, dword(284261)}));
    EXPECT_EQ(values.at("IT"), (Value{ValueType::Dword, dword(331638)}));
    EXPECT_EQ(values.size(), 6u);
    EXPECT_FALSE(m_settings.isOpen());
}

TEST_F(MainSettings, EveryInputComesBackAtTheNextStartAndIsDrawnAgain)
{
    typeOver("SpinEdit1", "100");
    control<DateTimePicker>("DateTimePicker1")->setDate(QDate(1969, 7, 20));
    control<DateTimePicker>("DateTimePicker2")->setTime(QTime(6, 0));
    typeOver("MaskEdit1", "123456");
    typeOver("MaskEdit2", "456789");
    typeOver("MaskEdit3", "987654");
    const Inputs changed{
        "100", QDate(1969, 7, 20), QTime(6, 0), {"12.3456", "45.6789", "98.7654"}, Periods{{123456, 456789, 987654}}};
    expectShown(changed);
    const QImage before = chart();

    ASSERT_TRUE(m_form->close());
    const auto& values = m_settings.values();
    EXPECT_EQ(values.at("Interval").data, dword(100));
    EXPECT_EQ(values.at("BirthDate").data, binary(DateSerial::fromDate(1969, 7, 20).value()));
    EXPECT_EQ(values.at("BirthTime").data, binary(38203.25));
    EXPECT_EQ(values.at("FT").data, dword(123456));
    EXPECT_EQ(values.at("ET").data, dword(456789));
    EXPECT_EQ(values.at("IT").data, dword(987654));

    restartForm();
    expectNoBox();
    expectShown(changed);
    EXPECT_EQ(chart(), before);
}

// The interval is stored as the field reads it, and the field clamps it when it is loaded.
TEST_F(MainSettings, IntervalOutsideTheRangeIsStoredAsTypedAndShownClamped)
{
    for (const auto& [typed, shown] : {std::pair{500, "366"}, {0, "1"}, {-5, "1"}}) {
        SCOPED_TRACE(typed);
        typeOver("SpinEdit1", QString::number(typed));
        ASSERT_TRUE(m_form->close());
        EXPECT_EQ(m_settings.values().at("Interval").data, dword(static_cast<std::uint32_t>(typed)));

        restartForm();
        expectNoBox();
        EXPECT_EQ(control<SpinEdit>("SpinEdit1")->text(), shown);
        EXPECT_EQ(pixelsOffChart(QString(shown).toInt()), 0);
    }
}

// A date value carries more than its field keeps: the date field keeps the day, the time
// field the time of day on its own fixed date, so the chart does not depend on the rest.
TEST_F(MainSettings, StoredDatesGiveOnlyWhatTheirFieldsHold)
{
    storeEarlierRun();
    restartForm();
    const QImage reference = chart();
    for (const double birthTime : {29221.25, -1.25, 2958465.25}) {
        SCOPED_TRACE(birthTime);
        m_settings.put("BirthTime", ValueType::Binary, binary(birthTime));
        restartForm();
        expectNoBox();
        EXPECT_EQ(control<DateTimePicker>("DateTimePicker1")->value(), DateSerial::fromDate(1980, 1, 1));
        EXPECT_EQ(control<DateTimePicker>("DateTimePicker2")->value(), DateSerial(38203.25));
        EXPECT_EQ(chart(), reference);
    }
}

struct LoadFailure {
    const char* change;
    void (*apply)(MemorySettingsKey&);
    QString message;
    Inputs shown;
};

// What each failure leaves applied. The period fields are filled only by a loading that
// succeeds, so after a failure they keep their starting texts, even where the chart already
// uses a period loaded before it.
// clang-format off
const LoadFailure LoadFailures[] = {
    {"only Interval and BirthDate stored",
     [](MemorySettingsKey& k) { for (auto n : {"BirthTime", "FT", "ET", "IT"}) k.remove(n); },
     "Failed to get data for 'BirthTime'",
     {"45", QDate(1980, 1, 1), QTime(0, 0), Defaults.periodTexts, StandardPeriods}},
    {"BirthDate as a DWORD",
     [](MemorySettingsKey& k) { k.put("BirthDate", ValueType::Dword, dword(29221)); },
     "Invalid data type for 'BirthDate'",
     {"45", QDate(2004, 8, 4), QTime(0, 0), Defaults.periodTexts, StandardPeriods}},
    {"BirthDate of 16 bytes",
     [](MemorySettingsKey& k) { k.put("BirthDate", ValueType::Binary, Bytes(16, 0)); },
     "Failed to get data for 'BirthDate'",
     {"45", QDate(2004, 8, 4), QTime(0, 0), Defaults.periodTexts, StandardPeriods}},
    {"BirthTime of 7 bytes",
     [](MemorySettingsKey& k) { k.put("BirthTime", ValueType::Binary, Bytes(7, 0)); },
     "Invalid data type for 'BirthTime'",
     {"45", QDate(1980, 1, 1), QTime(0, 0), Defaults.periodTexts, StandardPeriods}},
    {"IT missing after FT and ET",
     [](MemorySettingsKey& k) { k.remove("IT"); },
     "Failed to get data for 'IT'",
     {"45", QDate(1980, 1, 1), QTime(6, 0), Defaults.periodTexts,
      Periods{{230000, 280000, StandardPeriods[CycleKind::Intellectual]}}}},
};
// clang-format on

TEST_F(MainSettings, LoadingFailureIsShownAndKeepsWhatWasAppliedBeforeIt)
{
    for (const LoadFailure& row : LoadFailures) {
        SCOPED_TRACE(row.change);
        storeEarlierRun();
        row.apply(m_settings);
        restartForm();
        expectErrorBox(row.message);
        EXPECT_TRUE(m_form->isVisible());
        expectShown(row.shown);
        EXPECT_FALSE(m_settings.isOpen());
    }
}

TEST_F(MainSettings, ValueOfTheWrongTypeIsStoredWithItsOwnTypeAtCloseAndLoadsNextTime)
{
    storeEarlierRun();
    m_settings.put("BirthDate", ValueType::Dword, dword(29221));
    restartForm();
    expectErrorBox("Invalid data type for 'BirthDate'");

    ASSERT_TRUE(m_form->close());
    EXPECT_EQ(m_settings.values().at("BirthDate"), (Value{ValueType::Binary, binary(38203)}));

    restartForm();
    expectNoBox();
    expectShown({"45", QDate(2004, 8, 4), QTime(0, 0), Defaults.periodTexts, StandardPeriods});
}

TEST_F(MainSettings, ReadOnlyKeyLoadsAndClosingSavesNothingSilently)
{
    storeEarlierRun();
    m_settings.setReadOnly(true);
    restartForm();
    expectNoBox();
    expectShown(EarlierRun);

    typeOver("SpinEdit1", "100");
    const MemorySettingsKey::Values before = m_settings.values();
    EXPECT_TRUE(m_form->close());
    EXPECT_FALSE(m_form->isVisible());
    expectNoBox();
    EXPECT_EQ(m_settings.values(), before);
    EXPECT_THAT(m_settings.writeLog(), IsEmpty());
}

TEST_F(MainSettings, FailedSaveIsSaidOnceAndTheWindowStillCloses)
{
    m_settings.failWritesOf("BirthTime");
    typeOver("SpinEdit1", "45");

    EXPECT_TRUE(m_form->close());
    expectErrorBox("Failed to set data for 'BirthTime'");
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_THAT(m_settings.writeLog(), ElementsAre("Interval", "BirthDate"));
    EXPECT_EQ(m_settings.values().at("Interval").data, dword(45));
    EXPECT_FALSE(m_settings.isOpen());

    // The next run starts from what was stored, up to the value missing, and its close stores everything.
    m_settings.failWritesOf(""); // no value has an empty name
    restartForm();
    expectErrorBox("Failed to get data for 'BirthTime'");
    EXPECT_EQ(control<SpinEdit>("SpinEdit1")->text(), "45");
    EXPECT_TRUE(m_form->close());
    expectNoBox();
    EXPECT_THAT(m_settings.writeLog(),
                ElementsAre("Interval", "BirthDate", "Interval", "BirthDate", "BirthTime", "FT", "ET", "IT"));
}

// The chart cannot use a period of 0, nor the fields show one above 99.9999 days.
TEST_F(MainSettings, StoredPeriodOutsideTheEditorsRangeIsTheStandardPeriod)
{
    storeEarlierRun();
    m_settings.put("FT", ValueType::Dword, dword(0));
    m_settings.put("ET", ValueType::Dword, dword(MaxPeriod + 1));
    restartForm();
    expectNoBox();
    expectShown({"45",
                 QDate(1980, 1, 1),
                 QTime(6, 0),
                 {"23.6884", "28.4261", "33.0000"},
                 Periods{{StandardPeriods[CycleKind::Physical], StandardPeriods[CycleKind::Emotional], 330000}}});
}

// A digit the time field has not decided on yet ("00:00:1": it may be the first of two) is
// what the user sees; the field takes it when it loses the focus, and closing stores it too.
TEST_F(MainSettings, ClosingStoresADigitTheTimeFieldHasNotTakenYet)
{
    auto* birthTime = control<DateTimePicker>("DateTimePicker2");
    birthTime->setFocus(Qt::TabFocusReason);
    birthTime->setSelectedSection(QDateTimeEdit::SecondSection);
    QTest::keyClick(birthTime, Qt::Key_1);
    ASSERT_EQ(birthTime->text(), "00:00:1");

    ASSERT_TRUE(m_form->close());
    EXPECT_EQ(birthTime->time(), QTime(0, 0, 1));
    EXPECT_EQ(m_settings.values().at("BirthTime").data, binary(birthTime->value().value()));
    EXPECT_EQ(m_settings.values().at("BirthTime").data, binary(DateSerial::fromDate(2004, 8, 4).value() + 1.0 / 86400));
}

} // namespace
} // namespace zelvano::test
