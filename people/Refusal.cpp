/*
 * Carries a refusal's code and arguments. what() names the code for logs. refusesName picks out
 * the four codes that checkedPersonName throws, which PeopleList::addNew counts per card instead
 * of passing on.
 */
#include "people/Refusal.h"

#include <utility>

namespace zelvano {

Refusal::Refusal(RefusalCode code, std::string subject, std::uintmax_t number)
    : m_code(code), m_subject(std::move(subject)), m_number(number)
{
}

const char* Refusal::what() const noexcept
{
    switch (m_code) {
    case RefusalCode::InvalidUtf8: return "InvalidUtf8";
    case RefusalCode::EmptyName: return "EmptyName";
    case RefusalCode::NameTooLong: return "NameTooLong";
    case RefusalCode::ControlCharacter: return "ControlCharacter";
    case RefusalCode::DuplicateName: return "DuplicateName";
    case RefusalCode::DuplicateId: return "DuplicateId";
    case RefusalCode::NoSuchPerson: return "NoSuchPerson";
    case RefusalCode::ListFull: return "ListFull";
    case RefusalCode::NoVCards: return "NoVCards";
    case RefusalCode::FileTooLarge: return "FileTooLarge";
    case RefusalCode::UnreadableFile: return "UnreadableFile";
    }
    // Reached only for a value outside the enumerators.
    return "Refusal";
}

bool refusesName(RefusalCode code) noexcept
{
    switch (code) {
    case RefusalCode::InvalidUtf8:
    case RefusalCode::EmptyName:
    case RefusalCode::NameTooLong:
    case RefusalCode::ControlCharacter: return true;
    // DuplicateName is not among them; addNew checks for duplicate names itself.
    default: return false;
    }
}

} // namespace zelvano
