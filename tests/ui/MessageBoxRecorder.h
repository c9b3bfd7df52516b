#ifndef ZELVANO_TESTS_UI_MESSAGEBOXRECORDER_H
#define ZELVANO_TESTS_UI_MESSAGEBOXRECORDER_H

#include <QMessageBox>
#include <QObject>

#include <vector>

namespace zelvano::test {

/// What a message box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool owned = false; ///< it had a parent window
    Qt::TextFormat format = Qt::AutoText;
};

/**
 * @brief Watches the whole application: records every message box that is shown and closes
 * it with its default answer at once, so that no test waits on a modal box.
 */
class MessageBoxRecorder final : public QObject {
public:
    /// The one recorder; the suites' main installs it before any test runs.
    static MessageBoxRecorder& instance();

    /// The boxes shown since the last call.
    std::vector<ShownBox> take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<ShownBox> m_shown;
};

} // namespace zelvano::test

#endif
