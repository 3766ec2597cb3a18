#include "api/column_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kloc::api {
namespace {

// A part of fewer elements is not given a thread of its own.
constexpr std::size_t SMALLEST_PART = 4096;
// Chunks a part's thread takes on average, and the fewest elements of a chunk.
constexpr std::size_t CHUNKS_PER_PART = 16;
constexpr std::size_t SMALLEST_CHUNK = 1024;
// Pool threads at most, whatever a caller asks.
constexpr std::size_t MOST_THREADS = 256;

// One column call's parts that run on pool threads.
struct parts_job {
    const std::function<void(std::size_t)>* run;
    std::vector<std::exception_ptr> failures;
    std::size_t left;
    std::mutex mutex;
    std::condition_variable done;
};

struct task {
    parts_job* job;
    std::size_t part;
};

// Threads that wait for parts. They live as long as the process (each holds a host and a
// module instance of its own, made on its first part), and start as more are needed.
class pool {
public:
    static pool& instance() {
        static pool* const p = new pool();  // never destroyed: its threads may still wait at exit
        return *p;
    }

    void post(const task& t, std::size_t threads_wanted) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(t);
            while (threads_ < std::min(threads_wanted, MOST_THREADS)) {
                std::thread(&pool::serve, this).detach();
                ++threads_;
            }
        }
        ready_.notify_one();
    }

private:
    void serve() {
        for (;;) {
            task t{};
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return !tasks_.empty(); });
                t = tasks_.front();
                tasks_.pop_front();
            }
            run(t);
        }
    }

    static void run(const task& t) {
        parts_job& job = *t.job;
        std::exception_ptr failure;
        try {
            (*job.run)(t.part);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(job.mutex);
        job.failures[t.part] = failure;
        if (--job.left == 0) job.done.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<task> tasks_;
    std::size_t threads_ = 0;
};

}  // namespace

unsigned machine_threads() {
    static const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    return n;
}

std::size_t column_parts(std::size_t elements, unsigned threads) {
    const std::size_t wanted = std::min<std::size_t>(threads == 0 ? machine_threads() : threads, MOST_THREADS + 1);
    return std::max<std::size_t>(1, std::min(wanted, elements / SMALLEST_PART));
}

part_range part_of(std::size_t elements, std::size_t parts, std::size_t part) {
    const std::size_t base = elements / parts;
    const std::size_t extra = elements % parts;  // the first `extra` parts have one more
    const std::size_t begin = part * base + std::min(part, extra);
    return {begin, begin + base + (part < extra ? 1 : 0)};
}

// One thread takes the column whole.
chunk_queue::chunk_queue(std::size_t elements, std::size_t parts)
    : elements_(elements),
      chunks_(parts <= 1 ? 1 : std::clamp<std::size_t>(elements / SMALLEST_CHUNK, parts, parts * CHUNKS_PER_PART)) {}

text_column joined(const std::vector<text_column>& parts) {
    text_column out;
    std::size_t elements = 0;
    std::size_t bytes = 0;
    for (const text_column& part : parts) {
        elements += part.size();
        bytes += part.bytes();
    }
    out.reserve(elements, bytes);
    for (const text_column& part : parts) out.append(part);
    return out;
}

void run_parts(std::size_t parts, const std::function<void(std::size_t)>& run) {
    if (parts <= 1) {
        run(0);
        return;
    }
    parts_job job;
    job.run = &run;
    job.failures.resize(parts);
    job.left = parts - 1;
    for (std::size_t part = 1; part < parts; ++part) pool::instance().post(task{&job, part}, parts - 1);
    try {
        run(0);
    } catch (...) {
        job.failures[0] = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(job.mutex);
    job.done.wait(lock, [&job] { return job.left == 0; });
    for (const std::exception_ptr& failure : job.failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace kloc::api
