/*
 * Turns save text into a JSON tree, hands out its members as checked C++ values, and builds the
 * tagged objects that are written back. Text enters through ParseSaveText; an ObjectReader then
 * wraps one tagged object at a time and converts members on request. Nested readers share one
 * JsonReadContext by reference, whose path grows and shrinks with Scope objects, so a scope has to
 * be open when Fail is called for the message to name that member. Writing runs the other way,
 * from NewRecord and TaggedArray to DumpSaveText.
 */
#include "config/json_io.h"

#include <limits>

namespace kt {

namespace {

// With source "a.json" and member "Players[2]" the text reads "a.json: member Players[2]:
// <problem>"; an empty member drops the middle part, and an empty source reads as "saved game".
std::string JoinProblem(const std::string& source, const std::string& member,
                        const std::string& problem) {
    std::string text = source.empty() ? std::string("saved game") : source;
    if (!member.empty()) text += ": member " + member;
    return text + ": " + problem;
}

// Folds only A to Z, independent of the locale; other bytes, including those of multi-byte UTF-8
// characters, must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// The base class is initialised before the members, so JoinProblem still reads source and member
// intact before they are moved from.
SaveFormatError::SaveFormatError(std::string source, std::string member, const std::string& problem)
    : KindedError(JoinProblem(source, member, problem)),
      _source(std::move(source)),
      _member(std::move(member)),
      _problem(problem) {}

namespace json_tags {

std::string Record(std::string_view className) {
    return std::string(kNamespace) + std::string(className) + ", " + std::string(kModule);
}

std::string RecordArray(std::string_view className) {
    return std::string(kNamespace) + std::string(className) + "[], " + std::string(kModule);
}

std::string List(std::string_view className) {
    return "System.Collections.Generic.List`1[[" + Record(className) + "]], mscorlib";
}

std::string IntArray() { return "System.Int32[], mscorlib"; }

}  // namespace json_tags

Json ParseSaveText(std::string_view text, const std::string& source) {
    // Checked before parsing, so oversized text costs no tree. The limit itself is still accepted.
    if (text.size() > kMaxSaveTextBytes) {
        throw SaveFormatError(source, "",
                              "the text is " + std::to_string(text.size()) +
                                  " bytes long, more than the " +
                                  std::to_string(kMaxSaveTextBytes) + " a saved game may hold");
    }
    // The parser reports the outermost object or array at depth 0, so depths 0 to 63 pass and the
    // 65th nested level throws. Returning true keeps the value in the tree. The SaveFormatError
    // thrown here is not a Json::exception, so it passes the catch below unchanged.
    auto limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            throw SaveFormatError(source, "",
                                  "the JSON is nested deeper than " +
                                      std::to_string(kMaxJsonDepth) + " levels");
        }
        return true;
    };
    // Editors on some systems begin a UTF-8 file with a byte-order mark; it is no part of the JSON.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        throw SaveFormatError(source, "", std::string("not valid JSON: ") + e.what());
    }
}

std::string DumpSaveText(const Json& j) {
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json NewRecord(std::string_view className) {
    Json j = Json::object();
    // Has to be the first insertion: ordered_json keeps insertion order, and ObjectReader refuses
    // an object whose first member is not the tag.
    j["$type"] = json_tags::Record(className);
    return j;
}

Json TaggedArray(std::string tag, Json values) {
    Json j = Json::object();
    j["$type"] = std::move(tag);
    j["$values"] = std::move(values);
    return j;
}

Json IntArrayJson(const std::vector<int32_t>& values) {
    Json arr = Json::array();
    for (int32_t v : values) arr.push_back(v);
    return TaggedArray(json_tags::IntArray(), std::move(arr));
}

// Joins the open scopes, outermost first. Index parts already carry their brackets and take no
// dot: "Config", "Players", "[2]", "ClanIdx" become "Config.Players[2].ClanIdx". At the top level
// the path is empty.
std::string JsonReadContext::Path() const {
    std::string p;
    for (const std::string& s : _path) {
        if (!p.empty() && s.front() != '[') p += '.';
        p += s;
    }
    return p;
}

void JsonReadContext::Fail(const std::string& problem) const {
    throw SaveFormatError(_source, Path(), problem);
}

JsonReadContext::Scope::Scope(JsonReadContext& ctx, std::string_view member) : _ctx(ctx) {
    _ctx._path.emplace_back(member);
}

JsonReadContext::Scope::Scope(JsonReadContext& ctx, std::size_t index) : _ctx(ctx) {
    _ctx._path.push_back("[" + std::to_string(index) + "]");
}

// Removes the last entry, whichever it is, so scopes must end in the reverse order of their
// creation, as nested locals do. It also runs while an error unwinds; the error already holds its
// own copy of the path.
JsonReadContext::Scope::~Scope() { _ctx._path.pop_back(); }

// Strings, arrays and objects are named by kind only, which keeps messages short however large the
// value is.
std::string DescribeJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + j.dump();
        default: return "a value that is not JSON data";
    }
}

// The parser stores 5 as unsigned and -5 as signed, and is_number_integer accepts both. 2147483648
// is refused as out of range, while 3.0 is a floating-point number and is refused as no integer at
// all.
int32_t ReadInt32(const Json& j, JsonReadContext& ctx) {
    if (j.is_number_integer()) {  // signed or unsigned
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            // Compared at 64 bits before the cast, since a cast first would wrap large values into
            // valid-looking ones.
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                return static_cast<int32_t>(u);
            }
        } else {
            const int64_t v = j.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(v);
            }
        }
        ctx.Fail("expected a 32-bit integer, found " + DescribeJson(j) + ", out of range");
    }
    ctx.Fail("expected a 32-bit integer, found " + DescribeJson(j));
}

