// Saves reloaded as the games that were saved: at an open question, in the extra planting phase
// after the end of the game, and damaged or edited saves, which load as the saved game or are
// refused.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "controller/persistent_game_state.h"
#include "controller/save_game_utils.h"
#include "rules/save_versions.h"
#include "debug/tests/debug_test_support.h"
#include "debug/tests/human_game.h"

namespace kt::test {
namespace {

// A game of each set, and the games where a spent token is turned back by a card played at the
// turn's end or in a push, and by Wildfire Ember.
std::vector<OpenQuestions::Setup> OpenQuestionGames() {
    std::vector<OpenQuestions::Setup> setups = OpenQuestions::EverySet();
    setups.push_back({"skyloom, token at the discard", Expansions::Skyloom, 11});
    setups.push_back({"skyloom, Wildfire Ember", Expansions::Skyloom, 26});
    setups.push_back({"starwick and skyloom", Expansions::Starwick | Expansions::Skyloom, 18});
    return setups;
}

// A game saved where it waits, also while a card's question is open (asked by a move, a push, a
// phase's end), reloads to the state it was saved in and waits for the same thing: the same card
// asks its question again.
TEST(OpenQuestionReload, ASaveMadeWhereTheGameWaitsReloadsToTheSameHashAndTheSameQuestion) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    std::set<std::string> asked;
    OpenQuestions(catalogues, OpenQuestionGames(), true)
        .ForEach([&](const OpenQuestions::Place& place, const auto& open, const IGameAction&) {
        SCOPED_TRACE("waiting for " + place.Answered + " (entry " + std::to_string(place.At) + ")");
        const auto g = open();
        ASSERT_TRUE(g);
        const std::optional<IPhysicalCardRef> question = g->Controller().OpenQuestion();
        if (question) asked.insert(place.Setup + ": " + place.Answered);
        const auto saved = PersistentGameState::FromJsonText(
            g->Runner->PersistentState()->ToJsonText(), "save", &catalogues.Kinds());
        HumanGame reloaded(catalogues, saved);
        ASSERT_TRUE(reloaded.Runner->Controller());
        EXPECT_FALSE(reloaded.Runner->Divergence()) << reloaded.Runner->Divergence()->Text();
        EXPECT_EQ(reloaded.Hash(), g->Hash());
        EXPECT_EQ(reloaded.Log().Size(), g->Log().Size());
        EXPECT_EQ(reloaded.Controller().OpenQuestion(), question);
        EXPECT_EQ(reloaded.Runner->State()->Turn.Phase, g->Runner->State()->Turn.Phase);
    });
    std::string list;
    for (const std::string& a : asked) list += "\n  " + a;
    std::cout << "questions saved while open:" << list << "\n";
    EXPECT_GE(asked.size(), 8u) << list;
}

// The replay viewer shows such a save up to where the game waited and stops there: the card
// whose question was open asks it again, as on a reload, instead of the replay taking it as
// declined and playing on.
TEST(OpenQuestionReload, AGameShownFromASaveMadeWhereAQuestionWasOpenStopsAtIt) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    int32_t open = 0;
    OpenQuestions(catalogues, OpenQuestionGames(), true)
        .ForEach([&](const OpenQuestions::Place& place, const auto& waiting, const IGameAction&) {
        SCOPED_TRACE("waiting for " + place.Answered + " (entry " + std::to_string(place.At) + ")");
        const auto g = waiting();
        ASSERT_TRUE(g);
        const std::optional<IPhysicalCardRef> question = g->Controller().OpenQuestion();
        open += question.has_value();
        RoutineScheduler scheduler;
        GameControllerRunner::Services s;
        s.Scheduler = &scheduler;
        s.LoadCatalogue = catalogues.Loader();
        s.Sets = catalogues.Modules();
        GameControllerRunner shown(catalogues.Base(), s);
        shown.Playback(PersistentGameState::FromJsonText(g->Runner->PersistentState()->ToJsonText(),
                                                         "save", &catalogues.Kinds()));
        for (int i = 0; i < 100'000 && shown.State()->Preloading; ++i) scheduler.Tick();
        for (int i = 0; i < 200; ++i) scheduler.Tick();
        ASSERT_FALSE(shown.State()->Preloading);
        EXPECT_FALSE(shown.Divergence()) << shown.Divergence()->Text();
        EXPECT_EQ(shown.State()->GetHash(), g->Hash());
        EXPECT_EQ(shown.PersistentState()->ActionLog->Size(), g->Log().Size());
        EXPECT_EQ(shown.Controller()->OpenQuestion(), question);
        scheduler.StopAll();
    });
    EXPECT_GE(open, 8);
}

// A Borderwatch Bog's owner plays one more planting phase after the game's end; a save made in
// it reloads into that phase, as the game that was played live there, and the game ends after it.
TEST(ExtraPlantingReload, ASaveMadeInTheBogsPlantingPhaseReloadsIntoIt) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    DrawnGame drawn;
    drawn.Seats = 2;
    drawn.Seed = 5;  // seat 1's Bog plays an invocation, its answer, another and the pass
    drawn.Sets = Expansions::Skyloom;
    const auto reference = PlayComputerGame(catalogues, drawn, kReferenceGamesVersion);
    const auto& entries = reference->ActionLog->Entries();
    int32_t marker = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
        if (dynamic_cast<const GameOverMarker*>(entries[static_cast<std::size_t>(i)]->Action.get()))
            marker = i;
    ASSERT_GE(marker, 0);
    ASSERT_GE(static_cast<int32_t>(entries.size()) - marker, 4) << "no extra planting phase";
    const int32_t owner = entries.back()->Action->PlayerIdx;

