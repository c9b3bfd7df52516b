#ifndef ZELVANO_UI_FOCUSMOVE_H
#define ZELVANO_UI_FOCUSMOVE_H

#include <Qt>

namespace zelvano {

/**
 * @brief True when a focus change for @p reason moves between the controls of a window;
 * focus that goes to another window or into a popup neither leaves nor enters a control.
 */
inline bool isMoveWithinWindow(Qt::FocusReason reason) noexcept
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace zelvano

#endif
