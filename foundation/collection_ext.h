#pragma once
// Small, allocation-light operations on lists, arrays, dictionaries and strings, used all over the
// rules engine and the computer opponent. Their order of visiting, their tie-breaks and their use
// of the seeded generator are part of what makes a game replay the same on every run and peer.
//
// "List" is a std::vector (it may grow while it is walked); "array" anything indexable with a
// fixed size (std::array, std::span, a vector that is not changed); "dictionary" any map whose
// own enumeration order is the one to follow. Operations that answer "none" return the element
// type's default value (null for pointers). Elements are handed to actions by value: the element
// types are pointers, integers, characters and small enumerations.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/anvil_random.h"

namespace kt {

// An operation that cannot be done in the object's current state.
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

template <class C>
using ElementOf = std::remove_cvref_t<decltype(std::declval<C&>()[0])>;

template <class M>
concept Dictionary = requires {
    typename M::mapped_type;
};

template <class C>
concept Indexable = !Dictionary<C> && requires(C & c) {
    c.size();
    c[0];
};

[[noreturn]] inline void ThrowEmpty() {
    throw std::out_of_range("Index was out of range");
}
[[noreturn]] inline void ThrowNoMatch() {
    throw InvalidOperation("No item in source matches predicate");
}

}  // namespace detail

namespace EnumerableExtensions {

// --- walking ---------------------------------------------------------------------------------

// Index 0 upwards, reading the count again before every step: an element appended during the
// walk is visited, and removing the current element skips the next one. The action takes the
// element, or the element and its index.
template <detail::Indexable C, class Action>
void ForAll(C& source, Action&& action) {
    using T = detail::ElementOf<C>;
    for (std::size_t i = 0; i < source.size(); ++i) {
        T item = source[i];
        if constexpr (std::is_invocable_v<Action&, T&, int>) {
            action(item, static_cast<int>(i));
        } else {
            action(item);
        }
    }
}

// Every key/value pair in the dictionary's enumeration order.
template <detail::Dictionary M, class Action>
void ForAll(M& source, Action&& action) {
    for (auto& pair : source) action(pair);
}

// From the last index down to 0, the count read once at the start. The action takes the
// element, or the element, its index and that count.
template <detail::Indexable C, class Action>
void ForAllReverse(C& source, Action&& action) {
    using T = detail::ElementOf<C>;
    const int count = static_cast<int>(source.size());
    for (int i = count - 1; i >= 0; --i) {
        T item = source[static_cast<std::size_t>(i)];
        if constexpr (std::is_invocable_v<Action&, T&, int, int>) {
            action(item, i, count);
        } else {
            action(item);
        }
    }
}

// --- queries (never change the source) ---------------------------------------------------------

template <detail::Indexable C, class Pred>
auto Where(const C& source, Pred&& predicate) {
    std::vector<detail::ElementOf<C>> result;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (predicate(source[i])) result.push_back(source[i]);
    }
    return result;
}

template <detail::Indexable C, class Sel>
auto Select(const C& source, Sel&& selector) {
    using R = std::remove_cvref_t<std::invoke_result_t<Sel&, const detail::ElementOf<C>&>>;
    std::vector<R> result;
    result.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) result.push_back(selector(source[i]));
    return result;
}

// Appends, in order, every element of the list the selector returns for each element.
template <detail::Indexable C, class Sel>
auto SelectMany(const C& source, Sel&& selector) {
    using L = std::remove_cvref_t<std::invoke_result_t<Sel&, const detail::ElementOf<C>&>>;
    std::vector<detail::ElementOf<L>> result;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const L& part = selector(source[i]);
        for (std::size_t j = 0; j < part.size(); ++j) result.push_back(part[j]);
    }
    return result;
}

template <detail::Indexable C, class Pred>
requires std::is_invocable_r_v < bool, Pred&, const detail::ElementOf<C>
& > int Count(const C& source, Pred&& predicate) {
    int n = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (predicate(source[i])) ++n;
    }
    return n;
}