    // Every place of the phase before its pass that a game of human seats reaches: right after
    // the end, and after each of its entries that such a game takes (the silent board gives the
    // Tarn card's question no answer, so it takes the computer's answer no more).
    int32_t places = 0;
    for (int32_t cut = marker + 1; cut < static_cast<int32_t>(entries.size()); ++cut) {
        SCOPED_TRACE("saved with " + std::to_string(cut - marker - 1) + " entries of the phase");
        // Live: the game plays on from its end (the marker is logged at the round's end, with
        // nothing between them), and is given the phase's entries.
        HumanGame live(catalogues, HumanPrefix(*reference, marker + 1));
        bool taken = true;
        for (int32_t e = marker + 1; e < cut && taken; ++e) {
            taken = live.Controller().EnqueueAction(ReadActionText(
                entries[static_cast<std::size_t>(e)]->Action->ToJson().dump(), "again",
                &catalogues.Kinds()));
            live.Settle();
        }
        if (!taken) break;
        ++places;
        ASSERT_EQ(live.Log().Size(), cut);
        ASSERT_FALSE(live.Controller().GameOver);

        const auto saved = PersistentGameState::FromJsonText(
            live.Runner->PersistentState()->ToJsonText(), "save", &catalogues.Kinds());
        HumanGame reloaded(catalogues, saved);
        ASSERT_TRUE(reloaded.Runner->Controller());
        EXPECT_FALSE(reloaded.Runner->Divergence());
        EXPECT_FALSE(reloaded.Controller().GameOver) << "the phase was lost";
        EXPECT_EQ(reloaded.Hash(), live.Hash());
        EXPECT_EQ(reloaded.Log().Size(), cut);
        EXPECT_EQ(reloaded.Runner->State()->Turn.Phase, Turn::ePhase::Planting);
        EXPECT_EQ(reloaded.Runner->State()->Turn.PlayerIdx, owner);

        // The owner's pass ends the game with the phase's points, as live.
        for (HumanGame* g : {&live, &reloaded}) {
            EXPECT_TRUE(g->Controller().EnqueueAction(std::make_shared<PlantingPassAction>(owner)));
            g->Settle();
            EXPECT_TRUE(g->Controller().GameOver);
        }
        EXPECT_EQ(reloaded.Hash(), live.Hash());
        EXPECT_EQ(reloaded.Runner->State()->Players[static_cast<std::size_t>(owner)].BoxVPTokens,
                  live.Runner->State()->Players[static_cast<std::size_t>(owner)].BoxVPTokens);
    }
    EXPECT_GE(places, 2);
}


// What a save loads as, the way a program loads one a player chose: read, upgraded and replayed,
// refused when it does not replay as the game that was saved.
struct LoadedGame {
    uint32_t Hash = 0;
    std::string Log;
    std::string Config;
    int32_t Version = 0;
    bool operator==(const LoadedGame&) const = default;
};

LoadedGame LoadSave(const CardCatalogues& catalogues, const std::string& text) {
    auto state = SaveGameUtils::PostProcess(
        PersistentGameState::FromJsonText(text, "save", &catalogues.Kinds()));
    GameControllerRunner::Services s;
    s.ComputerOpponent = &ComputerOpponent::Instance();
    s.LoadCatalogue = catalogues.Loader();
    s.Sets = catalogues.Modules();
    GameControllerRunner runner(catalogues.Base(), s);
    runner.ReloadGameRefusingDivergence(state);
    const PersistentGameState& loaded = *runner.PersistentState();
    return {runner.State()->GetHash(), loaded.ActionLog->ToJson().dump(), loaded.Config->ToJson().dump(),
            loaded.SaveVersion};
}

