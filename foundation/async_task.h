#pragma once
// Asynchronous tasks: the handle of an operation whose end (and perhaps value) arrives on a later
// frame. The producer keeps the task and completes or cancels it; the consumer holds the status
// and waits on it in a routine (`co_await status;`, through `keepWaiting`).
//
// Two separate families:
//   AsyncTask<>   (value-less; statuses are AsyncTaskStatus and can be waited on as a group)
//   AsyncTask<T>  (delivers a T; statuses are AsyncTaskStatusT<T>)
// Producer and consumer share a task through std::shared_ptr. A task is never reused.

#include <string>
#include <utility>

#include "engine/log.h"

namespace kt {

// The consumer's view of a value-less task.
class AsyncTaskStatus {
public:
    virtual ~AsyncTaskStatus() = default;
    virtual bool keepWaiting() const = 0;
    virtual bool IsComplete() const = 0;
};

// The consumer's view of a task that delivers a T: read `Cancelled` first, `Result` only when not
// cancelled.
template <class T>
class AsyncTaskStatusT {
public:
    virtual ~AsyncTaskStatusT() = default;
    virtual bool keepWaiting() const = 0;
    virtual bool IsComplete() const = 0;

    const T& Result() const { return _result; }
    bool Cancelled() const { return _cancelled; }

protected:
    T _result{};
    bool _cancelled = false;
};

// A task that delivers a T.
template <class T = void>
class AsyncTask : public AsyncTaskStatusT<T> {
public:
    AsyncTask() = default;
    explicit AsyncTask(std::string name) : Name(std::move(name)) {}

    // Stores the result and completes the task. A second completion keeps the first result and
    // logs a warning.
    void Complete(T result) {
        if (_isComplete) {
            Log::Warning("AsyncTask already Completed");
            return;
        }
        this->_result = std::move(result);
        _isComplete = true;
    }
    // Completes the task as cancelled; a result already delivered stays.
    void Cancel() {
        this->_cancelled = true;
        _isComplete = true;
    }

    bool keepWaiting() const override { return !IsComplete(); }
    bool IsComplete() const override { return _isComplete; }

    std::string Name;  // a free label

private:
    bool _isComplete = false;
};

// A task without a value.
template <>
class AsyncTask<void> : public AsyncTaskStatus {
public:
    AsyncTask() = default;
    explicit AsyncTask(std::string name) : Name(std::move(name)) {}

    // Completing twice is harmless and silent.
    void Complete() { _isComplete = true; }

    bool keepWaiting() const override { return !IsComplete(); }
    bool IsComplete() const override { return _isComplete; }

    std::string Name;  // a free label

private:
    bool _isComplete = false;
};

}  // namespace kt
