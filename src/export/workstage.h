#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace numerelle::report {

// Work handed to a thread of its own through a short queue, so that each
// step of writing runs beside the one before it. A failure on the thread
// reaches the caller at its next push or at close(); without a thread
// (none could be started, or none wanted) the work is done in push() itself.
template <typename Job>
class WorkStage
{
public:
    // `release` runs on the thread as it ends, for what must not outlive it.
    explicit WorkStage(std::function<void(Job &)> work, std::function<void()> release = {}, bool threaded = true)
        : m_work(std::move(work)), m_release(std::move(release))
    {
        if (!threaded)
            return;
        try {
            m_thread = std::thread([this] { run(); });
        } catch (...) {
        }
    }
    ~WorkStage() { abandon(); }

    void push(Job &&job)
    {
        if (!m_thread.joinable()) {
            rethrow();
            m_work(job);
            return;
        }
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [this] { return m_jobs.size() < kQueued || m_failure; });
        if (m_failure) {
            lock.unlock();
            rethrow();
        }
        m_jobs.push_back(std::move(job));
        m_ready.notify_one();
    }

    // Waits until every job pushed so far is done, or one failed.
    void waitIdle()
    {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [this] { return (m_jobs.empty() && !m_running) || m_failure || !m_thread.joinable(); });
    }

    // Waits until every job pushed is done; raises the failure of any.
    void close()
    {
        requestStop(false);
        join();
        rethrow();
    }

    // Stops without doing the jobs still queued.
    void abandon() noexcept
    {
        requestStop(true);
        join();
    }

    // Asks the thread to end once the jobs pushed are done, or at once with
    // `drop`, without waiting for it: stages that wait for each other as
    // they end are all asked first, then joined.
    void requestStop(bool drop) noexcept
    {
        {
            std::lock_guard lock(m_mutex);
            if (drop)
                m_jobs.clear();
            m_stopping = true;
        }
        m_ready.notify_all();
    }

    void join() noexcept
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Raises the failure of a job, if one failed.
    void rethrow()
    {
        std::exception_ptr failure;
        {
            std::lock_guard lock(m_mutex);
            failure = std::exchange(m_failure, nullptr);
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    bool threaded() const { return m_thread.joinable(); }

private:
    static constexpr size_t kQueued = 4;

    void run()
    {
        work();
        if (m_release)
            m_release();
    }

    void work()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_running = true;
            }
            m_space.notify_all();
            try {
                m_work(job);
                {
                    std::lock_guard lock(m_mutex);
                    m_running = false;
                }
                m_space.notify_all();
            } catch (...) {
                std::lock_guard lock(m_mutex);
                m_failure = std::current_exception();
                m_jobs.clear();
                m_space.notify_all();
                return;
            }
        }
    }

    std::function<void(Job &)> m_work;
    std::function<void()> m_release;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_space;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    bool m_running = false;
    std::exception_ptr m_failure;
};

// Where threads that end together wait for each other.
class Latch
{
public:
    void expect(int count)
    {
        std::lock_guard lock(m_mutex);
        m_left = count;
    }
    void arriveAndWait()
    {
        std::unique_lock lock(m_mutex);
        if (--m_left <= 0)
            m_done.notify_all();
        m_done.wait(lock, [this] { return m_left <= 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    int m_left = 0;
};

} // namespace numerelle::report
