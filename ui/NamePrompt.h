#ifndef ZELVANO_UI_NAMEPROMPT_H
#define ZELVANO_UI_NAMEPROMPT_H

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace zelvano {

/**
 * @brief Asks for a person's name in a small modal prompt over @p parent, with @p text typed in
 * already, until @p accept takes it or the user cancels.
 *
 * The typed name reaches @p accept in Unicode normalization form C, as UTF-8. When @p accept
 * throws a Refusal, it is shown in the error box and the prompt opens again with what was
 * typed; any other exception goes on to the caller.
 * @return whether a name was accepted.
 */
bool promptName(QWidget* parent, const QString& title, QString text,
                const std::function<void(const std::string&)>& accept);

} // namespace zelvano

#endif
