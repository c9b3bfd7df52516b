/*
 * Carries out the chart's reading commands against the main window's ChartHost. Every command
 * reads the inputs afresh through host.inputs(), and every move goes through host.moveStartDate,
 * so it redraws as the navigation buttons do. The constructor sets the print preview to a modal
 * QPrintPreviewDialog, which setPrintPreview can replace. It also makes the tooltip and the
 * context menu and installs the window's shortcuts, all bound to these commands. Failures leave as
 * exceptions.
 */
#include "ui/ChartCommands.h"

#include "export/ExportBitmap.h"
#include "export/PictureExport.h"
#include "export/PrinterTarget.h"
#include "ui/ChartContextMenu.h"
#include "ui/ChartReadout.h"
#include "ui/ChartTooltip.h"
#include "ui/Clock.h"
#include "ui/Guarded.h"
#include "ui/KeysWindow.h"
#include "ui/PaintBox.h"
#include "ui/Shortcuts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace zelvano {

namespace {

const char* const NoCriticalDay =
    QT_TRANSLATE_NOOP("zelvano::ChartCommands", "Такого критического дня в пределах 300 лет нет");

Biorhythm modelOf(const ChartInputs& in)
{
    return Biorhythm(in.birthDate, in.birthTime, in.startDate, in.periods);
}

void showPreview(QWidget* window, QPrinter& printer, const std::function<void(QPrinter*)>& paint)
{
    // The preview's print button brings the desktop's print dialog for the chosen printer.
    QPrintPreviewDialog dialog(&printer, window);
    // The dialog is the connection's context, so the connection goes with the dialog when
    // showPreview returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, guarded(paint));
    dialog.exec();
}

} // namespace

ChartCommands::ChartCommands(ChartHost host) : QObject(host.window), m_host(std::move(host))
{
    setObjectName(QStringLiteral("ChartCommands"));
    m_preview = [window = m_host.window](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
        showPreview(window, printer, paint);
    };
    new ChartTooltip(m_host, this);
    new ChartContextMenu(m_host.box, *this);
    installShortcuts(m_host.window, *this);
}

ChartCommands::~ChartCommands() = default;

void ChartCommands::goToToday()
{
    const QDate today = m_host.clock->today();
    // The difference of the two date numbers is the move in days: today's number 45010 against a
    // start of 45000 moves the start by 10.
    const auto todayDay = DateSerial::fromDate(today.year(), today.month(), today.day()).dateNumber();
    m_host.moveStartDate(todayDay - m_host.inputs().startDate.dateNumber());
}

void ChartCommands::goToCriticalDay(SearchDirection direction, CriticalKind kind)
{
    // Recorded before the search, so a kind with no critical day in reach still becomes the kind
    // F3 repeats.
    m_lastKind = kind;
    // Searches from offset 0, the start date itself; the result is an offset in days from it,
    // which moveStartDate takes as it is.
    const std::optional<std::int64_t> day = findCriticalDay(modelOf(m_host.inputs()), 0, direction, kind);
    if (!day)
        throw std::runtime_error(tr(NoCriticalDay).toStdString());
    m_host.moveStartDate(*day);
}

void ChartCommands::goToCriticalDayOfLastKind(SearchDirection direction)
{
    goToCriticalDay(direction, m_lastKind);
}

void ChartCommands::copyPicture()
{
    ExportBitmap picture;
    // Four times the box in each dimension: a 300×200 box gives a 1200×800 image.
    picture.resize(4 * m_host.box->width(), 4 * m_host.box->height());
    picture.drawChart(m_host.inputs());
    requireArea(picture);
    QGuiApplication::clipboard()->setImage(picture.image());
}

void ChartCommands::copyValues(QPoint boxPoint)
{
    // A box with no width has no column to read, and the clamp below needs a last column of at
    // least 0.
    if (m_host.box->width() < 1)
        return;
    const ChartInputs in = m_host.inputs();
    // A point outside the box reads its nearest edge column: x = -5 reads column 0.
    const int x = std::clamp(boxPoint.x(), 0, m_host.box->width() - 1);
    QGuiApplication::clipboard()->setText(readoutText(in, momentAtColumn(in, m_host.box->width(), x)));
}

void ChartCommands::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    const ChartInputs in = m_host.inputs();
    // The paint function holds in by reference, so the preview must call it before it returns, as
    // the dialog's exec() does.
    m_preview(printer, [&in](QPrinter* page) {
        QPainter painter;
        // begin() fails when the chosen printer cannot be painted on; the exception leaves through
        // the paint function.
        if (!painter.begin(page))
            throw std::runtime_error("Printer selected is not valid");
        drawChartPage(painter, page->width(), page->height(), in);
    });
}

void ChartCommands::showKeys()
{
    // Not a child of the main window, so it is not kept above it; it goes with the commands.
    if (!m_keysWindow)
        m_keysWindow = std::make_unique<KeysWindow>();
    m_keysWindow->present();
}

} // namespace zelvano
