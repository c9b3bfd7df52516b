#ifndef ZELVANO_UI_CLOCK_H
#define ZELVANO_UI_CLOCK_H

#include <QDate>

namespace zelvano {

/**
 * @brief Tells today's date; the main window asks it once, for the start date.
 *
 * A seam so that a test can fix "today".
 */
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

/// @brief Today's date by the system clock and time zone.
class SystemClock final : public Clock {
public:
    QDate today() const override;
};

} // namespace zelvano

#endif
