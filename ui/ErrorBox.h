#ifndef ZELVANO_UI_ERRORBOX_H
#define ZELVANO_UI_ERRORBOX_H

#include <QString>

namespace zelvano {

/**
 * @brief The error box's text for an exception's @p message: the message, with a full stop
 * appended when it is not empty and its last character's code is above that of the full stop.
 *
 * So a message ending in ".", "'", ")", "!" or a space gets none, one ending in a letter or a
 * digit gets one.
 */
QString errorBoxText(const QString& message);

/**
 * @brief Shows the error box for @p message and waits until it is closed.
 *
 * A critical message box with no owner window, captioned with the application's name, with an
 * OK button and the text of errorBoxText().
 */
void showErrorBox(const QString& message);
/// @brief showErrorBox() with @p detail (the file and the reason) in the box's detailed text.
void showErrorBox(const QString& message, const QString& detail);

/**
 * @brief While one lives, showErrorBox() writes its text as one line on standard error instead of
 * waiting for a user: for a close asked for by a signal (logout), which must never wait on a box.
 */
class ErrorsToStandardError {
public:
    ErrorsToStandardError();
    ~ErrorsToStandardError();
    ErrorsToStandardError(const ErrorsToStandardError&) = delete;
    ErrorsToStandardError& operator=(const ErrorsToStandardError&) = delete;
};

} // namespace zelvano

#endif
