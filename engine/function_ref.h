#pragma once
// A non-owning reference to a callable: no allocation, two pointers. The callable must outlive
// every call; pass a lambda straight into the awaited call that uses it
// (`co_await controller.ProcessDecision(kind, id, [&] { return Ask(); })`), whose temporaries
// live until the await has ended.

#include <type_traits>
#include <utility>

namespace kt {

template <class Sig>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& f) noexcept  // NOLINT: implicit, like a function pointer
        : _object(const_cast<void*>(static_cast<const void*>(&f))),
          _call([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

private:
    void* _object;
    R (*_call)(void*, Args...);
};

}  // namespace kt
