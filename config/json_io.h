#pragma once
// The JSON layer of saved games, cached games and room payloads.
//
// Every object begins with the member "$type", its type tag: the namespace-qualified class name,
// ", " and the module name ("Game.CoreLogic.PersistentGameState, KessaTarn"). Arrays and lists are
// objects {"$type": <array tag>, "$values": [...]}. Member order is kept (ordered_json).
//
// Reading never trusts the text: each reader checks the tag against the classes it knows, the
// type and range of every member, and reports the first problem as a SaveFormatError that names
// the source (the file or preference) and the member path ("Config.Players[2].ClanIdx").

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/errors.h"

namespace kt {

using Json = nlohmann::ordered_json;

class SaveFormatError : public DataErrorOf<std::runtime_error> {
public:
    SaveFormatError(std::string source, std::string member, const std::string& problem);
    const std::string& Source() const { return _source; }
    const std::string& Member() const { return _member; }
    // The problem without the source and member ("expected an integer, found a string").
    const std::string& Problem() const { return _problem; }

private:
    std::string _source;
    std::string _member;
    std::string _problem;
};

namespace json_tags {
inline constexpr std::string_view kNamespace = "Game.CoreLogic.";
inline constexpr std::string_view kModule = "KessaTarn";
// "Game.CoreLogic.<className>, KessaTarn"
std::string Record(std::string_view className);
// "Game.CoreLogic.<className>[], KessaTarn"
std::string RecordArray(std::string_view className);
// The standard generic list of records of one class.
std::string List(std::string_view className);
// The standard array of 32-bit integers.
std::string IntArray();
}  // namespace json_tags

// Largest saved game or cached game read (bytes), and deepest nesting accepted.
inline constexpr std::size_t kMaxSaveTextBytes = 64u << 20;
inline constexpr int kMaxJsonDepth = 64;

// Parses text into JSON with member order kept (a leading UTF-8 byte-order mark is skipped);
// malformed or oversized text, or nesting deeper than kMaxJsonDepth, is a SaveFormatError naming
// the source.
Json ParseSaveText(std::string_view text, const std::string& source);

// Writes a document indented by two blanks per level; invalid UTF-8 in strings is replaced.
std::string DumpSaveText(const Json& j);

// {"$type": <record tag>} to which the writer appends members.
Json NewRecord(std::string_view className);
// {"$type": <tag>, "$values": [...]}
Json TaggedArray(std::string tag, Json values);
Json IntArrayJson(const std::vector<int32_t>& values);

// The table of the action and chat kinds that tagged records may name (built by the controller
// library from the program's set modules); only ever handed through a reader as a pointer.
class ActionKindList;

// Where a reader is: the source and the member path, for the messages of SaveFormatError; and
// which action kinds the records it reads may name (null: the base set's).
class JsonReadContext {
public:
    explicit JsonReadContext(std::string source, const ActionKindList* kinds = nullptr)
        : _source(std::move(source)), _kinds(kinds) {}
    const std::string& Source() const { return _source; }
    const ActionKindList* Kinds() const { return _kinds; }
    std::string Path() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    // Enters a member or an array element while it lives.
    class Scope {
    public:
        Scope(JsonReadContext& ctx, std::string_view member);
        Scope(JsonReadContext& ctx, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReadContext& _ctx;
    };

private:
    std::string _source;
    const ActionKindList* _kinds = nullptr;
    std::vector<std::string> _path;
};

// Describes a JSON value for messages: "a string", "the number 1e+30", "null".
std::string DescribeJson(const Json& j);

// Reads the members of one tagged object. Member names match exactly, else ignoring case (so a
// hand-edited "cardId" still reads as "CardID"). Missing members give the fallback; a present
// member of the wrong type or out of range is an error.
class ObjectReader {
public:
    // Checks that j is an object whose first member is "$type" holding a string.
    ObjectReader(const Json& j, JsonReadContext& ctx);

    const std::string& Tag() const { return _tag; }
    JsonReadContext& Context() const { return _ctx; }
    const Json* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    int32_t Int(std::string_view name, int32_t fallback) const;
    int32_t IntInRange(std::string_view name, int32_t fallback, int32_t lo, int32_t hi) const;
    uint32_t UInt(std::string_view name, uint32_t fallback) const;
    bool Bool(std::string_view name, bool fallback) const;
    // A string or null.
    std::optional<std::string> NullableString(std::string_view name,
                                              std::optional<std::string> fallback) const;
    // An integer array (tagged object or plain array); missing or null gives an empty array.
    std::vector<int32_t> IntArray(std::string_view name) const;

    template <class E>
    E Enum(std::string_view name, E fallback, int32_t lo, int32_t hi) const {
        return static_cast<E>(IntInRange(name, static_cast<int32_t>(fallback), lo, hi));
    }

    // Fails on the first member that is neither "$type" nor one of `known` (named as the
    // readers find them, ignoring case): a member no reader reads is not dropped in silence.
    void RefuseUnknownMembers(std::initializer_list<std::string_view> known) const;

    // Calls read(const Json&) for a present, non-null member inside its path scope; returns
    // whether it was called.
    template <class F>
    bool Member(std::string_view name, F&& read) const {
        const Json* m = Find(name);
        if (!m || m->is_null()) return false;
        JsonReadContext::Scope scope(_ctx, name);
        read(*m);
        return true;
    }

private:
    const Json& _j;
    JsonReadContext& _ctx;
    std::string _tag;
};

// The elements of an array member written as {"$type": tag, "$values": [...]} (or a plain array);
// calls read(element, index) for each inside its path scope.
template <class F>
void ReadTaggedArray(const Json& j, JsonReadContext& ctx, const std::string& expectedTag, F&& read);

// Reads a value as a 32-bit integer (helper of the readers); fails with the context's path.
int32_t ReadInt32(const Json& j, JsonReadContext& ctx);

// Checks the array wrapper and returns the element array.
const Json& UnwrapTaggedArray(const Json& j, JsonReadContext& ctx, const std::string& expectedTag);

template <class F>
void ReadTaggedArray(const Json& j, JsonReadContext& ctx, const std::string& expectedTag, F&& read) {
    const Json& values = UnwrapTaggedArray(j, ctx, expectedTag);
    std::size_t i = 0;
    for (const Json& element : values) {
        JsonReadContext::Scope scope(ctx, i);
        read(element, i);
        ++i;
    }
}

}  // namespace kt
