/*
 * Keeps one record of the run, so that any way it ends names the seed and the event. start
 * installs a death hook and prints the replay command. With AddressSanitizer this hook is the
 * sanitizer's death callback; otherwise it is a set of signal handlers running on their own stack.
 * Each beginEvent rewrites a static line that the hook prints using only write, and it also pushes
 * the description into a ring of the twelve most recent events. fail prints the broken rule, the
 * ring and the replay command, removes the run's folder and exits at once. Until start runs, a
 * death prints the fixed "before the first event" line.
 */
#include "RunLog.h"

#include <QDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro.
#define ZELVANO_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the same thing through __has_feature instead.
#define ZELVANO_MONKEY_SANITIZED 1
#endif
#endif

#ifdef ZELVANO_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace zelvano::monkey {

namespace {

// Written before every event so that a dying process can print it without formatting.
char deathLine[512] = "monkey: died before the first event\n";

// Uses only strlen and write, so it is fit to run inside a signal handler or a sanitizer's death
// callback. A failed write is ignored because there is nothing left to do.
void printDeathLine()
{
    const ssize_t ignored = write(STDERR_FILENO, deathLine, std::strlen(deathLine));
    static_cast<void>(ignored);
}

#ifndef ZELVANO_MONKEY_SANITIZED
// Restores the default action and raises the signal again, so the process still dies of the same
// signal, with its usual status.
void onFatalSignal(int signal)
{
    printDeathLine();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// SA_ONSTACK makes each of the five handlers run on the 64 KiB static stack, which still has room
// when the thread's own stack has overflowed.
void installSignalHooks()
{
    // A stack overflow (endless nested boxes) needs a stack of its own to report on.
    static char alternate[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
}
#endif

} // namespace

// A function-local static, built on the first call and shared by every caller.
RunLog& RunLog::instance()
{
    static RunLog log;
    return log;
}

// The stdout flush makes the replay line appear even if the process dies soon after.
void RunLog::start(std::uint64_t seed, long events, const QString& folder)
{
    m_seed = seed;
    m_folder = folder;
#ifdef ZELVANO_MONKEY_SANITIZED
    __sanitizer_set_death_callback(printDeathLine);
#else
    installSignalHooks();
#endif
    std::printf("monkey: seed %llu, %ld events (replay: MONKEY_SEED=%llu MONKEY_EVENTS=%ld)\n",
                static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed), events);
    std::fflush(stdout);
}

// The death line must be formatted before description is moved into the ring, because it reads
// description.c_str(). The replay count is index + 1, since events are numbered from 0: a death at
// event 41 replays with MONKEY_EVENTS=42. snprintf cuts the line to fit the 512 bytes.
void RunLog::beginEvent(long index, std::string description)
{
    m_index = index;
    std::snprintf(deathLine, sizeof deathLine,
                  "monkey: died at event %ld of seed %llu (%s); replay with MONKEY_SEED=%llu "
                  "MONKEY_EVENTS=%ld\n",
                  index, static_cast<unsigned long long>(m_seed), description.c_str(),
                  static_cast<unsigned long long>(m_seed), index + 1);
    m_recent[m_next] = std::move(description);
    m_next = (m_next + 1) % m_recent.size();
}

// Flushing stdout first keeps earlier progress lines ahead of the report on a shared terminal.
void RunLog::fail(const QString& violation)
{
    std::fflush(stdout);
    std::fprintf(stderr, "monkey: FAILED at event %ld of seed %llu: %s\n", m_index,
                 static_cast<unsigned long long>(m_seed), qPrintable(violation));
    printRecent();
    std::fprintf(stderr, "monkey: replay with MONKEY_SEED=%llu MONKEY_EVENTS=%ld\n",
                 static_cast<unsigned long long>(m_seed), m_index + 1);
    std::fflush(stderr);
    QDir(m_folder).removeRecursively();
    // Possibly deep inside nested modal loops: no unwinding, no other clean-up.
    std::_Exit(1);
}

// Each distinct message is printed once, found by a linear search. The list grows by one per new
// message.
void RunLog::warning(const QString& message)
{
    if (std::find(m_warnings.begin(), m_warnings.end(), message) != m_warnings.end())
        return;
    m_warnings.push_back(message);
    std::fprintf(stderr, "monkey: Qt warning first seen at event %ld: %s\n", m_index, qPrintable(message));
}

// m_next is the oldest slot, so reading from it and wrapping round gives oldest first. Slots not
// yet filled are empty and are skipped: after three events, slots 3 to 11 print nothing, then
// slots 0, 1 and 2 follow.
void RunLog::printRecent() const
{
    std::fprintf(stderr, "monkey: the events up to it, oldest first:\n");
    for (std::size_t i = 0; i < m_recent.size(); ++i) {
        const std::string& line = m_recent[(m_next + i) % m_recent.size()];
        if (!line.empty())
            std::fprintf(stderr, "    %s\n", line.c_str());
    }
}

} // namespace zelvano::monkey
