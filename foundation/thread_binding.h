#pragma once
// Binds an object to the calling thread for a scope's life: the context objects that statics
// front (a game's context, the application's services) are found through the newest binding of
// the thread. A binding names the shared pointer, not the object, so its owner may replace what
// it holds; bindings that end out of order take out their own entry only.

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace kt {

template <class T>
class ThreadBinding {
public:
    // The newest binding's object on this thread, or null.
    static T* Bound() {
        auto& bound = Stack();
        return bound.empty() ? nullptr : bound.back()->get();
    }

    class Scope {
    public:
        explicit Scope(const std::shared_ptr<T>& object) : _bound(&object) { Stack().push_back(_bound); }
        ~Scope() {
            auto& bound = Stack();
            auto it = std::find(bound.rbegin(), bound.rend(), _bound);
            if (it != bound.rend()) bound.erase(std::next(it).base());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const std::shared_ptr<T>* _bound;
    };

private:
    static std::vector<const std::shared_ptr<T>*>& Stack() {
        thread_local std::vector<const std::shared_ptr<T>*> bound;
        return bound;
    }
};

}  // namespace kt
