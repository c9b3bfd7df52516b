#include "people/VCardReader.h"

#include "people/Refusal.h"
#include "people/TextDecoding.h"
#include "people/VCardBirthday.h"
#include "people/VCardLines.h"
#include "people/VCardName.h"

#include <fstream>
#include <optional>
#include <variant>

namespace zelvano {

namespace {

/// The lines of the card being read that make a contact; the first of each counts.
struct CardLines {
    std::optional<ContentLine> fn;
    std::optional<ContentLine> n;
    std::optional<ContentLine> bday;
};

std::variant<Contact, SkipReason> contactOf(const CardLines& card)
{
    if (!card.bday)
        return SkipReason::NoBirthday;
    const auto birthday = readBirthday(*card.bday);
    if (const auto* reason = std::get_if<SkipReason>(&birthday))
        return *reason;
    auto name = readName(card.fn ? &*card.fn : nullptr, card.n ? &*card.n : nullptr);
    if (const auto* reason = std::get_if<SkipReason>(&name))
        return *reason;
    const BirthMoment& moment = std::get<BirthMoment>(birthday);
    return Contact{std::move(std::get<std::string>(name)), moment.date, moment.time, moment.utcOffsetMinutes};
}

/// "BEGIN:VCARD" or "END:VCARD" as @p line's name is @p boundary.
bool isCardBoundary(const ContentLine& line, std::string_view boundary) noexcept
{
    return line.name == boundary && equalsIgnoringAsciiCase(trimmedBlanks(line.value), "VCARD");
}

void remember(std::optional<ContentLine>& kept, ContentLine&& line)
{
    if (!kept)
        kept = std::move(line);
}

std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace

VCardContents readVCard(std::string_view bytes)
{
    VCardContents contents;
    ContentLineReader reader(bytes);
    CardLines card;
    int depth = 0;
    bool anyCard = false;
    while (auto line = reader.next()) {
        if (isCardBoundary(*line, "BEGIN")) {
            if (depth++ == 0) {
                card = {};
                anyCard = true;
            }
        } else if (isCardBoundary(*line, "END")) {
            if (depth > 0 && --depth == 0) {
                auto contact = contactOf(card);
                if (auto* reason = std::get_if<SkipReason>(&contact))
                    contents.skipped.add(*reason);
                else
                    contents.contacts.push_back(std::move(std::get<Contact>(contact)));
            }
        } else if (depth == 1) {
            // A card without VERSION is folded like the one before it.
            if (line->name == "VERSION")
                reader.setFoldingKeepsWhitespace(trimmedBlanks(line->value) == "2.1");
            else if (line->name == "FN")
                remember(card.fn, std::move(*line));
            else if (line->name == "N")
                remember(card.n, std::move(*line));
            else if (line->name == "BDAY")
                remember(card.bday, std::move(*line));
        }
    }
    if (!anyCard)
        throw Refusal(RefusalCode::NoVCards);
    if (depth > 0)
        contents.skipped.add(SkipReason::Unfinished);
    return contents;
}

VCardContents readVCardFile(const std::filesystem::path& path)
{
    // Only a regular file: opening a named pipe would wait for a writer, and a device might never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw Refusal(RefusalCode::UnreadableFile, utf8Of(path));
    std::ifstream file(path, std::ios::binary);
    // Reading one byte over the limit tells a larger file without reading all of it.
    std::string bytes(VCardFileLimit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.is_open() || file.bad())
        throw Refusal(RefusalCode::UnreadableFile, utf8Of(path));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > VCardFileLimit)
        throw Refusal(RefusalCode::FileTooLarge, utf8Of(path), VCardFileLimit);
    return readVCard(bytes);
}

} // namespace zelvano
