#pragma once
// Which board scenes and dialogs a game needs on screen.
//
// The board of every game has the two markets, the player area, the card-movement layer, the
// common decision dialogs and the pause menu; a set, leaders, amulets, a hot-seat game and the
// console platform each add the dialogs only they can open. The list is in load order: the
// delegate asks for every scene in one step so the loads overlap.

#include <string_view>
#include <vector>

namespace kt {

class GameConfig;

enum class BoardScene {
    Advancements,          // the Advancement market view
    Tarns,                 // the Tarn market view
    PlayerArea,            // the seats' HUDs
    PurchaseCardAnim,      // card-movement animations
    SelectCard,
    SelectAdvancement,
    AdvancementInfo,
    TarnInfo,
    FieldCardInfo,
    PlayerResourceModify,
    Cheat,
    AdvancementPrioritySelect,
    CurrencyExchange,
    ReorderCards,
    UndoCardPurchaseAnim,
    Manual,
    BurrowWyrm,            // Briarmoor
    SelectLeader,          // leaders on
    DiscountAdvancement,   // Briarmoor or Skyloom
    CardAbilityAndResourceModify,  // Briarmoor
    MoveAdvancement,       // Briarmoor
    Amulet,                // amulets on
    SelectAmulet,          // amulets on
    FlipAmulet,            // amulets on
    Workshop,              // Skyloom
    PlayerTurn,            // hot seat: the pass-to screen
    Pause,
    DetachablePadLayout,   // console only
};

enum class BoardPlatform { Desktop, Phone, Console };

// The root type a scene is loaded by ("KTPlayerAreaSceneRoot").
std::string_view SceneRootType(BoardScene scene);
// Game parts sit on the board's canvas (the two card animation layers over the rest); the
// others are dialogs over it.
bool IsGamePart(BoardScene scene);
// Where a game part stands in the canvas's stacking, whatever order the loads arrive in: the
// markets under the player area while they rest, a market above it while it is expanded or holds
// a lifted card (`raised`), the card animation layers above all of them. Dialogs are on a layer
// of their own over the canvas; they answer 0, but for the pause menu (1) and the manual (2).
double SceneStackZ(BoardScene scene, bool raised = false);
// The market toggles stand over a raised market: they are how its player closes it.
inline constexpr double kMarketTogglesZ = 2.5;
// Every scene `config` needs on `platform`, in load order.
std::vector<BoardScene> ScenesFor(const GameConfig& config, BoardPlatform platform);

}  // namespace kt
