#include "ui/NamePrompt.h"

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
        if (runGuarded([&] { accept(name); }))
            return true;
    }
}

} // namespace zelvano
