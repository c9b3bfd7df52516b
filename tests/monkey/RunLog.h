#ifndef ZELVANO_TESTS_MONKEY_RUNLOG_H
#define ZELVANO_TESTS_MONKEY_RUNLOG_H

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelvano::monkey {

/**
 * @brief What the run is doing, kept so that any way it ends names the seed and the event:
 * a broken rule (fail), a crash or a sanitizer report (a death hook prints the same line).
 */
class RunLog {
public:
    static RunLog& instance();

    /// Installs the death hooks and prints the run's seed and length; @p folder, the run's
    /// files, is removed when a rule is broken.
    void start(std::uint64_t seed, long events, const QString& folder);
    /// Notes the event about to be sent, numbered from 0.
    void beginEvent(long index, std::string description);
    /// Notes a step that is no event of its own (a restart, a check) under the current index.
    void note(std::string description) { beginEvent(m_index, std::move(description)); }

    /// Prints the broken rule with the seed, the event and the events before it; ends the run.
    [[noreturn]] void fail(const QString& violation);
    /// Prints a Qt warning the first time it is seen, with the event that caused it.
    void warning(const QString& message);

    std::uint64_t seed() const { return m_seed; }
    long index() const { return m_index; }

private:
    void printRecent() const;

    std::uint64_t m_seed = 0;
    QString m_folder;
    long m_index = -1;
    std::array<std::string, 12> m_recent; ///< the last events, as a ring
    std::size_t m_next = 0;
    std::vector<QString> m_warnings;
};

} // namespace zelvano::monkey

#endif
