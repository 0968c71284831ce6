#pragma once
// A guard for a call that must return at once: when it has not returned in time the test ends
// with a message, instead of hanging the suite on a read that waits for ever or filling the
// memory with one that never ends.

#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Deadline {
public:
    explicit Deadline(const char *what, std::chrono::milliseconds time = std::chrono::seconds(3))
        : watcher_([this, what, time] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!returned_.wait_for(lock, time, [this] { return done_; }))
                  qFatal("%s did not return within %lld ms", what, static_cast<long long>(time.count()));
          })
    {
    }
    ~Deadline()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        returned_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

private:
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    std::thread watcher_; // last: it starts once the rest is there
};
