#ifndef ZELVANO_TESTS_UI_DIALOGANSWERS_H
#define ZELVANO_TESTS_UI_DIALOGANSWERS_H

#include <QMessageBox>
#include <QObject>
#include <QStringList>

#include <deque>
#include <optional>

namespace zelvano::test {

/**
 * @brief Answers the questions and name prompts the window opens, from lists the test fills,
 * while it lives; the message-box recorder still records every box.
 *
 * A question (a message box with a "Yes" button) gets the next button of the list; a name prompt
 * gets the next name typed over its text and accepted, or is cancelled for nullopt and when the
 * list is used up. A file dialog gets the next file of its list chosen and accepted, or is
 * cancelled when the list is used up.
 */
class DialogAnswers final : public QObject {
public:
    DialogAnswers();
    ~DialogAnswers() override;

    void answer(QMessageBox::StandardButton button) { m_buttons.push_back(button); }
    void type(std::optional<QString> name) { m_names.push_back(std::move(name)); }
    void pick(QString file) { m_files.push_back(std::move(file)); }
    /// The texts the name prompts opened with, since the last call.
    QStringList takePromptTexts() { return std::exchange(m_promptTexts, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<QMessageBox::StandardButton> m_buttons;
    std::deque<std::optional<QString>> m_names;
    std::deque<QString> m_files;
    QStringList m_promptTexts;
};

} // namespace zelvano::test

#endif
