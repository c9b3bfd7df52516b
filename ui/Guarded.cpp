/*
 * Shows whatever exception is being handled by rethrowing it and catching it again. The catch
 * clauses run from the most specific type to any type, and each exception lands in the first
 * clause that matches it.
 */
#include "ui/Guarded.h"

#include "people/Refusal.h"
#include "settings/FailureWithDetail.h"
#include "ui/ErrorBox.h"
#include "ui/RefusalText.h"

#include <exception>

namespace zelvano {

void showCaughtFailure() noexcept
{
    try {
        // A bare throw with no exception being handled ends the program through std::terminate, so
        // this function only works inside a catch block.
        throw;
    } catch (const Refusal& refusal) {
        showErrorBox(refusalText(refusal));
    } catch (const FailureWithDetail& failure) {
        showErrorBox(QString::fromUtf8(failure.what()), QString::fromUtf8(failure.detail()));
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

} // namespace zelvano
