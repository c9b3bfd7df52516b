#include "ui/ChartTooltip.h"

#include "ui/ChartReadout.h"
#include "ui/Guarded.h"
#include "ui/PaintBox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace zelvano {

ChartTooltip::ChartTooltip(ChartHost host, QObject* parent) : QObject(parent), m_host(std::move(host))
{
    m_host.box->installEventFilter(this);
}

bool ChartTooltip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || watched != m_host.box)
        return QObject::eventFilter(watched, event);
    runGuarded([this, event] {
        const auto* help = static_cast<QHelpEvent*>(event);
        PaintBox* box = m_host.box;
        if (box->width() < 1 || !box->rect().contains(help->pos()))
            return;
        const ChartInputs in = m_host.inputs();
        const int x = help->pos().x();
        // The tooltip's colours as its label resolves them: what was set for tooltips, else the
        // desktop's for the label's class, else the application's. The label is never active.
        const QPalette tooltip = QToolTip::palette().resolve(QApplication::palette("QTipLabel"));
        const QColor ground = tooltip.color(QPalette::Inactive, QPalette::ToolTipBase);
        // Valid for this pixel column only: a move to the next one reads it afresh.
        QToolTip::showText(help->globalPos(), readoutHtml(in, momentAtColumn(in, box->width(), x), ground), box,
                           QRect(x, 0, 1, box->height()));
    });
    return true;
}

} // namespace zelvano
