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
// of the whole deck's yield. What wins games is the pool: the levels differ in how early they
// turn to it. The lowest levels build up Mana and spirits for long and close late; the higher
// ones weigh the pool from the first round and let the look-ahead find the economy that serves
// it. Safety stays near 0.9 at the top, where the placement rules keep Decay off risky cards.
AIConfigurator::CurveTable Authored() {
    AIConfigurator::CurveTable t;
    // 21 Novice: economy first, the pool hardly at all.
    t.push_back(Level({{0, 4.0f}, {1, 1.0f}}, {{0, 4}, {1, 10}}, {{0, 0.4f}, {1, 0.4f}},
                      {{0, 1.5f}, {1, 0.8f}}));
    // 22 Apprentice.
    t.push_back(Level({{0, 3.0f}, {1, 0.5f}}, {{0, 12}, {1, 40}}, {{0, 0.6f}, {1, 0.5f}},
                      {{0, 1.0f}, {1, 0.4f}}));
    // 23 Adept.
    t.push_back(Level({{0, 1.0f}, {1, 0.2f}}, {{0, 24}, {1, 90}}, {{0, 0.8f}, {1, 0.7f}},
                      {{0, 0}, {1, 0}}));
    // 24 Expert.
    t.push_back(Level({{0, 1.0f}, {0.5f, 0.3f}, {1, 0}}, {{0, 24}, {0.5f, 50}, {1, 90}},
                      {{0, 0.9f}, {1, 0.75f}}, {{0, 0.2f}, {1, 0}}));
    // 25 Master: the pool from the start.
    t.push_back(Level({{0, 0}, {1, 0}}, {{0, 24}, {1, 90}}, {{0, 0.9f}, {1, 0.75f}},
                      {{0, 0}, {1, 0}}));
    // 26 to 32: soak levels around Master's shape, with a little Mana and spirit weight or a
    // safer stance, so long soaks play a spread of styles.
    const float mana[] = {0.1f, 0.2f, 0.3f, 0.5f, 0.0f, 0.0f, 0.2f};
    const float safety[] = {0.9f, 0.9f, 0.9f, 0.9f, 0.95f, 0.7f, 0.95f};
    for (std::size_t i = 0; i < 7; ++i) {
        t.push_back(Level({{0, mana[i]}, {1, 0}}, {{0, 24}, {1, 90}},
                          {{0, safety[i]}, {1, safety[i] - 0.15f}},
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

float AIConfigurator::GetPriority(CurveIndex category, AIDifficulty difficulty,
                                  const GameState& gameState, const CurveTable& curves) {
    const int32_t index = static_cast<int32_t>(difficulty) - 21;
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
