#ifndef ZELVANO_TESTS_SUPPORT_CHILDPROCESS_H
#define ZELVANO_TESTS_SUPPORT_CHILDPROCESS_H

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvano::test {

/**
 * A second process that runs a task and then tells the parent it is ready, and waits until the
 * parent lets it go (or kills it): a writer caught midway, a holder of a lock. Nothing is timed;
 * each side waits on the other's pipe.
 */
class ChildProcess {
public:
    /// Starts the child; @p task runs in it and returns whether it succeeded (the exit status).
    explicit ChildProcess(const std::function<bool()>& task)
    {
        if (::pipe(m_ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_ready[0]);
            ::close(m_release[1]);
            bool done = false;
            try {
                done = task();
            } catch (...) {
            }
            const char byte = done ? 1 : 0;
            [[maybe_unused]] const auto told = ::write(m_ready[1], &byte, 1);
            char ignored = 0;
            [[maybe_unused]] const auto released = ::read(m_release[0], &ignored, 1);
            ::_exit(done ? 0 : 1);
        }
        ::close(m_ready[1]);
        ::close(m_release[0]);
    }
    ~ChildProcess()
    {
        if (m_pid > 0 && !m_waited)
            kill();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits until the task has run; whether it succeeded.
    bool ready()
    {
        char byte = 0;
        return m_pid > 0 && ::read(m_ready[0], &byte, 1) == 1 && byte == 1;
    }
    /// Lets the child end and waits for it; whether it exited successfully.
    bool release()
    {
        ::close(m_release[1]);
        return finish() == 0;
    }
    /// Kills the child with SIGKILL and waits for it.
    void kill()
    {
        ::kill(m_pid, SIGKILL);
        finish();
        ::close(m_release[1]);
    }

private:
    int finish()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_waited = true;
        ::close(m_ready[0]);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_waited = false;
};

} // namespace zelvano::test

#endif
