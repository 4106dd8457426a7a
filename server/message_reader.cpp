/*
 * Turns the text of one client frame into a typed ClientMessage, or into an error text with the op
 * it named. ReadClientMessage bounds the nesting, parses, looks the op up in kOps, then lets a
 * Reader over the parsed object pull out the members that op takes. Reader's methods throw Failure
 * at the first bad member, and ReadClientMessage turns that into result.error, so a message is
 * handed over whole or not at all. The free functions above it hold the text and number rules, and
 * room_server.cpp uses some of them directly.
 */
#include "server/message_reader.h"

#include <array>
#include <utility>

namespace kt::roomserver {

// These words are the ones ReadClientMessage accepts for "cache", and OnEvent writes them into the
// relayed frame, so the two lists have to change together.
const char* CacheModeName(CacheMode mode) {
    switch (mode) {
        case CacheMode::Room: return "room";
        case CacheMode::Global: return "global";
        case CacheMode::None: return "none";
    }
    // Reached only by a value outside the enumerators; it reads as the default mode of
    // ClientMessage.
    return "room";
}

std::string CutOnCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // text[end] is the first byte to be dropped, and is in range because the text is longer than
    // limit. With the bytes 61 C3 A9 and limit 2, text[2] is a continuation byte, so end steps
    // back to 1, where C3 stops the loop, and only "a" is kept.
    std::size_t end = limit;
    // Back off over continuation bytes (10xxxxxx) to the lead byte of the character cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// {"a":[1]} gives 2; with limit 1 the "[" already ends the count with nothing. The text need not
// be valid JSON: mismatched brackets are left for the parser to refuse.
std::optional<std::size_t> JsonNestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // Exactly one character after a backslash is skipped, so an escaped quote does not end
            // the string, and the second of two backslashes does not escape what follows it.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > limit) return std::nullopt;
            if (depth > deepest) deepest = depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored; without that guard the unsigned count
            // would wrap to a huge value.
            --depth;
        }
    }
    return deepest;
}

std::optional<int64_t> WholeNumber(const Json& value, int64_t lo, int64_t hi) {
    // This branch has to come first: is_number_integer is also true for unsigned values, and the
    // signed read below would wrap the large ones.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        // A negative hi is tested before the cast, because as unsigned -1 would become the largest
        // value and let every number through.
        if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
        const auto n = static_cast<int64_t>(u);
        if (n < lo) return std::nullopt;
        return n;
    }
    // Refuses fractions and anything written as one: 2.0 is held as floating point, so it is no
    // whole number here.
    if (!value.is_number_integer()) return std::nullopt;
    const auto n = value.get<int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

// Scanning by bytes cannot mistake the middle of a character for a control: in UTF-8, continuation
// bytes run from 80 to BF, so C2 is always a lead byte. C2 85 is found, while C3 A9 passes.
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080..U+009F, written as C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

Json ErrorFrameJson(int32_t code, std::string_view message, std::string_view request) {
    return Json{{"op", "error"}, {"code", code}, {"message", message}, {"request", request}};
}

namespace {

// Carries the error text from Reader to the catch in ReadClientMessage. It does not derive from
// std::exception, so the handler in Session::OnRead would not catch one that got out.
struct Failure {
    std::string text;
};

// The array size must equal the number of entries. A spare slot would hold an empty name with the
// enum's zero value, Op::Connect, and {"op": ""} would then read as a connect. A new op also needs
// its case in ReadClientMessage.
const std::array<std::pair<std::string_view, Op>, 9> kOps{{
    {"connect", Op::Connect},
    {"create", Op::Create},
    {"join", Op::Join},
    {"joinOrCreate", Op::JoinOrCreate},
    {"joinRandom", Op::JoinRandom},
    {"leave", Op::Leave},
    {"setRoom", Op::SetRoom},
    {"setPlayerProps", Op::SetPlayerProps},
    {"event", Op::Event},
}};

class Reader {
public:
    Reader(const Json& j, const ReadLimits& limits) : _j(j), _limits(limits) {}

    // Null means the member is absent. A member present with the JSON value null is still
    // returned, so {"open": null} fails as not a boolean instead of counting as left out. The
    // pointer reaches into the parsed frame and lives no longer than it.
    const Json* Find(const char* name) const {
        auto it = _j.find(name);
        return it == _j.end() ? nullptr : &*it;
    }

