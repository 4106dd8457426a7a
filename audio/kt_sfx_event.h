#pragma once
// The game's sound events. Game code raises one of these and the audio service plays the sound
// group the sound table maps it to. The values are fixed: tables and saved settings name events
// by value as well as by name. (The three purchase names are spelt "Advancment" on purpose: the
// sound tables already use that spelling.)

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/audio_service.h"

namespace kt {

enum class KTSFXEvent : int32_t {
    CardDraw = 0,
    CraftAdvancement = 1,
    CardZoom = 2,
    PushCard = 3,
    CommonsExpandedOn = 4,
    CommonsExpandedOff = 5,
    Click = 6,
    StartPlayerTurn = 7,
    StartPlayerTurnLocalLayer = 8,
    VFX_GainMana = 9,
    VFX_GainSpirit = 10,
    VFX_GainGrowth = 11,
    VFX_GainDecay = 12,
    VFX_GainVP = 13,
    GameDialogOpen = 14,
    GameDialogClose = 15,
    PurchaseAdvancmentLevel1 = 16,
    PurchaseAdvancmentLevel2 = 17,
    PurchaseAdvancmentLevel3 = 18,
    GainResourcesStep1 = 19,
    GainResourcesStep2 = 20,
    GainResourcesStep3 = 21,
    GainResourcesStep4 = 22,
    PlayerJoinedLobby = 23,
    TimerPrompt = 24,
    ClockTick = 25,
    UI_Select = 26,
};

inline constexpr int32_t kKTSFXEventCount = 27;

std::string_view KTSFXEventName(KTSFXEvent e);
std::optional<KTSFXEvent> KTSFXEventFromName(std::string_view name);

template <>
struct SFXEventTraits<KTSFXEvent> {
    static std::string_view Name(KTSFXEvent e) { return KTSFXEventName(e); }
    static std::optional<KTSFXEvent> FromName(std::string_view n) { return KTSFXEventFromName(n); }
};

}  // namespace kt
