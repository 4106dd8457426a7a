/*
 * Checks that a saved game keeps its exact text through writing and reading, and that a damaged
 * one is refused with the member at fault named. Each test gets its own folder on disk, a fixed
 * clock and an in-memory preferences store, so names, files and cached values can be compared
 * exactly. The tests start from the sample game, turn it into JSON text or a file, sometimes
 * damage it, and load it back through the state class or the save utilities. The last test reads
 * the fuzzer's corpus from the source tree and can rewrite it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "controller/action_kinds.h"
#include "foundation/clock.h"
#include "controller/save_game_utils.h"
#include "controller/tests/sample_actions.h"
#include "engine/log.h"
#include "rules/save_versions.h"

namespace kt {
namespace {

namespace fs = std::filesystem;
using kt::testing::SampleGame;

// Stands in for the preferences store that holds the cached game. The map is public so that a test
// can plant a bad value or look at one directly, and `saves` counts flushes, which shows whether a
// change was also written out.
class MemoryPrefs final : public ISaveGamePrefs {
public:
    bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
    // Uses find because the method is const and the map's [] would insert; a missing key reads as
    // an empty string, so only HasKey tells it from a stored empty one.
    std::string GetString(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void Save() override { ++saves; }
    std::map<std::string, std::string> values;
    int saves = 0;
};

// Reads in binary so that the result is the file's bytes with no newline translation, as the tests
// compare it with the JSON text exactly. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the missing parent folders, then replaces the whole file. The stream is a temporary that
// dies at the end of its statement, so the text is flushed and closed before the caller goes on to
// read it.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// gtest builds a new fixture for each test, so the clock, the preferences and the folder are not
// carried from one test to the next. Members are built before SetUp runs; `root` is empty until
// then, so Data() must not be used earlier.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep test processes that run at the same
        // time out of each other's folders.
        root = fs::temp_directory_path() /
               ("kt_save_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and a later process may get the same id,
        // so leftovers are cleared before the folder is made.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Data() const { return root.string(); }

    // Must be declared before `scopedClock`, which is initialized from it: members are built in
    // the order of declaration. The time is given as local fields because save names show local
    // time; its single-digit hour, minute and second make the padding visible.
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(ToUtcTime(LocalDateTime{2024, 3, 5, 9, 7, 3, 42}));
    ScopedClock scopedClock{clock};
    fs::path root;
    std::shared_ptr<MemoryPrefs> prefs = std::make_shared<MemoryPrefs>();
};

TEST_F(SaveGameTest, StateJsonLayoutAndRoundTrip) {
    // Copies the sample's configuration but gives no log, so the three checks below see what the
    // constructor itself fills in: the current save version, build 0 and an empty log.
    PersistentGameState fresh(std::make_shared<GameConfig>(*SampleGame()->Config));
    EXPECT_EQ(fresh.SaveVersion, save_versions::kCurrent);
    EXPECT_EQ(fresh.BuildVersion, 0);
    EXPECT_EQ(fresh.ActionLog->Size(), 0);

    auto state = SampleGame();
    const std::string text = state->ToJsonText();
    // The 15 characters take in the brace, the newline, the two-space indent and the start of the
    // first member, so a change of indentation or of the leading member fails here.
    EXPECT_EQ(text.substr(0, 15), "{\n  \"$type\": \"G");
    const Json j = Json::parse(text);
    std::vector<std::string> keys;
    // Collects the keys in the order the Json object yields them. The expected list is not
    // alphabetical, so the check also depends on Json keeping the document's order.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"$type", "Config", "ActionLog", "BuildVersion",
                                              "SaveVersion", "Integrity", "Digest"}));
    EXPECT_EQ(j["$type"], "Game.CoreLogic.PersistentGameState, KessaTarn");

    auto back = PersistentGameState::FromJsonText(text, "sample");
    // Comparing the second text with the first covers every written member at once, including
    // those the test does not name.
    EXPECT_EQ(back->ToJsonText(), text);
    // A loaded log starts at position 0 with its entries still to be replayed; the stored hashes,
    // checked next for one entry, must come through for that replay to be compared with.
    EXPECT_EQ(back->ActionLog->Position(), 0);
    EXPECT_EQ(back->ActionLog->Entries()[5]->ResultingHash, state->ActionLog->Entries()[5]->ResultingHash);
}

TEST_F(SaveGameTest, OldSavesGetTheirMasksFromTheEnabledSets) {
    struct Case {
        int32_t version;
        Expansions leaders;
    };
    // The rule changes between versions 14 and 15: up to 14 both sets are expected in the masks,
    // from 15 on Skyloom alone. 12 and 26 are points further out on either side of that edge.
    for (Case c : {Case{12, Expansions::Starwick | Expansions::Skyloom}, Case{14, Expansions::Starwick | Expansions::Skyloom},
                   Case{15, Expansions::Skyloom}, Case{26, Expansions::Skyloom}}) {
        auto old = SampleGame();
        old->SaveVersion = c.version;
        // The version is set before the text is made, so the text is consistent with it and loads;
        // PostProcess then fills the masks and must leave the version number as it was.
        auto s = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(old->ToJsonText(), "old"));
        EXPECT_EQ(s->SaveVersion, c.version);
        EXPECT_EQ(s->Config->EnableLeadersPerExpansion, c.leaders) << c.version;
        EXPECT_EQ(s->Config->EnableAmuletsPerExpansion, c.leaders) << c.version;
    }
}

TEST_F(SaveGameTest, DamagedStatesAreErrorsNamingTheMember) {
    // Kept undamaged for the whole test. Cases and the readable variants further down each work on
    // a copy of it.
    const Json good = SampleGame()->ToJson();
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        std::string member;
        std::string problem;
    };
    // Returns a reference into the document it is given, so an assignment through it damages that
    // document and not a copy. An undo holds the purchase it takes back under a second "Action",
    // which one of the cases reaches into.
    auto action = [](Json& j, int i) -> Json& { return j["ActionLog"]["_actions"]["$values"][i]["Action"]; };
    const Case cases[] = {
        {"seat past the seats", [&](Json& j) { action(j, 3)["PlayerIdx"] = 2; },
         "ActionLog._actions[3].Action.PlayerIdx", "not one of the game's 2 seats"},
        {"negative seat", [&](Json& j) { action(j, 4)["PlayerIdx"] = -1; },
         "ActionLog._actions[4].Action.PlayerIdx", "seat -1"},
        {"undone purchase of another seat", [&](Json& j) { action(j, 13)["Action"]["PlayerIdx"] = 7; },
         "ActionLog._actions[13].Action.Action.PlayerIdx", "seat 7"},
        {"newer save version", [](Json& j) { j["SaveVersion"] = save_versions::kCurrent + 1; }, "SaveVersion",
         "from 0 to " + std::to_string(save_versions::kCurrent)},
        {"no configuration", [](Json& j) { j["Config"] = nullptr; }, "Config", "no configuration"},
        {"no log", [](Json& j) { j.erase("ActionLog"); }, "ActionLog", "no action log"},
        {"unknown action deep in the log",
         [&](Json& j) { action(j, 20)["$type"] = "System.Diagnostics.Process, System"; },
         "ActionLog._actions[20].Action", "names no known action class"},
        {"root of another type", [](Json& j) { j["$type"] = json_tags::Record("GameConfig"); }, "",
         "expected a saved game"},
        // The settings: any change is refused by the member's name, not loaded as another game.
        {"victory-point pool one higher",
         [](Json& j) { j["Config"]["VPTokenCount"] = j["Config"]["VPTokenCount"].get<int>() + 1; },
         "Config.VPTokenCount", "differs from the game that was saved"},
        {"a player's name", [](Json& j) { j["Config"]["Players"]["$values"][1]["PlayerName"] = "Eve"; },
         "Config.Players.$values[1].PlayerName", "differs"},
        {"a player's level",
         [](Json& j) { j["Config"]["Players"]["$values"][0]["Difficulty"] = 25; },
         "Config.Players.$values[0].Difficulty", "differs"},
        {"a set flag", [](Json& j) { j["Config"]["EnabledExpansions"] = 2; },
         "Config.EnabledExpansions", "differs"},
        {"a setting added", [](Json& j) { j["Config"]["Cheats"] = true; }, "Config.Cheats",
         "unknown member of Game.CoreLogic.GameConfig"},
        {"a setting taken out", [](Json& j) { j["Config"].erase("VPScalar"); }, "Config.VPScalar",
         "missing"},
        {"no digests", [](Json& j) { j.erase("Integrity"); }, "Integrity", "digests of the game's settings"},
        {"log cut short", [](Json& j) { j["ActionLog"]["_actions"]["$values"].erase(5); },
         "ActionLog.Size", "holds 35 entries, its size says 36"},
        // The whole save: anything else changed in what the game is read from.
        {"log cut short and its size made to fit",
         [](Json& j) {
             // Entry 35 is the last of 36. With Size lowered to 35 the count agrees with the
             // entries again, so the size check has nothing to object to and the digest of the
             // whole save must catch the cut.
             j["ActionLog"]["_actions"]["$values"].erase(35);
             j["ActionLog"]["Size"] = 35;
         },
         "Digest", "differs from the game that was saved"},
        {"a stored hash zeroed",
         [](Json& j) { j["ActionLog"]["_actions"]["$values"][7]["ResultingHash"] = 0; }, "Digest",
         "differs from the game that was saved"},
        {"save version lowered", [](Json& j) { j["SaveVersion"] = 25; }, "Digest",
         "differs from the game that was saved"},
        {"the whole digest taken out", [](Json& j) { j.erase("Digest"); }, "Digest",
         "expected the digest of the saved game"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one case's damage cannot cause or hide the error of
        // the next.
        Json bad = good;
        c.damage(bad);
        try {
            PersistentGameState::FromJsonText(bad.dump(), "/saves/bad.kt");
            // Reached only when the damaged text loads. An exception of another type is not caught
            // below and fails the test as well, so each case demands exactly a SaveFormatError.
            ADD_FAILURE() << c.what;
        } catch (const SaveFormatError& e) {
            // The member path must match in full, as it is what leads a reader to the bad value,
            // while the problem text need only contain the given words and may be reworded around
            // them.
            EXPECT_EQ(e.Member(), c.member) << c.what << ": " << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.what << ": " << e.what();
            EXPECT_EQ(e.Source(), "/saves/bad.kt");
        }
    }
    // What stays readable: a save of a version before the digests, which has none, one written
    // before the whole digest (its settings' digests of the values alone), and a log cut short
    // whose size and digests say so.
    Json older = good;
    older.erase("Integrity");
    older.erase("Digest");
    older["SaveVersion"] = 27;
    EXPECT_NO_THROW(PersistentGameState::FromJsonText(older.dump(), "/saves/older.kt"));
    Json unkeyed = good;
    unkeyed.erase("Digest");
    // Digests are taken from the configuration already inside this copy, so they must be renewed
    // if the configuration is edited later. The version is lowered to 29 along with them, since a
    // current save is expected to carry the whole digest.
    unkeyed["Integrity"] = PersistentGameState::SettingsDigests(unkeyed["Config"], false);
    unkeyed["SaveVersion"] = 29;
    EXPECT_NO_THROW(PersistentGameState::FromJsonText(unkeyed.dump(), "/saves/unkeyed.kt"));
    Json shorter = good;
    shorter["ActionLog"]["_actions"]["$values"].erase(35);
    shorter["ActionLog"]["Size"] = 35;
    // Seal has to come after the edits: it makes the digests fit the document as it then stands.
    // Without it this is the cut log that the case table above expects to be refused.
    PersistentGameState::Seal(shorter);
    EXPECT_EQ(PersistentGameState::FromJsonText(shorter.dump(), "/saves/short.kt")->ActionLog->Size(), 35);
    // Texts that are no JSON document at all.
    const std::string text = good.dump();
    // "[1,2]", "null" and the hundred nested brackets are well-formed JSON but not a saved game;
    // the others break off or do not parse. All must surface as SaveFormatError, so callers need
    // to catch one type and not the parser's own.
    const std::string broken[] = {"", "{", text.substr(0, text.size() / 2), "[1,2]", "null",
                                  std::string(100, '[') + std::string(100, ']'), "\xff\xfe{}"};
    for (const std::string& t : broken) {
        EXPECT_THROW(PersistentGameState::FromJsonText(t, "x.kt"), SaveFormatError) << t.substr(0, 20);
    }
}

TEST_F(SaveGameTest, SaveGameWritesTheFileAndReturnsItsName) {
    SaveGameUtils utils(Data(), prefs);
    EXPECT_EQ(utils.LocalSavesDataPath(), Data() + "/Game/Saves/");
    EXPECT_EQ(utils.TestSavesDataPath(), Data() + "/Game/TestSaves/");
    EXPECT_EQ(utils.SoakSavesDataPath(), Data() + "/KT_Soak_Saves/");
    auto state = SampleGame();
    const std::string folder = utils.LocalSavesDataPath() + *state->Config->GameID + "/";
    const auto name = utils.SaveGame(*state, folder);
    ASSERT_TRUE(name.has_value());
    // Built from the fixed clock and the log: the day, minute and second are padded to two digits,
    // the hour is not, the milliseconds take three, and #36 is the number of entries in the
    // sample's log.
    EXPECT_EQ(*name, "2024-March-05-9-07-03.042#36");
    const fs::path file = SaveGameUtils::MakeSavePath(*name, folder);
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(ReadText(file), state->ToJsonText());
    // The temporary file used while writing must be gone once the save is reported as done.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    auto loaded = utils.LoadGame(*name, folder);
    EXPECT_EQ(loaded->ToJsonText(), state->ToJsonText());
    // The whole saves folder lists it from its game's sub-folder.
    auto saves = utils.GetAvailableSaves(utils.LocalSavesDataPath());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Name, *name + ".kt");
}

TEST_F(SaveGameTest, AFailedSaveReportsNoNameAndKeepsTheOldFile) {
    SaveGameUtils utils(Data(), prefs);
    // A plain file stands where the save folder should be, so the folder cannot be made and the
    // save has to fail, whatever rights the test runs with.
    WriteText(root / "blocker", "not a folder");
    ScopedLogCapture capture;
    EXPECT_FALSE(utils.SaveGame(*SampleGame(), (root / "blocker").string() + "/").has_value());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Could not save the game"), 1);

    // A rename that fails leaves the file it would replace as it was, and no temporary file.
    const fs::path target = root / "existing.kt";
    fs::create_directories(target / "inside");  // a non-empty folder cannot be renamed over
    // WriteFileAtomically returns the reason for a failure and an empty string on success, so "not
    // empty" is the expected failure here and "" the success further down.
    EXPECT_FALSE(WriteFileAtomically(target, "new text").empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

    const fs::path file = root / "plain.kt";
    WriteText(file, "old");
    EXPECT_EQ(WriteFileAtomically(file, "new"), "");
    EXPECT_EQ(ReadText(file), "new");
}

TEST_F(SaveGameTest, UnfinishedSavesGoOnlyOnceNoWriterCanStillBeAtThem) {
    // Two processes may share a save folder: a temporary file written a moment ago can be
    // another process's save in progress; one left from long ago is a write that never finished.
    const fs::path root = fs::path(Data()) / "unfinished";
    const fs::path old = root / "a" / "old.kt.tmp";
    const fs::path fresh = root / "b" / "fresh.kt.tmp";
    const fs::path other = root / "notes.txt.tmp";
    for (const fs::path& p : {old, fresh, other}) WriteText(p.string(), "partial");
    // Backdated five minutes, which is beyond the default age limit of the sweep, while `fresh`
    // keeps the time of its writing.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::minutes(5));

    EXPECT_EQ(RemoveUnfinishedSaves(root), 1);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));  // not a save
    // With an age limit of zero the fresh file goes too. The count is 1 and not 2 because
    // notes.txt.tmp is passed over for its name, however old it is.
    EXPECT_EQ(RemoveUnfinishedSaves(root, std::chrono::seconds(0)), 1);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(SaveGameTest, ListingAndLoadingByName) {
    SaveGameUtils utils(Data(), prefs);
    const std::string saves = Data() + "/list/";
    const std::string text = SampleGame()->ToJsonText();
    // Gives each file its own seed, so the seed of a loaded game tells which file was read. The
    // seed is set before the text is made; changed afterwards, it would no longer fit the digests
    // and the file would be refused.
    auto withSeed = [&](int seed) {
        auto s = SampleGame();
        s->Config->Seed = seed;
        return s->ToJsonText();
    };
    WriteText(saves + "a/save1.kt", withSeed(1));
    WriteText(saves + "a/save10.kt", withSeed(10));
    WriteText(saves + "b/save2.kt", withSeed(2));
    WriteText(saves + "b/save2.kt.meta", "meta");
    WriteText(saves + "b/notes.txt", "text");
    WriteText(saves + "b/deeper/save3.kt", withSeed(3));
    WriteText(saves + "top.kt", withSeed(4));  // beside sub-folders: not listed

    std::vector<std::string> names;
    for (const auto& e : utils.GetAvailableSaves(saves)) names.push_back(e.Name);
    // Sub-folder a comes before b, so save10 stands ahead of save2. Only .kt files directly inside
    // a sub-folder are listed, which leaves out the .meta and .txt files, the deeper folder and
    // top.kt.
    EXPECT_EQ(names, (std::vector<std::string>{"save1.kt", "save10.kt", "save2.kt"}));

    struct Case {
        std::string name;
        int32_t seed;
    };
    for (const Case& c : {Case{"save1", 1},     // the exact name beats the later "save10"
                          Case{"save", 2},      // a prefix: the last listed
                          Case{"save10", 10},
                          Case{"top", 4}}) {    // exact path beside the sub-folders
        // "save" begins all three listed names, and the last of them, save2, gives seed 2. "top"
        // is found although the listing leaves it out.
        EXPECT_EQ(utils.LoadGame(c.name, saves)->Config->Seed, c.seed) << c.name;
    }
    try {
        utils.LoadGame("save3", saves);  // only in a deeper folder
        ADD_FAILURE();
    } catch (const SaveFileNotFound& e) {
        EXPECT_STREQ(e.what(), "Could not find file starting with save3");
    }

    // A folder without sub-folders lists its own files; a missing one is created.
    WriteText(Data() + "/flat/one.kt", text);
    EXPECT_EQ(utils.GetAvailableSaves(Data() + "/flat/").size(), 1u);
    EXPECT_TRUE(utils.GetAvailableSaves(Data() + "/new/").empty());
    EXPECT_TRUE(fs::is_directory(Data() + "/new/"));
}

TEST_F(SaveGameTest, ACorruptFileIsAnErrorAndStaysAsItWas) {
    SaveGameUtils utils(Data(), prefs);
    const std::string folder = Data() + "/c/";
    std::string text = SampleGame()->ToJsonText();
    // The 16 characters are the member's name, the colon, the space and the number 13, which a
    // string replaces. If the sample ever lost this card, find would return npos and replace would
    // throw, so the test cannot pass by damaging nothing.
    text.replace(text.find("\"TarnCardID\": 13"), 16, "\"TarnCardID\": \"x\"");
    WriteText(folder + "broken.kt", text);
    // Taken before the load, to show that a failed load neither rewrites nor touches the file.
    const auto before = fs::last_write_time(folder + "broken.kt");
    try {
        utils.LoadGame("broken", folder);
        ADD_FAILURE();
    } catch (const SaveFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(folder + "broken.kt"), std::string::npos) << e.what();
        EXPECT_EQ(e.Member(), "ActionLog._actions[6].Action.TarnCardID");
    }
    EXPECT_EQ(ReadText(folder + "broken.kt"), text);
    EXPECT_EQ(fs::last_write_time(folder + "broken.kt"), before);
    EXPECT_THROW(SaveGameUtils::ReadSaveFile(folder), SaveFileReadError);  // a folder
}

TEST_F(SaveGameTest, CachedGame) {
    SaveGameUtils utils(Data(), prefs);
    EXPECT_FALSE(utils.HaveCachedGame());
    EXPECT_EQ(utils.LoadCachedGame(), nullptr);
    auto state = SampleGame();
    {
        ScopedLogCapture capture;
        utils.CacheGame(*state);
        EXPECT_EQ(capture.Count(LogLevel::Info, "Cached game to PlayerPrefs"), 1);
    }
    // One flush for caching here and a total of two after clearing below: the failed load in
    // between must not write anything out.
    EXPECT_EQ(prefs->saves, 1);
    EXPECT_TRUE(utils.HaveCachedGame());
    EXPECT_EQ(prefs->values.at("cached_save"), state->ToJsonText());
    EXPECT_EQ(utils.LoadCachedGame()->ToJsonText(), state->ToJsonText());

    prefs->values["cached_save"] = "this is not JSON";
    {
        ScopedLogCapture capture;
        // A cached text that cannot be read gives null and a warning, not an exception, unlike a
        // load from a file. The bad text stays stored until it is cleared.
        EXPECT_EQ(utils.LoadCachedGame(), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Error loading save - "), 1);
    }
    EXPECT_EQ(prefs->values.at("cached_save"), "this is not JSON");  // kept

    utils.ClearCachedGame();
    EXPECT_FALSE(utils.HaveCachedGame());
    EXPECT_EQ(prefs->saves, 2);

    // Without a preferences store caching is refused with a warning instead of a crash. The count
    // below takes no text, so it covers all warnings: exactly one may come from these two calls.
    SaveGameUtils noPrefs(Data(), nullptr);
    ScopedLogCapture capture;
    noPrefs.CacheGame(*state);
    EXPECT_FALSE(noPrefs.HaveCachedGame());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

// The seeds of the saved-game fuzzer are real saves written here. With KT_WRITE_FUZZ_CORPUS=1
// the test rewrites them into controller/fuzz/corpus/; always it checks that each still reads.
TEST_F(SaveGameTest, FuzzCorpusIsMadeOfReadableSaves) {
    const fs::path corpus = fs::path(KT_SOURCE_DIR) / "controller/fuzz/corpus";
    if (const char* w = std::getenv("KT_WRITE_FUZZ_CORPUS"); w && std::string(w) == "1") {
        SaveGameUtils utils(Data(), prefs);
        std::vector<std::pair<std::string, std::shared_ptr<PersistentGameState>>> seeds;
        seeds.emplace_back("every_action", SampleGame());
        // A second, separate sample, so that the changes to its configuration do not reach the
        // seed already in the list.
        auto soak = SampleGame();
        soak->Config->ChangeSoakConfig(std::make_shared<SoakConfig>(true, false, true));
        soak->Config->GameType = eGameType::Network;
        seeds.emplace_back("soak_network", soak);
        auto small = std::make_shared<PersistentGameState>(std::make_shared<GameConfig>(
            kt::testing::SampleSeats(), eGameType::Tutorial, 3, eVPScalar::Half, 0,
            Expansions::Briarmoor, Expansions::None, Expansions::None, nullptr));
        // An old version number on a short log, which brings the reading of early saves into the
        // corpus along with an undo that holds a purchase.
        small->SaveVersion = 12;
        small->ActionLog->Enqueue(std::make_shared<PlantingPushStartMarker>(0));
        small->ActionLog->Enqueue(std::make_shared<PlantingPassAction>(0));
        small->ActionLog->Enqueue(std::make_shared<UndoPurchaseAction>(
            std::make_shared<PurchaseAdvancementAction>(1, 4, 5, 0)));
        seeds.emplace_back("old_tutorial", small);
        fs::create_directories(corpus);
        for (const auto& [name, state] : seeds) {
            const auto saved = utils.SaveGame(*state, Data() + "/seeds/");
            // Stops the test before the empty name would be dereferenced in the copy below.
            ASSERT_TRUE(saved);
            fs::copy_file(SaveGameUtils::MakeSavePath(*saved, Data() + "/seeds/"),
                          corpus / (name + ".kt"), fs::copy_options::overwrite_existing);
            // The first two seeds hold the same sample log, so under a clock that stands still
            // their names would be equal. Removing each save once it is copied keeps the next one
            // from meeting it.
            fs::remove(SaveGameUtils::MakeSavePath(*saved, Data() + "/seeds/"));
        }
    }
    int seeds = 0;
    for (const auto& e : fs::directory_iterator(corpus)) {
        if (e.path().extension() != ".kt") continue;
        EXPECT_NO_THROW(SaveGameUtils::ReadSaveFile(e.path())) << e.path();
        ++seeds;
    }
    // Guards against an empty corpus, for which the loop above would check nothing and still pass.
    EXPECT_GE(seeds, 3);
}

}  // namespace
}  // namespace kt
