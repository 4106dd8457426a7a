#pragma once
// Field cards built in code for the ability choice: Advancements whose abilities can or cannot
// be played now, and a card carrying a leader.

#include <memory>
#include <string>
#include <vector>

#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "ui/cards/tests/cards_fixture.h"

namespace kt::testing {

struct AbilityCards {
    GameState& gs;
    std::vector<std::shared_ptr<AdvancementData>>& designs;  // kept alive by the caller

    // A field card of the seat with one Advancement per entry (upper, middle, lower slots), each
    // usable now as the entry says; the last one carries the card's vertical ability.
    int32_t Card(int seat, const std::vector<bool>& inlineUsable, bool verticalUsable) {
        kt::Card& card = NewFieldCard(seat);
        const eSlot places[] = {eSlot::Upper, eSlot::Middle, eSlot::Lower};
        for (std::size_t i = 0; i < inlineUsable.size() && i < 3; ++i) {
            auto d = test::Design("Ability" + std::to_string(designs.size()), test::Mana(1));
            auto inl = std::make_shared<InlineAdvancementAbilityBehaviour>();
            inl->Name = d->Name;
            inl->CanEverBeManuallyInvoked = inlineUsable[i];
            d->InlineAbility = inl;
            auto v = std::make_shared<VerticalAdvancementAbilityBehaviour>();
            v->Name = d->Name;
            v->HasFunctions = i + 1 == inlineUsable.size();
            v->CanEverBeManuallyInvoked = verticalUsable;
            d->VerticalAbility = v;
            d->BindAbilities();
            designs.push_back(d);
            Advancement& adv = gs.GetAdvancementIndex().CreateAndAddSingleFromData(*d, places[i]);
            adv.Active = true;
            card.AddAdvancement(AdvancementRef(adv), gs.GetAdvancementIndex());
        }
        return card.ID;
    }
    // The leader (made active) sleeved on a new field card of the seat.
    int32_t LeaderCard(int seat, int32_t leader) {
        kt::Card& card = NewFieldCard(seat);
        gs.GetAdvancementIndex().Get(leader).Active = true;
        card.AddAdvancement(AdvancementRef(leader), gs.GetAdvancementIndex());
        return card.ID;
    }
    std::vector<int32_t> AdvancementsOf(int32_t card) const {
        std::vector<int32_t> ids;
        for (const AdvancementRef& a : gs.GetCardIndex().Get(card).AdvancementRefs()) ids.push_back(a.ID);
        return ids;
    }

private:
    kt::Card& NewFieldCard(int seat) {
        const auto s = static_cast<std::size_t>(seat);
        kt::Card& card = gs.GetCardIndex().Add(kt::Card::Create(gs.GetCardIndex().GetNextId(), gs.Config->Players[s]->ClanIdx));
        gs.Players[s].Field.push_back(CardRef(card));
        return card;
    }
};

}  // namespace kt::testing