// A plain array is returned as it is, with no tag to check. The result refers into j, so j must
// outlive its use. The tag must match exactly, including case.
const Json& UnwrapTaggedArray(const Json& j, JsonReadContext& ctx, const std::string& expectedTag) {
    if (j.is_array()) return j;
    ObjectReader r(j, ctx);
    if (r.Tag() != expectedTag) {
        ctx.Fail("expected an array tagged \"" + expectedTag + "\", found the tag \"" + r.Tag() +
                 "\"");
    }
    const Json* values = r.Find("$values");
    if (!values) ctx.Fail("the array has no member \"$values\"");
    if (!values->is_array()) {
        JsonReadContext::Scope scope(ctx, "$values");
        ctx.Fail("expected an array, found " + DescribeJson(*values));
    }
    return *values;
}

// Keeps references to j and ctx, so both must outlive the reader.
ObjectReader::ObjectReader(const Json& j, JsonReadContext& ctx) : _j(j), _ctx(ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + DescribeJson(j));
    // The empty test comes first because begin() of an empty object has no key to read.
    if (j.empty() || j.begin().key() != "$type") {
        ctx.Fail("the object does not begin with its type tag \"$type\"");
    }
    const Json& tag = j.begin().value();
    if (!tag.is_string()) {
        JsonReadContext::Scope scope(ctx, "$type");
        ctx.Fail("expected a type tag string, found " + DescribeJson(tag));
    }
    _tag = tag.get<std::string>();
}

void ObjectReader::RefuseUnknownMembers(std::initializer_list<std::string_view> known) const {
    for (auto m = _j.begin(); m != _j.end(); ++m) {
        if (m.key() == "$type") continue;
        bool found = false;
        for (const std::string_view name : known) found = found || EqualsIgnoringCase(m.key(), name);
        if (found) continue;
        // Entering the unknown member makes the path in the message point at it.
        JsonReadContext::Scope scope(_ctx, m.key());
        _ctx.Fail("unknown member of " + _tag);
    }
}

// An exact match wins over an earlier one differing in case; among inexact ones the first is
// taken. A member holding null is still found, so Int and Bool fail on it rather than use the
// fallback. The pointer refers into the document.
const Json* ObjectReader::Find(std::string_view name) const {
    auto it = _j.find(name);
    if (it != _j.end()) return &*it;
    for (auto m = _j.begin(); m != _j.end(); ++m) {
        if (EqualsIgnoringCase(m.key(), name)) return &m.value();
    }
    return nullptr;
}

int32_t ObjectReader::Int(std::string_view name, int32_t fallback) const {
    const Json* m = Find(name);
    if (!m) return fallback;
    JsonReadContext::Scope scope(_ctx, name);
    return ReadInt32(*m, _ctx);
}

// Both bounds are inclusive. The fallback is checked too, so one outside lo to hi fails even when
// the member is missing.
int32_t ObjectReader::IntInRange(std::string_view name, int32_t fallback, int32_t lo,
                                 int32_t hi) const {
    const int32_t v = Int(name, fallback);
    if (v < lo || v > hi) {
        // The scope opened inside Int has already closed, so the name is entered again for this
        // message.
        JsonReadContext::Scope scope(_ctx, name);
        _ctx.Fail("expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) +
                  ", found " + std::to_string(v));
    }
    return v;
}

uint32_t ObjectReader::UInt(std::string_view name, uint32_t fallback) const {
    const Json* m = Find(name);
    if (!m) return fallback;
    JsonReadContext::Scope scope(_ctx, name);
    if (m->is_number_integer()) {
        if (m->is_number_unsigned() && m->get<uint64_t>() <= std::numeric_limits<uint32_t>::max()) {
            return static_cast<uint32_t>(m->get<uint64_t>());
        }
        // Covers integers stored as signed, such as those a program puts into a Json from an int;
        // -1 fails here and is reported as out of range.
        if (!m->is_number_unsigned() && m->get<int64_t>() >= 0 &&
            m->get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
            return static_cast<uint32_t>(m->get<int64_t>());
        }
        _ctx.Fail("expected an unsigned 32-bit integer, found " + DescribeJson(*m) +
                  ", out of range");
    }
    _ctx.Fail("expected an unsigned 32-bit integer, found " + DescribeJson(*m));
}

bool ObjectReader::Bool(std::string_view name, bool fallback) const {
    const Json* m = Find(name);
    if (!m) return fallback;
    if (!m->is_boolean()) {
        JsonReadContext::Scope scope(_ctx, name);
        _ctx.Fail("expected true or false, found " + DescribeJson(*m));
    }
    return m->get<bool>();
}

// Missing gives the fallback, while an explicit null gives no string even if the fallback has one.
std::optional<std::string> ObjectReader::NullableString(std::string_view name,
                                                        std::optional<std::string> fallback) const {
    const Json* m = Find(name);
    if (!m) return fallback;
    if (m->is_null()) return std::nullopt;
    if (!m->is_string()) {
        JsonReadContext::Scope scope(_ctx, name);
        _ctx.Fail("expected a string or null, found " + DescribeJson(*m));
    }
    return m->get<std::string>();
}

// Member skips a missing or null value, leaving the result empty. A bad element fails the whole
// read, with its index in the path, as in "name[3]".
std::vector<int32_t> ObjectReader::IntArray(std::string_view name) const {
    std::vector<int32_t> out;
    Member(name, [&](const Json& m) {
        ReadTaggedArray(m, _ctx, json_tags::IntArray(), [&](const Json& e, std::size_t) {
            out.push_back(ReadInt32(e, _ctx));
        });
    });
    return out;
}

}  // namespace kt
