/*
 * Turns a Refusal into the command line's English sentence by switching on its code. Where the
 * sentence needs it, the refusal's number or its quoted subject is filled in.
 */
#include "cli/CommandLineRefusal.h"

#include "people/Refusal.h"

namespace zelvano {

namespace {

// A FileTooLarge refusal's number is taken as bytes and divided into whole megabytes: 5242880
// gives 5, and 5500000 is cut down to 5 as well.
constexpr std::uintmax_t Megabyte = 1024 * 1024;

std::string quoted(const std::string& text)
{
    return '\'' + text + '\'';
}

} // namespace

std::string commandLineRefusal(const Refusal& refusal)
{
    const std::string number = std::to_string(refusal.number());
    switch (refusal.code()) {
    case RefusalCode::InvalidUtf8: return "the name has characters in a wrong encoding";
    case RefusalCode::EmptyName: return "the name is empty";
    case RefusalCode::NameTooLong: return "the name is longer than " + number + " characters";
    case RefusalCode::ControlCharacter: return "the name has a control character";
    case RefusalCode::DuplicateName: return "a person named " + quoted(refusal.subject()) + " is already in the list";
    case RefusalCode::DuplicateId: return "a person numbered " + number + " is already in the list";
    case RefusalCode::NoSuchPerson: return "this person is no longer in the list";
    case RefusalCode::ListFull: return "the list has no room for another person";
    case RefusalCode::NoVCards: return "the file holds no vCard";
    case RefusalCode::FileTooLarge:
        return quoted(refusal.subject()) + " is larger than " + std::to_string(refusal.number() / Megabyte)
               + " MB: such files are not read";
    case RefusalCode::UnreadableFile: return "cannot read " + quoted(refusal.subject());
    }
    // This is reached only for a code that the switch does not name, and the refusal's own what()
    // text is used then.
    return refusal.what();
}

} // namespace zelvano