// The number of elements equal to `match`.
template <detail::Indexable C>
requires std::is_same_v<detail::ElementOf<C>, int32_t>
int Count(const C& source, int32_t match) {
    return Count(source, [match](int32_t v) { return v == match; });
}

// The sum of the selector's results: a 32-bit integer sum that wraps on overflow, or, for a
// floating-point selector, a single-precision sum in list order. Both start at 0.
template <detail::Indexable C, class Sel>
auto Sum(const C& source, Sel&& selector) {
    using R = std::invoke_result_t<Sel&, const detail::ElementOf<C>&>;
    if constexpr (std::is_floating_point_v<std::remove_cvref_t<R>>) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < source.size(); ++i)
            sum += static_cast<float>(selector(source[i]));
        return sum;
    } else {
        uint32_t sum = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            sum += static_cast<uint32_t>(static_cast<int32_t>(selector(source[i])));
        }
        return static_cast<int32_t>(sum);
    }
}

template <detail::Dictionary M, class Sel>
int32_t Sum(const M& source, Sel&& selector) {
    uint32_t sum = 0;
    for (const auto& pair : source)
        sum += static_cast<uint32_t>(static_cast<int32_t>(selector(pair)));
    return static_cast<int32_t>(sum);
}

// True at the first element that satisfies the predicate; false for an empty source.
template <detail::Indexable C, class Pred>
bool Any(const C& source, Pred&& predicate) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (predicate(source[i])) return true;
    }
    return false;
}

template <detail::Dictionary M, class Pred>
bool Any(const M& source, Pred&& predicate) {
    for (const auto& pair : source) {
        if (predicate(pair)) return true;
    }
    return false;
}

// False at the first element that fails; true for an empty source.
template <detail::Indexable C, class Pred>
bool All(const C& source, Pred&& predicate) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!predicate(source[i])) return false;
    }
    return true;
}

// The largest selector value, seeded with element 0's; an empty source is out of range.
template <detail::Indexable C, class Sel>
auto Max(const C& source, Sel&& selector) {
    if (source.size() == 0) detail::ThrowEmpty();
    auto best = selector(source[0]);
    for (std::size_t i = 1; i < source.size(); ++i) {
        auto v = selector(source[i]);
        if (v > best) best = v;
    }
    return best;
}

template <detail::Indexable C>
requires std::is_same_v<detail::ElementOf<C>, int32_t> int32_t Max(const C& source) {
    return Max(source, [](int32_t v) { return v; });
}

// The smallest selector value, seeded with element 0's; an empty source is out of range.
template <detail::Indexable C, class Sel>
auto Min(const C& source, Sel&& selector) {
    if (source.size() == 0) detail::ThrowEmpty();
    auto best = selector(source[0]);
    for (std::size_t i = 1; i < source.size(); ++i) {
        auto v = selector(source[i]);
        if (v < best) best = v;
    }
    return best;
}

// The element with the smallest selector value; of equal ones the earliest wins.
template <detail::Indexable C, class Sel>
auto MinT(const C& source, Sel&& selector) {
    if (source.size() == 0) detail::ThrowEmpty();
    std::size_t bestIndex = 0;
    auto best = selector(source[0]);
    for (std::size_t i = 1; i < source.size(); ++i) {
        auto v = selector(source[i]);
        if (v < best) {
            best = v;
            bestIndex = i;
        }
    }
    return detail::ElementOf<C>(source[bestIndex]);
}

// The first element that satisfies the predicate; none is an InvalidOperation.
template <detail::Indexable C, class Pred>
auto First(const C& source, Pred&& predicate) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (predicate(source[i])) return detail::ElementOf<C>(source[i]);
    }
    detail::ThrowNoMatch();
}

template <detail::Indexable C>
auto FirstOrDefault(const C& source) {
    return source.size() == 0 ? detail::ElementOf<C>{} : detail::ElementOf<C>(source[0]);
}

template <detail::Indexable C, class Pred>
auto FirstOrDefault(const C& source, Pred&& predicate) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (predicate(source[i])) return detail::ElementOf<C>(source[i]);
    }
    return detail::ElementOf<C>{};
}

