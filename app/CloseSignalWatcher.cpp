#include "app/CloseSignalWatcher.h"

#ifndef Q_OS_WIN
#include "ui/ErrorBox.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelvano {

#ifdef Q_OS_WIN

CloseSignalWatcher::CloseSignalWatcher(QWidget& window) : m_window(window) {}

CloseSignalWatcher::~CloseSignalWatcher() = default;

#else

namespace {

constexpr std::array WatchedSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler; only async-signal-safe calls may use it there.
volatile sig_atomic_t signalPipe = -1;

extern "C" void onCloseSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a close request; the byte is not needed then.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

void setAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: the rest of the program need not expect EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : WatchedSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

CloseSignalWatcher::CloseSignalWatcher(QWidget& window) : m_window(window)
{
    std::array<int, 2> ends{};
    // Non-blocking both ways: the handler must never wait, and draining stops at an empty pipe.
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    signalPipe = m_writeEnd;
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, guarded(this, &CloseSignalWatcher::takeSignals));
    setAction(onCloseSignal);
}

CloseSignalWatcher::~CloseSignalWatcher()
{
    if (m_readEnd < 0)
        return;
    setAction(SIG_DFL);
    signalPipe = -1;
    delete m_notifier;
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void CloseSignalWatcher::takeSignals()
{
    // Several signals before the loop came round are one request.
    std::array<char, 64> bytes{};
    while (::read(m_readEnd, bytes.data(), bytes.size()) > 0) {
    }
    m_closedDialog = nullptr;
    closeWindow();
}

void CloseSignalWatcher::closeWindow()
{
    if (m_closing)
        return;
    if (QWidget* const dialog = QApplication::activeModalWidget()) {
        // Closing the window under a dialog would pull the ground from under the handler that
        // opened it; the window's turn comes once that handler has returned to the loop.
        if (dialog == m_closedDialog)
            return;
        m_closedDialog = dialog;
        dialog->close();
        QMetaObject::invokeMethod(this, guarded(this, &CloseSignalWatcher::closeWindow), Qt::QueuedConnection);
        return;
    }
    const QScopedValueRollback closing(m_closing, true);
    // No one may be there to answer a box (logout): a failure of the close goes to standard error.
    const ErrorsToStandardError quiet;
    m_window.close();
}

#endif

} // namespace zelvano
