#ifndef ZELVANO_UI_BACKGROUNDJOB_H
#define ZELVANO_UI_BACKGROUNDJOB_H

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zelvano {

/**
 * @brief Runs one job at a time on a thread of its own, so that the GUI thread never waits for
 * a file, and hands each job's end back to the GUI thread through the event loop.
 *
 * A job is two parts: the work, run on the job thread, and its end, run on the GUI thread once
 * the work has returned (from the event loop, or at once in finish()). The work must not throw
 * and must touch nothing the GUI thread uses meanwhile; it passes what it found to the end
 * through captures. The thread starts with the first job, so a window that never stores pays
 * nothing for it; destroying the object waits for the work in flight and drops its end.
 */
class BackgroundJob final : public QObject {
    Q_OBJECT
public:
    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;

    /// @brief Whether a job has started whose end has not run yet.
    bool busy() const noexcept { return m_busy; }
    /// @brief Starts @p work on the job thread; @p end follows on the GUI thread. Only when not busy().
    void start(std::function<void()> work, std::function<void()> end);
    /// @brief Waits for the work in flight, if any, and runs its end now.
    void finish();

private:
    void run();
    /// Runs the end of the job whose work has returned; nothing when there is none.
    void deliver();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_work; ///< waiting for the job thread
    bool m_workDone = false;
    bool m_stopping = false;
    std::function<void()> m_end; ///< GUI thread only
    bool m_busy = false;         ///< GUI thread only
};

} // namespace zelvano

#endif