// The reason a save is refused, or empty when it loads.
std::string Refusal(const CardCatalogues& catalogues, const std::string& text, LoadedGame* loaded = nullptr) {
    try {
        const LoadedGame g = LoadSave(catalogues, text);
        if (loaded) *loaded = g;
        return {};
    } catch (const std::exception& e) {
        return e.what()[0] ? e.what() : "(an error without a reason)";
    }
}

std::shared_ptr<PersistentGameState> EverySetGame(const CardCatalogues& catalogues, int32_t seats,
                                                  int32_t seed, int32_t version) {
    DrawnGame drawn;
    drawn.Seats = seats;
    drawn.Seed = seed;
    drawn.Sets = Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom;
    drawn.Leaders = drawn.Amulets = true;
    return PlayComputerGame(catalogues, drawn, version);
}

// A save as a build before the whole digest wrote it: the settings' digests of the values alone.
std::string AsOlderBuildWroteIt(const PersistentGameState& state) {
    Json j = state.ToJson();
    j.erase("Digest");
    j["Integrity"] = PersistentGameState::SettingsDigests(j["Config"], false);
    return DumpSaveText(j);
}

// A save as a build of version 26 or 27 wrote it: no digests at all.
std::string AsBuildWithoutDigestsWroteIt(const PersistentGameState& state) {
    Json j = state.ToJson();
    j.erase("Digest");
    j.erase("Integrity");
    return DumpSaveText(j);
}

// The stored hashes of a save's log, zeroed from entry `from` on (the last entry only: -1).
std::string ZeroHashes(const std::string& text, int32_t from) {
    Json j = Json::parse(text);
    Json& entries = j["ActionLog"]["_actions"]["$values"];
    const auto n = static_cast<int32_t>(entries.size());
    for (int32_t i = from < 0 ? n - 1 : from; i < n; ++i)
        entries[static_cast<std::size_t>(i)]["ResultingHash"] = 0;
    return DumpSaveText(j);
}

// The hash covers whose turn it is and the phase: a pass changed at a log's end changes it.
TEST(SaveIntegrity, TheStateHashCoversTheTurnsSeatAndPhaseFromTheirVersion) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    for (const int32_t version : {29, save_versions::kCurrent}) {
        SCOPED_TRACE(version);
        auto state = EverySetGame(catalogues, 2, 5602, version);
        HumanGame g(catalogues, HumanPrefix(*state, 8));
        GameState& gs = *g.Runner->State();
        const uint32_t before = gs.GetHash();
        const Turn turn = gs.Turn;
        gs.Turn.Phase = turn.Phase == Turn::ePhase::Planting ? Turn::ePhase::Harvest : Turn::ePhase::Planting;
        const uint32_t otherPhase = gs.GetHash();
        gs.Turn = turn;
        gs.Turn.PlayerIdx = 1 - turn.PlayerIdx;
        const uint32_t otherSeat = gs.GetHash();
        const bool hashed = save_versions::TurnSeatAndPhaseAreHashed(version);
        EXPECT_EQ(otherPhase != before, hashed);
        EXPECT_EQ(otherSeat != before, hashed);
    }
}

