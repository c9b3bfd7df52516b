#ifndef ZELVANO_TESTS_MONKEY_DIALOGWATCH_H
#define ZELVANO_TESTS_MONKEY_DIALOGWATCH_H

#include <QObject>

#include <functional>

class QDialog;

namespace zelvano::monkey {

/**
 * @brief Calls @p opened, from the dialog's own event loop, for each modal dialog shown that
 * no answerer answers at once (PromptAnswerer::answersAtOnce): one the user works in, such as
 * the list of people.
 */
class DialogWatch final : public QObject {
public:
    explicit DialogWatch(std::function<void(QDialog* dialog)> opened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QDialog* dialog)> m_opened;
};

} // namespace zelvano::monkey

#endif
