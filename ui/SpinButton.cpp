/*
 * Paints two stacked arrow buttons and turns left-button presses into upClick or downClick. A
 * press records the held arrow and starts the repeat timer, a move tracks whether the pointer is
 * still on that arrow, and a release stops the timer and clicks if it is. Each timer tick clicks
 * while the pointer is over the arrow. m_held and m_over are the state all of these share, and
 * painting draws the held arrow sunken only while both are set.
 */
#include "ui/SpinButton.h"

#include "ui/Glyph.h"
#include "ui/Guarded.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace zelvano {

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), m_upGlyph(glyphPixmap(Glyph::SpinUp)), m_downGlyph(glyphPixmap(Glyph::SpinDown))
{
    setFocusPolicy(Qt::NoFocus);
    connect(&m_repeat, &QTimer::timeout, this, guarded(this, &SpinButton::repeat));
}

SpinButton::Arrow SpinButton::arrowAt(QPoint pos) const
{
    if (!rect().contains(pos))
        return Arrow::None;
    // Any point in the widget outside the top half is the down arrow, so the two halves cover it.
    return arrowRect(Arrow::Up).contains(pos) ? Arrow::Up : Arrow::Down;
}

QRect SpinButton::arrowRect(Arrow arrow) const
{
    // The down arrow takes the odd pixel: at height 21 the up half is rows 0–9 and the down half
    // rows 10–20.
    const int upHeight = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), upHeight) : QRect(0, upHeight, width(), height() - upHeight);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    runGuarded([this] {
        QPainter painter(this);
        for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
            const bool sunken = arrow == m_held && m_over;
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = arrowRect(arrow);
            option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

            const QPixmap& glyph = arrow == Arrow::Up ? m_upGlyph : m_downGlyph;
            // The glyph is centred in its half at its logical size, and moved one pixel right and
            // down when sunken, as a pressed button.
            QRect target(QPoint(), glyph.deviceIndependentSize().toSize());
            target.moveCenter(option.rect.center());
            if (sunken)
                target.translate(1, 1);
            painter.drawPixmap(target, glyph);
        }
    });
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    runGuarded([this, event] {
        if (event->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(event);
            return;
        }
        // A press outside both halves holds None, so nothing repeats or clicks.
        m_held = arrowAt(event->position().toPoint());
        m_over = m_held != Arrow::None;
        if (m_over)
            m_repeat.start(FirstRepeatMs);
        update();
    });
}

void SpinButton::mouseMoveEvent(QMouseEvent* event)
{
    runGuarded([this, event] {
        if (m_held == Arrow::None)
            return;
        const bool over = arrowAt(event->position().toPoint()) == m_held;
        if (over != m_over) {
            m_over = over;
            update();
        }
    });
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    runGuarded([this, event] {
        if (event->button() != Qt::LeftButton || m_held == Arrow::None) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        const Arrow held = m_held;
        const bool over = arrowAt(event->position().toPoint()) == held;
        // Stopped before the click, so a handler that opens a dialog is not followed by a timer
        // tick.
        m_repeat.stop();
        m_held = Arrow::None;
        m_over = false;
        update();
        if (over)
            click(held);
    });
}

void SpinButton::repeat()
{
    // Restarted only after the click: one that fails ends the repeating, as a dialog that
    // shows its failure takes the mouse away from the arrow.
    m_repeat.stop();
    if (m_over)
        click(m_held);
    m_repeat.start(RepeatMs);
}

void SpinButton::click(Arrow arrow)
{
    if (arrow == Arrow::Up)
        emit upClick();
    else
        emit downClick();
}

} // namespace zelvano
