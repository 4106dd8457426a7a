/*
 * Fills the standings rows and action rows from the rules state. Init of a standings row takes its
 * look from the seat's clan, its counts from the player and starts the glow and float animations.
 * Init of an action row picks a colour and binds the click to the loader. Both end by emitting
 * changed, once the cached values are in place.
 */
#include "ui/cards/views/result_rows.h"

#include "rules/card.h"
#include "rules/indices.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt {

ResultEntry::ResultEntry(const CardViewServices& services, uint32_t floatSeed, QObject* parent)
    : QObject(parent),
      _services(&services),
      _clanGlow(new GlowImage(services.tweens, this)),
      _vpGlow(new GlowImage(services.tweens, this)),
      _iconGlowFade(new GlowImage(services.tweens, this)),
      _float(new CardFloatAnimator(services.tweens, floatSeed, this)) {}

void ResultEntry::Init(const PlayerResult& result, const GameState& gameState) {
    _result = result;
    const auto& seats = gameState.Config->Players;
    // The index must lie inside the seat list and the seat itself must be filled. Otherwise clan 0
    // supplies the look and the name stays empty.
    const bool seatKnown = result.PlayerIdx >= 0 && result.PlayerIdx < static_cast<int>(seats.size()) &&
                           seats[static_cast<std::size_t>(result.PlayerIdx)];
    const int clan = seatKnown ? seats[static_cast<std::size_t>(result.PlayerIdx)]->ClanIdx : 0;
    const KTPlayerSpriteData& look = _services->Clans().GetPlayerSpriteData(clan);
    _clanIcon = look.PlayerIcon;
    _background = look.CardSleeveSprite;
    _positionPanel = look.EdgedGlassPanelSprite;
    _deckButton = look.CardBackSprite;
    _iconGlow = look.PlayerIconGlow;
    // On a repeated Init the old pulse has to stop before the opacity is reset, or two tweens
    // would drive the same glow.
    if (_pulse) _pulse->Kill();
    _iconGlowFade->FadeTo(0, 0);
    if (_services->tweens)
        _pulse = _services->tweens->Property(_iconGlowFade, "opacity", 1.0, 4.5)->SetEase(Ease::InOutQuad)->SetLoops(-1, LoopType::Yoyo);
    // The result's own player wins; the game state's player at that index is the fallback. With
    // neither, the three counts show 0.
    const Player* player = result.Player;
    if (!player && result.PlayerIdx >= 0 && result.PlayerIdx < gameState.NumPlayers())
        player = &gameState.Players[static_cast<std::size_t>(result.PlayerIdx)];
    _vpText = QString::number(player ? player->BlueVPTokens() : 0);
    // PositionIdx counts from zero: 0 looks up "results_position_1" with "1" as the fallback text.
    _positionText = _services->Text("results_position_" + std::to_string(result.PositionIdx + 1),
                                    std::to_string(result.PositionIdx + 1));
    _textGlow = look.TextGlowColour;
    _playerName = seatKnown ? QString::fromStdString(seats[static_cast<std::size_t>(result.PlayerIdx)]->PlayerName) : QString();
    for (auto* glow : {_clanGlow, _vpGlow})
        glow->Init(result.PlayerIdx, look.GlowBaseColour, look.GlowMiddleColour, look.GlowOuterColour, 0);
    // Advancements count from level 3 upwards, tarns at exactly level 2.
    int level3 = 0, level2Tarns = 0;
    if (player) {
        for (const CardRef& ref : player->AllDeckCards())
            for (const Advancement* adv : ref.GetCard(gameState.GetCardIndex()).Advancements()) level3 += adv->Data().Level > 2 ? 1 : 0;
        for (const TarnCardRef& t : player->TarnCards) level2Tarns += t.GetTarnCard(gameState.GetTarnCardIndex()).Data().Level == 2 ? 1 : 0;
    }
    _advancementsText = QString::number(level3);
    _tarnsText = QString::number(level2Tarns);
    _float->Play();
    emit changed();
}

void ActionLogEntryUI::Init(int playerIdx, const QString& text, int entryIdx, IActionLogEnd* loader, int clanIdx) {
    QColor c = playerIdx < 0 ? QColor(Qt::white) : _services->Clans().GetPlayerSpriteData(clanIdx).TextGlowColour;
    // Halves alpha along with the colour channels: opaque white becomes 0.5 in all four.
    if (loader && entryIdx >= loader->ActionLogEndIdx())
        c = QColor::fromRgbF(c.redF() / 2, c.greenF() / 2, c.blueF() / 2, c.alphaF() / 2);
    _colour = c;
    _text = text;
    _onClick = loader ? std::function<void()>([loader, entryIdx] { loader->SetActionLogEnd(entryIdx); }) : nullptr;
    emit changed();
}

}  // namespace kt
