/*
 * Translates between the game's events and the JSON that travels through the room. Outgoing, a
 * payload builder makes the body and MakeEnvelope wraps it with the event's name. Incoming,
 * ParseEnvelope checks only the outer shape and reports trouble through its return value, while
 * the Read functions check the payload and report trouble by throwing through the JsonReadContext.
 * Members left out when writing are optional when reading.
 */
#include "online/protocol.h"

#include "controller/action_kinds.h"

namespace kt::protocol {

const char* CachingName(Caching c) {
    switch (c) {
        case Caching::Room: return "room";
        case Caching::Global: return "global";
        case Caching::None: return "none";
    }
    // Reached only by a value outside the enumeration, which is treated as Room.
    return "room";
}

std::string MakeEnvelope(std::string_view eventName, const Json& payload) {
    Json envelope = Json::object();
    envelope["event"] = std::string(eventName);
    envelope["payload"] = payload;
    return envelope.dump();
}

std::optional<NetMessage> ParseEnvelope(std::string_view text, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value instead of a throw, so bad text
    // ends as an ordinary error return.
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        error = "the content is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the content is not a JSON object";
        return std::nullopt;
    }
    auto name = j.find("event");
    if (name == j.end() || !name->is_string()) {
        error = "the envelope has no text member \"event\"";
        return std::nullopt;
    }
    // SenderId is not filled in here, as the envelope does not carry the server's stamp; the
    // readers take it from the message, so it has to be set before they run.
    NetMessage m;
    m.Event = name->get<std::string>();
    auto payload = j.find("payload");
    // A missing payload is no error at this level; the readers decide whether they need one.
    if (payload != j.end()) m.Payload = *payload;
    m.MessageStr = std::string(text);
    return m;
}

Json GameEventPayload(const IGameAction& action, const std::string& senderId,
                      std::optional<int32_t> gameSeed) {
    return GameEventPayload(action.ToJson(), senderId, gameSeed);
}

Json GameEventPayload(const Json& actionJson, const std::string& senderId, std::optional<int32_t> gameSeed) {
    Json p = Json::object();
    p["eventData"] = actionJson;
    p["senderId"] = senderId;
    // Left out when unknown rather than written as 0, since 0 is itself a possible seed.
    if (gameSeed) p["game"] = *gameSeed;
    return p;
}

Json ChatEventPayload(const IGameChat& chat, const std::string& senderId) {
    Json p = Json::object();
    p["eventData"] = chat.ToJson();
    p["senderId"] = senderId;
    return p;
}

Json StartEventPayload(const GameStartEvent& e) {
    Json p = Json::object();
    p["seed"] = e.seed;
    p["vpScalar"] = e.vpScalar;
    p["turnTimeLimit"] = e.turnTimeLimit;
    p["expansions"] = e.expansions;
    p["leadersForExpansions"] = e.leadersForExpansions;
    p["amuletsForExpansions"] = e.amuletsForExpansions;
    p["seats"] = e.seats;
    // Empty lists are omitted, and ReadStartEvent gives back empty lists for missing members, so
    // the round trip loses nothing.
    if (!e.names.empty()) p["names"] = e.names;
    if (!e.levels.empty()) p["levels"] = e.levels;
    return p;
}

namespace {

// The result refers into the message's payload, so the message must outlive it. The dereference at
// the end relies on Fail throwing and not returning.
const Json& EventData(const NetMessage& message, JsonReadContext& ctx) {
    if (!message.Payload.is_object()) ctx.Fail("the payload is " + DescribeJson(message.Payload) + ", not an object");
    auto data = message.Payload.find("eventData");
    if (data == message.Payload.end()) ctx.Fail("the payload has no \"eventData\"");
    return *data;
}

// A missing member gives the fallback, but a present one of the wrong type is an error: 60.0 is
// refused because it is not stored as an integer. Reading 64 bits first lets 3000000000 be
// reported as out of range instead of being cut down to 32 bits.
int32_t IntMember(const Json& p, const char* name, int32_t fallback, JsonReadContext& ctx) {
    auto it = p.find(name);
    if (it == p.end()) return fallback;
    if (!it->is_number_integer()) ctx.Fail(std::string("\"") + name + "\" is " + DescribeJson(*it));
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) ctx.Fail(std::string("\"") + name + "\" is out of range");
    return static_cast<int32_t>(v);
}

}  // namespace

