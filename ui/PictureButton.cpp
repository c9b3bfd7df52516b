#include "ui/PictureButton.h"

#include "ui/Contrast.h"
#include "ui/Guarded.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <set>

namespace zelvano {

namespace {

/// The face's border and rounding lie within this many pixels of the button's edge.
constexpr int FaceInset = 3;

} // namespace

PictureButton::PictureButton(const QString& text, Glyph normal, Glyph disabled, QWidget* parent)
    : QPushButton(text, parent), m_normal(normal), m_disabled(disabled)
{
    // A focused button takes Enter itself, as in a dialog.
    setAutoDefault(true);
    setIconSize(QSize(18, 18));
    showGlyph();
}

void PictureButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        runGuarded([this] { showGlyph(); });
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The style's face may shade differently at another height.
    runGuarded([this] { showGlyph(); });
}

void PictureButton::showGlyph()
{
    QIcon icon;
    icon.addPixmap(glyphPixmap(m_normal, faceColours(), GraphicContrast), QIcon::Normal);
    icon.addPixmap(glyphPixmap(m_disabled), QIcon::Disabled);
    setIcon(icon);
}

QList<QColor> PictureButton::faceColours()
{
    // The style's own bevel, drawn without caption or glyph, plain and hovered, as the default
    // button and not (a focused button becomes the default one).
    const QSize size = this->size().expandedTo(QSize(2 * FaceInset + 1, 2 * FaceInset + 1));
    std::set<QRgb> colours;
    for (const bool hovered : {false, true}) {
        for (const bool asDefault : {false, true}) {
            QImage face(size, QImage::Format_RGB32);
            face.fill(palette().color(QPalette::Window));
            QStyleOptionButton option;
            initStyleOption(&option);
            option.rect = face.rect();
            option.text.clear();
            option.icon = QIcon();
            option.state.setFlag(QStyle::State_MouseOver, hovered);
            option.features.setFlag(QStyleOptionButton::DefaultButton, asDefault);
            {
                QPainter painter(&face);
                style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
            }
            for (int y = FaceInset; y < size.height() - FaceInset; ++y)
                for (int x = FaceInset; x < size.width() - FaceInset; ++x)
                    colours.insert(face.pixel(x, y));
        }
    }
    const auto [darkest, lightest] = std::minmax_element(colours.begin(), colours.end(), [](QRgb a, QRgb b) {
        return relativeLuminance(QColor(a)) < relativeLuminance(QColor(b));
    });
    return {QColor(*lightest), QColor(*darkest)};
}

} // namespace zelvano
