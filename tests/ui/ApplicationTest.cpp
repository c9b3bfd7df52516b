/*
 * Tests how failures in guarded code are shown and survived. errorBoxText ends a failure message
 * with a full stop. guarded wraps a callable so that whatever it throws is caught and shown as a
 * critical box, and runGuarded runs one callable that way and returns whether it succeeded. Each
 * test first calls take on MessageBoxRecorder to drop boxes left by earlier tests. The LeakCheck
 * pair restarts this test program as a child process to check that memory lost inside a guarded
 * slot is still reported under the address sanitizer.
 */
#include "MessageBoxRecorder.h"
#include "QStringPrinter.h"
#include "ui/ErrorBox.h"
#include "ui/Guarded.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvano {
namespace {

// thrown is the exception text and shown is what errorBoxText must return; PrintTo names a row by
// its input alone.
struct Message {
    const char* thrown;
    const char* shown;
    friend void PrintTo(const Message& m, std::ostream* out) { *out << '"' << m.thrown << '"'; }
};

class ErrorBoxText : public ::testing::TestWithParam<Message> {};

// Going by the rows, a stop is added only when the last character's code is above '.'. So '/',
// letters and Cyrillic get one, while '-', ' ', '!', ')', a quote and '.' itself do not, and an
// empty message stays empty.
TEST_P(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterAboveIt)
{
    EXPECT_EQ(errorBoxText(QString::fromUtf8(GetParam().thrown)), QString::fromUtf8(GetParam().shown));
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

void expectErrorBoxes(const std::vector<QString>& texts)
{
    // take hands over the boxes recorded since the previous take, in the order they were shown.
    const std::vector<test::ShownBox> boxes = test::MessageBoxRecorder::instance().take();
    ASSERT_EQ(boxes.size(), texts.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].title, "Zelvano");
        EXPECT_EQ(boxes[i].text, texts[i]);
        EXPECT_EQ(boxes[i].icon, QMessageBox::Critical);
        EXPECT_FALSE(boxes[i].owned);
    }
}

TEST(ErrorBox, ShowsEachFailureOfAClickedSlotAndTheProgramCarriesOn)
{
    test::MessageBoxRecorder::instance().take();
    QPushButton button;
    int clicks = 0;
    // The slot throws on every click, so guarded must catch the exception each time; the second
    // click runs only if the first failure left the connection in place.
    QObject::connect(&button, &QPushButton::clicked, &button, guarded([&clicks] {
        ++clicks;
        throw std::runtime_error("Cannot create file chart.bmp");
    }));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    expectErrorBoxes({"Cannot create file chart.bmp.", "Cannot create file chart.bmp."});
}

TEST(ErrorBox, AFailingSlotLeavesTheEmitterAndTheOtherSlotsRunning)
{
    test::MessageBoxRecorder::instance().take();
    QObject emitter;
    bool laterSlotRan = false;
    // Both slots hang on one signal. The first throws with the new name as its message, so the box
    // text is that name followed by a stop.
    QObject::connect(&emitter, &QObject::objectNameChanged, &emitter,
                     guarded([](const QString& name) { throw std::runtime_error(name.toStdString()); }));
    QObject::connect(&emitter, &QObject::objectNameChanged, &emitter,
                     guarded([&laterSlotRan] { laterSlotRan = true; }));

    // Without the guard the exception unwinds through the emission into this call, and Qt skips
    // the slots after the failing one.
    ASSERT_NO_THROW(emitter.setObjectName(QStringLiteral("Stream write error")));
    EXPECT_TRUE(laterSlotRan);
    expectErrorBoxes({"Stream write error."});
}

TEST(ErrorBox, AFailureOfAnyOtherTypeShowsAFixedMessage)
{
    test::MessageBoxRecorder::instance().take();
    // runGuarded returns false when the callable throws and true when it returns; a thrown value
    // that is not a std::exception, such as an int, gives the fixed "Unknown error." text.
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_TRUE(runGuarded([] {}));
    expectErrorBoxes({"Unknown error."});
}

TEST(ErrorBox, AGuardedSlotTakesOnlyTheArgumentsItNames)
{
    QObject emitter;
    QString seen;
    int calls = 0;
    // guarded adapts each lambda to the signal: the one taking a QString receives the new name,
    // and the one taking nothing can still be connected.
    QObject::connect(&emitter, &QObject::objectNameChanged, &emitter,
                     guarded([&seen](const QString& name) { seen = name; }));
    QObject::connect(&emitter, &QObject::objectNameChanged, &emitter, guarded([&calls] { ++calls; }));
    emitter.setObjectName(QStringLiteral("chart"));
    EXPECT_EQ(seen, "chart");
    EXPECT_EQ(calls, 1);
}

// Set in the child process of LeakCheck.ALeakInAGuardedSlotIsReported only.
constexpr const char* LeakingChildVariable = "ZELVANO_LEAKING_CHILD";

// Runs only as the child: a guarded slot under the event loop drops the memory it allocated.
TEST(LeakCheck, LeakingChild)
{
    // The child is this same program started with the variable set; in an ordinary run this test
    // is skipped.
    if (!qEnvironmentVariableIsSet(LeakingChildVariable))
        GTEST_SKIP() << "the child process of LeakCheck.ALeakInAGuardedSlotIsReported";
    QObject context;
    // Eight arrays of four ints are allocated and never freed inside a guarded slot run from the
    // event loop, so the leak report's stack must name LeakingChild.
    QTimer::singleShot(0, &context, guarded([] {
                           for (int i = 0; i < 8; ++i)
                               new int[4]{i};
                       }));
    // This slot is queued after the leaking one, so exec returns only after the leak has happened.
    QTimer::singleShot(0, &context, guarded([] { QCoreApplication::exit(); }));
    QCoreApplication::exec();
}

TEST(LeakCheck, ALeakInAGuardedSlotIsReported)
{
#ifndef __SANITIZE_ADDRESS__
    // GCC and Clang define __SANITIZE_ADDRESS__ only under the address sanitizer; other builds
    // have no leak checker to report anything.
    GTEST_SKIP() << "leaks are found only in the sanitizer build";
#endif
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(LeakingChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // The filter runs only the child test in the new process; the wait allows up to 60000 ms, one
    // minute.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LeakCheck.LeakingChild")});
    ASSERT_TRUE(child.waitForFinished(60000));

    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    // The leak checker reports on standard error and makes the process exit with a nonzero code.
    EXPECT_NE(child.exitCode(), 0);
    EXPECT_TRUE(errors.contains(QLatin1String("ERROR: LeakSanitizer"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("LeakingChild"))) << errors.toStdString();
}

} // namespace
} // namespace zelvano
