#ifndef ZELVANO_UI_STEPANNOUNCER_H
#define ZELVANO_UI_STEPANNOUNCER_H

#include <QString>
#include <QWidget>

namespace zelvano {

/**
 * @brief Tells a screen reader what a step of the start date changed: the new start date, the
 * values and, on a critical day, its crossings.
 *
 * Qt 6.4 has no announcement event and no live region on Linux. Its AT-SPI bridge sends a name
 * or description change with the object in place of the new text, which Orca 43 cannot speak,
 * so a reading put on the focused widget is lost. Orca speaks a notification when it appears:
 * this invisible child of the window is one, named by the reading and shown again for each
 * step. It takes no focus, space or clicks, and the focused widget keeps its own name and
 * description (its hint) throughout.
 */
class StepAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit StepAnnouncer(QWidget* window);

    /// @brief Makes @p reading this notification's text and shows it anew.
    void announce(const QString& reading);
    /// @brief The last reading announced; empty before the first step.
    const QString& reading() const noexcept { return m_reading; }

private:
    QString m_reading;
};

} // namespace zelvano

#endif
