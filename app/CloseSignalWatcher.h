#ifndef ZELVANO_APP_CLOSESIGNALWATCHER_H
#define ZELVANO_APP_CLOSESIGNALWATCHER_H

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

namespace zelvano {

/**
 * @brief Turns SIGTERM, SIGHUP and SIGINT (logout, `kill`, Ctrl+C) into a request to close a
 * window, so that the program ends through the window's own close and what it saves there.
 *
 * The signal handler only writes a byte into a pipe; a socket notifier on the other end
 * closes the window from the event loop. A window blocked by a dialog waits for it, as it
 * does for the user: the dialog is closed first, as Escape closes it, and the window once the
 * dialog's handler has finished; a dialog that refuses to close ends the request. A signal
 * that arrives while the close is still running (an error box of the close is open) is
 * dropped, and one after a refused close tries again. One watcher per process; destroying it
 * gives the signals back their default action. On Windows, which has none of these signals,
 * it does nothing.
 */
class CloseSignalWatcher final : public QObject {
    Q_OBJECT
public:
    explicit CloseSignalWatcher(QWidget& window);
    ~CloseSignalWatcher() override;

    CloseSignalWatcher(const CloseSignalWatcher&) = delete;
    CloseSignalWatcher& operator=(const CloseSignalWatcher&) = delete;

private:
    void takeSignals();
    void closeWindow();

    QWidget& m_window;
    QPointer<QWidget> m_closedDialog; ///< the dialog this request closed last
    QSocketNotifier* m_notifier = nullptr;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    bool m_closing = false;
};

} // namespace zelvano

#endif
