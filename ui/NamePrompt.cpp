#include "ui/NamePrompt.h"

#include "people/Refusal.h"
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
        } catch (const Refusal&) {
            // Only a refused name is asked for again; a failure of the store is no fault of the name.
            showCaughtFailure();
        }
    }
}

} // namespace zelvano
