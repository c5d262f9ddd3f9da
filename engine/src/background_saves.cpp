#include "engine/background_saves.h"

#include <cstdio>

namespace engine {

BackgroundSaves::~BackgroundSaves() {
    finish();
}

void BackgroundSaves::submit(Job job) {
    auto entry = std::make_unique<Entry>();
    entry->job = std::move(job);
    Entry* e = entry.get();
    jobs_.push_back(std::move(entry));
    if (delivery_ == Delivery::Synchronous) {
        std::string error;
        const bool ok = e->job.write && e->job.write(error);
        e->job.write = nullptr;
        std::lock_guard lock(mutex_);
        e->ok = ok;
        e->error = std::move(error);
        e->finished = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        todo_.push_back(e);
        stop_ = false;
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void BackgroundSaves::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
        if (todo_.empty()) return;  // stopped, and nothing is left to write
        Entry* e = todo_.front();
        todo_.pop_front();
        lock.unlock();
        // The main thread never touches `write` once submitted, nor the entry's result fields
        // outside the lock; the entry lives until it is reported, which waits for `finished`.
        std::string error;
        const bool ok = e->job.write && e->job.write(error);
        e->job.write = nullptr;  // what it holds (the picture) is let go here, off the frame
        lock.lock();
        e->ok = ok;
        e->error = std::move(error);
        e->finished = true;
        written_.notify_all();
    }
}

void BackgroundSaves::waitUntilWritten() {
    if (jobs_.empty()) return;
    Entry* last = jobs_.back().get();  // the worker runs them in order
    std::unique_lock lock(mutex_);
    written_.wait(lock, [last] { return last->finished; });
}

void BackgroundSaves::report(Entry& e, bool runCallbacks) {
    if (!e.ok) std::fprintf(stderr, "velmira: cannot save \"%s\": %s\n", e.job.path.c_str(), e.error.c_str());
    if (!runCallbacks) return;
    if (e.ok && e.job.written) e.job.written();
    if (e.job.done) e.job.done(e.ok);
}

void BackgroundSaves::deliver() {
    // Only what was asked for before now: a call-back that saves again is reported a frame later.
    size_t n = jobs_.size();
    if (n == 0) return;
    if (delivery_ == Delivery::NextFrame) waitUntilWritten();
    while (n-- > 0 && !jobs_.empty()) {
        {
            std::lock_guard lock(mutex_);
            if (!jobs_.front()->finished) return;  // WhenDone: a later frame
        }
        std::unique_ptr<Entry> e = std::move(jobs_.front());
        jobs_.pop_front();
        report(*e, true);
    }
}

void BackgroundSaves::dropCallbacks(const Node* owner) {
    for (auto& e : jobs_)
        if (e->job.owner == owner) {
            e->job.done = nullptr;
            e->job.owner = nullptr;
        }
}

void BackgroundSaves::finish() {
    waitUntilWritten();
    for (auto& e : jobs_) report(*e, false);
    jobs_.clear();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
