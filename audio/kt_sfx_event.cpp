/*
 * Turns sound events into their names and back through one array indexed by the enum's value. The
 * array's order is therefore the mapping: swapping two entries here renames both events in each
 * direction.
 */
#include "audio/kt_sfx_event.h"

#include <array>

namespace kt {
namespace {

// The array's size comes from the enum's count, so a name too many does not compile, while a
// missing one leaves an empty last entry.
constexpr std::array<std::string_view, kKTSFXEventCount> kNames = {
    "CardDraw",           "CraftAdvancement",          "CardZoom",           "PushCard",
    "CommonsExpandedOn",  "CommonsExpandedOff",        "Click",              "StartPlayerTurn",
    "StartPlayerTurnLocalLayer", "VFX_GainMana",       "VFX_GainSpirit",     "VFX_GainGrowth",
    "VFX_GainDecay",      "VFX_GainVP",                "GameDialogOpen",     "GameDialogClose",
    "PurchaseAdvancmentLevel1", "PurchaseAdvancmentLevel2", "PurchaseAdvancmentLevel3",
    "GainResourcesStep1", "GainResourcesStep2",        "GainResourcesStep3", "GainResourcesStep4",
    "PlayerJoinedLobby",  "TimerPrompt",               "ClockTick",          "UI_Select",
};

}  // namespace

std::string_view KTSFXEventName(KTSFXEvent e) {
    const auto i = static_cast<int32_t>(e);
    return i >= 0 && i < kKTSFXEventCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("Unknown");
}

std::optional<KTSFXEvent> KTSFXEventFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KTSFXEvent>(i);
    return std::nullopt;
}

}  // namespace kt