// The element at the last index; an empty source is out of range.
template <detail::Indexable C>
auto Last(const C& source) {
    if (source.size() == 0) detail::ThrowEmpty();
    return detail::ElementOf<C>(source[source.size() - 1]);
}

// The satisfying element with the highest index; none is an InvalidOperation.
template <detail::Indexable C, class Pred>
auto Last(const C& source, Pred&& predicate) {
    for (std::size_t i = source.size(); i-- > 0;) {
        if (predicate(source[i])) return detail::ElementOf<C>(source[i]);
    }
    detail::ThrowNoMatch();
}

template <detail::Indexable C, class Pred>
auto LastOrDefault(const C& source, Pred&& predicate) {
    for (std::size_t i = source.size(); i-- > 0;) {
        if (predicate(source[i])) return detail::ElementOf<C>(source[i]);
    }
    return detail::ElementOf<C>{};
}

// --- piles (the top is index 0) ---------------------------------------------------------------

template <class T>
T Peek(const std::vector<T>& cards) {
    return cards.empty() ? T{} : cards.front();
}

// Removes and returns the element at `index`; at or past the end: none, and the list is kept.
// A negative index is out of range.
template <class T>
T Take(std::vector<T>& cards, int index) {
    if (index < 0) throw std::out_of_range("Index was out of range: " + std::to_string(index));
    if (static_cast<std::size_t>(index) >= cards.size()) return T{};
    T item = std::move(cards[static_cast<std::size_t>(index)]);
    cards.erase(cards.begin() + index);
    return item;
}

template <class T>
T Pop(std::vector<T>& cards) {
    return Take(cards, 0);
}

// Removes in place every element the predicate accepts, testing from the last index down.
template <class T, class Pred>
std::vector<T>& RemoveWhere(std::vector<T>& source, Pred&& predicate) {
    for (std::size_t i = source.size(); i-- > 0;) {
        if (predicate(source[i])) source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return source;
}

// The shuffle of every deck and pile: Fisher-Yates from the last position down, drawing
// exactly count - 1 numbers for two or more elements and none otherwise.
template <class T>
void Shuffle(std::vector<T>& cards, AnvilRandom& urand) {
    int n = static_cast<int>(cards.size());
    while (n > 1) {
        const int k = urand.Range(0, n);
        --n;
        std::swap(cards[static_cast<std::size_t>(k)], cards[static_cast<std::size_t>(n)]);
    }
}

}  // namespace EnumerableExtensions

namespace SystemExtensions {

template <detail::Indexable C, class T>
int IndexOf(const C& array, const T& value) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i] == value) return static_cast<int>(i);
    }
    return -1;
}

template <detail::Indexable C, class T>
bool Contains(const C& array, const T& value) {
    return IndexOf(array, value) >= 0;
}

template <detail::Indexable C, class Action>
void ForEach(C& array, Action&& action) {
    for (std::size_t i = 0; i < array.size(); ++i) action(array[i]);
}

inline bool IsNullOrEmpty(const char* value) {
    return value == nullptr || *value == '\0';
}
inline bool IsNullOrEmpty(std::string_view value) {
    return value.empty();
}

inline std::string Join(const std::vector<std::string>& array, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) result += separator;
        result += array[i];
    }
    return result;
}

}  // namespace SystemExtensions

namespace StringExtensions {

// The index of the nth occurrence of `value` (counting from 1, overlapping occurrences count), or
// -1. A negative nth gives the first occurrence; nth = 0 is an std::invalid_argument.
inline int IndexOfNth(std::string_view str, std::string_view value, int nth) {
    if (nth == 0) {
        throw std::invalid_argument("Cannot find the zeroth instance of " + std::string(value));
    }
    std::size_t at = str.find(value);
    for (int i = 1; i < nth && at != std::string_view::npos; ++i) at = str.find(value, at + 1);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace StringExtensions

}  // namespace kt
