/*
 * Runs LocalStoragePlayerPrefs against files in a temporary folder. Several prefs objects opened
 * in turn on one LocalStorage play the part of successive program runs. A prefs object reads the
 * file in its constructor, changes stay in memory, and Save writes them out, so the order of Save,
 * DeleteKey and reopening decides what the next object sees. Later tests plant broken files,
 * interrupt a write and pass storage that keeps nothing or is null.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "foundation/player_prefs.h"
#include "foundation/tests/temp_folder.h"

namespace kt {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class PlayerPrefsTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Uses dir in its initialiser, so dir has to stay declared first; members are built in
    // declaration order.
    LocalStorage storage{dir.Path()};
    std::filesystem::path PrefsFile() { return dir.Path() / "playerPrefs.bin"; }
};

TEST_F(PlayerPrefsTest, TypedValuesOfAKeyAreIndependent) {
    LocalStoragePlayerPrefs prefs(&storage);
    prefs.SetInt("k", 5);
    prefs.SetFloat("k", 0.5f);
    EXPECT_EQ(prefs.GetInt("k"), 5);
    EXPECT_EQ(prefs.GetFloat("k"), 0.5f);
    EXPECT_EQ(prefs.GetString("k", "x"), std::nullopt);  // the key exists, its text does not
    EXPECT_EQ(prefs.GetString("missing", "x"), "x");
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
}

TEST_F(PlayerPrefsTest, BooleansAreOneAndZero) {
    LocalStoragePlayerPrefs prefs(&storage);
    prefs.SetBool("b", true);
    EXPECT_EQ(prefs.GetInt("b"), 1);
    prefs.SetBool("b", false);
    EXPECT_EQ(prefs.GetInt("b"), 0);
    EXPECT_FALSE(prefs.GetBool("b", true));
    prefs.SetInt("two", 2);
    // A stored 2 reads as false; the default of true shows that the answer does not come from the
    // fallback.
    EXPECT_FALSE(prefs.GetBool("two", true));
    prefs.SetInt("one", 1);
    EXPECT_TRUE(prefs.GetBool("one", false));
    EXPECT_TRUE(prefs.GetBool("missing", true));
}

TEST_F(PlayerPrefsTest, SurviveARestart) {
    {
        // The capture must exist before prefs is built, because the constructor loads the file and
        // logs.
        ScopedLogCapture log;
        LocalStoragePlayerPrefs prefs(&storage);
        EXPECT_EQ(log.Count(LogLevel::Info, "loaded prefs file"), 1);  // also with no file
        prefs.SetString("name", "Åsa");
        prefs.SetFloat("sfx_volume", 0.1f);
        prefs.SetInt("current_language", 10);
        prefs.SetBool("enable_fast_mode", true);
        prefs.SetString("gone", "soon");
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("gone");  // not in the file until the next Save
    }
    {
        LocalStoragePlayerPrefs prefs(&storage);
        EXPECT_EQ(prefs.GetString("name"), "Åsa");
        // Compared exactly: 0.1f has to survive being written as decimal text and read back.
        EXPECT_EQ(prefs.GetFloat("sfx_volume"), 0.1f);
        EXPECT_EQ(prefs.GetInt("current_language"), 10);
        EXPECT_TRUE(prefs.GetBool("enable_fast_mode", false));
        EXPECT_TRUE(prefs.HasKey("gone"));
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    // A third load is needed to see that the deletion reached the file; the second object would
    // miss the key from memory alone.
    LocalStoragePlayerPrefs prefs(&storage);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_TRUE(prefs.HasKey("name"));
}

TEST_F(PlayerPrefsTest, FileFormat) {
    LocalStoragePlayerPrefs prefs(&storage);
    prefs.SetInt("k", 3);
    ASSERT_TRUE(prefs.Save());
    auto bytes = ReadBytes(PrefsFile());
    auto text = std::get<std::string>(StorageFraming::Decode(bytes));
    // Setting one int writes the other two members as well, text as null and float as 0.0; the
    // comparison also fixes the member order.
    EXPECT_EQ(text, R"({"k":{"stringVal":null,"floatVal":0.0,"intVal":3}})");
}

TEST_F(PlayerPrefsTest, InterruptedSaveLosesNothing) {
    {
        LocalStoragePlayerPrefs prefs(&storage);
        prefs.SetInt("score", 1);
        ASSERT_TRUE(prefs.Save());
    }
    {
        LocalStoragePlayerPrefs prefs(&storage);
        prefs.SetInt("score", 2);
        // The hook throws from inside the write; Save has to turn that exception into false and a
        // log line.
        storage.SetWriteInterruptionForTesting([] { throw std::logic_error("power cut"); });
        ScopedLogCapture log;
        EXPECT_FALSE(prefs.Save());  // reported, not swallowed
        EXPECT_EQ(log.Count(LogLevel::Error, "power cut"), 1);
        storage.SetWriteInterruptionForTesting(nullptr);
    }
    LocalStoragePlayerPrefs prefs(&storage);
    EXPECT_EQ(prefs.GetInt("score"), 1);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsSetAsideAndDefaultsUsed) {
    struct Case {
        const char* what;
        ByteArray bytes;
    };
    // The first four have intact framing and fail later, at parsing, entry shape or kind of
    // content; the last fails in the framing itself.
    const Case cases[] = {
        {"not JSON", StorageFraming::EncodeText("{\"k\":")},
        {"entry not an object", StorageFraming::EncodeText(R"({"k":5})")},
        {"wrong member type", StorageFraming::EncodeText(R"({"k":{"intVal":"x"}})")},
        {"an array", StorageFraming::EncodeBytes(ByteArray{1})},
        {"damaged framing", ByteArray{0x00, 0x05}},
    };
    for (const Case& c : cases) {
        // A folder per case keeps the number in the set-aside name at 1.
        TempFolder folder;
        LocalStorage st(folder.Path());
        WriteBytes(folder.Path() / "playerPrefs.bin", c.bytes);
        ScopedLogCapture log;
        LocalStoragePlayerPrefs prefs(&st);
        EXPECT_TRUE(prefs.IsLoaded()) << c.what;
        EXPECT_FALSE(prefs.HasKey("k")) << c.what;
        EXPECT_GE(log.Count(LogLevel::Error), 1) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path() / "playerPrefs.damaged1.bin"), c.bytes) << c.what;
        prefs.SetInt("k", 1);
        EXPECT_TRUE(prefs.Save()) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path() / "playerPrefs.damaged1.bin"), c.bytes) << c.what;
    }
}

TEST(PlayerPrefsWithoutFile, NullAndMissingStorage) {
    // NullStorage loads nothing and reports saves as done, so the prefs count as loaded and live
    // in memory.
    NullStorage null;
    LocalStoragePlayerPrefs prefs(&null);
    EXPECT_TRUE(prefs.IsLoaded());
    prefs.SetInt("k", 4);
    EXPECT_EQ(prefs.GetInt("k"), 4);
    EXPECT_TRUE(prefs.Save());

    ScopedLogCapture log;
    // A null pointer, in contrast, leaves the prefs unloaded and makes Save fail.
    LocalStoragePlayerPrefs none(nullptr);
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Storage not setup when trying to load player prefs."), 1);
    EXPECT_FALSE(none.Save());
}

}  // namespace
}  // namespace kt
