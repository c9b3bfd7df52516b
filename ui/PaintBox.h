#ifndef ZELVANO_UI_PAINTBOX_H
#define ZELVANO_UI_PAINTBOX_H

#include <QImage>
#include <QWidget>

namespace zelvano {

/**
 * @brief A plain drawing area that shows a backing image of its own size.
 *
 * Whoever draws paints into drawingImage() and then calls repaint(); the box shows the image
 * unchanged until the next drawing, so pixels that a drawing leaves alone keep what was there
 * before. At a new size the image starts over in the background colour of the window behind.
 */
class PaintBox final : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    /// The image to draw into, sized to the box; the box must be at least 1 × 1.
    QImage& drawingImage();
    /// What the box shows.
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace zelvano

#endif
