/*
 * Turns a text, a byte array or an array of nullable texts into framed bytes and back, and keeps
 * each value as one file in a folder. A save goes through AttemptToWriteToFile and Encode to
 * WriteToFile, which fills a temporary file and renames it into place; a load goes through
 * ReadFromFile and Decode. File-system failures are mostly logged and returned as false or
 * nothing, while a name that is not plain or a value of the wrong kind throws. When Decode rejects
 * the bytes, the load moves the file away with SetAside. The encoders and Reader spell out the
 * same layout, so they must change together.
 */
#include "foundation/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "engine/log.h"

namespace kt {

namespace StorageFraming {
namespace {

// The tag byte that opens each record. These values are in the stored files, so changing one makes
// existing files undecodable. The encoders here write all of them except kReference, which
// ReadTextArray still accepts.
enum Record : uint8_t {
    kHeader = 0x00,
    kStringObject = 0x06,
    kReference = 0x09,
    kNull = 0x0A,
    kMessageEnd = 0x0B,
    kNullMultiple256 = 0x0D,
    kNullMultiple = 0x0E,
    kPrimitiveArray = 0x0F,
    kStringArray = 0x11,
};
constexpr uint8_t kPrimitiveByte = 0x02;
constexpr int32_t kRootId = 1;

// Writes the low byte first, whatever the machine's byte order. Shifting the unsigned copy keeps
// negative values well defined: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
void PutInt32(ByteArray& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Writes seven bits per byte, lowest group first, with the top bit set on every byte but the last.
// 300 gives AC 02: the low seven bits are 2C, plus the 80 flag, and 300 >> 7 is 2. Zero still
// takes one byte.
void PutLength(ByteArray& out, std::size_t n) {
    if (n > 0x7FFFFFFF) throw std::length_error("text too long for the storage framing");
    auto v = static_cast<uint32_t>(n);
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts bytes, not characters. The caller picks the id: kRootId for a lone text, 2 and
// up for array elements.
void PutString(ByteArray& out, int32_t id, std::string_view text) {
    out.push_back(kStringObject);
    PutInt32(out, id);
    PutLength(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// Unlike a text length, a count takes four fixed bytes. Anything above 0x7FFFFFFF would read back
// as a negative number, so it is refused here.
void PutCount(ByteArray& out, std::size_t n) {
    if (n > 0x7FFFFFFF) throw std::length_error("array too long for the storage framing");
    PutInt32(out, static_cast<int32_t>(n));
}

// Seventeen bytes: the tag and four integers. Decode checks the same fields in the same order.
ByteArray Header() {
    ByteArray out{kHeader};
    PutInt32(out, kRootId);
    PutInt32(out, -1);
    PutInt32(out, 1);
    PutInt32(out, 0);
    return out;
}

// A forward cursor over bytes it does not own. Each read checks what is left and throws
// StorageFormatError through Fail, so the decoding functions need no bounds checks of their own.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : _b(b) {}
    uint8_t Byte() {
        Need(1);
        return _b[_pos++];
    }
    int32_t Int32() {
        Need(4);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(_b[_pos + i]) << (8 * i);
        _pos += 4;
        return static_cast<int32_t>(u);
    }
    // Reverses PutLength: AC 02 gives 2C + (2 << 7) = 44 + 256 = 300.
    std::size_t Length() {
        uint32_t v = 0;
        for (int i = 0; i < 5; ++i) {
            const uint8_t b = Byte();
            // Four bytes already supply 28 bits, so the fifth may add only bits 28 to 30. The
            // limit of 0x07 keeps the result within 0x7FFFFFFF and also rules out a continuation
            // flag.
            if (i == 4 && b > 0x07) Fail("text length out of range");
            v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return v;
        }
        Fail("text length longer than five bytes");
    }
    std::size_t Count() {
        const int32_t n = Int32();
        if (n < 0) Fail("negative element count");
        return static_cast<std::size_t>(n);
    }
    // The view points into the buffer given to the constructor, so callers copy it before that
    // buffer goes away.
    std::string_view Chars(std::size_t n) {
        Need(n);
        std::string_view s(reinterpret_cast<const char*>(_b.data() + _pos), n);
        _pos += n;
        return s;
    }
    void Expect(int32_t got, int32_t want, const char* what) {
        if (got != want) Fail(std::string("unexpected ") + what);
    }
    bool AtEnd() const { return _pos == _b.size(); }
    [[noreturn]] void Fail(const std::string& why) const {
        throw StorageFormatError("damaged storage data at byte " + std::to_string(_pos) + ": " +
                                 why);
    }

private:
    void Need(std::size_t n) const {
        // _pos never passes the end, so the subtraction cannot wrap, whereas _pos + n could for a
        // huge n.
        if (_b.size() - _pos < n) Fail("unexpected end of data");
    }
    std::span<const uint8_t> _b;
    std::size_t _pos = 0;
};

std::string ReadStringBody(Reader& r) {
    r.Int32();  // object id
    const std::size_t n = r.Length();
    return std::string(r.Chars(n));
}

// Reads records until the announced number of elements is reached; one null record may supply
// several. An element reference repeats a text read earlier in the same array.
TextArray ReadTextArray(Reader& r) {
    r.Expect(r.Int32(), kRootId, "root object id");
    const std::size_t count = r.Count();
    TextArray out;
    std::unordered_map<int32_t, std::size_t> byId;  // object id -> element index
    auto addNulls = [&](std::size_t n) {
        // out never grows past count, so this difference cannot wrap; the check is what keeps a
        // long null run from breaking that rule.
        if (n > count - out.size()) r.Fail("more null elements than the array holds");
        out.insert(out.end(), n, std::nullopt);
    };
    while (out.size() < count) {
        switch (r.Byte()) {
            case kStringObject: {
                const int32_t id = r.Int32();
                const std::size_t n = r.Length();
                // Stores the index rather than a pointer, because out may reallocate as it grows.
                // If an id occurs twice, later references get the newer element.
                byId[id] = out.size();
                out.emplace_back(std::string(r.Chars(n)));
                break;
            }
            case kReference: {
                auto it = byId.find(r.Int32());
                if (it == byId.end()) r.Fail("reference to an unknown element");
                out.push_back(out[it->second]);
                break;
            }
            case kNull: addNulls(1); break;
            case kNullMultiple256: addNulls(r.Byte()); break;
            case kNullMultiple: {
                const int32_t n = r.Int32();
                if (n < 0) r.Fail("negative null run");
                addNulls(static_cast<std::size_t>(n));
                break;
            }
            default: r.Fail("unexpected record in a text array");
        }
    }
    return out;
}

}  // namespace

ByteArray EncodeText(std::string_view text) {
    ByteArray out = Header();
    PutString(out, kRootId, text);
    out.push_back(kMessageEnd);
    return out;
}

ByteArray EncodeBytes(std::span<const uint8_t> bytes) {
    ByteArray out = Header();
    out.push_back(kPrimitiveArray);
    PutInt32(out, kRootId);
    PutCount(out, bytes.size());
    out.push_back(kPrimitiveByte);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(kMessageEnd);
    return out;
}

// Texts get ids from 2 up, as 1 is the array itself, and neighbouring nulls are merged. {"a",
// null, null, null, "b"} becomes text 2, the pair 0D 03, then text 3. Equal texts are written out
// in full each time.
ByteArray EncodeTextArray(const TextArray& texts) {
    ByteArray out = Header();
    out.push_back(kStringArray);
    PutInt32(out, kRootId);
    PutCount(out, texts.size());
    int32_t nextId = kRootId + 1;
    std::size_t i = 0;
    while (i < texts.size()) {
        if (texts[i]) {
            PutString(out, nextId++, *texts[i]);
            ++i;
            continue;
        }
        std::size_t run = 0;
        while (i + run < texts.size() && !texts[i + run]) ++run;
        // One or two nulls take a byte each, which is no longer than the two-byte run record. A
        // run of up to 255 fits that record's single count byte; from 256 on, the count needs four
        // bytes.
        if (run <= 2) {
            out.insert(out.end(), run, kNull);
        } else if (run <= 255) {
            out.push_back(kNullMultiple256);
            out.push_back(static_cast<uint8_t>(run));
        } else {
            out.push_back(kNullMultiple);
            PutCount(out, run);
        }
        i += run;
    }
    out.push_back(kMessageEnd);
    return out;
}

// The visitor has one overload per alternative of Value, so adding an alternative does not compile
// until it is handled here.
ByteArray Encode(const Value& value) {
    struct {
        ByteArray operator()(const std::string& s) const { return EncodeText(s); }
        ByteArray operator()(const ByteArray& b) const { return EncodeBytes(b); }
        ByteArray operator()(const TextArray& t) const { return EncodeTextArray(t); }
    } visitor;
    return std::visit(visitor, value);
}

// Checks the header, lets the root tag choose the kind of value, then insists on the end record
// with nothing after it. The result owns its data, so the input may be discarded afterwards.
Value Decode(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    r.Expect(r.Byte(), kHeader, "header record");
    r.Expect(r.Int32(), kRootId, "root object id");
    r.Expect(r.Int32(), -1, "header id");
    r.Expect(r.Int32(), 1, "major version");
    r.Expect(r.Int32(), 0, "minor version");
    Value value;
    switch (r.Byte()) {
        case kStringObject: value = ReadStringBody(r); break;
        case kPrimitiveArray: {
            r.Expect(r.Int32(), kRootId, "root object id");
            const std::size_t n = r.Count();
            r.Expect(r.Byte(), kPrimitiveByte, "primitive type");
            // Chars serves for raw bytes too; converting each char back to uint8_t restores the
            // original value, including those above 0x7F.
            auto chars = r.Chars(n);
            value = ByteArray(chars.begin(), chars.end());
            break;
        }
        case kStringArray: value = ReadTextArray(r); break;
        default: r.Fail("unsupported root record");
    }
    r.Expect(r.Byte(), kMessageEnd, "end record");
    if (!r.AtEnd()) r.Fail("bytes after the end record");
    return value;
}

}  // namespace StorageFraming

// The first usable source wins, and an environment variable set to an empty text counts as unset.
// Nothing is created here; WriteToFile makes the folder at the first save.
std::filesystem::path ResolvePersistentDataFolder(
    const std::optional<std::filesystem::path>& argument) {
    // An empty argument is a mistake, not a request for the default folder.
    if (argument && argument->empty()) throw std::invalid_argument("the data folder given is empty");
    if (argument) return *argument;
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    if (auto dir = env("KT_DATA_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is passed over and the search goes on to HOME, while KT_DATA_DIR is
    // taken as given, relative or not.
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "KessaTarn";
    }
    if (auto home = env("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "KessaTarn";
    }
    return std::filesystem::path(".") / "KessaTarn";
}

LocalStorage::LocalStorage(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path LocalStorage::BuildPathWithFilenameAndExtension(
    const std::string& fileName) const {
    // The name must be a single path component, so that the file lands directly in the folder. The
    // explicit length 3 makes the null character part of the searched set; without it the literal
    // would end before that character.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!plain) throw std::invalid_argument("not a plain storage file name: \"" + fileName + "\"");
    return _folder / (fileName + ".bin");
}

namespace {

// Call it straight after the failing system call, since another call in between may change errno.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Closes its descriptor on every way out, including exceptions. Copying is disabled because two
// owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// write may accept fewer bytes than asked, so the loop continues from where it stopped, and a call
// interrupted by a signal is repeated. The path only serves the error message.
void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

// The order matters: all bytes are written and flushed before the rename, so the final name never
// points at partly written content. If a step before the rename throws, the previous file is
// untouched; a leftover temporary file is truncated by the next save.
void LocalStorage::WriteToFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(_folder);
    auto tmp = path;
    tmp += ".tmp";
    FileDescriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) ThrowErrno("cannot create", tmp);
    // Splitting the data gives the interruption hook a point where the temporary file is
    // incomplete. For a single byte the first half is empty and WriteAll does nothing.
    const std::size_t half = bytes.size() / 2;
    WriteAll(fd.Get(), bytes.first(half), tmp);
    if (_interruption) _interruption();
    WriteAll(fd.Get(), bytes.subspan(half), tmp);
    if (::fsync(fd.Get()) != 0) ThrowErrno("cannot flush", tmp);
    // Release gives up ownership first, so the destructor does not close the descriptor again;
    // closing by hand lets a close error be reported.
    if (::close(fd.Release()) != 0) ThrowErrno("cannot close", tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // Removing the temporary file may overwrite errno, so the rename's error is kept and put
        // back for ThrowErrno.
        const int err = errno;
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        errno = err;
        ThrowErrno("cannot replace", path);
    }
    // Make the rename itself durable.
    FileDescriptor dir(::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file is already in place, so a failure to open or flush the folder does not turn the
    // save into an error.
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

ByteArray LocalStorage::ReadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    ByteArray bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

bool LocalStorage::AttemptToWriteToFile(const StorageFraming::Value& value,
                                        const std::string& fileName) {
    // Built outside the try block, so a name that is not plain throws to the caller instead of
    // returning false.
    const auto path = BuildPathWithFilenameAndExtension(fileName);
    try {
        WriteToFile(path, StorageFraming::Encode(value));
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to write file ") + fileName + ": " + e.what());
        return false;
    }
}

std::optional<StorageFraming::Value> LocalStorage::AttemptToReadFromFile(
    const std::string& fileName) {
    const auto path = BuildPathWithFilenameAndExtension(fileName);
    std::error_code ec;
    // With the error code overload, a failed check also yields false and is treated like a missing
    // file.
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("Failed to load file: " + fileName);
        return std::nullopt;
    }
    ByteArray bytes;
    try {
        bytes = ReadFromFile(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to read file ") + fileName + ": " + e.what());
        return std::nullopt;
    }
    try {
        // Only a format error leads to SetAside. A file that could not be opened or read stays
        // where it is, as its content may be fine.
        return StorageFraming::Decode(bytes);
    } catch (const StorageFormatError& e) {
        Log::Error("Failed to read file " + fileName + ": " + e.what());
        if (auto aside = SetAside(fileName)) {
            Log::Error("The damaged file " + fileName + " is kept as " + *aside);
        }
        return std::nullopt;
    }
}

// Null, arrays and plain values are refused, but an empty object is accepted and stored as "{}".
// The array overloads differ: they refuse empty input and leave any existing file as it was.
bool LocalStorage::SaveDictionary(const StorageDictionary& data, const std::string& fileName) {
    if (!data.is_object()) {
        Log::Warning("Attempted to write out a null or empty Json string to Local Storage");
        return false;
    }
    return AttemptToWriteToFile(data.dump(), fileName);
}

bool LocalStorage::SaveArray(const ByteArray& data, const std::string& fileName) {
    if (data.empty()) {
        Log::Warning("Attempted to write out a null or empty array to Local Storage");
        return false;
    }
    return AttemptToWriteToFile(data, fileName);
}

bool LocalStorage::SaveArray(const TextArray& data, const std::string& fileName) {
    if (data.empty()) {
        Log::Warning("Attempted to write out a null or empty array to Local Storage");
        return false;
    }
    return AttemptToWriteToFile(data, fileName);
}

// This never returns an empty optional: a missing, unreadable or damaged file, or an empty text,
// gives an empty object. Callers therefore cannot tell those cases from a stored "{}" by the
// result.
std::optional<StorageDictionary> LocalStorage::LoadDictionary(const std::string& fileName) {
    auto value = AttemptToReadFromFile(fileName);
    // The kind is checked first, since std::get on another alternative would throw
    // std::bad_variant_access instead of the storage error.
    if (value && !std::holds_alternative<std::string>(*value)) {
        throw StorageTypeError("the file " + fileName + " does not hold a text");
    }
    if (!value || std::get<std::string>(*value).empty()) {
        Log::Warning("JSON string is invalid when trying to deserialise data.");
        return StorageDictionary::object();
    }
    auto parsed = StorageDictionary::parse(std::get<std::string>(*value));
    if (!parsed.is_object()) {
        throw StorageTypeError("the file " + fileName + " does not hold a JSON object");
    }
    return parsed;
}

namespace {
// Passes "nothing" through and throws only when a value was read but is of another kind, so
// callers can tell a missing file from a mismatch.
template <class T>
std::optional<T> ArrayOf(std::optional<StorageFraming::Value> value, const std::string& fileName) {
    if (!value) return std::nullopt;
    if (!std::holds_alternative<T>(*value)) {
        throw StorageTypeError("the file " + fileName + " holds another kind of value");
    }
    return std::get<T>(std::move(*value));
}
}  // namespace

std::optional<ByteArray> LocalStorage::LoadByteArray(const std::string& fileName) {
    return ArrayOf<ByteArray>(AttemptToReadFromFile(fileName), fileName);
}

std::optional<TextArray> LocalStorage::LoadTextArray(const std::string& fileName) {
    return ArrayOf<TextArray>(AttemptToReadFromFile(fileName), fileName);
}

// Deleting a file that does not exist is not an error for std::filesystem::remove, so nothing is
// logged then.
void LocalStorage::Delete(const std::string& fileName) {
    std::error_code ec;
    std::filesystem::remove(BuildPathWithFilenameAndExtension(fileName), ec);
    if (ec) Log::Error("Failed to delete file " + fileName + ": " + ec.message());
}

bool LocalStorage::Exists(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(BuildPathWithFilenameAndExtension(fileName), ec);
}

// Takes the first free number from 1 to 9999: "session" becomes "session.damaged1", stored as
// session.damaged1.bin. The returned name has no extension and can be passed to the other methods
// like any plain name.
std::optional<std::string> LocalStorage::SetAside(const std::string& fileName) {
    const auto path = BuildPathWithFilenameAndExtension(fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = fileName + ".damaged" + std::to_string(n);
        const auto target = BuildPathWithFilenameAndExtension(aside);
        // A rename would replace an existing file, so numbers already in use are skipped to keep
        // earlier damaged copies.
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path, target, ec);
        if (ec) {
            Log::Error("Failed to set aside file " + fileName + ": " + ec.message());
            return std::nullopt;
        }
        return aside;
    }
    Log::Error("Failed to set aside file " + fileName + ": too many damaged copies");
    return std::nullopt;
}

}  // namespace kt
