#pragma once
// One payment of the current turn: what was paid for and the currency spent. A plain value,
// never changed after construction; the refusal is the shared value Transaction::Invalid.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/currency.h"

namespace kt {

class Transaction final : public IHashable {
public:
    enum class ePCardType : int32_t { Advancement = 0, TarnCard = 1, AbilityInvokation = 2 };
    enum class eValidity : int32_t { Valid = 0, Invalid = 1 };

    Transaction(const Currency& currency, ePCardType type)
        : _currency(currency), _isValid(eValidity::Valid), _pcardType(type) {}
    explicit Transaction(eValidity validity) : _isValid(validity) {}
    // A valid zero payment for an Advancement (for containers and readers).
    Transaction() = default;
    Transaction(const Transaction&) = default;
    Transaction& operator=(const Transaction&) = default;
    ~Transaction() = default;

    // The one refusal: zero currency, kind Advancement, validity Invalid.
    static const Transaction Invalid;

    const Currency& GetCurrency() const { return _currency; }
    eValidity IsValid() const { return _isValid; }
    bool Valid() const { return _isValid == eValidity::Valid; }
    ePCardType PCardType() const { return _pcardType; }

    friend bool operator==(const Transaction& a, const Transaction& b) {
        return a._currency == b._currency && a._isValid == b._isValid && a._pcardType == b._pcardType;
    }

    // Feeds the currency and nothing else.
    void CalculateHash(MurmurHash3_int& hasher) const override { _currency.CalculateHash(hasher); }
    // "Advancement-Valid-M:3 ".
    std::string ToString() const;

    // The payment of `cost` out of the holdings `res` (wild spirits in a cost are symbols any
    // spirit may pay; in holdings they are wild tokens), or Invalid when it cannot be paid.
    static Transaction CalculateSpiritTokenTransaction(ePCardType type, const Currency& cost,
                                                       const Currency& res);

private:
    Currency _currency;
    eValidity _isValid = eValidity::Valid;
    ePCardType _pcardType = ePCardType::Advancement;
};

inline const Transaction Transaction::Invalid{Transaction::eValidity::Invalid};

struct CurrencyExtensions {
    // The sum of the valid transactions' currencies in list order; invalid ones are skipped.
    static Currency Sum(const std::vector<Transaction>& transactions);
};

std::string_view ToString(Transaction::ePCardType type);
std::string_view ToString(Transaction::eValidity validity);

// JSON: {"Currency", "IsValid", "PCardType"} with the enums as integers.
void to_json(nlohmann::json& j, const Transaction& t);
void from_json(const nlohmann::json& j, Transaction& t);

}  // namespace kt
