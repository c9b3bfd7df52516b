#include "ui/PaintBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace zelvano {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PaintBox::drawingImage()
{
    Q_ASSERT(width() >= 1 && height() >= 1);
    if (m_image.size() != size()) {
        m_image = QImage(size(), QImage::Format_RGB32);
        m_image.fill(palette().color(QPalette::Window));
    }
    return m_image;
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Until the first drawing at this size, what the image does not cover shows the window.
    if (m_image.size() != size())
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(0, 0, m_image);
}

} // namespace zelvano
