/*
 * Tests the about text and the about box. aboutText joins a version line and the three contact
 * values with pairs of carriage returns. configuredContacts must give the first three lines of the
 * configured contacts file. showAboutBox opens a window-modal message box. The box runs its own
 * event loop, so each box test queues a zero-delay timer before calling showAboutBox. That timer
 * fires inside the box's loop, finds the box through QApplication::activeModalWidget, inspects it
 * and closes it, which lets showAboutBox return.
 */
#include "ui/AboutBox.h"

#include "QStringPrinter.h"
#include "ui/Help.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace zelvano::tests {
namespace {

// One row of the parameterised aboutText test: name labels the row in listings, and expected holds
// the UTF-8 bytes aboutText must give for contacts.
struct AboutTextCase {
    const char* name;
    Contacts contacts;
    QByteArray expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const AboutTextCase& row, std::ostream* out)
{
    *out << row.name;
}

// Each row of the Values list below becomes one test, named after the row's name field by the
// lambda at the end of the instantiation.
class AboutTextTest : public ::testing::TestWithParam<AboutTextCase> {};

TEST_P(AboutTextTest, IsFourLinesSeparatedByTwoCarriageReturns)
{
    // The EmptyValues row shows that the separators are written even when every value is empty:
    // the version line, then three bare pairs of carriage returns.
    EXPECT_EQ(aboutText(GetParam().contacts).toUtf8(), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, AboutTextTest, ::testing::Values(
    AboutTextCase{"Example",
        {QStringLiteral("Zelvano developers"), QStringLiteral("http://zelvano.example"),
         QStringLiteral("info@zelvano.example")},
        "Zelvano v09.2004\r\rZelvano developers\r\rhttp://zelvano.example\r\rinfo@zelvano.example"},
    AboutTextCase{"CyrillicCreditAndMarkup",
        {QStringLiteral("Разработчики <b>Zelvano</b>"), QStringLiteral("http://a.example"),
         QStringLiteral("b@a.example")},
        "Zelvano v09.2004\r\rРазработчики <b>Zelvano</b>\r\rhttp://a.example\r\rb@a.example"},
    AboutTextCase{"EmptyValues", {}, "Zelvano v09.2004\r\r\r\r\r\r"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(AboutBoxTest, UsesTheConfiguredContactValues)
{
    // The macro names the contacts file whose first three lines, split on newline, are the credit,
    // the home page and the email in that order.
    QFile file(QStringLiteral(ZELVANO_CONFIGURED_CONTACTS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> configured = file.readAll().split('\n');
    // At least three lines are required; a trailing newline only adds an empty fourth element,
    // which the test ignores.
    ASSERT_GE(configured.size(), 3);

    const Contacts contacts = configuredContacts();
    EXPECT_EQ(contacts.credit.toUtf8(), configured[0]);
    EXPECT_EQ(contacts.homePage.toUtf8(), configured[1]);
    EXPECT_EQ(contacts.email.toUtf8(), configured[2]);
    EXPECT_EQ(aboutText(contacts).toUtf8(),
              "Zelvano v09.2004\r\r" + configured[0] + "\r\r" + configured[1] + "\r\r" + configured[2]);
}

// Clicks through the window system, which drops input to windows a modal box blocks.
void clickWindow(QWidget* window, QPoint position)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, position);
}

// While the box is open, the main window takes no input and an open help window does.
TEST(AboutBoxTest, IsModalToTheMainWindowAloneUntilClosed)
{
    // The button's click count shows whether input reached the main window while the box was up.
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("x"), &mainWindow);
    QSignalSpy clicks(button, &QPushButton::clicked);
    mainWindow.show();
    // A help window opened before the box must stay usable, because a window-modal box blocks only
    // its parent.
    THelpForm help;
    help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    auto* view = help.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
    ASSERT_NE(view, nullptr);
    const Contacts contacts{QStringLiteral("C"), QStringLiteral("http://h.example"), QStringLiteral("e@h.example")};

    bool inspected = false;
    // Runs inside showAboutBox's modal loop. An ASSERT in a lambda only returns from the lambda,
    // so inspected records that the checks really ran.
    QTimer::singleShot(0, &mainWindow, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspected = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("О программе"));
        // The box shows line feeds where aboutText has carriage returns, and it uses plain text,
        // so markup in a credit would appear as written.
        EXPECT_EQ(box->text(), QStringLiteral("Zelvano v09.2004\n\nC\n\nhttp://h.example\n\ne@h.example"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
        EXPECT_EQ(box->parentWidget(), &mainWindow);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);

        // A click on the blocked main window must not reach the button, while a click into the
        // help text must move its cursor, proving that window still takes input.
        clickWindow(&mainWindow, button->geometry().center());
        EXPECT_EQ(clicks.count(), 0);
        const int cursorBefore = view->textCursor().position();
        clickWindow(&help, QPoint(200, 60));
        EXPECT_NE(view->textCursor().position(), cursorBefore);

        // Pressing OK ends the box's loop, so the showAboutBox call below returns.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    showAboutBox(&mainWindow, contacts);

    // After the call returns no modal widget is left, and the same click on the button now counts.
    EXPECT_TRUE(inspected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    clickWindow(&mainWindow, button->geometry().center());
    EXPECT_EQ(clicks.count(), 1);
}

// A lone carriage return is no line break for a screen reader: the box's text gives the four
// lines with an empty line between each two.
TEST(AboutBoxTest, ReadsItsLinesAsLines)
{
    QWidget mainWindow;
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    QString read;
    QTimer::singleShot(0, &mainWindow, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // qt_msgbox_label is the object name of the label inside a QMessageBox; its accessible
        // Name is what a screen reader reads.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(item, nullptr);
        read = item->text(QAccessible::Name);
        // accept closes the box without a click, so the showAboutBox call returns.
        box->accept();
    });
    showAboutBox(&mainWindow, {QStringLiteral("Zelvano developers"), QStringLiteral("http://h.example"),
                               QStringLiteral("e@h.example")});
    EXPECT_EQ(read, QStringLiteral("Zelvano v09.2004\n\nZelvano developers\n\nhttp://h.example\n\ne@h.example"));
}

// A window manager draws the caption in its own title font, often bold and larger than the
// text's, beside the window's icon and up to three buttons about a title bar high each.
TEST(AboutBoxTest, IsWideEnoughForItsCaptionInATitleBar)
{
    QWidget mainWindow;
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, &mainWindow, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        // Approximates a window manager's caption font: the MDI title-bar font, made bold and a
        // quarter larger.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
        // The needed width is the caption plus four title-bar heights, which leaves room for the
        // icon and three buttons; for example, a 100-pixel caption with 20-pixel bars needs 180
        // pixels.
        needed = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle())
                 + 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
        box->accept();
    });
    showAboutBox(&mainWindow, {QStringLiteral("C"), QStringLiteral("http://h.example"), QStringLiteral("e@h.example")});
    // A positive needed value shows the timer ran, so the width check cannot pass vacuously.
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed);
}

} // namespace
} // namespace zelvano::tests
