/*
 * Answers what each board scene's root type is called, where the scene stacks and whether a game
 * needs it. One constant table supplies the names and, by its row order, the load order that
 * ScenesFor returns, so moving a row changes when its scene is asked for. No state is kept between
 * calls.
 */
#include "ui/delegate/board_scenes.h"

#include <array>
#include <utility>

#include "config/game_config.h"

namespace kt {

namespace {

// A new scene needs a row and a higher count here, or SceneRootType answers an empty name for it
// and ScenesFor leaves it out. A count above the number of rows would compile and add pairs of the
// enum's zero value, Advancements, with an empty name.
constexpr std::array<std::pair<BoardScene, std::string_view>, 28> kRootTypes{{
    {BoardScene::Advancements, "KTAdvancementsSceneRoot"},
    {BoardScene::Tarns, "KTTarnsSceneRoot"},
    {BoardScene::PlayerArea, "KTPlayerAreaSceneRoot"},
    {BoardScene::PurchaseCardAnim, "KTPurchaseCardAnimRoot"},
    {BoardScene::SelectCard, "KTSelectCardDialogRoot"},
    {BoardScene::SelectAdvancement, "KTSelectAdvancementDialogRoot"},
    {BoardScene::AdvancementInfo, "KTAdvancementInfoDialogRoot"},
    {BoardScene::TarnInfo, "KTTarnInfoDialogRoot"},
    {BoardScene::FieldCardInfo, "KTFieldCardInfoDialogRoot"},
    {BoardScene::PlayerResourceModify, "KTPlayerResourceModifyDialogRoot"},
    {BoardScene::Cheat, "KTCheatDialogRoot"},
    {BoardScene::AdvancementPrioritySelect, "KTAdvancementPrioritySelectDialogRoot"},
    {BoardScene::CurrencyExchange, "KTCurrencyExchangeDialogRoot"},
    {BoardScene::ReorderCards, "KTReorderCardsDialogRoot"},
    {BoardScene::UndoCardPurchaseAnim, "KTUndoCardPurchaseAnimRoot"},
    {BoardScene::Manual, "KTManualDialogGameRoot"},
    {BoardScene::BurrowWyrm, "KTBurrowWyrmDialogRoot"},
    {BoardScene::SelectLeader, "KTSelectLeaderDialogRoot"},
    {BoardScene::DiscountAdvancement, "KTDiscountAdvancementDialogRoot"},
    {BoardScene::CardAbilityAndResourceModify, "KTCardAbilityAndResourceModifyDialogRoot"},
    {BoardScene::MoveAdvancement, "KTMoveAdvancementDialogRoot"},
    {BoardScene::Amulet, "KTAmuletDialogRoot"},
    {BoardScene::SelectAmulet, "KTSelectAmuletDialogRoot"},
    {BoardScene::FlipAmulet, "KTFlipAmuletDialogRoot"},
    {BoardScene::Workshop, "KTWorkshopDialogRoot"},
    {BoardScene::PlayerTurn, "KTPlayerTurnDialogRoot"},
    {BoardScene::Pause, "KTPauseDialogRoot"},
    {BoardScene::DetachablePadLayout, "KTDetachablePadLayoutDialogGameRoot"},
}};

// True when the two share at least one bit, so a flag combining several sets would ask for any of
// them.
bool Has(Expansions set, Expansions flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace

std::string_view SceneRootType(BoardScene scene) {
    // The names are string literals, so the returned view stays valid for the whole run.
    for (const auto& [s, name] : kRootTypes)
        if (s == scene) return name;
    return {};
}

bool IsGamePart(BoardScene scene) {
    return scene == BoardScene::Advancements || scene == BoardScene::Tarns ||
           scene == BoardScene::PlayerArea || scene == BoardScene::PurchaseCardAnim ||
           scene == BoardScene::UndoCardPurchaseAnim;
}

double SceneStackZ(BoardScene scene, bool raised) {
    switch (scene) {
        case BoardScene::Advancements:
        // Resting markets at 0 lie under the player area's 1; a raised one at 2 covers it but
        // stays below the toggles' 2.5 and the animation layers' 3 and 4.
        case BoardScene::Tarns: return raised ? 2 : 0;
        case BoardScene::PlayerArea: return 1;
        case BoardScene::PurchaseCardAnim: return 3;
        case BoardScene::UndoCardPurchaseAnim: return 4;
        // On the dialog layer: the pause menu over the decision dialogs, the manual over the menu
        // that opens it.
        case BoardScene::Pause: return 1;
        // Pause and Manual are compared only with other dialogs, so sharing 1 and 2 with game
        // parts on the canvas is no clash.
        case BoardScene::Manual: return 2;
        default: return 0;
    }
}

std::vector<BoardScene> ScenesFor(const GameConfig& config, BoardPlatform platform) {
    const bool briarmoor = Has(config.EnabledExpansions, Expansions::Briarmoor);
    const bool skyloom = Has(config.EnabledExpansions, Expansions::Skyloom);
    std::vector<BoardScene> scenes;
    // With no expansions, leaders, amulets or hot seat, on a desktop, 11 of the 28 rows drop out
    // and 17 scenes remain.
    for (const auto& [scene, name] : kRootTypes) {
        bool wanted = true;
        switch (scene) {
            case BoardScene::BurrowWyrm:
            case BoardScene::CardAbilityAndResourceModify:
            case BoardScene::MoveAdvancement: wanted = briarmoor; break;
            case BoardScene::SelectLeader: wanted = config.EnableLeaders(); break;
            // Each row is visited once, so having both sets on still lists the dialog once.
            case BoardScene::DiscountAdvancement: wanted = briarmoor || skyloom; break;
            case BoardScene::Amulet:
            case BoardScene::SelectAmulet:
            case BoardScene::FlipAmulet: wanted = config.EnableAmulets(); break;
            case BoardScene::Workshop: wanted = skyloom; break;
            case BoardScene::PlayerTurn: wanted = config.IsHotseat(); break;
            case BoardScene::DetachablePadLayout: wanted = platform == BoardPlatform::Console; break;
            // A scene without a case is wanted in every game; one that depends on the config needs
            // its own case above.
            default: break;
        }
        if (wanted) scenes.push_back(scene);
    }
    return scenes;
}

}  // namespace kt
