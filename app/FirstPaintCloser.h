#ifndef ZELVANO_APP_FIRSTPAINTCLOSER_H
#define ZELVANO_APP_FIRSTPAINTCLOSER_H

#include <QObject>

class QWidget;

namespace zelvano {

/**
 * @brief Closes a window, the ordinary way, as soon as it has finished its first paint.
 *
 * With the main window this is one whole run without a user: start-up, the first chart, the
 * close handler (which stores the settings), the end of the program. The installed package
 * is checked that way.
 */
class FirstPaintCloser final : public QObject {
    Q_OBJECT
public:
    /// @brief Watches @p window, which must outlive this object.
    explicit FirstPaintCloser(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};

} // namespace zelvano

#endif