GameEvent ReadGameEvent(const NetMessage& message, const ActionKindList* kinds) {
    JsonReadContext ctx("room event \"" + message.Event + "\"", kinds);
    const Json& data = EventData(message, ctx);
    std::optional<int32_t> game;
    // Presence is tested separately because the fallback of 0 could not be told from a real seed
    // of 0.
    if (message.Payload.contains("game")) game = IntMember(message.Payload, "game", 0, ctx);
    JsonReadContext::Scope scope(ctx, "eventData");
    return GameEvent{ReadAction(data, ctx), message.SenderId, game};
}

GameChatEvent ReadChatEvent(const NetMessage& message, const ActionKindList* kinds) {
    JsonReadContext ctx("room event \"" + message.Event + "\"", kinds);
    const Json& data = EventData(message, ctx);
    JsonReadContext::Scope scope(ctx, "eventData");
    return GameChatEvent{ReadChat(data, ctx), message.SenderId};
}

GameStartEvent ReadStartEvent(const NetMessage& message) {
    JsonReadContext ctx("room event \"" + message.Event + "\"");
    const Json& p = message.Payload;
    if (!p.is_object()) ctx.Fail("the payload is " + DescribeJson(p) + ", not an object");
    GameStartEvent e;
    e.seed = IntMember(p, "seed", 0, ctx);
    // A start without these members gets scale 1 and a 60 second turn limit.
    e.vpScalar = IntMember(p, "vpScalar", 1, ctx);
    e.turnTimeLimit = IntMember(p, "turnTimeLimit", 60, ctx);
    e.expansions = IntMember(p, "expansions", 0, ctx);
    e.leadersForExpansions = IntMember(p, "leadersForExpansions", 0, ctx);
    e.amuletsForExpansions = IntMember(p, "amuletsForExpansions", 0, ctx);
    auto seats = p.find("seats");
    // Missing seats leave the list empty here; OnlineGameConfig then refuses the start.
    if (seats != p.end()) {
        if (!seats->is_array() || seats->size() > kMaxSeats) ctx.Fail("\"seats\" is not a list of at most " + std::to_string(kMaxSeats) + " seats");
        for (const Json& s : *seats) {
            // The type test must come first, since get_ref throws on a value that is not a string.
            // The length is counted in bytes, not characters.
            if (!s.is_string() || s.get_ref<const std::string&>().size() > kMaxUserIdLength)
                ctx.Fail("a seat of \"seats\" is " + DescribeJson(s) + ", not a user id");
            e.seats.push_back(s.get<std::string>());
        }
    }
    if (auto names = p.find("names"); names != p.end()) {
        if (!names->is_array() || names->size() > kMaxSeats) ctx.Fail("\"names\" is not a list of at most " + std::to_string(kMaxSeats) + " names");
        for (const Json& n : *names) {
            if (!n.is_string() || n.get_ref<const std::string&>().size() > kMaxUserIdLength)
                ctx.Fail("a name of \"names\" is " + DescribeJson(n) + ", not a name");
            e.names.push_back(n.get<std::string>());
        }
    }
    if (auto levels = p.find("levels"); levels != p.end()) {
        if (!levels->is_array() || levels->size() > kMaxSeats) ctx.Fail("\"levels\" is not a list of at most " + std::to_string(kMaxSeats) + " levels");
        for (const Json& l : *levels) {
            // A coarse bound that keeps the value within 32 bits; OnlineGameConfig checks it
            // against the real levels.
            if (!l.is_number_integer() || l.get<int64_t>() < 0 || l.get<int64_t>() > 1000)
                ctx.Fail("a level of \"levels\" is " + DescribeJson(l) + ", not a level");
            e.levels.push_back(l.get<int32_t>());
        }
    }
    return e;
}

}  // namespace kt::protocol
