#ifndef ZELVANO_TESTS_UI_RECORDINGREMINDERTIMER_H
#define ZELVANO_TESTS_UI_RECORDINGREMINDERTIMER_H

#include "ui/ReminderTimer.h"

#include <string>
#include <utility>
#include <vector>

namespace zelvano::tests {

/**
 * @brief A ReminderTimer that switches nothing: it keeps every call, in order ("enable",
 * "disable"), and answers with the outcome the test sets (a switched timer by default).
 */
class RecordingReminderTimer final : public ReminderTimer {
public:
    TimerChange enable() override { return record("enable"); }
    TimerChange disable() override { return record("disable"); }

    void setOutcome(TimerChange outcome) { m_outcome = outcome; }
    /// The calls since the last take().
    std::vector<std::string> take() { return std::exchange(m_calls, {}); }

private:
    TimerChange record(std::string call)
    {
        m_calls.push_back(std::move(call));
        return m_outcome;
    }

    TimerChange m_outcome = TimerChange::Switched;
    std::vector<std::string> m_calls;
};

} // namespace zelvano::tests

#endif
