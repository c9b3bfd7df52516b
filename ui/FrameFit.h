#ifndef ZELVANO_UI_FRAMEFIT_H
#define ZELVANO_UI_FRAMEFIT_H

#include <QMargins>
#include <QObject>

class QWidget;

namespace zelvano {

/**
 * @brief Keeps a top-level window's whole frame, title bar included, within its screen's work
 * area as it first appears: centres it there, and makes it smaller where the area cannot hold it.
 *
 * An X11 window manager adds its frame only as it maps the window, so the window is fitted
 * again once the frame is known, and whenever later margins would put the frame off the work
 * area (looked at after each move, paint and activation of the window); a window the user
 * moves stays where they put it. A child of the window.
 */
class FrameFit final : public QObject {
    Q_OBJECT
public:
    /// Fits @p window at once (creating its native window to learn what frame it can).
    explicit FrameFit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    void fitIfFrameChanged();
    /// The frame's margins in logical pixels, widened to cover their rounding from device pixels.
    QMargins frameMargins() const;

    QWidget* m_window;
    QMargins m_fittedFrame;
    bool m_checkPending = false;
};

} // namespace zelvano

#endif
