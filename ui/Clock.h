#ifndef ZELVANO_UI_CLOCK_H
#define ZELVANO_UI_CLOCK_H

#include <QDate>
#include <QDateTime>

namespace zelvano {

/**
 * @brief Tells the current local date and time: the main window asks it for the start date
 * and for the moment the today mark shows.
 *
 * A seam so that a test can fix, or step, "now".
 */
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

/// @brief The system clock's local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

} // namespace zelvano

#endif
