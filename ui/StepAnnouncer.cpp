#include "ui/StepAnnouncer.h"

#include "ui/AccessibleFactory.h"

#include <QAccessibleWidget>

namespace zelvano {

namespace {

/// The announcer as the accessibility bridge sees it: a notification named by its reading.
class StepAnnouncement final : public QAccessibleWidget {
public:
    explicit StepAnnouncement(StepAnnouncer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const StepAnnouncer*>(object())->reading() : QString();
    }
};

} // namespace

StepAnnouncer::StepAnnouncer(QWidget* window) : QWidget(window)
{
    useAccessibleInterface<StepAnnouncer, StepAnnouncement>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void StepAnnouncer::announce(const QString& reading)
{
    m_reading = reading;
    // A reader speaks a notification as it appears, so each reading appears anew.
    hide();
    show();
}

} // namespace zelvano
