/*
 * Plays a fixed list of seeded games from start to end in one call each and turns every one into a
 * JSON text, or replays such a text. PlayGolden copies a game's settings into a DrawnGame, makes
 * the configuration from that, runs it and then reads the result out of the runner's state.
 * ReplayGolden uses only the "Game" part of the text; the rounds, hash and scores beside it are
 * not looked at.
 */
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
    // Two seats and no name give golden-2-seats.json; the name novice gives golden-novice.json.
    return Name.empty() ? "golden-" + std::to_string(Seats) + "-seats.json" : GameId() + ".json";
}

std::string GoldenGame::GameId() const {
    return "golden-" + (Name.empty() ? std::to_string(Seats) : Name);
}

// Five of these games seat two, so those beyond the base set need a Name: without one they would
// share the id golden-2 and a single file name.
const std::vector<GoldenGame>& GoldenGames() {
    // Two seats each beyond the base games, so that the test stays quick.
    static const std::vector<GoldenGame> games = {
        {.Seats = 2, .Seed = 20261227},
        {.Seats = 3, .Seed = 31415926},
        {.Seats = 4, .Seed = 27182818},
        {.Seats = 2, .Seed = 16180339, .Name = "starwick", .Sets = Expansions::Starwick},
        {.Seats = 2, .Seed = 14142135, .Name = "briarmoor-leaders", .Sets = Expansions::Briarmoor,
         .Leaders = true},
        {.Seats = 2, .Seed = 17320508, .Name = "skyloom-leaders-amulets",
         .Sets = Expansions::Skyloom, .Leaders = true, .Amulets = true},
        {.Seats = 2, .Seed = 22360679, .Name = "novice", .Level = AIDifficulty::Novice},
    };
    return games;
}

std::string PlayGolden(const CardCatalogues& catalogues, const GoldenGame& game) {
    DrawnGame drawn;
    drawn.Seats = game.Seats;
    drawn.Seed = game.Seed;
    drawn.Level = game.Level;
    drawn.Sets = game.Sets;
    drawn.Leaders = game.Leaders;
    drawn.Amulets = game.Amulets;
    auto config = MakeGameConfig(drawn, 0, nullptr);
    config->GameID = game.GameId();
    GameControllerRunner runner(catalogues.Base(),
                                GameControllerRunner::Services{nullptr,
                                                               nullptr,
                                                               &ComputerOpponent::Instance(),
                                                               nullptr,
                                                               nullptr,
                                                               catalogues.Loader(),
                                                               {},
                                                               catalogues.Modules(), {}});
    // Each routine is unrolled to its end before the next line runs, so the state read below is
    // the final one.
    GameControllerRunner::UnrollIterator(runner.RunController(config, TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(runner.GameRoutine());
    // Throwing here keeps the document of an unfinished game from being returned as a result.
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
    // Comes after the last use of gs and r.Player; the document holds plain values by now.
    runner.Controller()->Free();
    return doc.dump(2) + "\n";
}

int32_t ReplayGolden(const CardCatalogues& catalogues, const std::string& document) {
    const Json doc = Json::parse(document);
    // at() throws when the document has no "Game" entry.
    auto stored = PersistentGameState::FromJsonText(doc.at("Game").dump(), "golden game",
                                                    &catalogues.Kinds());
    return ReplayStoredGame(catalogues, *stored);
}

}  // namespace kt
