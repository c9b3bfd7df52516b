#ifndef ZELVANO_PEOPLE_VCARDREADER_H
#define ZELVANO_PEOPLE_VCARDREADER_H

#include "chart/DateSerial.h"
#include "people/SkipReason.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

/// A card that names a person and their birthday.
struct Contact {
    std::string name;     ///< UTF-8, trimmed, runs of whitespace and line breaks made one space.
    DateSerial birthDate; ///< The day, no time of day.
    DateSerial birthTime; ///< The time of day as a fraction of a day; 0 when the card gives none.
    /// The zone the card gives with the time, in minutes east of UTC; none for a local time.
    std::optional<int> utcOffsetMinutes{};
    friend bool operator==(const Contact&, const Contact&) = default;
};

struct VCardContents {
    std::vector<Contact> contacts; ///< In the file's order.
    SkipCounts skipped;
};

/// The largest vCard file read, 5 MB.
inline constexpr std::uintmax_t VCardFileLimit = 5 * 1024 * 1024;

/**
 * @brief The contacts in the vCard (2.1, 3.0 or 4.0) bytes @p bytes, and the cards skipped.
 *
 * Every card with a name and a birthday with a year is a contact (see readBirthday() for the
 * BDAY forms and the reasons a card is skipped). The name is FN; when FN is missing or
 * empty it is N's given, additional and family names in that order ("Иван Петрович
 * Сидоров"), leaving out the honorific prefixes and suffixes, which are titles, not names.
 * A name is decoded by its ENCODING (QUOTED-PRINTABLE) and CHARSET (UTF-8 by default), and its
 * escapes (\\, \;, \,, \n) undone. The length and control-character checks count code points
 * as written: the caller brings the name into its normal form (NFC).
 *
 * Property and parameter names are read without case, groups ("item1.FN") are ignored, and
 * the first FN, N and BDAY count. A card inside a card (2.1's AGENT) belongs to the outer
 * one and is not read. A card the file ends inside is skipped as Unfinished.
 *
 * @throws Refusal NoVCards when no card begins in @p bytes.
 */
VCardContents readVCard(std::string_view bytes);

/**
 * @brief readVCard() of the file at @p path.
 *
 * @throws Refusal FileTooLarge for a file over VCardFileLimit bytes, UnreadableFile for one that
 * cannot be read (missing, a folder, no permission), both with the path; what readVCard() throws.
 */
VCardContents readVCardFile(const std::filesystem::path& path);

} // namespace zelvano

#endif
