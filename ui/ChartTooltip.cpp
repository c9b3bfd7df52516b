#include "ui/ChartTooltip.h"

#include "ui/ChartReadout.h"
#include "ui/Guarded.h"
#include "ui/PaintBox.h"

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
        // Valid for this pixel column only: a move to the next one reads it afresh.
        QToolTip::showText(help->globalPos(), readoutHtml(in, momentAtColumn(in, box->width(), x)), box,
                           QRect(x, 0, 1, box->height()));
    });
    return true;
}

} // namespace zelvano
