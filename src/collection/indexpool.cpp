// SPDX-License-Identifier: MIT
#include "collection/indexpool.h"

namespace quillvane::collection {

namespace {

// A file recorded as it is, with no thumbnails to look for, needs no work.
bool needsWork(const IndexJob& job)
{
    // An unchanged file still goes to the workers when its job asks for thumbnails, since
    // prepareFile must then find out whether they are there.
    return !job.unchanged || job.thumbnails;
}

} // namespace

IndexPool::IndexPool(const std::vector<IndexJob>& jobs, const ThumbnailCache* cache, int threads)
    : m_jobs(jobs), m_cache(cache)
{
    // Places in m_queue rise with the job index, and take() depends on that: it compares only the
    // front place with the index asked for.
    for (size_t i = 0; i < jobs.size(); ++i)
        if (needsWork(jobs[i]))
            m_queue.push_back(i);
    if (threads <= 1 || m_queue.empty())
        return;
    // Enough results waiting that no worker idles while the writer takes
    // one, few enough that what is held in memory stays small.
    m_ahead = size_t(threads) * 4;
    // Sized before the first thread starts and not resized again, so a place in m_queue stays a
    // valid index into m_done.
    m_done.resize(m_queue.size());
    for (int t = 0; t < threads; ++t)
        m_threads.emplace_back([this] { work(); });
}

IndexPool::~IndexPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_workReady.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void IndexPool::work()
{
    // One table per worker, reused from file to file, so no two threads build sectors in the same
    // one.
    image::SectorTable table;
    for (;;) {
        size_t place = 0;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // With 4 threads m_ahead is 16: once 10 results have been taken, places up to 25 may
            // be handed out, and place 26 waits for the next take().
            m_workReady.wait(lock, [&] {
                return m_stopping || m_handedOut >= m_queue.size() ||
                       m_handedOut < m_queued + m_ahead;
            });
            if (m_stopping || m_handedOut >= m_queue.size())
                return;
            place = m_handedOut++;
        }
        // Done without the lock, so that files are prepared side by side; only the handing out and
        // the storing are serialized.
        PreparedFile result = prepareFile(m_jobs[m_queue[place]], m_cache, table);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_done[place] = std::move(result);
        }
        m_fileReady.notify_all();
    }
}

PreparedFile IndexPool::take(size_t i)
{
    // A job that was not queued never matches the front of the queue, so it is answered at once
    // without waiting for a worker.
    if (m_queued >= m_queue.size() || m_queue[m_queued] != i) {
        PreparedFile unchanged;
        unchanged.kind = PreparedFile::Kind::Unchanged;
        return unchanged;
    }
    if (m_threads.empty()) {
        ++m_queued;
        return prepareFile(m_jobs[i], m_cache, m_table);
    }
    PreparedFile result;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        const size_t place = m_queued;
        m_fileReady.wait(lock, [&] { return m_done[place].has_value(); });
        result = std::move(*m_done[place]);
        // Emptying the slot frees the result's memory, and moving m_queued on opens one more place
        // for the workers woken below.
        m_done[place].reset();
        ++m_queued;
    }
    m_workReady.notify_all();
    return result;
}

} // namespace quillvane::collection