    // Absent and empty are separate cases: required refuses the first, allowEmpty permits the
    // second. An optional member that is absent comes back as an empty string, which the caller
    // cannot tell from one sent empty.
    std::string Id(const char* name, bool required, bool allowEmpty = false) const {
        const Json* v = Find(name);
        if (!v) {
            if (required) throw Failure{std::string("missing \"") + name + "\""};
            return {};
        }
        // The type test must precede get_ref, which throws the library's own exception on a
        // mismatch, and ReadClientMessage catches only Failure.
        if (!v->is_string()) throw Failure{std::string("\"") + name + "\" is not a text"};
        const auto& s = v->get_ref<const std::string&>();
        if (s.size() > _limits.maxIdLength)
            throw Failure{std::string("\"") + name + "\" is longer than " +
                          std::to_string(_limits.maxIdLength) + " characters"};
        if (s.empty() && !allowEmpty) throw Failure{std::string("\"") + name + "\" is empty"};
        if (HasControlCharacter(s)) throw Failure{std::string("\"") + name + "\" holds a control character"};
        return s;
    }

    std::optional<bool> Bool(const char* name) const {
        const Json* v = Find(name);
        if (!v) return std::nullopt;
        if (!v->is_boolean()) throw Failure{std::string("\"") + name + "\" is not true or false"};
        return v->get<bool>();
    }

    std::optional<int32_t> Int(const char* name, int32_t lo, int32_t hi) const {
        const Json* v = Find(name);
        if (!v) return std::nullopt;
        // Tested apart from the range so that 1.5 and 5000000000 get different error texts.
        if (!v->is_number_integer()) throw Failure{std::string("\"") + name + "\" is not a whole number"};
        const std::optional<int64_t> n = WholeNumber(*v, lo, hi);
        if (!n)
            throw Failure{std::string("\"") + name + "\" is outside " + std::to_string(lo) + ".." +
                          std::to_string(hi)};
        return static_cast<int32_t>(*n);
    }

    std::optional<Json> Props(const char* name) const {
        const Json* v = Find(name);
        if (!v) return std::nullopt;
        if (!v->is_object()) throw Failure{std::string("\"") + name + "\" is not an object"};
        if (v->size() > _limits.maxPropsKeys)
            throw Failure{std::string("\"") + name + "\" has more than " +
                          std::to_string(_limits.maxPropsKeys) + " keys"};
        for (auto it = v->begin(); it != v->end(); ++it) {
            if (it.key().empty() || it.key().size() > _limits.maxIdLength)
                throw Failure{std::string("a key of \"") + name + "\" is empty or too long"};
            // The member type is read as a small whole number by every peer: anything else
            // would be a spectator to one reader and a player to another.
            if (it.key() == "Spectator" && !it.value().is_null() && !WholeNumber(it.value(), 0, 2))
                throw Failure{std::string("\"Spectator\" of \"") + name + "\" is not 0, 1 or 2"};
        }
        // The key length and empty-key rules above hold for the top level only; the control
        // character and number rules hold at every level.
        CheckValues(*v, name);
        return *v;
    }

    // Every text of a properties value, keys included, is free of control characters, and no
    // number lies past what a signed 64-bit reader reads as itself.
    static void CheckValues(const Json& v, const char* name) {
        // Recurses once per level, which is bounded because ReadClientMessage refuses a frame
        // nested past maxDepth before parsing it.
        if (v.is_string()) {
            if (HasControlCharacter(v.get_ref<const std::string&>()))
                throw Failure{std::string("a text of \"") + name + "\" holds a control character"};
        } else if (v.is_number_unsigned()) {
            // Only unsigned values can pass the signed range: 9223372036854775807 is accepted,
            // 9223372036854775808 is refused.
            if (!WholeNumber(v, INT64_MIN, INT64_MAX))
                throw Failure{std::string("a number of \"") + name + "\" is out of range"};
        } else if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (HasControlCharacter(it.key()))
                    throw Failure{std::string("a key of \"") + name + "\" holds a control character"};
                CheckValues(it.value(), name);
            }
        } else if (v.is_array()) {
            for (const Json& e : v) CheckValues(e, name);
        }
    }

    std::optional<std::vector<std::string>> Names(const char* name) const {
        const Json* v = Find(name);
        if (!v) return std::nullopt;
        if (!v->is_array() || v->size() > _limits.maxLobbyProps)
            throw Failure{std::string("\"") + name + "\" is not a short list of texts"};
        std::vector<std::string> out;
        for (const Json& e : *v) {
            if (!e.is_string() || e.get_ref<const std::string&>().empty() ||
                e.get_ref<const std::string&>().size() > _limits.maxIdLength ||
                HasControlCharacter(e.get_ref<const std::string&>()))
                throw Failure{std::string("\"") + name + "\" holds something other than a short text"};
            out.push_back(e.get<std::string>());
        }
        return out;
    }

    // Absent members take defaults here, since a new room needs a value for each. SetRoom reads
    // the same members without defaults, so that absent there means unchanged.
    RoomOptions Options() const {
        RoomOptions o;
        o.visible = Bool("visible").value_or(true);
        o.maxPlayers = Int("maxPlayers", 0, _limits.maxPlayers).value_or(0);
        o.ttlMs = Int("ttl", 0, _limits.maxTtlMs).value_or(0);
        o.lobbyProps = Names("lobbyProps").value_or(std::vector<std::string>{});
        return o;
    }

