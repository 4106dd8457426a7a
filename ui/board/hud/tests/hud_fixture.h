#pragma once
// Shared set-up of the HUD tests: the card views' services on a hand-stepped clock, the sounds
// asked for, the presses the HUD sent, a seat table the test sets (local, disconnected, undo), and
// a seeded four-seat game of every set with leaders and amulets played to its middle by the
// computer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "debug/game_setup.h"
#include "engine/routine.h"
#include "engine/scheduler.h"
#include "opponent/computer_opponent.h"
#include "rules/contracts/null_ui_delegate.h"
#include "ui/board/hud/player_hud.h"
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

// A four-seat computer game of every set with leaders and amulets, played to round `rounds` (or
// its end), with its controller kept so that the state stays valid.
class SeededGame {
public:
    explicit SeededGame(int32_t seed = 1234, int rounds = 8) {
        catalogues = std::make_unique<CardCatalogues>(kt::test::SourceDir() / "assets/bundles");
        runner = std::make_unique<GameControllerRunner>(
            catalogues->Base(), GameControllerRunner::Services{nullptr, nullptr, &ComputerOpponent::Instance(),
                                                               &NullUIDelegate::staticInstance(), &scheduler,
                                                               catalogues->Loader(), {}, catalogues->Modules()});
        DrawnGame game;
        game.Seats = 4;
        game.Seed = seed;
        game.Sets = static_cast<Expansions>(static_cast<int32_t>(Expansions::Starwick) |
                                            static_cast<int32_t>(Expansions::Briarmoor) |
                                            static_cast<int32_t>(Expansions::Skyloom));
        game.Leaders = true;
        game.Amulets = true;
        scheduler.Start(runner->RunController(MakeGameConfig(game, 0, nullptr), TutorialType::NONE, std::string(), nullptr));
        for (int i = 0; i < 200000 && runner->Controller() == nullptr; ++i) scheduler.Tick();
        for (int i = 0; i < 200000 && State().Turn.RoundNum < rounds; ++i) scheduler.Tick();
        // Stop between actions: nothing runs while the HUD reads the state.
        scheduler.StopAll();
    }
    ~SeededGame() {
        scheduler.StopAll();
        runner.reset();
    }
    GameState& State() const { return runner->Controller()->State(); }
    GameController& Controller() const { return *runner->Controller(); }

    RoutineScheduler scheduler;
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<GameControllerRunner> runner;
};

}  // namespace kt::test
