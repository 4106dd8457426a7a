#pragma once
// The Skyloom set's card data merged with the base set's (its amulets in place of the mana
// token), loaded with the set's abilities, for the rigged games of the ability tests; and a local
// human who answers every dialog at once.

#include <memory>

#include "controller/tests/ability_fixture.h"
#include "expansions/skyloom/skyloom_module.h"
#include "expansions/starwick/starwick_module.h"
#include "rules/ability_registry.h"
#include "rules/card_loader.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt::test {

inline AbilityRegistry SkyloomRegistry() {
    AbilityRegistry r;
    r.RegisterFramework();
    BaseSetModule().RegisterAbilities(r);
    StarwickSetModule().RegisterAbilities(r);
    SkyloomSetModule().RegisterAbilities(r);
    return r;
}

struct SkyloomCatalogue {
    std::shared_ptr<CardBundle> Base, Set;
    // Skyloom's amulets replace the base set's mana token; the other keeps the token.
    std::shared_ptr<const ComponentRepository> WithAmulets, WithManaToken;
};

inline const SkyloomCatalogue& SkyloomSet() {
    static const SkyloomCatalogue c = [] {
        const AbilityRegistry registry = SkyloomRegistry();
        SkyloomCatalogue out;
        out.Base = std::make_shared<CardBundle>(CardBundle::Load(
            SourceDir() / "assets/bundles/cards", registry, eAbilityBinding::Strict));
        out.Set = std::make_shared<CardBundle>(CardBundle::Load(
            SourceDir() / "assets/bundles/skyloom", registry, eAbilityBinding::Strict));
        const auto base = out.Base->Repository("ComponentRepository");
        const auto& set = *out.Set->BasicRepository("SkyloomRepository");
        out.WithAmulets = base->RemoveAmuletsRepo()->AddExpansion(set, true, true);
        out.WithManaToken = base->AddExpansion(set, true, false);
        return out;
    }();
    return c;
}

inline std::shared_ptr<PersistentGameState> SkyloomPersistent(std::vector<ePlayerType> types,
                                                              int32_t seed = 31,
                                                              int32_t saveVersion = 26) {
    auto p = FreshPersistent(std::move(types), saveVersion, seed);
    p->Config->EnabledExpansions = Expansions::Skyloom;
    p->Config->EnableAmuletsPerExpansion = Expansions::Skyloom;
    for (auto& seat : p->Config->Players) seat->Difficulty = AIDifficulty::Novice;
    return p;
}

// A rigged Skyloom game whose computer seats are answered by `ai`.
inline Game StartSkyloom(std::shared_ptr<PersistentGameState> persistent, IComputerOpponent& ai,
                         const Rig& rig, Turn::ePhase phase) {
    Game g = NewGameOf(SkyloomSet().WithAmulets, std::move(persistent), &ai);
    RunRoutineImmediate(g.Controller->RunInitialSetup());
    g.State->Turn.Phase = phase;
    g.State->Turn.PlayerIdx = 0;
    if (rig) rig(*g.State);
    return g;
}

inline Player& SeatOf(Game& g, int i) { return g.State->Players[static_cast<std::size_t>(i)]; }

// Gives the seat the amulet of the design, in the state.
inline Amulet& GiveAmulet(GameState& gs, int seat, const std::string& design,
                          Amulet::AmuletState state) {
    AmuletIndex& amulets = gs.GetAmuletIndex();
    for (int32_t id = 0; id < amulets.GetNextId(); ++id) {
        if (!amulets.Contains(id) || amulets.Get(id).Data().ObjectName != design) continue;
        Player& p = gs.Players[static_cast<std::size_t>(seat)];
        p.AmuletRef = AmuletRef(amulets.Get(id));
        amulets.Get(id).State = state;
        return amulets.Get(id);
    }
    throw std::logic_error("no amulet of design " + design);
}

// A local human who answers at once: the first offer (or the `Pick`-th), or declines them all;
// yes/no prompts get `Yes`. Counts the dialogs.
class HumanStandIn final : public SilentUIDelegate {
public:
    explicit HumanStandIn(GameController& c) : _c(c) {}
    int Asked = 0;
    bool Cancel = false;
    bool Yes = true;
    std::size_t Pick = 0;
    int32_t Spend = 3;  // the spirits of a currency exchange
    std::vector<CardRef> LastOffer;
    std::vector<AdvancementRef> LastAdvancements;

    Routine RunCurrencyExchangeDialog(const CurrencyMapFunc& f, eAbilityBenefits, int32_t,
                                      int32_t, eAbilityBenefits, Player& player,
                                      IPhysicalCard& source) override {
        ++Asked;
        const Currency spend = Currency::Zero.With(&Currency::WildSpirit, Spend);
        Mod(player, source, kNullCardId, Cancel ? Currency::Zero : f(spend));
        co_return;
    }
    Routine RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                  IPhysicalCard& source, bool overrideShuffle) override {
        ++Asked;
        LastOffer = cards;
        _c.EnqueueAction(std::make_shared<DecisionDiscardAction>(
            player.Seat(), Cancel || cards.empty() ? kNullCardId : cards[Pick].ID, source.Type(),
            source.ID, overrideShuffle));
        co_return;
    }
    Routine RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons, bool,
                                     Player& player, IPhysicalCard& source) override {
        ++Asked;
        LastAdvancements = commons;
        _c.EnqueueAction(std::make_shared<DecisionObtainDiscountedAdvancementAction>(
            player.Seat(), 0, kNullCardId, 0, 0, Transaction::ePCardType::AbilityInvokation,
            source.Type(), source.ID));
        co_return;
    }
    // A choice of cards: all of them in the several form, else the `Pick`-th; an Advancement to
    // play again is declined.
    Routine Present(const Prompt& prompt, Answer& answer) override {
        // A choice between two gains: the Pick-th; another yes/no: `Yes` unless cancelling.
        if (const auto* choice = std::get_if<ChoicePrompt>(&prompt)) {
            ++Asked;
            if (!choice->Yes.Empty()) answer.Give(Pick == 0);
            else if (Cancel) answer.Decline();
            else answer.Give(Yes);
            return {};
        }
        const auto* cards = std::get_if<CardChoicePrompt>(&prompt);
        if (!cards) return {};
        ++Asked;
        const bool advancements = cards->Kind == CardChoicePrompt::Items::Advancements;
        if (advancements) {
            LastAdvancements.clear();
            for (int32_t id : cards->Ids) LastAdvancements.push_back(AdvancementRef(id));
        } else {
            LastOffer.clear();
            for (int32_t id : cards->Ids) LastOffer.push_back(CardRef(id));
        }
        if (Cancel || (advancements && cards->Source.Type == ePCard::TarnCard)) answer.Decline();
        else if (cards->Several) answer.Give(cards->Ids);
        else answer.Give(cards->Ids.empty() ? std::vector<int32_t>{} : std::vector<int32_t>{cards->Ids[Pick]});
        return {};
    }
    Routine RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) override {
        ++Asked;
        _c.EnqueueAction(std::make_shared<DecisionManaTokenAction>(
            player.Seat(), Yes ? eAmuletState::Active : eAmuletState::Used, source.Type(),
            source.ID));
        co_return;
    }

private:
    void Mod(Player& player, IPhysicalCard& source, int32_t card, Currency mod) {
        _c.EnqueueAction(std::make_shared<DecisionResourceModAction>(player.Seat(), card, mod,
                                                                     source.Type(), source.ID));
    }
    GameController& _c;
};

}  // namespace kt::test
