/*
 * Checks file storage at two levels: StorageFraming, which wraps text, byte arrays and text arrays
 * in binary records, and LocalStorage, which keeps such records in .bin files under a folder.
 * Golden byte lists pin the format, and round trips check that decoding undoes encoding. The
 * remaining tests plant broken files, block or interrupt writes and switch environment variables
 * to see which problems become logged defaults and which become exceptions.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "foundation/storage.h"
#include "foundation/tests/temp_folder.h"

namespace kt {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The root record starts after these 17 bytes; the offsets used below, such as 22 for a text's
// length, depend on that.
const ByteArray kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Puts a root record between the shared header and the closing 0x0B, giving a whole file's bytes
// to compare or decode.
ByteArray Framed(std::initializer_list<uint8_t> root) {
    ByteArray out = kHeader;
    out.insert(out.end(), root);
    out.push_back(0x0B);
    return out;
}

class StorageTest : public ::testing::Test {
protected:
    TempFolder dir;
    LocalStorage storage{dir.Path()};
    // Appends ".bin" as text, so a name with a dot, such as session.damaged1, keeps its last part.
    std::filesystem::path File(const std::string& name) { return dir.Path() / (name + ".bin"); }
};

TEST_F(StorageTest, DictionaryGoldenBytes) {
    ASSERT_TRUE(storage.SaveDictionary({{"a", 1}}, "x"));
    // The dictionary is stored as compact JSON text with its length, 7, in front; 17 header, 13
    // record and 1 closing byte make 31.
    const ByteArray want = Framed({0x06, 0x01, 0x00, 0x00, 0x00, 0x07, '{', '"', 'a', '"', ':', '1', '}'});
    const auto got = ReadBytes(File("x"));
    EXPECT_EQ(got.size(), 31u);
    EXPECT_EQ(got, want);
    EXPECT_EQ(*storage.LoadDictionary("x"), StorageDictionary({{"a", 1}}));
}

TEST(StorageFraming, TextLengthPrefixes) {
    struct Case {
        std::size_t length;
        ByteArray prefix;
    };
    // Lengths go out seven bits at a time, low bits first, with the high bit set when more follow:
    // 200 is 72 + 1 * 128, so 0x48 becomes 0xC8 and 0x01 follows. 127 is the longest one-byte
    // length and 16384 the shortest of three bytes.
    for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}},
                          Case{200, {0xC8, 0x01}}, Case{16384, {0x80, 0x80, 0x01}}}) {
        const std::string text(c.length, 'q');
        const auto bytes = StorageFraming::EncodeText(text);
        // 17 header bytes, 5 before the length, the length itself, the text and the closing byte.
        ASSERT_EQ(bytes.size(), 17 + 5 + c.prefix.size() + c.length + 1) << c.length;
        EXPECT_EQ(ByteArray(bytes.begin() + 22, bytes.begin() + 22 + c.prefix.size()), c.prefix)
            << c.length;
        EXPECT_EQ(std::get<std::string>(StorageFraming::Decode(bytes)), text);
    }
}

TEST(StorageFraming, ByteArrayGoldenBytes) {
    EXPECT_EQ(StorageFraming::EncodeBytes(ByteArray{7, 0, 255}),
              Framed({0x0F, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 7, 0, 255}));
}

TEST(StorageFraming, TextArrayGoldenBytesWithNullRuns) {
    TextArray texts = {"ab", std::nullopt, "c"};
    texts.insert(texts.end(), 2, std::nullopt);
    texts.insert(texts.end(), 3, std::nullopt);  // a run of 5
    texts.push_back("d");
    texts.insert(texts.end(), 300, std::nullopt);
    const auto bytes = StorageFraming::EncodeTextArray(texts);
    ByteArray want = kHeader;
    auto add = [&](std::initializer_list<uint8_t> b) { want.insert(want.end(), b); };
    add({0x11, 0x01, 0x00, 0x00, 0x00});
    add({0x35, 0x01, 0x00, 0x00});  // 309 elements
    // The texts are numbered 2, 3 and 4 after the array's 1; nulls take no number.
    add({0x06, 0x02, 0x00, 0x00, 0x00, 0x02, 'a', 'b'});
    add({0x0A});
    add({0x06, 0x03, 0x00, 0x00, 0x00, 0x01, 'c'});
    // A run of 5 has a one-byte count; 300 does not fit in a byte and takes the four-byte form
    // below.
    add({0x0D, 0x05});
    add({0x06, 0x04, 0x00, 0x00, 0x00, 0x01, 'd'});
    add({0x0E, 0x2C, 0x01, 0x00, 0x00});
    add({0x0B});
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(std::get<TextArray>(StorageFraming::Decode(bytes)), texts);
}

TEST(StorageFraming, ReadsReferencesAndDoubleNulls) {
    // Two single nulls may stand side by side without forming a run, and the last entry refers
    // back to text number 2, so "z" comes out twice.
    const auto bytes = Framed({0x11, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  //
                               0x06, 0x02, 0x00, 0x00, 0x00, 0x01, 'z',                //
                               0x0A, 0x0A,                                              //
                               0x09, 0x02, 0x00, 0x00, 0x00});
    EXPECT_EQ(std::get<TextArray>(StorageFraming::Decode(bytes)),
              (TextArray{"z", std::nullopt, std::nullopt, "z"}));
}

TEST(StorageFraming, DamagedBytesAreRejected) {
    const ByteArray good = StorageFraming::EncodeText("hello");
    std::vector<ByteArray> bad;
    bad.push_back({});
    bad.push_back(ByteArray(good.begin(), good.end() - 1));          // no end record
    bad.push_back(ByteArray(good.begin(), good.begin() + 20));       // cut inside the record
    auto extra = good;
    extra.push_back(0);
    bad.push_back(extra);                                            // bytes after the end
    auto version = good;
    version[9] = 2;
    bad.push_back(version);                                          // unknown major version
    auto longer = good;
    // Claims 127 bytes of text where "hello" has 5.
    longer[22] = 0x7F;
    bad.push_back(longer);                                           // length beyond the data
    bad.push_back(Framed({0x11, 1, 0, 0, 0, 2, 0, 0, 0, 0x0D, 0x05}));  // null run too long
    bad.push_back(Framed({0x11, 1, 0, 0, 0, 1, 0, 0, 0, 0x09, 7, 0, 0, 0}));  // dangling ref
    bad.push_back(Framed({0x0F, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}));  // negative count
    // Each 0xFF says that another byte follows, so the fifth one asks for a sixth.
    bad.push_back(Framed({0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // 6-byte length
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(StorageFraming::Decode(bad[i]), StorageFormatError) << i;
    }
}

TEST_F(StorageTest, RoundTripsEveryShapeAndValueKind) {
    // 5000000000 does not fit in 32 bits, so the integer must be kept in a wider type.
    StorageDictionary d = {{"int", 5000000000LL}, {"float", 0.25}, {"text", "héllo"},
                           {"flag", true}, {"nested", {{"k", nullptr}}}};
    ASSERT_TRUE(storage.SaveDictionary(d, "dict"));
    const auto back = *storage.LoadDictionary("dict");
    EXPECT_EQ(back, d);
    EXPECT_TRUE(back["int"].is_number_integer());
    EXPECT_TRUE(back["float"].is_number_float());
    EXPECT_EQ(back.begin().key(), "int");  // members keep their order

    ASSERT_TRUE(storage.SaveArray(ByteArray{1, 2, 3}, "bytes"));
    EXPECT_EQ(storage.LoadArray<uint8_t>("bytes"), (ByteArray{1, 2, 3}));
    ASSERT_TRUE(storage.SaveArray(TextArray{"a", std::nullopt}, "texts"));
    EXPECT_EQ(storage.LoadArray<std::optional<std::string>>("texts"),
              (TextArray{"a", std::nullopt}));
}

TEST_F(StorageTest, MissingFiles) {
    ScopedLogCapture log;
    // A missing dictionary loads as an empty object with two warnings, a missing array as nullopt.
    EXPECT_EQ(storage.LoadDictionary("none"), StorageDictionary::object());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Failed to load file: none"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "JSON string is invalid when trying to deserialise data."), 1);
    EXPECT_FALSE(storage.LoadArray<uint8_t>("none").has_value());
    EXPECT_FALSE(storage.Exists("none"));
    log.Clear();
    storage.Delete("none");
    EXPECT_TRUE(log.Lines().empty());

    NullStorage null;
    EXPECT_FALSE(null.LoadDictionary("none").has_value());
    // NullStorage reports success but keeps nothing.
    EXPECT_TRUE(null.SaveDictionary({{"a", 1}}, "none"));
    EXPECT_FALSE(null.Exists("none"));
}

TEST_F(StorageTest, EmptyArrayLeavesTheOldFile) {
    ASSERT_TRUE(storage.SaveArray(ByteArray{9}, "arr"));
    ScopedLogCapture log;
    // An empty array is refused without touching the file; the old content is still loaded below.
    EXPECT_FALSE(storage.SaveArray(ByteArray{}, "arr"));
    EXPECT_FALSE(storage.SaveArray(TextArray{}, "arr"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Attempted to write out a null or empty array"), 2);
    EXPECT_EQ(storage.LoadArray<uint8_t>("arr"), ByteArray{9});
    EXPECT_FALSE(storage.SaveDictionary(nullptr, "arr"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "null or empty Json string"), 1);
}

TEST_F(StorageTest, WrongShapesAndBadJsonThrow) {
    ASSERT_TRUE(storage.SaveArray(ByteArray{1}, "bytes"));
    // Intact framing with the wrong kind of content throws, unlike damaged framing, which is
    // logged and replaced by a default.
    EXPECT_THROW(storage.LoadDictionary("bytes"), StorageTypeError);
    EXPECT_THROW(storage.LoadArray<std::optional<std::string>>("bytes"), StorageTypeError);
    WriteBytes(File("notjson"), StorageFraming::EncodeText("{oops"));
    EXPECT_THROW(storage.LoadDictionary("notjson"), nlohmann::json::parse_error);
    WriteBytes(File("list"), StorageFraming::EncodeText("[1,2]"));
    EXPECT_THROW(storage.LoadDictionary("list"), StorageTypeError);
}

TEST_F(StorageTest, DamagedFramingIsLoggedAndKeptAside) {
    WriteBytes(File("session"), {0x00, 0x01, 0x02});
    ScopedLogCapture log;
    EXPECT_EQ(storage.LoadDictionary("session"), StorageDictionary::object());
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 2);
    EXPECT_FALSE(storage.Exists("session"));
    EXPECT_EQ(ReadBytes(File("session.damaged1")), (ByteArray{0x00, 0x01, 0x02}));
    // The name damaged1 is taken, so the second damaged file has to get the next number.
    WriteBytes(File("session"), {0x07});
    storage.LoadDictionary("session");
    EXPECT_TRUE(storage.Exists("session.damaged2"));
}

TEST_F(StorageTest, WriteErrorsAreLoggedAndReturned) {
    // The existing folder blocks the target name; the temporary file must not stay behind after
    // the failure.
    std::filesystem::create_directory(File("blocked"));  // a folder where the file should go
    ScopedLogCapture log;
    EXPECT_FALSE(storage.SaveDictionary({{"a", 1}}, "blocked"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to write file blocked"), 1);
    EXPECT_FALSE(std::filesystem::exists(File("blocked").string() + ".tmp"));

    // A plain file used as the storage folder, so nothing can be created below it.
    WriteBytes(dir.Path() / "plainfile", {1});
    LocalStorage underFile(dir.Path() / "plainfile");
    EXPECT_FALSE(underFile.SaveArray(ByteArray{1}, "x"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to write file x"), 1);
}

// Not derived from std::exception, so a handler for that type cannot turn it into a false result.
struct SimulatedCrash {};

TEST_F(StorageTest, InterruptedWriteKeepsTheOldValue) {
    ASSERT_TRUE(storage.SaveDictionary({{"v", "old"}}, "prefs"));
    const auto before = ReadBytes(File("prefs"));
    // The throw comes before the old file is replaced, which is why its bytes are unchanged.
    storage.SetWriteInterruptionForTesting([] { throw SimulatedCrash{}; });
    EXPECT_THROW(storage.SaveDictionary({{"v", std::string(500, 'n')}}, "prefs"), SimulatedCrash);
    EXPECT_EQ(ReadBytes(File("prefs")), before);

    // The hook belongs to the first object, so this one can write normally.
    LocalStorage reopened(dir.Path());  // the next run
    EXPECT_EQ(*reopened.LoadDictionary("prefs"), StorageDictionary({{"v", "old"}}));
    ASSERT_TRUE(reopened.SaveDictionary({{"v", "new"}}, "prefs"));  // a stale .tmp is no obstacle
    EXPECT_EQ(*reopened.LoadDictionary("prefs"), StorageDictionary({{"v", "new"}}));
}

TEST_F(StorageTest, OnlyPlainNames) {
    // A name must be one plain path part: the empty name, dot names and both kinds of slash are
    // refused.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"}) {
        EXPECT_THROW(storage.Exists(name), std::invalid_argument) << name;
    }
    EXPECT_EQ(storage.BuildPathWithFilenameAndExtension("session"), File("session"));
}

TEST(PersistentDataFolder, ArgumentThenEnvironmentThenXdg) {
    const char* saved = std::getenv("KT_DATA_DIR");
    // Copied now because a later setenv or unsetenv may invalidate the pointer from getenv; saved
    // itself then serves just to tell whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    ::setenv("KT_DATA_DIR", "/tmp/kt-env", 1);
    EXPECT_EQ(ResolvePersistentDataFolder(std::filesystem::path("/tmp/kt-arg")), "/tmp/kt-arg");
    EXPECT_EQ(ResolvePersistentDataFolder(), "/tmp/kt-env");
    ::unsetenv("KT_DATA_DIR");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string xdgValue = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // XDG_DATA_HOME is a shared base, so the program's folder is appended; KT_DATA_DIR is used as
    // it is.
    EXPECT_EQ(ResolvePersistentDataFolder(), "/tmp/xdg/KessaTarn");
    ::unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(ResolvePersistentDataFolder(),
                  std::filesystem::path(home) / ".local/share/KessaTarn");
    }
    // Restored for later tests in the process; variables that were unset at the start are left
    // unset.
    if (xdg) ::setenv("XDG_DATA_HOME", xdgValue.c_str(), 1);
    if (saved) ::setenv("KT_DATA_DIR", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace kt
