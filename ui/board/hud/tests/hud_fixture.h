#pragma once
// Shared set-up of the HUD tests: the card views' services on a hand-stepped clock, the sounds
// asked for, the presses the HUD sent, a seat table the test sets (local, disconnected, undo), and
// a seeded four-seat game of every set with leaders and amulets in its middle, as it is stored
// (setup/testing/seeded_board_game.h).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "ui/board/hud/player_hud.h"
#include "setup/testing/seeded_board_game.h"
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/widgets/tests/widgets_fixture.h"

namespace kt::test {

// What the HUD sent, one line per press ("pass 1", "push 0", "section 2 1" ...).
class RecordingInput final : public IHUDInput {
public:
    std::vector<std::string> sent;
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : sent) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    void PushCard(int32_t seat) override { sent.push_back("push " + std::to_string(seat)); }
    void PassPhase(int32_t seat) override { sent.push_back("pass " + std::to_string(seat)); }
    void UndoLastAction(int32_t seat) override { sent.push_back("undo " + std::to_string(seat)); }
    void AmuletPressed(int32_t seat) override { sent.push_back("amulet " + std::to_string(seat)); }
    void ShowPlayer(int32_t seat, bool update) override {
        sent.push_back("show " + std::to_string(seat) + (update ? " select" : ""));
    }
    void SectionShown(int32_t seat, ViewedHUDSection s) override {
        sent.push_back("section " + std::to_string(seat) + " " + std::to_string(static_cast<int>(s)));
    }
    void PlayerHUDChanged() override { sent.push_back("changed"); }
    void ExpandTarnCommons(bool e, bool swipe) override { sent.push_back(std::string("tarns ") + (e ? "1" : "0") + (swipe ? "1" : "0")); }
    void ExpandAdvancementCommons(bool e, bool swipe) override {
        sent.push_back(std::string("advancements ") + (e ? "1" : "0") + (swipe ? "1" : "0"));
    }
    void DeckCardPressed(int32_t seat, int32_t id) override {
        sent.push_back("card " + std::to_string(seat) + " " + std::to_string(id));
    }
    void SwipePushCard(int32_t seat) override { sent.push_back("swipe " + std::to_string(seat)); }
    void ViewTarnCard(TarnCardUI*, bool fromField) override { sent.push_back(std::string("tarn ") + (fromField ? "field" : "market")); }
};

class FakeSeats final : public IHUDGame {
public:
    std::vector<int> local, disconnected;
    bool canUndo = false, dev = false;
    bool IsLocalHuman(int32_t seat) const override { return Has(local, seat); }
    bool HasDisconnected(int32_t seat) const override { return Has(disconnected, seat); }
    bool CanUndoLastAction() const override { return canUndo; }
    bool IsDevBuild() const override { return dev; }

private:
    static bool Has(const std::vector<int>& v, int s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

// The HUD's texts: the key itself in brackets, so a test sees which text was asked for.
inline std::string KeyText(std::string_view key) {
    if (key == "name_player_x") return "Player {n}";
    if (key == "ui_banner_seat_phase") return "{name} · {phase}";
    return "<" + std::string(key) + ">";
}

class HUDTest : public CardViewsTest {
protected:
    HUDTest() {
        services.texts = KeyText;
        hudServices.cards = services;
        hudServices.audio = &audio;
        hudServices.input = &input;
        hudServices.game = &seats;
    }
    std::unique_ptr<PlayerHUD> MakeHUD(GameState& gs, int seat, SwitchPlayerButton* button = nullptr) {
        auto hud = std::make_unique<PlayerHUD>(hudServices);
        hud->Init(seat, gs, button);
        return hud;
    }
    // A design that lives as long as the test (the game's Advancements point at their design).
    const AdvancementData* D(const std::string& name, Currency resources) {
        designs.push_back(Design(name, resources));
        return designs.back().get();
    }
    std::vector<std::shared_ptr<AdvancementData>> designs;
    kt::testing::RecordingAudio audio;
    RecordingInput input;
    FakeSeats seats;
    HUDServices hudServices;
};

// The seeded mid-game of the tests, as it is stored.
inline std::unique_ptr<SeededBoardGame> MidGame() {
    return std::make_unique<SeededBoardGame>(kt::test::SourceDir() / "assets/bundles", kHUDMidGameFile);
}

}  // namespace kt::test
