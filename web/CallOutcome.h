#ifndef ZELVANO_WEB_CALLOUTCOME_H
#define ZELVANO_WEB_CALLOUTCOME_H

#include <functional>

/// How the page's last call that can fail ended, for the page to word and show.
extern "C" {

/**
 * @brief One line: "ok"; "refusal\t<RefusalCode as a number>\t<number>\t<subject>" for what the
 * user asked that the list or the name rules refused; "message\t<text>" for a refusal the core
 * has worded already (a file that is no settings file); "failure\t<text>" for an internal
 * failure. Valid until the next call.
 */
const char* zelvano_outcome();
}

namespace zelvano::web {

/// Runs @p call and keeps how it ended; its result, or @p failed when it threw.
int guardedCall(const std::function<int()>& call, int failed = 0);

} // namespace zelvano::web

#endif
