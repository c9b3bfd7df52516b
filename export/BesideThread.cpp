/*
 * Runs a function on its own thread and waits for it on join, on destruction or on
 * move-assignment; m_thread is null when there is no thread. On Linux the new thread gets a heap
 * Start record holding the work and the creator's processor set. It is created allowed only the
 * other processors, then sets the full set itself before the work runs. Elsewhere std::thread runs
 * the work unchanged.
 */
#include "export/BesideThread.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>

#include <system_error>
#else
#include <thread>
#endif

namespace zelvano {

#ifdef __linux__

struct BesideThread::Thread {
    pthread_t id;
};

namespace {

struct Start {
    std::function<void()> work;
    cpu_set_t processors; ///< the creator's
    bool confined = false;
};

void* run(void* data) noexcept
{
    const std::unique_ptr<Start> start(static_cast<Start*>(data));
    if (start->confined)
        pthread_setaffinity_np(pthread_self(), sizeof start->processors, &start->processors);
    start->work();
    return nullptr;
}

} // namespace

BesideThread::BesideThread(std::function<void()> work)
{
    auto start = std::make_unique<Start>();
    start->work = std::move(work);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    CPU_ZERO(&start->processors);
    const int here = sched_getcpu();
    // The thread is confined only with a known current processor inside a readable set of more
    // than one: a creator on processor 2 of {0,1,2,3} gives the new thread {0,1,3}. Otherwise it
    // starts with default attributes.
    if (here >= 0 && pthread_getaffinity_np(pthread_self(), sizeof start->processors, &start->processors) == 0
        && CPU_COUNT(&start->processors) > 1 && CPU_ISSET(here, &start->processors)) {
        cpu_set_t others = start->processors;
        CPU_CLR(here, &others);
        start->confined = pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
    }
    auto thread = std::make_unique<Thread>();
    const int error = pthread_create(&thread->id, &attributes, run, start.get());
    pthread_attr_destroy(&attributes);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "Cannot start a thread");
    // Ownership passes only after a successful create; on failure start still owns the record and
    // frees it.
    start.release(); // the thread's own now
    m_thread = std::move(thread);
}

void BesideThread::join()
{
    if (m_thread)
        pthread_join(m_thread->id, nullptr);
    m_thread.reset();
}

#else

struct BesideThread::Thread {
    std::thread thread;
};

BesideThread::BesideThread(std::function<void()> work)
    : m_thread(std::make_unique<Thread>(Thread{std::thread(std::move(work))}))
{
}

void BesideThread::join()
{
    if (m_thread)
        m_thread->thread.join();
    m_thread.reset();
}

#endif

BesideThread::BesideThread() noexcept = default;

BesideThread::~BesideThread()
{
    join();
}

BesideThread::BesideThread(BesideThread&&) noexcept = default;

BesideThread& BesideThread::operator=(BesideThread&& other) noexcept
{
    if (this != &other) {
        // The current thread is joined before the other's is taken, so no thread is dropped
        // unjoined.
        join();
        m_thread = std::move(other.m_thread);
    }
    return *this;
}

} // namespace zelvano
