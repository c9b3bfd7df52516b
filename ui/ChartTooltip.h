#ifndef ZELVANO_UI_CHARTTOOLTIP_H
#define ZELVANO_UI_CHARTTOOLTIP_H

#include "ui/ChartHost.h"

#include <QObject>

namespace zelvano {

/**
 * @brief Shows the readout of the day under the pointer when it rests on the chart box.
 *
 * Works on the box's tooltip events only, so the chart's drawing is untouched.
 */
class ChartTooltip final : public QObject {
    Q_OBJECT
public:
    ChartTooltip(ChartHost host, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChartHost m_host;
};

} // namespace zelvano

#endif