private:
    // Both are references, so a Reader must not outlive the frame or the limits it was made with.
    const Json& _j;
    const ReadLimits& _limits;
};

}  // namespace

ReadResult ReadClientMessage(std::string_view text, const ReadLimits& limits) {
    ReadResult result;
    if (!JsonNestingDepth(text, limits.maxDepth)) {
        result.error = "the frame nests deeper than " + std::to_string(limits.maxDepth) + " levels";
        return result;
    }
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // anything else is read from j.
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        result.error = "the frame is not JSON";
        return result;
    }
    if (!j.is_object()) {
        result.error = "the frame is not a JSON object";
        return result;
    }
    auto opIt = j.find("op");
    if (opIt == j.end() || !opIt->is_string()) {
        result.error = "the frame has no text member \"op\"";
        return result;
    }
    const std::string& opName = opIt->get_ref<const std::string&>();
    // The cut copy goes into error frames, while the lookup below compares the full name. Were the
    // limit 4, "joinRandom" would be cut to "join" and, if compared in that form, taken for
    // another op.
    result.op = CutOnCharacter(opName, limits.maxIdLength);
    ClientMessage m;
    bool known = false;
    for (const auto& [name, op] : kOps)
        if (name == opName) {
            m.op = op;
            known = true;
        }
    if (!known) {
        result.error = "unknown op \"" + result.op + "\"";
        return result;
    }
    try {
        Reader r(j, limits);
        switch (m.op) {
            case Op::Connect:
                m.userId = r.Id("userId", true);
                m.nickname = r.Id("nickname", false, true);
                // The version must be present but may be empty, whereas the nickname may also be
                // left out.
                m.version = r.Id("version", true, true);
                break;
            case Op::Create:
                m.room = r.Id("room", false, true);
                m.options = r.Options();
                m.props = r.Props("props").value_or(Json::object());
                break;
            case Op::Join:
                m.room = r.Id("room", true);
                m.rejoin = r.Bool("rejoin").value_or(false);
                // An absent secret becomes empty, which SecretsMatch never accepts, so it cannot
                // take back a held place.
                m.secret = r.Id("secret", false, true);
                m.props = r.Props("props").value_or(Json::object());
                break;
            case Op::JoinOrCreate:
                m.room = r.Id("room", true);
                m.options = r.Options();
                m.props = r.Props("props").value_or(Json::object());
                break;
            case Op::JoinRandom:
                m.expectedMaxPlayers = r.Int("maxPlayers", 0, limits.maxPlayers).value_or(0);
                m.props = r.Props("props").value_or(Json::object());
                break;
            case Op::Leave: break;
            case Op::SetRoom:
                // Absent members stay empty optionals, and the room applies only those that are
                // set.
                m.change.props = r.Props("props");
                m.change.open = r.Bool("open");
                m.change.visible = r.Bool("visible");
                m.change.maxPlayers = r.Int("maxPlayers", 0, limits.maxPlayers);
                m.change.ttlMs = r.Int("ttl", 0, limits.maxTtlMs);
                m.change.lobbyProps = r.Names("lobbyProps");
                break;
            case Op::SetPlayerProps: {
                auto props = r.Props("props");
                // The joins default to an empty object, but here the properties are the whole
                // request, so their absence is an error.
                if (!props) throw Failure{"missing \"props\""};
                m.props = std::move(*props);
                break;
            }
            case Op::Event: {
                // An absent code reads as 0, which OnEvent then refuses, as it takes only 100.
                m.code = r.Int("code", INT32_MIN, INT32_MAX).value_or(0);
                const Json* cache = r.Find("cache");
                // Without "cache" the message keeps its default, CacheMode::Room.
                if (cache) {
                    if (!cache->is_string()) throw Failure{"\"cache\" is not a text"};
                    const auto& c = cache->get_ref<const std::string&>();
                    if (c == "room") m.cache = CacheMode::Room;
                    else if (c == "global") m.cache = CacheMode::Global;
                    else if (c == "none") m.cache = CacheMode::None;
                    else throw Failure{"\"cache\" is none of room, global, none"};
                }
                const Json* content = r.Find("content");
                if (!content || !content->is_string()) throw Failure{"missing text \"content\""};
                // Kept as unparsed text; OnEvent parses it later under a nesting limit of its own.
                m.content = content->get<std::string>();
                break;
            }
        }
    } catch (const Failure& f) {
        result.error = f.text;
        return result;
    }
    // The only place the message is set, so a caller can tell success from failure by its presence
    // alone.
    result.message = std::move(m);
    return result;
}

}  // namespace kt::roomserver
