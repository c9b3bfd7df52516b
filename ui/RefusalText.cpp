/*
 * Turns a Refusal into the window's message: each code picks a translatable sentence, filling in
 * the refusal's subject or number where it has a placeholder. A code no case names falls back to
 * the refusal's own what() text.
 */
#include "ui/RefusalText.h"

#include "people/Refusal.h"

#include <QCoreApplication>

namespace zelvano {

namespace {

/// The translation context of the window's refusals.
class RefusalWords {
    // Borrows the zelvano::RefusalText context, so tr() looks translations up under that name
    // rather than under RefusalWords.
    Q_DECLARE_TR_FUNCTIONS(zelvano::RefusalText)
};

// Divides the FileTooLarge limit into megabytes: a limit of 10485760 bytes is shown as 10.
constexpr std::uintmax_t Megabyte = 1024 * 1024;

} // namespace

QString refusalText(const Refusal& refusal)
{
    const QString subject = QString::fromStdString(refusal.subject());
    switch (refusal.code()) {
    case RefusalCode::InvalidUtf8: return RefusalWords::tr("Имя содержит знаки в неверной кодировке.");
    case RefusalCode::EmptyName: return RefusalWords::tr("Имя не может быть пустым.");
    case RefusalCode::NameTooLong: return RefusalWords::tr("Имя длиннее %1 знаков.").arg(refusal.number());
    case RefusalCode::ControlCharacter: return RefusalWords::tr("Имя содержит управляющий знак.");
    case RefusalCode::DuplicateName: return RefusalWords::tr("Человек с именем «%1» уже есть в списке.").arg(subject);
    case RefusalCode::DuplicateId:
        return RefusalWords::tr("Человек с номером %1 уже есть в списке.").arg(refusal.number());
    case RefusalCode::NoSuchPerson: return RefusalWords::tr("Этого человека уже нет в списке.");
    case RefusalCode::ListFull: return RefusalWords::tr("В списке нет места для нового человека.");
    case RefusalCode::NoVCards: return RefusalWords::tr("В файле нет карточек vCard.");
    case RefusalCode::FileTooLarge:
        // Both at once: a "%1" in the path is no placeholder.
        return RefusalWords::tr("Файл «%1» больше %2 МБ: такие файлы не читаются.")
            .arg(subject, QString::number(refusal.number() / Megabyte));
    case RefusalCode::UnreadableFile: return RefusalWords::tr("Не удалось прочитать файл «%1».").arg(subject);
    }
    // Reached only for a code no case names, since every case returns.
    return QString::fromUtf8(refusal.what());
}

} // namespace zelvano
