#include "ui/RefusalText.h"
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "people/Refusal.h"
#include "resources/Translations.h"
#include "ui/Guarded.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zelvano {
namespace {

struct Wording {
    Refusal refusal;
    const char* russian;
    const char* english;
    friend void PrintTo(const Wording& w, std::ostream* out) { *out << w.refusal.what(); }
};

class RefusalWording : public ::testing::TestWithParam<Wording> {};

TEST_P(RefusalWording, SaysTheCodeWithItsArgumentsInTheWindowsLanguage)
{
    const Wording& w = GetParam();
    EXPECT_EQ(refusalText(w.refusal), QString::fromUtf8(w.russian));
    const Translations english(Language::English);
    EXPECT_EQ(refusalText(w.refusal), QString::fromUtf8(w.english));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refusals, RefusalWording, ::testing::Values(
    Wording{Refusal(RefusalCode::InvalidUtf8), "Имя содержит знаки в неверной кодировке.",
            "The name has characters in a wrong encoding."},
    Wording{Refusal(RefusalCode::EmptyName), "Имя не может быть пустым.", "The name cannot be empty."},
    Wording{Refusal(RefusalCode::NameTooLong, {}, 100), "Имя длиннее 100 знаков.",
            "The name is longer than 100 characters."},
    Wording{Refusal(RefusalCode::ControlCharacter), "Имя содержит управляющий знак.",
            "The name has a control character."},
    // The name is the user's text: "%2" in it is no placeholder.
    Wording{Refusal(RefusalCode::DuplicateName, "Анна %2"), "Человек с именем «Анна %2» уже есть в списке.",
            "A person named “Анна %2” is already in the list."},
    Wording{Refusal(RefusalCode::DuplicateId, {}, 4294967295u), "Человек с номером 4294967295 уже есть в списке.",
            "A person numbered 4294967295 is already in the list."},
    Wording{Refusal(RefusalCode::NoSuchPerson), "Этого человека уже нет в списке.",
            "This person is no longer in the list."},
    Wording{Refusal(RefusalCode::ListFull), "В списке нет места для нового человека.",
            "The list has no room for another person."},
    Wording{Refusal(RefusalCode::NoVCards), "В файле нет карточек vCard.", "The file holds no vCard."},
    Wording{Refusal(RefusalCode::FileTooLarge, "/home/анна/контакты.vcf", 5 * 1024 * 1024),
            "Файл «/home/анна/контакты.vcf» больше 5 МБ: такие файлы не читаются.",
            "The file “/home/анна/контакты.vcf” is larger than 5 MB: such files are not read."},
    Wording{Refusal(RefusalCode::FileTooLarge, "/tmp/%1.vcf", 5 * 1024 * 1024),
            "Файл «/tmp/%1.vcf» больше 5 МБ: такие файлы не читаются.",
            "The file “/tmp/%1.vcf” is larger than 5 MB: such files are not read."},
    Wording{Refusal(RefusalCode::UnreadableFile, "/tmp/a.vcf"), "Не удалось прочитать файл «/tmp/a.vcf».",
            "Could not read the file “/tmp/a.vcf”."}
));
// clang-format on

TEST(ErrorBox, ARefusalIsShownInItsWords)
{
    test::MessageBoxRecorder::instance().take();
    EXPECT_FALSE(runGuarded([] { throw Refusal(RefusalCode::DuplicateName, "Борис"); }));
    const std::vector<test::ShownBox> boxes = test::MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Человек с именем «Борис» уже есть в списке.");
}

} // namespace
} // namespace zelvano
