#include "ui/SpeedButton.h"

#include "ui/AccessibleFactory.h"
#include "ui/ReadableGlyph.h"

#include <QAccessibleWidget>

namespace zelvano {

namespace {

/**
 * The button as a screen reader meets it: a push button that can be pressed, named by its hint.
 * Qt would describe it by its tooltip too, which is the same hint and would be read twice.
 */
class AccessibleSpeedButton final : public QAccessibleWidget {
public:
    explicit AccessibleSpeedButton(SpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Description && text == QAccessibleWidget::text(QAccessible::Name) ? QString() : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
};

} // namespace

SpeedButton::SpeedButton(Glyph glyph, const QString& hint, QWidget* parent) : QToolButton(parent)
{
    useAccessibleInterface<SpeedButton, AccessibleSpeedButton>();
    new ReadableGlyph(this, glyph);
    setIconSize(QSize(16, 16));
    setToolTip(hint);
    // Without text, the hint is what a screen reader says.
    setAccessibleName(hint);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace zelvano
