/*
 * Drives the job thread behind BackgroundJob. start() hands the work over under the mutex and
 * wakes the thread, starting it on first use. The thread runs the work, marks it done, wakes any
 * waiter in finish() and queues deliver() to the GUI thread. deliver() runs the end only once:
 * whichever of the queued call or finish() comes first clears m_busy, and the other then returns.
 * The destructor sets m_stopping and joins, so the end of a job in flight is dropped.
 */
#include "ui/BackgroundJob.h"

#include "ui/Guarded.h"

#include <utility>

namespace zelvano {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob()
{
    // No job was ever started, so there is no thread to stop or join.
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BackgroundJob::start(std::function<void()> work, std::function<void()> end)
{
    m_end = std::move(end);
    m_busy = true;
    {
        const std::lock_guard lock(m_mutex);
        m_work = std::move(work);
        m_workDone = false;
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_wake.notify_all();
}

void BackgroundJob::finish()
{
    if (!m_busy)
        return;
    {
        std::unique_lock lock(m_mutex);
        // Waits on the same condition variable the job thread signals after the work, so finish()
        // returns only once m_workDone is set.
        m_wake.wait(lock, [this] { return m_workDone; });
    }
    deliver();
}

void BackgroundJob::run()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            // Stopping is checked before taking work, so a job still waiting when the object is
            // destroyed is never run.
            m_wake.wait(lock, [this] { return m_stopping || m_work; });
            if (m_stopping)
                return;
            work = std::exchange(m_work, nullptr);
        }
        work();
        {
            const std::lock_guard lock(m_mutex);
            m_workDone = true;
        }
        m_wake.notify_all();
        // Queued to this object's (the GUI) thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(this, guarded(this, &BackgroundJob::deliver), Qt::QueuedConnection);
    }
}

void BackgroundJob::deliver()
{
    if (!m_busy)
        return;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_workDone)
            return;
    }
    m_busy = false;
    std::exchange(m_end, nullptr)();
}

} // namespace zelvano
