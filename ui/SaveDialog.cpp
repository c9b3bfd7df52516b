/*
 * Offers the last confirmed choice as the preset and keeps a new one only when the prompt returns
 * it.
 */
#include "ui/SaveDialog.h"

namespace zelvano {

SaveDialog1::SaveDialog1(std::unique_ptr<SaveFilePrompt> prompt) : m_prompt(std::move(prompt)) {}

bool SaveDialog1::execute(QWidget* parent)
{
    std::optional<SaveChoice> answer = m_prompt->ask(parent, m_choice);
    if (!answer)
        return false;
    m_choice = std::move(*answer);
    return true;
}

} // namespace zelvano
