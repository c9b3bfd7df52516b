#include "ui/Guarded.h"

#include "ui/ErrorBox.h"

#include <exception>

namespace zelvano {

void showCaughtFailure() noexcept
{
    try {
        throw;
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

} // namespace zelvano
