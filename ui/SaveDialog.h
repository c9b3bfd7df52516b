#ifndef ZELVANO_UI_SAVEDIALOG_H
#define ZELVANO_UI_SAVEDIALOG_H

#include "ui/SaveFilePrompt.h"

#include <memory>

namespace zelvano {

/**
 * @brief The main window's save dialog: remembers the last confirmed file name and filter
 * choice for the run and offers them at the next use.
 *
 * At the first use the name is empty and the choice is BMP. A cancel leaves both as they were.
 */
class SaveDialog1 {
public:
    /// @param prompt the question itself; the system's file dialog unless a test scripts it
    explicit SaveDialog1(std::unique_ptr<SaveFilePrompt> prompt = std::make_unique<FileDialogPrompt>());

    /// Asks, modal to @p parent; @return true when the user confirmed a file name
    bool execute(QWidget* parent);

    /// The last confirmed full file name, used as it is (the extension is not checked).
    const QString& fileName() const noexcept { return m_choice.fileName; }
    /// The last confirmed filter choice: the format the file is written in.
    PictureFormat format() const noexcept { return m_choice.format; }

private:
    std::unique_ptr<SaveFilePrompt> m_prompt;
    SaveChoice m_choice;
};

} // namespace zelvano

#endif
