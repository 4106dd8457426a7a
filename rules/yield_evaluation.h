#pragma once
// The scratch of one game state's yield evaluation: how deeply the card hooks that work out a
// card's yield are nested, and which cards an eclipsable ability is changing the yield of just
// now. It is never hashed nor copied (a copy of the state starts with none), and every scope
// closes before the evaluation returns.
//
// The hooks of a card may ask for the card's yield again (an ability that changes the yield
// works it out without itself). Two of them that each ask for the other's share would ask for
// ever: the nesting is bounded, and past the bound the evaluation fails with an error that
// names the card, so the game stops with that error instead of overflowing the stack.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace kt {

class IPhysicalCard;

class YieldEvaluationDepthError : public ContractErrorOf<std::logic_error> {
public:
    using KindedError::KindedError;
};

class YieldEvaluation {
public:
    // No card of the sets nests its hooks more than a few levels deep.
    static constexpr int32_t kMaxDepth = 64;

    // One level of card hooks; the one past kMaxDepth throws YieldEvaluationDepthError.
    class Level {
    public:
        Level(YieldEvaluation& evaluation, int32_t cardId) : _evaluation(evaluation) {
            if (++_evaluation._depth > kMaxDepth) {
                --_evaluation._depth;
                throw YieldEvaluationDepthError(
                    "the yield of card " + std::to_string(cardId) + " is worked out through more " +
                    "than " + std::to_string(kMaxDepth) +
                    " nested card hooks: its abilities ask each other without end");
            }
        }
        ~Level() { --_evaluation._depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        YieldEvaluation& _evaluation;
    };

    // An eclipsable ability changes the card's yield while the scope lasts.
    class Changing {
    public:
        Changing(YieldEvaluation& evaluation, const IPhysicalCard& card) : _evaluation(evaluation) {
            _evaluation._changing.push_back(&card);
        }
        ~Changing() { _evaluation._changing.pop_back(); }
        Changing(const Changing&) = delete;
        Changing& operator=(const Changing&) = delete;

    private:
        YieldEvaluation& _evaluation;
    };

    int32_t Depth() const { return _depth; }
    // An eclipsable ability is changing this card's yield now (further out in the evaluation).
    bool IsChanging(const IPhysicalCard& card) const {
        return std::find(_changing.begin(), _changing.end(), &card) != _changing.end();
    }

private:
    int32_t _depth = 0;
    std::vector<const IPhysicalCard*> _changing;
};

}  // namespace kt
