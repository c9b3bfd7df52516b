#include "ui/ShellOpener.h"

#include "tests/ui/RecordingShellOpener.h"
#include "ui/ContactLinks.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace zelvano::tests {
namespace {

// Characters a shell would split, quote, expand or run, and '%' that URL encoding would touch.
const Contacts unusualContacts{QStringLiteral("C"), QStringLiteral("http://h.example/\"a b\";c'd'$(touch x)`y`&z|%20"),
                               QStringLiteral("\"a b\";c@h.example")};

struct LinkCase {
    const char* name;
    Contacts contacts;
    QByteArray homePage;
    QByteArray mail;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const LinkCase& row, std::ostream* out)
{
    *out << row.name;
}

class ContactLinksTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ContactLinksTest, HandTheAddressesOverByteForByte)
{
    RecordingShellOpener opener;
    QWidget mainWindow;

    openHomePage(opener, &mainWindow, GetParam().contacts);
    openMailMessage(opener, &mainWindow, GetParam().contacts);

    ASSERT_EQ(opener.requests().size(), 2u);
    EXPECT_EQ(opener.requests()[0].address.toUtf8(), GetParam().homePage);
    EXPECT_EQ(opener.requests()[1].address.toUtf8(), GetParam().mail);
    for (const auto& request : opener.requests())
        EXPECT_EQ(request.parent, &mainWindow);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Addresses, ContactLinksTest, ::testing::Values(
    LinkCase{"Example",
        {QStringLiteral("C"), QStringLiteral("http://zelvano.example"),
         QStringLiteral("info@zelvano.example")},
        "http://zelvano.example",
        "mailto:info@zelvano.example?subject=Zelvano 09.2004"},
    LinkCase{"UnusualCharactersStayAsTheyAre", unusualContacts,
        "http://h.example/\"a b\";c'd'$(touch x)`y`&z|%20",
        "mailto:\"a b\";c@h.example?subject=Zelvano 09.2004"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The real opener, with a stand-in xdg-open first on PATH.
class SystemShellOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "xdg-open is not used on Windows";
#endif
        ASSERT_TRUE(m_bin.isValid());
    }

    void TearDown() override { qputenv("PATH", m_savedPath); }

    // Installs an xdg-open that writes its arguments, each ended by a NUL byte, to a file.
    void installStandIn()
    {
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "for arg in \"$@\"; do printf '%s\\0' \"$arg\"; done"
                                              " > \"%1.part\"\n"
                                              "mv \"%1.part\" \"%1\"\n")
                                   .arg(argumentsFile());
        QFile file(m_bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_savedPath);
    }

    QString argumentsFile() const { return m_bin.filePath(QStringLiteral("arguments")); }

    // The arguments the stand-in received, once it has written them.
    QList<QByteArray> takeArguments()
    {
        QFile file(argumentsFile());
        if (!QTest::qWaitFor([&file] { return file.exists(); }, 20000))
            return {};
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> arguments = file.readAll().split('\0');
        arguments.removeLast(); // after the last NUL
        file.remove();
        return arguments;
    }

    QTemporaryDir m_bin;
    const QByteArray m_savedPath = qgetenv("PATH");
};

TEST_F(SystemShellOpenerTest, XdgOpenGetsEachAddressAsItsOnlyArgument)
{
    installStandIn();
    SystemShellOpener opener;
    QWidget mainWindow;

    openHomePage(opener, &mainWindow, unusualContacts);
    EXPECT_EQ(takeArguments(), QList<QByteArray>{"http://h.example/%22a%20b%22;c'd'$(touch%20x)%60y%60&z%7C%20"});

    openMailMessage(opener, &mainWindow, unusualContacts);
    EXPECT_EQ(takeArguments(), QList<QByteArray>{"mailto:%22a%20b%22;c@h.example?subject=Zelvano%2009.2004"});
}

struct UriCase {
    const char* name;
    QString address;
    QByteArray argument;
};

void PrintTo(const UriCase& row, std::ostream* out)
{
    *out << row.name;
}

class SystemShellOpenerUriTest : public SystemShellOpenerTest, public ::testing::WithParamInterface<UriCase> {};

TEST_P(SystemShellOpenerUriTest, XdgOpenGetsAValidUri)
{
    installStandIn();
    SystemShellOpener opener;

    opener.open(nullptr, GetParam().address);

    EXPECT_EQ(takeArguments(), QList<QByteArray>{GetParam().argument});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Addresses, SystemShellOpenerUriTest, ::testing::Values(
    UriCase{"MailSubjectSpace",
        QStringLiteral("mailto:info@zelvano.example?subject=Zelvano 09.2004"),
        "mailto:info@zelvano.example?subject=Zelvano%2009.2004"},
    UriCase{"ValidUriUnchanged",
        QStringLiteral("http://zelvano.example/a-b_c.d~e?f=g&h=%41#i"),
        "http://zelvano.example/a-b_c.d~e?f=g&h=%41#i"},
    UriCase{"NonAsciiAsUtf8",
        QStringLiteral("mailto:\u044f@\u0431.example"),
        "mailto:%D1%8F@%D0%B1.example"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SystemShellOpenerTest, WithoutXdgOpenNothingIsShown)
{
    qputenv("PATH", QFile::encodeName(m_bin.path()));
    SystemShellOpener opener;
    QWidget mainWindow;
    mainWindow.show();

    openHomePage(opener, &mainWindow, unusualContacts);
    QTest::qWait(100);

    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_TRUE(widget == &mainWindow || !widget->isVisible()) << widget->metaObject()->className();
}

} // namespace
} // namespace zelvano::tests
