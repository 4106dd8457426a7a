#include "debug/golden.h"

#include "controller/game_controller.h"
#include "controller/persistent_game_state.h"
#include "debug/soak_runner.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/scoring.h"

namespace kt {

std::string GoldenGame::FileName() const {
    return "golden-" + std::to_string(Seats) + "-seats.json";
}

const std::vector<GoldenGame>& GoldenGames() {
    static const std::vector<GoldenGame> games = {{2, 20261227}, {3, 31415926}, {4, 27182818}};
    return games;
}

std::string PlayGolden(const CardCatalogues& catalogues, const GoldenGame& game) {
    DrawnGame drawn;
    drawn.Seats = game.Seats;
    drawn.Seed = game.Seed;
    auto config = MakeGameConfig(drawn, 0, nullptr);
    config->GameID = "golden-" + std::to_string(game.Seats);
    GameControllerRunner runner(catalogues.Base(),
                                GameControllerRunner::Services{nullptr,
                                                               nullptr,
                                                               &ComputerOpponent::Instance(),
                                                               nullptr,
                                                               nullptr,
                                                               catalogues.Loader(),
                                                               {},
                                                               catalogues.Modules()});
    GameControllerRunner::UnrollIterator(runner.RunController(config, TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(runner.GameRoutine());
    if (!runner.GameOver()) throw std::runtime_error("a golden game stopped before its end");

    Json scores = Json::array();
    GameState& gs = *runner.State();
    for (const PlayerResult& r : Scoring::CalcResults(gs)) {
        Json s;
        s["Seat"] = r.PlayerIdx;
        s["Place"] = r.PositionIdx;
        s["VictoryPoints"] = r.Player->BlueVPTokens();
        s["TieBreakScore"] = r.TieBreakScore;
        scores.push_back(std::move(s));
    }
    Json doc;
    doc["Game"] = runner.PersistentState()->ToJson();
    doc["Rounds"] = gs.Turn.RoundNum;
    doc["FinalHash"] = gs.GetHash();
    doc["Scores"] = std::move(scores);
    runner.Controller()->Free();
    return doc.dump(2) + "\n";
}

int32_t ReplayGolden(const CardCatalogues& catalogues, const std::string& document) {
    const Json doc = Json::parse(document);
    auto stored = PersistentGameState::FromJsonText(doc.at("Game").dump(), "golden game");
    return ReplayStoredGame(catalogues, *stored);
}

}  // namespace kt
