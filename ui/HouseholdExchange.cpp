/*
 * Moves the people list to and from a household file. loading reads the file's bytes, parses them
 * and asks whether to replace or add. It then merges the result into PersonSwitch and reports a
 * summary. Saving writes the household as currently shown, readable and writable by the owner
 * only. Failures to read come out as Refusal exceptions, which callers are expected to show in the
 * error box.
 */
#include "ui/HouseholdExchange.h"

#include "files/FileWriter.h"
#include "people/Refusal.h"
#include "resources/Translations.h"
#include "settings/HouseholdFile.h"
#include "ui/PersonSwitch.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

namespace zelvano {

namespace {

/// The translation context of the household file's texts.
class HouseholdWords {
    // Lets this file's texts call tr() under the translation context zelvano::HouseholdExchange.
    Q_DECLARE_TR_FUNCTIONS(zelvano::HouseholdExchange)
};

std::string fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(RefusalCode::UnreadableFile, path.toStdString());
    const QByteArray bytes = file.readAll();
    // A file that opens but fails part-way through reading is also refused, so partial bytes never
    // reach the parser.
    if (file.error() != QFileDevice::NoError)
        throw Refusal(RefusalCode::UnreadableFile, path.toStdString());
    return bytes.toStdString();
}

/// Replace or add the new ones; nullopt: the user cancelled.
std::optional<HouseholdMerge> askMerge(QWidget* window)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zelvano"),
                    HouseholdWords::tr(
                        "Заменить список людей людьми из файла или добавить из файла только тех, кого в списке нет?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window);
    box.button(QMessageBox::Yes)->setText(HouseholdWords::tr("Заменить список"));
    box.button(QMessageBox::No)->setText(HouseholdWords::tr("Добавить новых"));
    // Adding keeps everyone already listed: the choice that loses nothing goes first.
    box.setDefaultButton(QMessageBox::No);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A box closed without any button being clicked counts as a cancel.
    if (clicked == nullptr)
        return std::nullopt;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes: return HouseholdMerge::Replace;
    case QMessageBox::No: return HouseholdMerge::AddNew;
    // Cancel, and any other button, leaves the list untouched.
    default: return std::nullopt;
    }
}

} // namespace

void loadHouseholdFile(PersonSwitch& people, const QString& path, QWidget* window)
{
    // The file is read and parsed before the question is asked, so a broken file fails without
    // asking the user anything.
    const Household household = readHousehold(fileBytes(path), currentLanguage());
    const std::optional<HouseholdMerge> merge = askMerge(window);
    if (!merge)
        return;
    // The summary of what came in is shown only after the merge has succeeded; a merge failure
    // skips it.
    const HouseholdSummary summary = people.mergeHousehold(household, *merge);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zelvano"),
                    QString::fromStdString(householdSummary(summary, currentLanguage())), QMessageBox::Ok, window);
    box.exec();
}

void saveHouseholdFile(PersonSwitch& people, const QString& path)
{
    // Birth dates are no one else's business: the file is its owner's alone, as the settings are.
    replaceFile(std::filesystem::path(QFile::encodeName(path).toStdString()), householdText(people.shownHousehold()),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace zelvano
