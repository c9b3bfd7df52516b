#include "cli/CommandLineRefusal.h"
#include "people/Refusal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelvano {
namespace {

struct Wording {
    Refusal refusal;
    std::string english;
    friend void PrintTo(const Wording& w, std::ostream* out) { *out << w.refusal.what(); }
};

class CommandLineRefusal : public ::testing::TestWithParam<Wording> {};

TEST_P(CommandLineRefusal, SaysTheCodeWithItsArgumentsInEnglish)
{
    EXPECT_EQ(commandLineRefusal(GetParam().refusal), GetParam().english);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refusals, CommandLineRefusal, ::testing::Values(
    Wording{Refusal(RefusalCode::InvalidUtf8), "the name has characters in a wrong encoding"},
    Wording{Refusal(RefusalCode::EmptyName), "the name is empty"},
    Wording{Refusal(RefusalCode::NameTooLong, {}, 100), "the name is longer than 100 characters"},
    Wording{Refusal(RefusalCode::ControlCharacter), "the name has a control character"},
    Wording{Refusal(RefusalCode::DuplicateName, "Анна"), "a person named 'Анна' is already in the list"},
    Wording{Refusal(RefusalCode::DuplicateId, {}, 4294967295u), "a person numbered 4294967295 is already in the list"},
    Wording{Refusal(RefusalCode::NoSuchPerson), "this person is no longer in the list"},
    Wording{Refusal(RefusalCode::ListFull), "the list has no room for another person"},
    Wording{Refusal(RefusalCode::NoVCards), "the file holds no vCard"},
    Wording{Refusal(RefusalCode::FileTooLarge, "/home/анна/big.vcf", 5 * 1024 * 1024),
            "'/home/анна/big.vcf' is larger than 5 MB: such files are not read"},
    Wording{Refusal(RefusalCode::UnreadableFile, "/tmp/a.vcf"), "cannot read '/tmp/a.vcf'"}
));
// clang-format on

} // namespace
} // namespace zelvano
