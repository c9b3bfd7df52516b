#ifndef ZELVANO_PEOPLE_REFUSAL_H
#define ZELVANO_PEOPLE_REFUSAL_H

#include <cstdint>
#include <exception>
#include <string>

namespace zelvano {

/// What the list of people, the name rules or the vCard reader refused.
enum class RefusalCode {
    InvalidUtf8,      ///< The name's bytes are not well-formed UTF-8.
    EmptyName,        ///< Nothing but white space.
    NameTooLong,      ///< number(): the most code points a name may have.
    ControlCharacter, ///< A control character, or a line or paragraph separator.
    DuplicateName,    ///< subject(): the name, trimmed, that someone in the list has already.
    DuplicateId,      ///< number(): the id someone in the list has already.
    NoSuchPerson,     ///< The person changed is no longer in the list.
    ListFull,         ///< Every id is taken.
    NoVCards,         ///< No card begins in the file.
    FileTooLarge,     ///< subject(): the file's path (UTF-8); number(): the most bytes read.
    UnreadableFile,   ///< subject(): the file's path (UTF-8): missing, a folder, no permission.
};

/**
 * @brief A refusal of what the user asked, as a code with its arguments: the Qt-free core cannot
 * word it in the reader's language, so the window and the command line do.
 *
 * It is no std::runtime_error, so that a handler of internal failures never takes it for one.
 */
class Refusal : public std::exception {
public:
    explicit Refusal(RefusalCode code, std::string subject = {}, std::uintmax_t number = 0);

    RefusalCode code() const noexcept { return m_code; }
    /// @brief The name or the file's path the refusal is about; empty for the codes without one.
    const std::string& subject() const noexcept { return m_subject; }
    /// @brief The limit or the id the refusal is about; 0 for the codes without one.
    std::uintmax_t number() const noexcept { return m_number; }
    /// @brief The code's name ("DuplicateName"), for test output and logs; never shown to a user.
    const char* what() const noexcept override;

    friend bool operator==(const Refusal& a, const Refusal& b) noexcept
    {
        return a.m_code == b.m_code && a.m_subject == b.m_subject && a.m_number == b.m_number;
    }

private:
    RefusalCode m_code;
    std::string m_subject;
    std::uintmax_t m_number;
};

/// @brief Whether @p code refuses a name by the name rules (the name is not one the list can keep).
bool refusesName(RefusalCode code) noexcept;

} // namespace zelvano

#endif
