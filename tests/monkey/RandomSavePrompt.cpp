/*
 * Stands in for the save question: each ask() draws a cancel or a random file choice, counts each
 * confirmed answer and keeps it for takeConfirmed().
 */
#include "RandomSavePrompt.h"

#include "MonkeyRandom.h"

#include <array>

namespace zelvano::monkey {

RandomSavePrompt::RandomSavePrompt(MonkeyRandom& random, QString folder) : m_random(random), m_folder(std::move(folder))
{
}

std::optional<SaveChoice> RandomSavePrompt::ask(QWidget*, const SaveChoice& preset)
{
    static const std::array<const char*, 5> names{"chart", "a b", "ÿ-Диаграмма", ".hidden", "x"};
    static const std::array<const char*, 6> extensions{".bmp", ".jpg", ".BMP", ".jpeg", ".txt", ""};
    static const std::array<const char*, 4> places{"", "", "missing/", "missing/../"};

    // About one question in four is cancelled; a cancel neither counts nor replaces the kept
    // answer.
    if (m_random.chance(250))
        return std::nullopt;
    SaveChoice choice;
    choice.format = m_random.chance(500) ? PictureFormat::Bmp : PictureFormat::Jpeg;
    // Kind 0 reuses a non-empty preset and kind 1 names the folder itself. Every other kind, and
    // kind 0 with an empty preset, builds a path such as folder/missing/x.jpeg.
    const int kind = m_random.below(10);
    if (kind == 0 && !preset.fileName.isEmpty())
        choice.fileName = preset.fileName;
    else if (kind == 1)
        choice.fileName = m_folder; // a folder, not a file
    else
        choice.fileName = m_folder + u'/' + QString::fromUtf8(m_random.pick(places))
                          + QString::fromUtf8(m_random.pick(names)) + QString::fromUtf8(m_random.pick(extensions));
    ++m_confirmed;
    m_last = choice;
    return choice;
}

} // namespace zelvano::monkey
