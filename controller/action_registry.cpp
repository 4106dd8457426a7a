#include "controller/action_registry.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "controller/decision_actions.h"

namespace kt {

namespace {

// The JSON reader of VisitMembers: assigns each stored member over the value already there.
class JsonMemberReader {
public:
    JsonMemberReader(const ObjectReader& r, JsonReadContext& ctx) : _r(r), _ctx(ctx) {}

    void operator()(std::string_view name, int32_t& v) { v = _r.Int(name, v); }
    void operator()(std::string_view name, bool& v) { v = _r.Bool(name, v); }
    void operator()(std::string_view name, std::string& v) {
        if (_r.Has(name)) v = _r.NullableString(name, std::nullopt).value_or(std::string());
    }
    void operator()(std::string_view name, std::vector<int32_t>& v) {
        if (_r.Has(name)) v = _r.IntArray(name);
    }
    void operator()(std::string_view name, Currency& v) {
        _r.Member(name, [&](const Json& m) { v = CurrencyFromJson(m, _ctx); });
    }
    void operator()(std::string_view name, std::optional<Transaction>& v) {
        if (!_r.Has(name)) return;
        v.reset();
        _r.Member(name, [&](const Json& m) { v = TransactionFromJson(m, _ctx); });
    }
    template <class E>
        requires std::is_enum_v<E>
    void operator()(std::string_view name, E& v) {
        v = _r.Enum(name, v, EnumRange<E>::lo, EnumRange<E>::hi);
    }
    // Written for readers of the JSON, never read back.
    void ReadOnly(std::string_view, int32_t&) {}
    // The purchase inside an undo; already read when the undo was constructed.
    void Nested(std::string_view name, std::shared_ptr<HarvestPhaseAction>& a) {
        if (a) return;
        _r.Member(name, [&](const Json& m) {
            a = std::dynamic_pointer_cast<HarvestPhaseAction>(
                ReadAction(m, _ctx, ActionBase::HarvestPhase));
        });
    }

private:
    const ObjectReader& _r;
    JsonReadContext& _ctx;
};

template <class Base>
struct Entry {
    std::string_view className;
    bool harvestPhase;
    std::function<std::shared_ptr<Base>(const ObjectReader&, JsonReadContext&)> read;
};

// make(r, ctx) builds the record as its reading constructor would; the stored members are then
// assigned over it.
template <class T, class Base, class Make>
Entry<Base> MakeEntry(Make make) {
    return Entry<Base>{T::kClassName, std::is_base_of_v<HarvestPhaseAction, T>,
                       [make](const ObjectReader& r, JsonReadContext& ctx) {
                           std::shared_ptr<T> record = make(r, ctx);
                           JsonMemberReader members(r, ctx);
                           record->VisitMembers(members);
                           return std::shared_ptr<Base>(std::move(record));
                       }};
}

template <class T>
Entry<IGameAction> Seat() {
    return MakeEntry<T, IGameAction>(
        [](const ObjectReader&, JsonReadContext&) { return std::make_shared<T>(0); });
}

template <class T, class... Zeros>
Entry<IGameAction> Zeroed(Zeros... zeros) {
    return MakeEntry<T, IGameAction>([=](const ObjectReader&, JsonReadContext&) {
        return std::make_shared<T>(zeros...);
    });
}

// A decision's reading constructor: every own value 0 and the context card 0 when it takes one,
// else the null card.
template <class T, class... Zeros>
Entry<IGameAction> DecisionEntry(Zeros... zeros) {
    return MakeEntry<T, IGameAction>([=](const ObjectReader&, JsonReadContext&) {
        auto d = std::make_shared<T>(zeros...);
        d->SourceContextCardID = T::kReadsContext ? 0 : kNullCardId;
        return d;
    });
}

const std::vector<Entry<IGameAction>>& ActionTable() {
    constexpr ePCard A = ePCard::Advancement;
    using Ids = std::vector<int32_t>;
    static const std::vector<Entry<IGameAction>> table = {
        MakeEntry<GameOverMarker, IGameAction>(
            [](const ObjectReader&, JsonReadContext&) { return std::make_shared<GameOverMarker>(); }),
        Seat<PlantingPassAction>(),
        Seat<PlantingPushStartMarker>(),
        Seat<PlantingPushEndMarker>(),
        Zeroed<PurchaseAdvancementAction>(0, 0, 0, 0),
        // leaderId takes "LeaderID" and sets AdvancementID; cardId matches no member.
        MakeEntry<UpgradeLeaderAction, IGameAction>([](const ObjectReader& r, JsonReadContext&) {
            return std::make_shared<UpgradeLeaderAction>(0, r.Int("LeaderID", 0), 0, false,
                                                         std::nullopt);
        }),
        Zeroed<PurchaseTarnCardAction>(0, 0, std::optional<Transaction>()),
        Seat<HarvestPassAction>(),
        Zeroed<InvokeAdvancementAction>(0, 0, false),
        Zeroed<InvokeVerticalAdvancementAction>(0, 0),
        // cardId takes the written "CardID" and sets AdvancementID.
        MakeEntry<InvokeTempAbilityAction, IGameAction>(
            [](const ObjectReader& r, JsonReadContext&) {
                return std::make_shared<InvokeTempAbilityAction>(0, r.Int("CardID", 0));
            }),
        Zeroed<InvokeTarnCardAction>(0, 0, false),
        Zeroed<EvokeAmuletAction>(0, 0, false),
        // The seat comes from the purchase, which an undo must hold.
        MakeEntry<UndoPurchaseAction, IGameAction>([](const ObjectReader& r, JsonReadContext& ctx) {
            std::shared_ptr<HarvestPhaseAction> purchase;
            r.Member("Action", [&](const Json& m) {
                purchase = std::dynamic_pointer_cast<HarvestPhaseAction>(
                    ReadAction(m, ctx, ActionBase::HarvestPhase));
            });
            if (!purchase) {
                JsonReadContext::Scope scope(ctx, "Action");
                ctx.Fail("an undo must hold the purchase it undoes");
            }
            return std::make_shared<UndoPurchaseAction>(std::move(purchase));
        }),
        Zeroed<ReorderFieldAction>(0, Ids{}),
        Zeroed<ReorderDeckAction>(0, Ids{}),
        Zeroed<LeaderSelectionAction>(0, 0),
        Zeroed<AmuletSelectionAction>(0, 0),
        Seat<NetNegatedPromptAction>(),
        // The decisions.
        DecisionEntry<DecisionDiscardAction>(0, 0, A, 0, false),
        DecisionEntry<DecisionDiscardTarnAction>(0, 0, A, 0),
        DecisionEntry<DecisionResourceModAction>(0, 0, Currency{}, A, 0, 0),
        DecisionEntry<DecisionManaTokenAction>(0, eAmuletState::Used, A, 0),
        DecisionEntry<DecisionBurrowWyrmAction>(0, false, 0, false, A, 0),
        DecisionEntry<DecisionRetainAction>(0, 0, A, 0, 0),
        DecisionEntry<DecisionMoveAdvancementAction>(0, 0, 0, 0, 0, A, 0),
        DecisionEntry<DecisionDiscardCommonsAction>(0, Ids{}, A, 0, 0),
        DecisionEntry<DecisionObtainDiscountedAdvancementAction>(
            0, 0, 0, 0, 0, Transaction::ePCardType::Advancement, A, 0, 0),
        DecisionEntry<DecisionInjectAbilityAction>(0, 0, 0, A, 0),
        DecisionEntry<DecisionGainTempCardsAction>(0, Ids{}, A, 0, 0),
        DecisionEntry<DecisionDeepriverCrystalAction>(0, 0, A, 0),
        DecisionEntry<DecisionSleeveAdvancementAction>(0, 0, A, 0),
        DecisionEntry<DecisionPutInDeckAction>(0, Ids{}, A, 0, 0),
        DecisionEntry<DecisionRePlayAdvancementAction>(0, 0, A, 0),
        DecisionEntry<DecisionAddToWorkshopAction>(0, A, 0, A, 0, 0),
        DecisionEntry<DecisionBarkarbWorkshopAction>(0, Ids{}, 0, Ids{}, A, 0, 0),
    };
    return table;
}

const std::vector<Entry<IGameChat>>& ChatTable() {
    static const std::vector<Entry<IGameChat>> table = {
        MakeEntry<NetChat, IGameChat>([](const ObjectReader&, JsonReadContext&) {
            return std::make_shared<NetChat>(std::string(), 0, 0);
        }),
        MakeEntry<NetTaunt, IGameChat>(
            [](const ObjectReader&, JsonReadContext&) { return std::make_shared<NetTaunt>(0, 0); }),
    };
    return table;
}

// The class name a tag of ours names, or empty.
std::string_view ClassOfTag(std::string_view tag) {
    const std::string suffix = ", " + std::string(json_tags::kModule);
    if (!tag.starts_with(json_tags::kNamespace) || !tag.ends_with(suffix)) return {};
    tag.remove_prefix(json_tags::kNamespace.size());
    tag.remove_suffix(suffix.size());
    return tag;
}

template <class Base>
std::shared_ptr<Base> ReadFrom(const std::vector<Entry<Base>>& table, const Json& j,
                               JsonReadContext& ctx, ActionBase declared, const char* what) {
    ObjectReader r(j, ctx);
    const std::string_view className = ClassOfTag(r.Tag());
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const Entry<Base>& e) { return e.className == className; });
    if (it == table.end()) {
        ctx.Fail("the type tag \"" + r.Tag() + "\" names no known " + what + " class");
    }
    if (declared == ActionBase::HarvestPhase && !it->harvestPhase) {
        ctx.Fail("the type tag \"" + r.Tag() +
                 "\" names no harvest-phase action, which this member must hold");
    }
    return it->read(r, ctx);
}

