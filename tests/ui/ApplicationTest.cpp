#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "app/Application.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvano {
namespace {

struct Message {
    const char* thrown;
    const char* shown;
    friend void PrintTo(const Message& m, std::ostream* out) { *out << '"' << m.thrown << '"'; }
};

class ErrorBoxText : public ::testing::TestWithParam<Message> {};

TEST_P(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterAboveIt)
{
    EXPECT_EQ(errorBoxText(QString::fromUtf8(GetParam().thrown)),
              QString::fromUtf8(GetParam().shown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxText, ::testing::Values(
    Message{"Stream write error", "Stream write error."},
    Message{"JPEG error #42", "JPEG error #42."},
    Message{"Cannot create file C:\\chart.bmp", "Cannot create file C:\\chart.bmp."},
    Message{"Ошибка", "Ошибка."},
    Message{"a/", "a/."},                              // '/' is just above '.'
    Message{"", ""},
    Message{"Ends with a stop.", "Ends with a stop."},
    Message{"Failed to get data for 'Interval'", "Failed to get data for 'Interval'"},
    Message{"(closed)", "(closed)"},
    Message{"Loud!", "Loud!"},
    Message{"Trailing space ", "Trailing space "},
    Message{"dash-", "dash-"},                         // '-' is just below '.'
    Message{"Invalid input value.  Use escape key to abandon changes",
            "Invalid input value.  Use escape key to abandon changes."}
));
// clang-format on

TEST(ErrorBox, ShowsEachFailureOfAHandlerAndTheProgramCarriesOn)
{
    test::MessageBoxRecorder::instance().take();
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&clicks] {
        ++clicks;
        throw std::runtime_error("Cannot create file chart.bmp");
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    const std::vector<test::ShownBox> boxes = test::MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), 2u);
    for (const test::ShownBox& box : boxes) {
        EXPECT_EQ(box.title, "Zelvano");
        EXPECT_EQ(box.text, "Cannot create file chart.bmp.");
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_FALSE(box.owned);
    }
}

} // namespace
} // namespace zelvano