// Edits that once loaded as another game: hashes of 0 read as "not stored", a version lowered to
// one whose hashes are not checked, settings swapped together with their digests.
TEST(SaveIntegrity, EditsThatOnceLoadedAsAnotherGameAreRefusedWithTheirReason) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    const auto current = EverySetGame(catalogues, 2, 5603, save_versions::kCurrent);
    const auto older = EverySetGame(catalogues, 2, 5603, 29);
    const std::string saved = current->ToJsonText();
    const std::string olderSaved = AsOlderBuildWroteIt(*older);
    const int32_t middle = current->ActionLog->Size() / 2;
    // An older build's save of the game in its middle, its last entry one that stores a hash.
    int32_t cut = middle;
    while (IsUnhashable(older->ActionLog->Entries()[static_cast<std::size_t>(cut - 1)]->Action.get())) ++cut;
    const std::string olderCut = AsOlderBuildWroteIt(*GameControllerRunner::KeptPart(*older, cut));
    // The same game as a build of version 27 saved it, without digests, whole and in its middle.
    const auto undigested = EverySetGame(catalogues, 2, 5603, 27);
    const std::string undigestedSaved = AsBuildWithoutDigestsWroteIt(*undigested);
    const std::string undigestedCut =
        AsBuildWithoutDigestsWroteIt(*GameControllerRunner::KeptPart(*undigested, cut));
    const auto edit = [](const std::string& text, auto&& change) {
        Json j = Json::parse(text);
        change(j);
        return DumpSaveText(j);
    };
    LoadedGame expected, olderExpected, olderCutExpected, undigestedCutExpected;
    ASSERT_EQ(Refusal(catalogues, saved, &expected), "");
    ASSERT_EQ(Refusal(catalogues, olderSaved, &olderExpected), "");
    ASSERT_EQ(Refusal(catalogues, olderCut, &olderCutExpected), "");
    ASSERT_EQ(Refusal(catalogues, undigestedSaved), "");
    ASSERT_EQ(Refusal(catalogues, undigestedCut, &undigestedCutExpected), "");
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;  // empty: loads as `game`
        const LoadedGame* game = nullptr;
    };
    const std::string seat0 = "Config.Players.$values[0].PlayerName";
    const std::string seat1 = "Config.Players.$values[1].PlayerName";
    const Case cases[] = {
        {"the hashes from the middle on zeroed", ZeroHashes(saved, middle),
         "differs from the game that was saved"},
        {"an older build's hashes from the middle on zeroed", ZeroHashes(olderSaved, middle),
         "its stored hash is missing, and entries follow it"},
        {"an older build's last hash zeroed", ZeroHashes(olderCut, -1), "", &olderCutExpected},
        {"the version lowered to one whose hashes are not checked",
         edit(saved, [](Json& j) { j["SaveVersion"] = 25; }), "differs from the game that was saved"},
        {"an older build's version lowered to one whose hashes are not checked, a hash changed",
         edit(olderSaved,
              [&](Json& j) {
                  j["SaveVersion"] = 25;
                  Json& e = j["ActionLog"]["_actions"]["$values"][static_cast<std::size_t>(cut - 1)];
                  e["ResultingHash"] = e["ResultingHash"].get<uint32_t>() ^ 0x5A5Au;
              }),
         "the save diverged"},
        {"a save without digests, every hash zeroed", ZeroHashes(undigestedSaved, 0),
         "its stored hash is missing, and entries follow it"},
        {"a save without digests, every hash zeroed and an entry changed",
         edit(ZeroHashes(undigestedSaved, 0),
              [&](Json& j) {
                  Json& a = j["ActionLog"]["_actions"]["$values"][static_cast<std::size_t>(cut - 1)]["Action"];
                  a["PlayerIdx"] = 1 - a["PlayerIdx"].get<int32_t>();
              }),
         "its stored hash is missing, and entries follow it"},
        {"a save without digests, its last hash zeroed", ZeroHashes(undigestedCut, -1), "",
         &undigestedCutExpected},
        {"the digest taken out", edit(saved, [](Json& j) { j.erase("Digest"); }),
         "expected the digest of the saved game"},
        {"two seats' names swapped with their digests", edit(saved, [&](Json& j) {
             Json& seats = j["Config"]["Players"]["$values"];
             std::swap(seats[0]["PlayerName"], seats[1]["PlayerName"]);
             std::swap(j["Integrity"][seat0], j["Integrity"][seat1]);
         }),
         "Config.Players.$values[0].PlayerName"},
        {"the last pass given to another seat", edit(saved, [](Json& j) {
             Json& entries = j["ActionLog"]["_actions"]["$values"];
             for (std::size_t i = entries.size(); i-- > 0;) {
                 Json& a = entries[i]["Action"];
                 if (a["$type"].get<std::string>().find("PassAction") == std::string::npos) continue;
                 a["PlayerIdx"] = 1 - a["PlayerIdx"].get<int32_t>();
                 break;
             }
         }),
         "differs from the game that was saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedGame loaded;
        const std::string why = Refusal(catalogues, c.text, &loaded);
        if (*c.refusal == '\0') {
            EXPECT_EQ(why, "");
            EXPECT_TRUE(loaded == *c.game) << "loaded as another game";
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        }
    }
}

