#ifndef ZELVANO_TESTS_MONKEY_REACHCOUNTS_H
#define ZELVANO_TESTS_MONKEY_REACHCOUNTS_H

#include "people/Person.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

class QWidget;

namespace zelvano::monkey {

/// A menu item's or a button's text as the user reads it: without its access key's mark or the
/// key shown beside it.
QString readableText(const QString& text);

/**
 * @brief How often the run reached each part of the window, counted from outside the program:
 * windows shown (menus by name, dialogs by class, message boxes by kind, name prompts by title),
 * items and dialog buttons chosen, and the writes of the settings file and of the people list
 * in it. A run that never reaches a handler tests nothing there: the counts say so.
 */
class ReachCounts final : public QObject {
public:
    ReachCounts();

    void note(const QString& what) { ++m_counts[what]; }
    long count(const QString& what) const;

    /// Counts a replacement of the settings file at @p path since the last look, and a change
    /// of the people list it holds.
    void lookAtSettingsFile(const QString& path);
    /// Takes the settings file as it is now, without counting: after a session's start or end.
    void restartFrom(const QString& path);

    /// One line per count, sorted by what was reached.
    void print() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown(QWidget* window);

    /// The file's identity and time: an atomic replace or a write changes it.
    using FileStamp = std::tuple<unsigned long long, long long, long long, long long>;
    static std::optional<FileStamp> stampOf(const QString& path);
    /// What a write of the list changes: the people in order, the current one and the one compared with.
    using ListState = std::tuple<std::vector<Person>, std::uint32_t, std::uint32_t>;
    static ListState peopleIn(const QString& path);

    std::map<QString, long> m_counts;
    std::optional<FileStamp> m_stamp;
    ListState m_people;
};

} // namespace zelvano::monkey

#endif
