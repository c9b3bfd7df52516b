#include "ui/AboutBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QStringList>
#include <QStyle>

namespace zelvano {

QString aboutText(const Contacts& contacts)
{
    return QStringList{QStringLiteral("Zelvano v09.2004"), contacts.credit, contacts.homePage, contacts.email}.join(
        QStringLiteral("\r\r"));
}

namespace {

/**
 * The width a title bar needs for @p box's caption: a window manager draws it in its own title
 * font, often bold and larger than the text's, beside the window's icon and up to three
 * buttons, each about a title bar high. Qt's message box leaves only 50 pixels for all that.
 */
int titleBarWidth(const QMessageBox& box)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle())
           + 4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
}

/// Keeps @p box at least as wide as its caption needs; the box sizes itself to its text alone.
void widenForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box) - margins.left() - margins.right();
    // An empty item across the first row: it widens the box and takes no height of its own.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0, 1, grid->columnCount());
}

} // namespace

void showAboutBox(QWidget* mainWindow, const Contacts& contacts)
{
    // A screen reader takes a lone carriage return for no break at all and reads the lines run
    // together; line feeds give it the lines, and the label shows them alike.
    const QString text = aboutText(contacts).replace(u'\r', u'\n');
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("zelvano::AboutBox", "О программе"), text,
                    QMessageBox::Ok, mainWindow);
    // The configured values are shown as they stand, even if one looks like markup.
    box.setTextFormat(Qt::PlainText);
    widenForCaption(box);
    // Blocks the main window only; exec() would otherwise block every window.
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

} // namespace zelvano
