#pragma once
// The two kinds of error the game raises, so that a caller can tell them apart whatever
// standard exception an error also is:
//
//   DataError      bad input refused with a message: a corrupt save, a damaged bundle, a card
//                  catalogue that does not fit, a bad option. The program says what is wrong
//                  and goes on with what it had.
//   ContractError  a bug: a caller broke a precondition (a reference to nothing, a context
//                  that was never bound, an operation reached where it never should be). It is
//                  reported, never quietly answered.
//
// Each concrete error keeps the standard base its callers already catch (a save error is still
// a std::runtime_error, a bad card reference still a std::out_of_range) and adds its kind:
//
//   class SaveFormatError : public DataErrorOf<std::runtime_error> { ... };
//   catch (const DataError& e) { show(e.what()); }
//
// The kinds hold no data of their own and derive from no standard exception, so an error has
// exactly one std::exception base and a catch of std::exception still matches it.

#include <stdexcept>
#include <utility>

namespace kt {

class Error {
public:
    virtual ~Error() = default;
    virtual const char* what() const noexcept = 0;

protected:
    Error() = default;
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;
};

class DataError : public Error {};
class ContractError : public Error {};

// A standard exception of the given base that is also of the given kind.
template <class Kind, class StdBase>
class KindedError : public StdBase, public Kind {
public:
    using StdBase::StdBase;
    const char* what() const noexcept override { return StdBase::what(); }
};

template <class StdBase>
using DataErrorOf = KindedError<DataError, StdBase>;
template <class StdBase>
using ContractErrorOf = KindedError<ContractError, StdBase>;

// Bad input with nothing more specific to say than its message.
class BadDataError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// A broken precondition with nothing more specific to say than its message.
class ContractBrokenError : public ContractErrorOf<std::logic_error> {
public:
    using KindedError::KindedError;
};

// An operation an implementation does not provide, reached anyway.
class NotImplementedError : public ContractErrorOf<std::logic_error> {
public:
    using KindedError::KindedError;
};

}  // namespace kt