// Saves damaged at random, in every way the retest damaged them: each loads as the game that was
// saved or is refused with a reason; none loads as another game.
TEST(SaveIntegrity, FiveHundredDamagedSavesLoadAsTheGameThatWasSavedOrAreRefused) {
    QuietConsole quiet;
    CardCatalogues catalogues(Bundles());
    const auto played = EverySetGame(catalogues, 3, 5604, save_versions::kCurrent);
    const int32_t size = played->ActionLog->Size();
    enum Kind { Truncated, BytesFlipped, MemberEdited, HashesZeroed, VersionLowered, kKinds };
    const char* const names[kKinds] = {"truncated", "bytes flipped", "members edited",
                                       "hashes zeroed", "versions lowered"};
    struct Tally {
        int Same = 0, Refused = 0, Other = 0;
    };
    Tally tally[kKinds];
    std::mt19937 random(20261229);
    const auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // One of an action's numbers (not its place in the log) one more or less.
    const auto editAction = [&](Json& action) {
        std::vector<std::string> numbers;
        for (auto it = action.begin(); it != action.end(); ++it)
            if (it.value().is_number_integer() && it.key() != "UID") numbers.push_back(it.key());
        if (numbers.empty()) return;
        Json& v = action[numbers[below(numbers.size())]];
        v = v.get<int64_t>() + (below(2) ? 1 : -1);
    };
    int32_t damaged = 0;
    // Saves at four places of the game and at its end, a hundred damaged forms of each.
    for (const int32_t at : {size / 5, 2 * size / 5, 3 * size / 5, 4 * size / 5, size}) {
        const std::string text = GameControllerRunner::KeptPart(*played, at)->ToJsonText();
        LoadedGame expected;
        ASSERT_EQ(Refusal(catalogues, text, &expected), "");
        for (int n = 0; n < 100; ++n) {
            const auto kind = static_cast<Kind>(n % kKinds);
            std::string bad = text;
            Json j = Json::parse(text);
            switch (kind) {
                case Truncated: bad.resize(below(text.size())); break;
                case BytesFlipped:
                    for (std::size_t k = 1 + below(3); k-- > 0;)
                        bad[below(bad.size())] ^= static_cast<char>(1 + below(255));
                    break;
                case MemberEdited: {
                    // A value anywhere changed, or a member taken out.
                    std::vector<Json::json_pointer> leaves;
                    const Json flat = j.flatten();
                    for (auto it = flat.begin(); it != flat.end(); ++it)
                        leaves.emplace_back(it.key());
                    const Json::json_pointer leaf = leaves[below(leaves.size())];
                    Json& v = j[leaf];
                    if (below(4) == 0 && !leaf.empty())
                        j[leaf.parent_pointer()].erase(leaf.back());
                    else if (v.is_boolean())
                        v = !v.get<bool>();
                    else if (v.is_number())
                        v = v.get<int64_t>() + (below(2) ? 1 : -1) * static_cast<int64_t>(1 + below(3));
                    else if (v.is_string())
                        v = v.get<std::string>() + "x";
                    else
                        v = 1;
                    bad = DumpSaveText(j);
                    break;
                }
                case HashesZeroed: {
                    // The hashes from an entry on, and in half the cases one of those entries
                    // changed.
                    Json& entries = j["ActionLog"]["_actions"]["$values"];
                    const std::size_t from = below(entries.size());
                    for (std::size_t e = from; e < entries.size(); ++e) entries[e]["ResultingHash"] = 0;
                    if (below(2)) editAction(entries[from + below(entries.size() - from)]["Action"]);
                    bad = DumpSaveText(j);
                    break;
                }
                case VersionLowered: {
                    // In half the cases an entry changed too.
                    j["SaveVersion"] = static_cast<int32_t>(below(save_versions::kCurrent));
                    Json& entries = j["ActionLog"]["_actions"]["$values"];
                    if (below(2)) editAction(entries[below(entries.size())]["Action"]);
                    bad = DumpSaveText(j);
                    break;
                }
                case kKinds: break;
            }
            ++damaged;
            LoadedGame loaded;
            const std::string why = Refusal(catalogues, bad, &loaded);
            if (!why.empty())
                ++tally[kind].Refused;
            else if (loaded == expected)
                ++tally[kind].Same;
            else {
                ++tally[kind].Other;
                ADD_FAILURE() << names[kind] << " save of " << at << " entries loaded as another game";
            }
        }
    }
    EXPECT_EQ(damaged, 500);
    for (int k = 0; k < kKinds; ++k)
        std::cout << names[k] << ": " << tally[k].Same << " as saved, " << tally[k].Refused
                  << " refused, " << tally[k].Other << " as another game\n";
}
}  // namespace
}  // namespace kt::test
