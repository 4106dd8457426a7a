#pragma once
// The front end past the title: a booted context whose games are played on the real table (the
// card data and looks of the source tree), and the ways to reach each screen as a player would.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "setup/game_setup.h"
#include "opponent/computer_opponent.h"

#include "app/game_mode.h"
#include "app/game_scene.h"
#include "app/offline_setup.h"
#include "app/tests/front_end_fixture.h"
#include "ui/framework/curtains.h"

namespace kt::testing {

class GameFlowTest : public FrontEndTest {
protected:
    GameFlowTest() {
        platform.makeGameTable = [](QuickHost& h, DialogContext& d) {
            static Theme tableTheme;  // the table's pictures read it for as long as the engine runs
            return std::make_unique<GameTable>(h, tableTheme, d, KT_SOURCE_DIR);
        };
    }

    KTGameModeSelectDialogRoot* OpenGameModeMenu() {
        KTTitleDialogRoot* title = BootToTitle();
        if (!title || !title->GameModeMenu()) return nullptr;
        title->PlayButtonPressed();
        KTGameModeSelectDialogRoot* menu = title->GameModeMenu();
        EXPECT_TRUE(host.StepUntil([&] { return menu->IsShown() && menu->Panel()->opacity() > 0.999; }));
        return menu;
    }
    // The root scene once the curtains have opened over it.
    template <class T>
    T* WaitForRoot(const char* objectName, int frames = 1200) {
        T* root = nullptr;
        host.StepUntil([&] {
            root = FindRoot<T>(objectName);
            return root && root->IsInitialised() && !context->curtains->Transitioning();
        }, frames);
        return root && root->IsInitialised() ? root : nullptr;
    }
    KTGameConfigSceneRoot* OpenSetup() {
        BootToTitle();
        context->curtains->ChangeScene(QStringLiteral("KTGameConfigSceneRoot"));
        return WaitForRoot<KTGameConfigSceneRoot>("gameConfigScene");
    }

    // A whole game of computer seats played headless, and its configuration; finalHash: the
    // state hash it ended on.
    static std::shared_ptr<PersistentGameState> PlayedGame(int seats, Expansions sets, int32_t seed,
                                                           uint32_t* finalHash = nullptr) {
        static CardCatalogues catalogues(std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles");
        DrawnGame drawn;
        drawn.Seats = seats;
        drawn.Seed = seed;
        drawn.Level = AIDifficulty::Easy;
        drawn.Sets = sets;
        auto config = MakeGameConfig(drawn, 0, nullptr);
        GameControllerRunner::Services s;
        s.ComputerOpponent = &ComputerOpponent::Instance();
        s.LoadCatalogue = catalogues.Loader();
        s.Sets = catalogues.Modules();
        GameControllerRunner played(catalogues.Base(), s);
        GameControllerRunner::UnrollIterator(played.RunController(config, TutorialType::NONE, {}, nullptr));
        GameControllerRunner::UnrollIterator(played.GameRoutine());
        auto state = GameControllerRunner::KeptPart(*played.PersistentState(), played.PersistentState()->ActionLog->Size());
        if (finalHash) *finalHash = played.State()->GetHash();
        if (played.Controller()) played.Controller()->Free();
        return state;
    }
    // The same with a human at seat 0, cut half-way: a game to resume.
    static std::shared_ptr<PersistentGameState> HalfPlayedGame() {
        auto whole = PlayedGame(2, Expansions::None, 5);
        auto state = GameControllerRunner::KeptPart(*whole, whole->ActionLog->Size() / 2);
        auto config = std::make_shared<GameConfig>(*state->Config);
        PlayerConfigs seats;
        for (const auto& p : config->Players) seats.push_back(std::make_shared<GamePlayerConfig>(*p));
        seats[0]->Type = ePlayerType::Human;
        config->Players = seats;
        state->Config = config;
        return state;
    }
};

}  // namespace kt::testing
