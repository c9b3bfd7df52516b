#include "ui/PaintBox.h"

#include "ui/AccessibleFactory.h"
#include "ui/Guarded.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zelvano {

namespace {

// A screen reader meets the box as a picture, with the name and description the window gives it.
class AccessibleBox final : public QAccessibleWidget {
public:
    explicit AccessibleBox(PaintBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}
};

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    useAccessibleInterface<PaintBox, AccessibleBox>();
}

QSize PaintBox::deviceSize() const
{
    // The window paints the box over the device pixels between its edges rounded to the
    // nearest pixel; at a fractional ratio that can be one fewer than its size times the ratio
    // rounded up (631 × 1.5 from x = 7.5 covers 946), and a wider image would lose its last
    // column or row under the window's clip.
    const qreal ratio = devicePixelRatioF();
    const QPointF topLeft = QPointF(mapTo(window(), QPoint())) * ratio;
    const QPointF bottomRight = topLeft + QPointF(width(), height()) * ratio;
    return {std::max(1, qRound(bottomRight.x()) - qRound(topLeft.x())),
            std::max(1, qRound(bottomRight.y()) - qRound(topLeft.y()))};
}

QImage& PaintBox::drawingImage()
{
    Q_ASSERT(width() >= 1 && height() >= 1);
    const QSize wanted = deviceSize();
    if (m_image.size() != wanted) {
        m_image = QImage(wanted, QImage::Format_RGB32);
        m_image.fill(palette().color(QPalette::Window));
    }
    return m_image;
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    runGuarded([this, event] {
        QPainter painter(this);
        // Until the first drawing at this size and ratio, what the image does not cover shows the
        // window.
        if (m_image.size() != deviceSize()) {
            painter.fillRect(event->rect(), palette().color(QPalette::Window));
            if (m_image.isNull())
                return;
        }
        // The image is in device pixels: drawn over the box's logical area it maps one to one.
        const qreal ratio = devicePixelRatioF();
        painter.drawImage(QRectF(0, 0, m_image.width() / ratio, m_image.height() / ratio), m_image);
    });
}

} // namespace zelvano
