// The authored priority curves and their evaluation.

#include "opponent/priority_curves.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

float PriorityCurve::Evaluate(float x) const {
    if (Keys.empty() || std::isnan(x)) return 0.0f;
    if (x <= Keys.front().X) return Keys.front().Y;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        const Key& a = Keys[i - 1];
        const Key& b = Keys[i];
        if (x > b.X) continue;
        const float span = b.X - a.X;
        if (!(span > 0.0f)) return b.Y;
        return a.Y + (b.Y - a.Y) * ((x - a.X) / span);
    }
    return Keys.back().Y;
}

const char* ToString(AIConfigurator::CurveIndex category) {
    switch (category) {
        case AIConfigurator::CurveIndex::Mana: return "Mana";
        case AIConfigurator::CurveIndex::VP: return "VP";
        case AIConfigurator::CurveIndex::Safety: return "Safety";
        case AIConfigurator::CurveIndex::Spirit: return "Spirit";
    }
    return "Unknown";
}

namespace {

using Keys = std::vector<PriorityCurve::Key>;

AIConfigurator::CurveSet Level(Keys mana, Keys vp, Keys safety, Keys spirit) {
    return {PriorityCurve{std::move(mana)}, PriorityCurve{std::move(vp)},
            PriorityCurve{std::move(safety)}, PriorityCurve{std::move(spirit)}};
}

// The weights are read against the scores of the state heuristic: the VP weight multiplies the
// seat's share of the pool (about one point per token in a two-seat game), the others a twentieth
// of the whole deck's yield. What wins a two-seat game is a deck whose net decay lets the seat
// keep many cards in the field every turn: the higher a level, the more a point of Decay taken
// off its deck outweighs a token now (Master's Safety weighs one point of net decay at about
// three tokens). Safety also switches the placement rules: above 0.8 no Decay goes onto a card
// that would come close to spoiling, above 0.9 a lone victory-point Advancement may take a
// fresh card. Mana weight makes a level buy yield that adds Decay, and so plays weaker: the
// lower levels keep some of it. Spirit weight only costs strength and stays 0.
AIConfigurator::CurveTable Authored() {
    AIConfigurator::CurveTable t;
    const Keys pool{{0, 24}, {1, 90}};  // every offered level closes on the pool alike
    // 21 Novice: Mana-minded, the least careful with Decay.
    t.push_back(Level({{0, 2.0f}, {1, 1.0f}}, pool, {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}));
    // 22 Apprentice.
    t.push_back(Level({{0, 1.5f}, {1, 0.5f}}, pool, {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}));
    // 23 Adept.
    t.push_back(Level({{0, 1.0f}, {1, 0.5f}}, pool, {{0, 3}, {1, 3}}, {{0, 0}, {1, 0}}));
    // 24 Expert: the full planting rules with a little Mana weight early and without the Decay
    // guard of the placement rules.
    t.push_back(Level({{0, 0.5f}, {1, 0}}, pool, {{0, 0.8f}, {1, 0.8f}}, {{0, 0}, {1, 0}}));
    // 25 Master: no Mana weight, the deck's net decay before anything but the pool.
    t.push_back(Level({{0, 0}, {1, 0}}, pool, {{0, 60}, {1, 60}}, {{0, 0}, {1, 0}}));
    // 26 to 32: soak levels around Master's shape, with a little Mana and spirit weight or
    // another Safety, so long soaks play a spread of styles.
    const float mana[] = {0.1f, 0.2f, 0.3f, 0.5f, 0.0f, 0.0f, 0.2f};
    const float safety[] = {30, 10, 3, 1, 100, 0.9f, 60};
    for (std::size_t i = 0; i < 7; ++i) {
        t.push_back(Level({{0, mana[i]}, {1, 0}}, pool, {{0, safety[i]}, {1, safety[i]}},
                          {{0, mana[i] * 0.5f}, {1, 0}}));
    }
    return t;
}

}  // namespace

const AIConfigurator::CurveTable& AIConfigurator::PriorityCurves() {
    static const CurveTable curves = Authored();
    return curves;
}

float AIConfigurator::Progress(const GameState& gameState) {
    const int32_t pool = gameState.Config ? gameState.Config->VPTokenCount : 0;
    if (pool <= 0) return 0.0f;
    int32_t taken = 0;
    for (const Player& p : gameState.Players) taken += p.VPTokens;
    return static_cast<float>(taken) / static_cast<float>(pool);
}

AIDifficulty AIConfigurator::PlanningLevel(AIDifficulty difficulty) {
    const auto level = static_cast<int32_t>(difficulty);
    if (level >= 0 && level < static_cast<int32_t>(AIDifficulty::Novice))
        return AIDifficulty::Novice;
    return difficulty;
}

float AIConfigurator::GetPriority(CurveIndex category, AIDifficulty difficulty,
                                  const GameState& gameState, const CurveTable& curves) {
    const int32_t index = static_cast<int32_t>(PlanningLevel(difficulty)) -
                          static_cast<int32_t>(AIDifficulty::Novice);
    const auto c = static_cast<std::size_t>(category);
    if (index < 0 || static_cast<std::size_t>(index) >= curves.size() || c >= 4 ||
        !curves[static_cast<std::size_t>(index)][c]) {
        throw std::out_of_range(std::string(ToString(category)) +
                                " curve has not been implemented for " +
                                std::string(ToString(difficulty)));
    }
    const float w = curves[static_cast<std::size_t>(index)][c]->Evaluate(Progress(gameState));
    return std::isfinite(w) ? w : 0.0f;
}

float AIConfigurator::GetPriority(CurveIndex category, AIDifficulty difficulty,
                                  const GameState& gameState) {
    return GetPriority(category, difficulty, gameState, PriorityCurves());
}

PriorityWeights AIConfigurator::Weights(AIDifficulty difficulty, const GameState& gameState) {
    return {GetPriority(CurveIndex::VP, difficulty, gameState),
            GetPriority(CurveIndex::Safety, difficulty, gameState),
            GetPriority(CurveIndex::Mana, difficulty, gameState),
            GetPriority(CurveIndex::Spirit, difficulty, gameState)};
}

}  // namespace kt
