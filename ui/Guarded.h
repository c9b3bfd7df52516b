#ifndef ZELVANO_UI_GUARDED_H
#define ZELVANO_UI_GUARDED_H

#include <concepts>
#include <functional>
#include <utility>

namespace zelvano {

/**
 * @brief Shows the exception now being handled in the error box; for catch blocks only.
 *
 * A Refusal shows its words (refusalText), any other std::exception its message, anything else
 * a fixed one. The exception stays alive
 * until the box is closed.
 */
void showCaughtFailure() noexcept;

/**
 * @brief Runs @p handler; an exception it throws is shown in the error box and goes no further.
 *
 * Every piece of our code that Qt calls (slots, timers, event overrides, event filters) runs
 * through this, because an exception must never unwind through Qt's frames: Qt leaves the
 * throw through a signal emission undefined.
 * @return whether the handler returned normally.
 */
template <typename Handler> bool runGuarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        showCaughtFailure();
        return false;
    }
}

/**
 * @brief The slot to connect in place of @p slot: it runs @p slot through runGuarded().
 *
 * It takes the signal's arguments @p slot can take, so a slot may ignore trailing ones, as
 * with a plain connect.
 */
template <typename Slot> auto guarded(Slot slot)
{
    return [slot = std::move(slot)](auto&&... args)
        requires std::invocable<const Slot&, decltype(args)...>
    {
        runGuarded([&] { std::invoke(slot, std::forward<decltype(args)>(args)...); });
    };
}

/// @brief guarded() for the member function @p method of @p object.
template <typename Object, typename Method> auto guarded(Object* object, Method method)
{
    return guarded(std::bind_front(method, object));
}

} // namespace zelvano

#endif
