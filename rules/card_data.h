#pragma once
// The card data records (the printed side of every design) and the component repository (the
// catalogue of one set). Records are loaded with their bundle and never change during a game;
// the physical cards point at them, so a catalogue must outlive every game state built from it.
// A merged catalogue is a new object sharing the records of the catalogues it was merged from.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/ability_benefits.h"
#include "rules/advancement_ability.h"
#include "rules/amulet_ability.h"
#include "rules/currency.h"
#include "rules/slots.h"
#include "rules/tarn_ability.h"
#include "engine/errors.h"

namespace kt {

class AdvancementData {
public:
    virtual ~AdvancementData() = default;

    // The design's object name (text keys, the ability registry); unique within all sets.
    std::string ObjectName;
    // Plain name; the rules compare it with "Fertile Soil" and "Cursed Land".
    std::string Name;
    Currency Resources;
    int32_t Cost = 0;
    int32_t Size = 1;
    // Market level 1 to 3; 0 for the Advancements printed on starting cards.
    int32_t Level = 0;
    std::string SleeveSFX;
    std::string CardVisualsTemplate;
    eAbilityBenefits AbilityBenefits = eAbilityBenefits::None;
    int32_t PostDeterminingModifierPrecedence = 0;
    // Negative means none.
    int32_t WhenRetainedSortingOrder = -1;

    // The ability objects attached to the design (owned by the record, shared by every card).
    std::shared_ptr<const InlineAdvancementAbilityBehaviour> InlineAbility;
    std::shared_ptr<const VerticalAdvancementAbilityBehaviour> VerticalAbility;

    const InlineAdvancementAbilityBehaviour& Behaviour() const;
    const VerticalAdvancementAbilityBehaviour& VerticalBehaviour() const;
    // The vertical ability when it is eclipsable, else null.
    const EclipsableVerticalAdvancementAbilityBehaviour* EclipsableVerticalBehaviour() const {
        return _eclipsable;
    }
    bool Eclipsable() const { return _eclipsable != nullptr; }
    // A vertical ability that does something (a card keeps one of these in front of the others).
    bool HasVerticalFunctions() const;
    // Caches the eclipsable view of the vertical ability; the loader calls it once attached.
    void BindAbilities();

    std::string NameKey() const { return "card_name_" + ObjectName; }
    std::string LocalisedName(const TextLookup& localisation) const;

private:
    const EclipsableVerticalAdvancementAbilityBehaviour* _eclipsable = nullptr;
};

// One side of a leader card.
class LeaderData : public AdvancementData {
public:
    std::string Subtitle;
    eSlot SlotOccupation = eSlot::None;
    // 1 the start face, 2 the upgraded face.
    int32_t Side = 1;
    // The spirit-based cost of flipping from this side; Zero for none.
    Currency AltUpgradeCost;
    bool EverAllowUpgrade = true;

    // The inline ability as a leader ability, or null when it is of another class.
    const LeaderBehaviour* GetLeaderBehaviour() const;
    std::string SubtitleKey() const { return "card_subtitle_" + ObjectName; }
    std::string LocalisedSubtitle(const TextLookup& localisation) const;
};

class TarnCardData {
public:
    std::string ObjectName;
    std::string Name;
    // Authored rules text; empty for a design without rules text.
    std::string Description;
    Currency Cost;
    int32_t FinalVP = 0;
    // Zero or negative.
    int32_t NegativeVP = 0;
    int32_t DeckCount = 0;
    // Above 0: a player owning that many cannot buy another; 0 or below: no limit.
    int32_t OwnershipLimit = -1;
    int32_t Level = 1;
    std::string PurchaseSFX;
    std::string CardVisualsTemplate;
    eAbilityBenefits InvocationTags = eAbilityBenefits::None;

    std::shared_ptr<const TarnCardAbilityBehaviour> Ability;

    const TarnCardAbilityBehaviour& Behaviour() const;
    int32_t NetFinalVP() const { return FinalVP + NegativeVP; }
    std::string NameKey() const { return "card_name_" + ObjectName; }
    std::string DescriptionKey() const { return "card_desc_" + ObjectName; }
    std::string LocalisedName(const TextLookup& localisation) const;
    std::string LocalisedDescription(const TextLookup& localisation) const;
};

class AmuletData {
public:
    std::string ObjectName;
    std::string Name;
    std::string UsedSprite;
    std::string ActiveSprite;
    std::string GlowSprite;
    std::pair<float, float> GlowSpriteSize{114.0f, 113.0f};

