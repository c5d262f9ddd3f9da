#pragma once
// Files written off the frame. One worker thread runs the writes in the order they were asked
// for; each one's completion is reported on the main thread, from the director's frame with the
// other queued call-backs, only once the file is whole on disk or the write has failed. When
// that happens is the host's choice (Delivery). A call-back belongs to a node and is dropped
// when that node is cleaned up or destroyed (its scene replaced, the game ending); the file is
// still finished.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Node;

class BackgroundSaves {
public:
    /// When a finished write is reported.
    enum class Delivery {
        /// At the start of the next frame, waiting there for the worker if it has not finished:
        /// always exactly one frame later, however fast the machine (the headless host, whose
        /// traces are the same byte for byte from run to run).
        NextFrame,
        /// At the start of the first frame after the worker has finished: a frame never waits
        /// (a window).
        WhenDone,
        /// Written at once, inside submit(), on the main thread, and reported at the start of the
        /// next frame as NextFrame is: no worker thread at all (a host without threads, the web
        /// page), with the same call-backs on the same frames.
        Synchronous,
    };

    struct Job {
        std::string path;                               ///< the file, for the messages
        std::function<bool(std::string& error)> write;  ///< runs on the worker; false says why in `error`
        std::function<void()> written;      ///< main thread, after a good write, even when `done` was dropped
        const Node* owner = nullptr;        ///< `done` is dropped when this node is cleaned up or destroyed
        std::function<void(bool ok)> done;  ///< main thread, last
    };

    BackgroundSaves() = default;
    ~BackgroundSaves();  ///< finish()
    BackgroundSaves(const BackgroundSaves&) = delete;
    BackgroundSaves& operator=(const BackgroundSaves&) = delete;

    void setDelivery(Delivery d) { delivery_ = d; }  ///< default NextFrame
    Delivery delivery() const { return delivery_; }

    /// Hands `job` to the worker (started on the first job), or writes it now (Synchronous).
    void submit(Job job);
    /// The director's frame: reports the writes asked for before this call that have finished
    /// (NextFrame: all of them, waiting for the worker), in the order they were asked for. A
    /// failure is said on standard error.
    void deliver();
    /// Blocks until the worker has run every write asked for so far (no busy waiting); their
    /// reports still wait for deliver().
    void waitUntilWritten();
    /// Drops the call-backs owned by `owner`; their files are still written.
    void dropCallbacks(const Node* owner);
    /// Writes asked for and not reported yet.
    size_t pending() const { return jobs_.size(); }
    /// The end of a run: waits for every write, says any failure, drops every report and
    /// call-back unrun and stops the worker.
    void finish();

private:
    struct Entry {
        Job job;
        // Set by the worker under the lock; read by the main thread under it.
        bool finished = false, ok = false;
        std::string error;
    };
    void work();
    void report(Entry& e, bool runCallbacks);

    Delivery delivery_ = Delivery::NextFrame;
    // Main thread only: every write not reported yet, in order.
    std::deque<std::unique_ptr<Entry>> jobs_;
    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_, written_;
    std::deque<Entry*> todo_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
