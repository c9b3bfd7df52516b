#include "ui/ReadableGlyph.h"

#include "ui/Contrast.h"
#include "ui/Guarded.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>
#include <set>
#include <utility>

namespace zelvano {

namespace {

/// The face's border and rounding lie within this many pixels of the button's edge.
constexpr int FaceInset = 3;

/// The face @p button's style paints, without caption or glyph, in one of its looks.
QImage faceOf(QAbstractButton* button, bool hovered, bool asDefault)
{
    QImage face(button->size().expandedTo(QSize(2 * FaceInset + 1, 2 * FaceInset + 1)), QImage::Format_RGB32);
    face.fill(button->palette().color(QPalette::Window));
    QPainter painter(&face);
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.rect = face.rect();
        option.subControls = QStyle::SC_ToolButton;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.state.setFlag(QStyle::State_Raised, !tool->autoRaise());
        option.state.setFlag(QStyle::State_MouseOver, hovered);
        tool->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, tool);
    } else {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = face.rect();
        option.state.setFlag(QStyle::State_Raised);
        option.state.setFlag(QStyle::State_MouseOver, hovered);
        option.features.setFlag(QStyleOptionButton::DefaultButton, asDefault);
        button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
    }
    return face;
}

/// The lightest and the darkest colour of @p button's face inside its border, in every look it
/// takes (a focused push button becomes the default one).
QList<QColor> faceColours(QAbstractButton* button)
{
    std::set<QRgb> colours;
    for (const bool hovered : {false, true}) {
        for (const bool asDefault : {false, true}) {
            const QImage face = faceOf(button, hovered, asDefault);
            const int right = face.width() - FaceInset;
            for (int y = FaceInset; y < face.height() - FaceInset; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
                // A face is runs of few colours: each run is looked up once.
                for (int x = FaceInset; x < right; ++x)
                    if (x == FaceInset || line[x] != line[x - 1])
                        colours.insert(line[x]);
            }
        }
    }
    const auto [darkest, lightest] = std::minmax_element(colours.begin(), colours.end(), [](QRgb a, QRgb b) {
        return relativeLuminance(QColor(a)) < relativeLuminance(QColor(b));
    });
    return {QColor(*lightest), QColor(*darkest)};
}

} // namespace

ReadableGlyph::ReadableGlyph(QAbstractButton* button, Glyph normal, std::optional<Glyph> disabled)
    : QObject(button), m_button(button), m_normal(normal), m_disabled(disabled)
{
    // As drawn until the face is measured, once the window has laid the button out; the icon is
    // there from the start, since a push button's size depends on it.
    showGlyph(glyphPixmap(m_normal));
    m_button->installEventFilter(this);
    measureSoon();
}

bool ReadableGlyph::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The style's face may shade differently at another height.
    if (watched == m_button && (type == QEvent::PaletteChange || type == QEvent::StyleChange || type == QEvent::Resize))
        measureSoon();
    return QObject::eventFilter(watched, event);
}

void ReadableGlyph::measureSoon()
{
    if (std::exchange(m_measurePending, true))
        return;
    // Coalesced: a window being laid out resizes its buttons many times before it is shown.
    QMetaObject::invokeMethod(this, guarded([this] {
                                  m_measurePending = false;
                                  showGlyph(glyphPixmap(m_normal, faceColours(m_button), GraphicContrast));
                              }),
                              Qt::QueuedConnection);
}

void ReadableGlyph::showGlyph(const QPixmap& normal)
{
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    if (m_disabled)
        icon.addPixmap(glyphPixmap(*m_disabled), QIcon::Disabled);
    m_button->setIcon(icon);
}

} // namespace zelvano
