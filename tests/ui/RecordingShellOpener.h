#ifndef ZELVANO_TESTS_UI_RECORDINGSHELLOPENER_H
#define ZELVANO_TESTS_UI_RECORDINGSHELLOPENER_H

#include "ui/ShellOpener.h"

#include <QString>

#include <vector>

class QWidget;

namespace zelvano::tests {

/**
 * @brief A ShellOpener that opens nothing and keeps every request, in order.
 */
class RecordingShellOpener final : public ShellOpener {
public:
    struct Request {
        QWidget* parent;
        QString address;
    };

    void open(QWidget* parent, const QString& address) override { m_requests.push_back({parent, address}); }

    const std::vector<Request>& requests() const { return m_requests; }

private:
    std::vector<Request> m_requests;
};

} // namespace zelvano::tests

#endif // ZELVANO_TESTS_UI_RECORDINGSHELLOPENER_H
