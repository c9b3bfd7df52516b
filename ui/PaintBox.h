#ifndef ZELVANO_UI_PAINTBOX_H
#define ZELVANO_UI_PAINTBOX_H

#include <QImage>
#include <QWidget>

namespace zelvano {

/**
 * @brief A plain drawing area that shows a backing image covering it in device pixels.
 *
 * Whoever draws paints into drawingImage() and then calls repaint() (or update() from inside
 * a paint pass of the window); the box shows the image unchanged until the next drawing, so
 * pixels that a drawing leaves alone keep what was there before. On a high-density screen the
 * image covers the device pixels the window shows the box on (its size times the device pixel
 * ratio, give or take a pixel), so a drawing sized to the image gets the screen's full detail.
 * At a new size or ratio the image starts over in the background colour of the window behind.
 * Assistive technologies see the box as an image.
 */
class PaintBox final : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    /// The image to draw into, sized to the box in device pixels; the box must be at least 1 × 1.
    QImage& drawingImage();
    /// What the box shows, in device pixels.
    const QImage& image() const { return m_image; }
    /// The size of the image: the device pixels the box covers in its window, at least 1 × 1.
    QSize deviceSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace zelvano

#endif