    std::shared_ptr<const AmuletActiveAbilityBehaviour> ActiveAbility;
    std::shared_ptr<const AmuletUsedAbilityBehaviour> UsedAbility;

    const AmuletActiveAbilityBehaviour& ActiveBehaviour() const;
    const AmuletUsedAbilityBehaviour& UsedBehaviour() const;
    std::string NameKey() const { return "amulet_name_" + ObjectName; }
    std::string LocalisedName(const TextLookup& localisation) const;
};

using AdvancementDataPtr = std::shared_ptr<const AdvancementData>;
using LeaderDataPtr = std::shared_ptr<const LeaderData>;
using TarnCardDataPtr = std::shared_ptr<const TarnCardData>;
using AmuletDataPtr = std::shared_ptr<const AmuletData>;

struct StartingCardData {
    // The Advancements printed on the card and the slot each fills, in authored order.
    std::vector<std::pair<eSlot, AdvancementDataPtr>> DefaultAdvancements;
    int32_t DeckCount = 0;
};

struct DeckConstructionInfo {
    int32_t DeckUpperCount = 1;
    int32_t DeckMiddleCount = 1;
    int32_t DeckLowerCount = 1;
    int32_t Total() const { return DeckUpperCount + DeckMiddleCount + DeckLowerCount; }
    friend bool operator==(const DeckConstructionInfo&, const DeckConstructionInfo&) = default;
};

// A market table: designs and their copy counts, in authored order, each design once.
using AdvancementTable = std::vector<std::pair<AdvancementDataPtr, DeckConstructionInfo>>;
using TarnCardArray = std::shared_ptr<const std::vector<TarnCardDataPtr>>;
using LeaderPair = std::pair<LeaderDataPtr, LeaderDataPtr>;  // start side, upgraded side
using LeaderPairArray = std::shared_ptr<const std::vector<LeaderPair>>;
using AmuletArray = std::shared_ptr<const std::vector<AmuletDataPtr>>;

// A design repeated in merged catalogues.
class DuplicateDesignError : public DataErrorOf<std::invalid_argument> {
public:
    using KindedError::KindedError;
};

// The catalogue of one set.
class BasicComponentRepository {
public:
    BasicComponentRepository();
    virtual ~BasicComponentRepository() = default;

    AdvancementTable Level1Advancements;
    AdvancementTable Level2Advancements;
    AdvancementTable Level3Advancements;
    TarnCardArray Level1TarnCards;
    TarnCardArray Level2TarnCards;
    LeaderPairArray LeaderStartUpgradedPairs;
    AmuletArray Amulets;
    // A leader is sleeved onto a card without Advancements: the blank cards each seat's starting
    // deck holds at least while this catalogue's leaders are in play (the base deck has none).
    int32_t LeaderBlankCards = 0;

    // The table of market level 1 to 3 (any other level is an error).
    const AdvancementTable& AdvancementsOfLevel(int32_t level) const;
    AdvancementTable& AdvancementsOfLevel(int32_t level);
    const TarnCardArray& TarnCardsOfLevel(int32_t level) const;

    // The same designs with no amulets (the Advancement tables copied, the arrays shared).
    virtual std::shared_ptr<BasicComponentRepository> RemoveAmulets() const;
};

// The base set's catalogue, the one a game starts from.
class ComponentRepository : public BasicComponentRepository {
public:
    AdvancementDataPtr FertileSoil;
    DeckConstructionInfo FertileSoilMeta;
    std::shared_ptr<const std::vector<StartingCardData>> PlayerDeckTemplate;

    ComponentRepository();

    // A new catalogue holding this one's designs and the expansion's; this one is unchanged.
    // Advancement tables: this one's first; Tarn arrays, leaders and amulets: the expansion's
    // first. Leaders and amulets not included keep this one's arrays themselves.
    std::shared_ptr<ComponentRepository> AddExpansion(const BasicComponentRepository& expansion,
                                                      bool includeLeaders,
                                                      bool includeAmulets) const;
    std::shared_ptr<BasicComponentRepository> RemoveAmulets() const override;
    std::shared_ptr<ComponentRepository> RemoveAmuletsRepo() const;
};

}  // namespace kt
