#ifndef ZELVANO_UI_CHARTCOMMANDS_H
#define ZELVANO_UI_CHARTCOMMANDS_H

#include "chart/CriticalDays.h"
#include "ui/ChartHost.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class QMenu;
class QPrinter;

namespace zelvano {

class KeysWindow;

/**
 * @brief The commands that read the chart or move through it, beside the window's own
 * buttons: today, the next or previous critical day, copying the picture or the values under
 * the pointer, printing through the desktop's print dialog with a preview, and the window that
 * lists the keys and features.
 *
 * A child of the main window; installs the tooltip, the context menu of the chart box and
 * the window's shortcuts. Failures are exceptions for the application's error box.
 */
class ChartCommands final : public QObject {
    Q_OBJECT
public:
    /// Shows @p printer's pages through @p paint, and prints them when the user asks to.
    using PrintPreview = std::function<void(QPrinter& printer, const std::function<void(QPrinter*)>& paint)>;

    explicit ChartCommands(ChartHost host);
    ~ChartCommands() override;

    /// Start date := today.
    void goToToday();
    /// Start date := the nearest critical day of @p kind after or before it, which becomes the
    /// kind last chosen. @throws std::runtime_error when there is none within 300 years.
    void goToCriticalDay(SearchDirection direction, CriticalKind kind);
    /// goToCriticalDay with the kind last chosen (single until one is chosen).
    void goToCriticalDayOfLastKind(SearchDirection direction);
    CriticalKind lastKind() const { return m_lastKind; }

    /// The chart marks switched on.
    MarkOptions marks() const { return m_host.marks(); }
    /// Switches the chart marks to @p marks, redraws and stores them.
    void switchMarks(const MarkOptions& marks) { m_host.switchMarks(marks); }
    /// Whether the inputs shown are reminded of their critical days (zelvano-chart --remind).
    bool reminder() const { return m_host.reminder(); }
    /// Switches that reminder and stores it.
    void switchReminder(bool remind) { m_host.switchReminder(remind); }

    /// Adds the window's own items at the end of the context menu @p menu.
    void addWindowItems(QMenu& menu) { m_host.addMenuItems(menu); }

    /// The chart at the export size, 4 × the box, to the clipboard as an image.
    void copyPicture();
    /// The readout of the day under @p boxPoint (in the box) to the clipboard as plain text.
    void copyValues(QPoint boxPoint);
    /// "Печать…": the chart on a landscape page of the printer the user picks, after a preview.
    void printWithDialog();

    /// "Клавиши и возможности": shows the window, made at its first use, as help is shown.
    void showKeys();

    /// Replaces the preview dialog (tests print to a PDF file instead).
    void setPrintPreview(PrintPreview preview) { m_preview = std::move(preview); }

private:
    ChartHost m_host;
    CriticalKind m_lastKind = CriticalKind::Single;
    PrintPreview m_preview;
    std::unique_ptr<KeysWindow> m_keysWindow;
};

} // namespace zelvano

#endif
