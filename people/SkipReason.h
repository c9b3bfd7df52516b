#ifndef ZELVANO_PEOPLE_SKIPREASON_H
#define ZELVANO_PEOPLE_SKIPREASON_H

#include <array>
#include <cstddef>
#include <numeric>

namespace zelvano {

/// Why a contact card did not become a person.
enum class SkipReason {
    NoBirthday,         ///< No BDAY, or an empty one.
    NoBirthYear,        ///< A BDAY without a year (--0315, --03-15, ---15).
    IncompleteBirthday, ///< A BDAY of a year alone or a year and month (1990, 1990-03).
    BadBirthday,        ///< A BDAY that is not a date (text, a bad calendar date, a year outside 1753..9999).
    NoName,             ///< Neither FN nor N gives a name.
    BadName,            ///< The name holds a control character or is longer than 100 code points.
    UnknownCharset,     ///< The name's CHARSET is one the reader does not know.
    BadText,            ///< The name's bytes are not text in their charset or encoding.
    Unfinished,         ///< The file ends inside the card (no END:VCARD).
};

inline constexpr std::size_t SkipReasonCount = 9;

/**
 * @brief How many cards were skipped, by reason.
 */
class SkipCounts {
public:
    void add(SkipReason reason) noexcept { ++m_counts[static_cast<std::size_t>(reason)]; }
    std::size_t count(SkipReason reason) const noexcept { return m_counts[static_cast<std::size_t>(reason)]; }
    std::size_t total() const noexcept { return std::accumulate(m_counts.begin(), m_counts.end(), std::size_t{0}); }

private:
    std::array<std::size_t, SkipReasonCount> m_counts{};
};

} // namespace zelvano

#endif
