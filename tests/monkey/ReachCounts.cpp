/*
 * Counts how often a test run reached each part of the window, watching from outside the program.
 * An application-wide event filter sees every widget that is shown as a window and sorts it into
 * message box, name prompt, chart menu or dialog. For the program's own dialogs it also hooks each
 * button's clicks. A separate pair of calls tracks the settings file. restartFrom takes a baseline
 * without counting. Each later lookAtSettingsFile counts a changed stat stamp as a write, and a
 * changed people list as a list write.
 */
#include "ReachCounts.h"

#include "settings/FileSettingsKey.h"
#include "settings/PeopleStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include <cstdio>
#include <sys/stat.h>

namespace zelvano::monkey {

namespace {

// Icons other than the four named ones, NoIcon included, fall to "plain".
QString boxKind(const QMessageBox& box)
{
    switch (box.icon()) {
    case QMessageBox::Critical: return QStringLiteral("error");
    case QMessageBox::Question: return QStringLiteral("question");
    case QMessageBox::Information: return QStringLiteral("information");
    case QMessageBox::Warning: return QStringLiteral("warning");
    default: return QStringLiteral("plain");
    }
}

} // namespace

// section keeps only the text before the first tab, which is the shortcut shown beside an item,
// and then every '&' is dropped: "&Save\tCtrl+S" gives "Save".
QString readableText(const QString& text)
{
    return text.section(u'\t', 0, 0).remove(u'&');
}

ReachCounts::ReachCounts()
{
    // Installed on the application object, so events for every object pass through eventFilter,
    // not only this object's children.
    qApp->installEventFilter(this);
}

// Looks the key up without inserting it, unlike note's operator[], so asking about something never
// reached gives 0 and leaves the map unchanged.
long ReachCounts::count(const QString& what) const
{
    const auto found = m_counts.find(what);
    return found == m_counts.end() ? 0 : found->second;
}

// The static_cast is sound only because isWidgetType was checked first. The base result is
// returned, so the event still reaches its target unchanged.
bool ReachCounts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        if (auto* widget = static_cast<QWidget*>(watched); widget->isWindow())
            shown(widget);
    return QObject::eventFilter(watched, event);
}

// QMessageBox and QInputDialog are QDialogs too, so they must be tested before the generic dialog
// branch, or they would be counted by class name. Menus other than the chart's are left uncounted.
void ReachCounts::shown(QWidget* window)
{
    if (const auto* box = qobject_cast<QMessageBox*>(window)) {
        note(QStringLiteral("message box: ") + boxKind(*box));
        return;
    }
    if (const auto* prompt = qobject_cast<QInputDialog*>(window)) {
        note(QStringLiteral("prompt: ") + prompt->windowTitle());
        return;
    }
    if (qobject_cast<QMenu*>(window) != nullptr) {
        if (window->objectName() == QLatin1String("ChartContextMenu"))
            note(QStringLiteral("chart menu"));
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog == nullptr)
        return;
    // The meta-object's class name carries its namespace, so the "zelvano::" prefix picks out the
    // program's own dialog classes.
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    note(QStringLiteral("dialog: ") + name);
    if (!name.startsWith(QLatin1String("zelvano::")))
        return;
    // The program's own dialogs: which of their buttons were pressed, by click or by key.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this,
                [this, key = name + QStringLiteral(" › ") + readableText(button->text())] { note(key); });
}

// An unchanged stamp means nothing was written, so the people list is not loaded. A missing file
// gives no stamp, so removing the file also counts as a write.
void ReachCounts::lookAtSettingsFile(const QString& path)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (stamp == m_stamp)
        return;
    m_stamp = stamp;
    note(QStringLiteral("settings file written"));
    ListState people = peopleIn(path);
    if (people != m_people)
        note(QStringLiteral("people list written"));
    m_people = std::move(people);
}

// Without this baseline, the first lookAtSettingsFile compares against an empty stamp and counts a
// write that never happened.
void ReachCounts::restartFrom(const QString& path)
{
    m_stamp = stampOf(path);
    m_people = peopleIn(path);
}

// std::map iterates in QString's order, so the lines come out sorted by what was reached.
void ReachCounts::print() const
{
    for (const auto& [what, times] : m_counts)
        std::printf("monkey: reached %8ld × %s\n", times, qPrintable(what));
}

// The inode changes on an atomic replace even when the size and time stay the same. The
// nanoseconds catch two writes within one second. A failed stat means no stamp.
std::optional<ReachCounts::FileStamp> ReachCounts::stampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

// The returned tuple copies the people vector, so it stays valid after the store goes away.
ReachCounts::ListState ReachCounts::peopleIn(const QString& path)
{
    FileSettingsKey key(path);
    PeopleStore store(key);
    const PeopleList& list = store.load();
    return {list.people(), list.currentId(), list.compareId()};
}

} // namespace zelvano::monkey
