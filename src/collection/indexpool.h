// SPDX-License-Identifier: MIT
#pragma once
// The indexer's workers (indexer.h): each file's reading, hashing and
// checking (prepareFile) on threads of their own, a bounded number of
// files ahead of the one thread that takes the results, in the walk's
// order, and writes them.

#include "collection/indexwork.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillvane::collection {

class IndexPool
{
  public:
    // `threads` <= 1: no threads, each file is worked on when taken.
    IndexPool(const std::vector<IndexJob>& jobs, const ThumbnailCache* cache, int threads);
    // Stops the workers after the files in hand, and waits for them.
    ~IndexPool();
    IndexPool(const IndexPool&) = delete;
    IndexPool& operator=(const IndexPool&) = delete;

    // The work for jobs[i]; `i` goes up by one from 0 from call to call.
    PreparedFile take(size_t i);

  private:
    void work();

    const std::vector<IndexJob>& m_jobs;
    const ThumbnailCache* m_cache;
    std::vector<size_t> m_queue; // the jobs with something to read, in order
    size_t m_queued = 0;         // the next place in m_queue to take
    size_t m_handedOut = 0;      // the next place in m_queue to work on
    size_t m_ahead = 0;          // how far past m_queued workers may go
    bool m_stopping = false;
    std::vector<std::optional<PreparedFile>> m_done; // by place in m_queue
    std::mutex m_lock;
    std::condition_variable m_workReady; // a place opened for workers
    std::condition_variable m_fileReady; // a result came
    std::vector<std::thread> m_threads;
    image::SectorTable m_table; // for work done without threads
};

} // namespace quillvane::collection
