#ifndef ZELVANO_TESTS_UI_MAINFORMFIXTURE_H
#define ZELVANO_TESTS_UI_MAINFORMFIXTURE_H

#include "RecordingReminderTimer.h"
#include "RecordingShellOpener.h"
#include "chart/ChartRenderer.h"
#include "settings/MemorySettingsKey.h"
#include "tests/support/ForwardingKey.h"
#include "ui/Clock.h"
#include "ui/Main.h"
#include "ui/SaveFilePrompt.h"

#include <QImage>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zelvano::test {

/// "Now" as the test sets it: it stands still until the test moves it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    void setNow(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
};

/// Answers the save question from a list the test fills, and notes the presets it was shown.
class ScriptedPrompt final : public SaveFilePrompt {
public:
    ScriptedPrompt(std::deque<std::optional<SaveChoice>>& answers, std::vector<SaveChoice>& presets)
        : m_answers(answers), m_presets(presets)
    {
    }
    /// The next answer in the list; a cancel once the list is used up.
    std::optional<SaveChoice> ask(QWidget*, const SaveChoice& preset) override;

private:
    std::deque<std::optional<SaveChoice>>& m_answers;
    std::vector<SaveChoice>& m_presets;
};

/// Counts the paint events of one widget: each DrawChart on the box repaints it once.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget);
    int take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
};

/// The device pixels of its window on which a widget is shown.
QRect deviceArea(const QWidget& widget);
/// The size of deviceArea(): the size of the chart box's picture.
QSize deviceSize(const QWidget& widget);

/**
 * @brief A main window shown and active on the offscreen screen, with "today" fixed, the
 * settings in memory, the opener, the reminders' timer and the save question recorded, and the
 * redraws of its chart box counted.
 *
 * Qt Test's key and mouse helpers deliver their events at once without running the event
 * loop, so the redraws an action makes can be counted exactly; settle() runs what is pending
 * (deferred paints, zero-time timers) and forgets the redraws that brings.
 */
class MainFormFixture : public ::testing::Test {
protected:
    MainFormFixture();
    ~MainFormFixture() override;

    static QDate today() { return QDate(2024, 3, 10); }

    template <typename Control> Control* control(const char* name) const
    {
        auto* found = m_form->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// Replaces the window by a new one, as at the next start; the old one is not closed.
    void restartForm();

    /// Redraws of the chart box since the last call.
    int takeRedraws() { return m_redraws->take(); }
    void settle();

    /// The chart as renderChart draws it at the box's size in device pixels over the window's background,
    /// for the form's birth date and time, start date and periods and @p days, with @p marks and
    /// @p comparison.
    QImage directChart(int days, const ChartMarks& marks = {}, const std::optional<Comparison>& comparison = {}) const;
    /// Pixels in which the box's picture differs from directChart(@p days, @p marks).
    int pixelsOffChart(int days, const ChartMarks& marks = {}) const;

    FixedClock m_clock{QDateTime(today(), QTime(12, 0))};
    MemorySettingsKey m_settings;
    tests::RecordingShellOpener m_opener;
    tests::RecordingReminderTimer m_reminderTimer;
    std::deque<std::optional<SaveChoice>> m_saveAnswers;
    std::vector<SaveChoice> m_savePresets;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<PaintCounter> m_redraws;
};

} // namespace zelvano::test

#endif
