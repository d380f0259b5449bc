// The timed-sequence task type: a C++20 coroutine started on a SequenceRunner or awaited by
// another sequence. Waits are in sequence_waits.h.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/sequence_handle.h"

namespace engine {

// A sequence does nothing until it is started (SequenceRunner::Start) or awaited
// (co_await child), and then runs at once up to its first wait. Coroutine lambdas must not
// capture: the closure dies before the sequence does; pass what it needs as parameters.
class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // The sequence awaiting this one; empty for a sequence started on a runner.
        std::coroutine_handle<> mContinuation;
        // The started sequence this one runs under; waits are registered in its name.
        SequenceHandle mRoot;
        std::exception_ptr mError;

        Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() const noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) const noexcept {
                    std::coroutine_handle<> next = self.promise().mContinuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() const noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { mError = std::current_exception(); }
    };

    // co_await of a sequence: runs the child now and continues when it has ended.
    class Awaiter;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    Awaiter operator co_await() && noexcept;

    // Gives up ownership of the coroutine frame (the runner takes it).
    Handle Release() noexcept { return std::exchange(mHandle, {}); }

  private:
    explicit Sequence(Handle handle) noexcept : mHandle(handle) {}
    void Reset() noexcept {
        if (mHandle) {
            std::exchange(mHandle, {}).destroy();
        }
    }

    Handle mHandle;
};

class Sequence::Awaiter {
  public:
    explicit Awaiter(Sequence child) noexcept : mChild(std::move(child)) {}
    bool await_ready() const noexcept { return !mChild.mHandle || mChild.mHandle.done(); }
    // The child's first step runs inside this call; a child that ends without waiting lets
    // the parent go on at once, so loops over such children do not deepen the stack.
    bool await_suspend(Handle parent) noexcept {
        promise_type& child = mChild.mHandle.promise();
        child.mRoot = parent.promise().mRoot;
        mChild.mHandle.resume();
        if (mChild.mHandle.done()) {
            return false;
        }
        child.mContinuation = parent;
        return true;
    }
    void await_resume() const {
        if (mChild.mHandle && mChild.mHandle.promise().mError) {
            std::rethrow_exception(mChild.mHandle.promise().mError);
        }
    }

  private:
    Sequence mChild;
};

inline Sequence::Awaiter Sequence::operator co_await() && noexcept {
    return Awaiter(std::move(*this));
}

}  // namespace engine
