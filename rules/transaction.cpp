/*
 * Works out how a cost in mana and spirits is paid from a player's holdings, sums such payments,
 * and turns them into text and JSON. The payment routine edits a copy of the cost until it names
 * the exact tokens to spend, or gives the shared refusal value. That refusal counts for nothing in
 * the sum and survives a JSON round trip.
 */
#include "rules/transaction.h"

#include <nlohmann/json.hpp>

namespace kt {

std::string_view ToString(Transaction::ePCardType type) {
    switch (type) {
        case Transaction::ePCardType::Advancement: return "Advancement";
        case Transaction::ePCardType::TarnCard: return "TarnCard";
        case Transaction::ePCardType::AbilityInvokation: return "AbilityInvokation";
    }
    return "Unknown";
}

std::string_view ToString(Transaction::eValidity validity) {
    return validity == Transaction::eValidity::Valid ? "Valid" : "Invalid";
}

std::string Transaction::ToString() const {
    // The kt:: prefix is needed because the member ToString hides the free functions of that name.
    std::string s(kt::ToString(_pcardType));
    s += '-';
    s += kt::ToString(_isValid);
    s += '-';
    s += _currency.ToString();
    return s;
}

Transaction Transaction::CalculateSpiritTokenTransaction(ePCardType type, const Currency& cost,
                                                         const Currency& res) {
    if (res.Mana < cost.Mana) return Invalid;
    Currency p = cost;
    int32_t w = 0;  // wild tokens set aside for any-spirit symbols
    // Spare coloured spirits pay any-spirit symbols first, so wild tokens stay free for coloured
    // shortfalls below. Each pass lowers the open symbols by one or refuses.
    while (p.WildSpirit - w > 0) {
        if (res.AnimalSpirit - p.AnimalSpirit > 0) {
            ++p.AnimalSpirit;
            --p.WildSpirit;
        } else if (res.ForestSpirit - p.ForestSpirit > 0) {
            ++p.ForestSpirit;
            --p.WildSpirit;
        } else if (res.SkySpirit - p.SkySpirit > 0) {
            ++p.SkySpirit;
            --p.WildSpirit;
        } else if (res.WildSpirit - w > 0) {
            ++w;
        } else {
            return Invalid;
        }
    }
    if (res.WildSpirit - w > 0) {
        // Leftover wild tokens now replace missing coloured ones. Cost Animal 2, Wild 1 against
        // holdings Animal 1, Forest 1, Wild 1: the loop above turns the symbol into Forest 1, this
        // one turns the second Animal into a wild token, and the payment is one of each.
        while (res.WildSpirit - p.WildSpirit > 0) {
            if (p.AnimalSpirit - res.AnimalSpirit > 0) {
                --p.AnimalSpirit;
            } else if (p.ForestSpirit - res.ForestSpirit > 0) {
                --p.ForestSpirit;
            } else if (p.SkySpirit - res.SkySpirit > 0) {
                --p.SkySpirit;
            } else {
                break;
            }
            ++p.WildSpirit;
        }
        if (p.WildSpirit > res.WildSpirit) return Invalid;
    }
    if (res.AnimalSpirit >= p.AnimalSpirit && res.ForestSpirit >= p.ForestSpirit &&
        res.SkySpirit >= p.SkySpirit && res.WildSpirit >= p.WildSpirit)
        return Transaction(p, type);
    return Invalid;
}

Currency CurrencyExtensions::Sum(const std::vector<Transaction>& transactions) {
    Currency total;
    for (const auto& t : transactions)
        if (t.Valid()) total += t.GetCurrency();
    return total;
}

void to_json(nlohmann::json& j, const Transaction& t) {
    // IsValid holds the enum number, so a valid payment writes 0.
    j = nlohmann::json{{"Currency", t.GetCurrency()},
                       {"IsValid", static_cast<int32_t>(t.IsValid())},
                       {"PCardType", static_cast<int32_t>(t.PCardType())}};
}

void from_json(const nlohmann::json& j, Transaction& t) {
    const Currency c = j.at("Currency").get<Currency>();
    const int32_t validity = j.at("IsValid").get<int32_t>();
    const int32_t kind = j.at("PCardType").get<int32_t>();
    // Checked before the cast below, which would accept a number that names no kind.
    if (validity < 0 || validity > 1 || kind < 0 || kind > 2)
        throw nlohmann::json::out_of_range::create(401, "transaction kind or validity out of range", &j);
    // A refusal drops the currency and kind it was read with, though both must still parse.
    if (validity == 1) {
        t = Transaction::Invalid;
        return;
    }
    t = Transaction(c, static_cast<Transaction::ePCardType>(kind));
}

}  // namespace kt
