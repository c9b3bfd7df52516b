#ifndef ZELVANO_EXPORT_BESIDETHREAD_H
#define ZELVANO_EXPORT_BESIDETHREAD_H

#include <functional>
#include <memory>

namespace zelvano {

/**
 * @brief Work on a thread of its own that starts on another processor than its creator's,
 * when the process may use more than one. Joined when destroyed.
 *
 * Linux puts a new thread on its creator's processor and leaves it waiting there while the
 * creator runs on, a millisecond or more at a program's start. The new thread is first
 * allowed only the other processors, then all of the creator's again once it runs.
 */
class BesideThread {
public:
    /// No thread.
    BesideThread() noexcept;
    /// Starts @p work, which must not throw.
    /// @throws std::system_error when no thread can be started.
    explicit BesideThread(std::function<void()> work);
    ~BesideThread();
    BesideThread(BesideThread&&) noexcept;
    BesideThread& operator=(BesideThread&&) noexcept;

    /// Waits until the work has ended; at once when there is no thread.
    void join();

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace zelvano

#endif
