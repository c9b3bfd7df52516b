#ifndef ZELVANO_TESTS_UI_MAINFORMFIXTURE_H
#define ZELVANO_TESTS_UI_MAINFORMFIXTURE_H

#include "chart/ChartRenderer.h"
#include "ui/Clock.h"
#include "ui/Main.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace zelvano::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDate today) : m_today(today) {}
    QDate today() const override { return m_today; }

private:
    QDate m_today;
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

/**
 * @brief A main window shown and active on the offscreen screen, with "today" fixed and the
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

    template <typename Control>
    Control* control(const char* name) const
    {
        auto* found = m_form->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// Redraws of the chart box since the last call.
    int takeRedraws() { return m_redraws->take(); }
    void settle();

    /// The chart as renderChart draws it at the box's size over the window's background,
    /// for the form's birth date and time, start date and periods and @p days.
    QImage directChart(int days) const;
    /// Pixels in which the box's picture differs from directChart(@p days).
    int pixelsOffChart(int days) const;

    FixedClock m_clock{today()};
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<PaintCounter> m_redraws;
};

} // namespace zelvano::test

#endif