template <class Base>
std::vector<std::string_view> Names(const std::vector<Entry<Base>>& table) {
    std::vector<std::string_view> names;
    for (const auto& e : table) names.push_back(e.className);
    return names;
}

}  // namespace

ActionPtr ReadAction(const Json& j, JsonReadContext& ctx, ActionBase declared) {
    return ReadFrom(ActionTable(), j, ctx, declared, "action");
}

std::shared_ptr<IGameChat> ReadChat(const Json& j, JsonReadContext& ctx) {
    return ReadFrom(ChatTable(), j, ctx, ActionBase::Any, "chat");
}

ActionPtr ReadActionText(std::string_view text, const std::string& source) {
    const Json j = ParseSaveText(text, source);
    JsonReadContext ctx(source);
    return ReadAction(j, ctx);
}

std::vector<std::string_view> RegisteredActionClasses() { return Names(ActionTable()); }
std::vector<std::string_view> RegisteredChatClasses() { return Names(ChatTable()); }

void CheckActionSeat(const IGameAction& action, int32_t seatCount, JsonReadContext& ctx) {
    const bool marker = dynamic_cast<const GameOverMarker*>(&action) != nullptr;
    const int32_t lo = marker ? -1 : 0;
    if (action.PlayerIdx < lo || action.PlayerIdx >= seatCount) {
        JsonReadContext::Scope scope(ctx, "PlayerIdx");
        ctx.Fail("the seat " + std::to_string(action.PlayerIdx) + " is not one of the game's " +
                 std::to_string(seatCount) + " seats");
    }
    if (const auto* undo = dynamic_cast<const UndoPurchaseAction*>(&action)) {
        JsonReadContext::Scope scope(ctx, "Action");
        CheckActionSeat(*undo->Action, seatCount, ctx);
    }
}

}  // namespace kt
