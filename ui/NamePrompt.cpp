#include "ui/NamePrompt.h"

#include "settings/StoreFailure.h"
#include "ui/Guarded.h"

#include <QCoreApplication>
#include <QInputDialog>

namespace zelvano {

bool promptName(QWidget* parent, const QString& title, QString text,
                const std::function<void(const std::string&)>& accept)
{
    for (;;) {
        QInputDialog prompt(parent);
        prompt.setObjectName(QStringLiteral("NamePrompt"));
        prompt.setWindowTitle(title);
        prompt.setLabelText(QCoreApplication::translate("zelvano::NamePrompt", "Имя:"));
        prompt.setTextValue(text);
        if (prompt.exec() != QDialog::Accepted)
            return false;
        text = prompt.textValue();
        // One name, one spelling: the list compares names as they are stored.
        const std::string name = text.normalized(QString::NormalizationForm_C).toStdString();
        try {
            accept(name);
            return true;
        } catch (const StoreFailure&) {
            // The store failed, not the name: asking again would not help.
            throw;
        } catch (...) {
            showCaughtFailure();
        }
    }
}

} // namespace zelvano
