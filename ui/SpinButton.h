#ifndef ZELVANO_UI_SPINBUTTON_H
#define ZELVANO_UI_SPINBUTTON_H

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace zelvano {

/**
 * @brief An up arrow over a down arrow, each half of the widget, raising upClick() and
 * downClick().
 *
 * A click counts when the left button is released over the arrow it went down on. While the
 * button is held, further clicks follow 400 ms after the press and then every 100 ms for as
 * long as the pointer is over that arrow; they pause while it is off the arrow and go on at
 * the next tick when it comes back. The widget never takes the focus.
 */
class SpinButton final : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

signals:
    void upClick();
    void downClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Arrow { None, Up, Down };

    Arrow arrowAt(QPoint pos) const;
    QRect arrowRect(Arrow arrow) const;
    void repeat();
    void click(Arrow arrow);

    QPixmap m_upGlyph;
    QPixmap m_downGlyph;
    QTimer m_repeat;
    Arrow m_held = Arrow::None; ///< the arrow the left button went down on
    bool m_over = false;        ///< the pointer is over the held arrow
};

} // namespace zelvano

#endif
