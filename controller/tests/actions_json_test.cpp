/*
 * Pins the saved form of game actions and chats: what ToJson writes must come back as the same
 * class with the same members, and a malformed record must fail with an error that names the
 * member. Tests take the shared SampleActions list or a hand-built object, read it through a
 * JsonReadContext and compare the result. The later tests leave JSON aside and check constructors,
 * class markers and the short and long text forms. The samples, the class registry and the count
 * here must agree, so a new action class needs a sample and a new count.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>

#include "controller/action_kinds.h"
#include "controller/decision_actions.h"
#include "controller/tests/sample_actions.h"

namespace kt {
namespace {

using kt::testing::SampleActions;
using kt::testing::SampleCurrency;

// Goes through the save text and not just the JSON tree, so the text writer and its parser are
// exercised along with ToJson and the reader. A change that appears only after dumping, such as a
// lost tag order, then reaches the callers' comparisons.
ActionPtr RoundTrip(const IGameAction& a) {
    return ReadActionText(DumpSaveText(a.ToJson()), "round trip");
}

// Reads an object that is already built, without the text step of RoundTrip, so a test can hand in
// records that ToJson would not produce. The context is new for each call and carries nothing over
// from an earlier read.
ActionPtr FromJson(const Json& j) {
    JsonReadContext ctx("test");
    return ReadAction(j, ctx);
}

// Narrows the result to the class the test expects. ASSERT_ macros need a function that returns
// void, so a record of another class is reported with its JSON through EXPECT_TRUE and null goes
// back to the caller.
template <class T>
std::shared_ptr<T> ReadAs(const Json& j) {
    auto a = std::dynamic_pointer_cast<T>(FromJson(j));
    EXPECT_TRUE(a) << j.dump();
    return a;
}

Json Bare(std::string_view className) { return NewRecord(className); }

// Covers a class only if SampleActions holds an instance of it; the registry comparison after the
// loop turns a forgotten class into a failure.
TEST(ActionJson, EveryClassRoundTripsWithItsTagFirst) {
    const auto samples = SampleActions();
    std::set<std::string_view> seen;
    for (const ActionPtr& a : samples) {
        SCOPED_TRACE(std::string(a->ClassName()));
        seen.insert(a->ClassName());
        const Json j = a->ToJson();
        // The reader refuses a record whose tag is not first, so key order is part of the format
        // and is checked by stepping an iterator. In sorted order PlayerIdx would come before UID,
        // so these steps also fail if the JSON object stops keeping insertion order.
        ASSERT_EQ(j.begin().key(), "$type");
        EXPECT_EQ(j["$type"], "Game.CoreLogic." + std::string(a->ClassName()) + ", KessaTarn");
        auto it = j.begin();
        ++it;
        EXPECT_EQ(it.key(), "UID");
        ++it;
        EXPECT_EQ(it.key(), "PlayerIdx");

        ActionPtr back = RoundTrip(*a);
        ASSERT_TRUE(back);
        const IGameAction& read = *back;
        const IGameAction& written = *a;
        // For a reference to a polymorphic type, typeid gives the class of the object itself. An
        // action read back as its base class fails here even if the base has the same members.
        EXPECT_EQ(typeid(read), typeid(written));
        // Writing the copy again and comparing the two objects covers each member that ToJson
        // writes, so a new member needs no new line here as long as its sample value differs from
        // the default.
        EXPECT_EQ(back->ToJson(), j);
        EXPECT_EQ(back->ToString(), a->ToString());
    }
    // The registry holds exactly these classes: 19 actions and 17 decisions.
    const auto registered = RegisteredActionClasses();
    // The set below collapses duplicates, so the plain size is checked too: a class registered
    // twice would give 37 entries while the set still matched.
    EXPECT_EQ(registered.size(), 36u);
    EXPECT_EQ(std::set<std::string_view>(registered.begin(), registered.end()), seen);
}

TEST(ActionJson, ChatRecordsRoundTrip) {
    // The three arguments differ, so a swapped ConfigID and Sender would be noticed. Chats have
    // their own reader, ReadChat, and take the object straight from ToJson with no text in
    // between.
    NetChat chat("hello \"there\"", 2, 1);
    JsonReadContext ctx("chat");
    auto back = std::dynamic_pointer_cast<NetChat>(ReadChat(chat.ToJson(), ctx));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Message, chat.Message);
    EXPECT_EQ(back->ConfigID, 2);
    EXPECT_EQ(back->Sender, 1);
    auto taunt = std::dynamic_pointer_cast<NetTaunt>(ReadChat(NetTaunt(4, 3).ToJson(), ctx));
    ASSERT_TRUE(taunt);
    EXPECT_EQ(taunt->Taunt, 4);
    // A chat is no action and an action no chat.
    EXPECT_THROW(ReadAction(chat.ToJson(), ctx), SaveFormatError);
    EXPECT_THROW(ReadChat(PlantingPassAction(0).ToJson(), ctx), SaveFormatError);
}

TEST(ActionJson, NestedUndoKeepsItsPurchaseSubclass) {
    auto leader = std::make_shared<UpgradeLeaderAction>(1, 12, 40, false, std::nullopt);
    auto undo = std::make_shared<UndoPurchaseAction>(leader);
    // The undo is given no player of its own; it takes the 1 from the purchase it wraps.
    EXPECT_EQ(undo->PlayerIdx, 1);
    const Json j = undo->ToJson();
    // The wrapped action carries its own full tag, again as its first key. That tag is what lets
    // the reader build an UpgradeLeaderAction here and not its base, PurchaseAdvancementAction.
    EXPECT_EQ(j["Action"]["$type"], "Game.CoreLogic.UpgradeLeaderAction, KessaTarn");
    EXPECT_EQ(j["Action"].begin().key(), "$type");
    auto back = std::dynamic_pointer_cast<UndoPurchaseAction>(RoundTrip(*undo));
    ASSERT_TRUE(back);
    // The cast gives null if the inner action came back as a plain purchase, which would also have
    // lost LeaderID.
    auto inner = std::dynamic_pointer_cast<UpgradeLeaderAction>(back->Action);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->LeaderID, 12);
    EXPECT_EQ(inner->TargetCardID, 40);
    EXPECT_FALSE(inner->AltCostTransaction.has_value());
}

TEST(ActionJson, MissingMembersReadTheReadingConstructorsValues) {
    // The context card of a decision whose reading constructor takes none reads as the null card.
    const std::map<std::string_view, int32_t> context = {
        {"DecisionDiscardAction", kNullCardId},
        {"DecisionDiscardTarnAction", kNullCardId},
        {"DecisionResourceModAction", 0},
        {"DecisionManaTokenAction", kNullCardId},
        {"DecisionBurrowWyrmAction", kNullCardId},
        {"DecisionRetainAction", 0},
        {"DecisionMoveAdvancementAction", kNullCardId},
        {"DecisionDiscardCommonsAction", 0},
        {"DecisionObtainDiscountedAdvancementAction", 0},
        {"DecisionInjectAbilityAction", kNullCardId},
        {"DecisionGainTempCardsAction", 0},
        {"DecisionDeepriverCrystalAction", kNullCardId},
        {"DecisionSleeveAdvancementAction", kNullCardId},
        {"DecisionPutInDeckAction", 0},
        {"DecisionRePlayAdvancementAction", kNullCardId},
        {"DecisionAddToWorkshopAction", 0},
        {"DecisionBarkarbWorkshopAction", 0},
    };
    // Reads each of the 17 decision classes from a bare tag. The expected context card differs by
    // class, either kNullCardId or 0, so a shared default in the base class would break one group
    // or the other, and with it what old records mean.
    for (const auto& [name, expected] : context) {
        SCOPED_TRACE(std::string(name));
        auto d = ReadAs<DecisionResultAction>(Bare(name));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->SourceContextCardID, expected);
        EXPECT_EQ(d->SourcePcardType, ePCard::Advancement);
        // These two come from the shared part of an action: -1 stands for a UID not yet given, and
        // a missing player reads as seat 0.
        EXPECT_EQ(d->UID, -1);
        EXPECT_EQ(d->PlayerIdx, 0);
    }
    // Every action with nothing but its tag.
    for (std::string_view name : RegisteredActionClasses()) {
        if (name == "UndoPurchaseAction") continue;  // needs its purchase (below)
        auto a = FromJson(Bare(name));
        EXPECT_EQ(a->UID, -1) << name;
        // GameOverMarker belongs to no seat, so its player is -1 even when the record holds
        // nothing but the tag.
        EXPECT_EQ(a->PlayerIdx, name == "GameOverMarker" ? -1 : 0) << name;
    }

    // With LeaderID 12 as the sole member, the constructor runs with 12 for the leader and plain
    // defaults for the rest, and AdvancementID follows the leader because the record has no value
    // of its own for it.
    auto leader = ReadAs<UpgradeLeaderAction>(Json{{"$type", json_tags::Record("UpgradeLeaderAction")},
                                                   {"LeaderID", 12}});
    EXPECT_EQ(leader->AdvancementID, 12);  // the constructor copies the leader
    EXPECT_EQ(leader->TargetCardID, 0);
    EXPECT_FALSE(leader->AltCostTransaction);

    auto temp = ReadAs<InvokeTempAbilityAction>(
        Json{{"$type", json_tags::Record("InvokeTempAbilityAction")}, {"CardID", 7}});
    EXPECT_EQ(temp->AdvancementID, 7);  // the constructor's cardId takes "CardID"
    EXPECT_FALSE(temp->Prompted);

    Json undoJson = Bare("UndoPurchaseAction");
    // The wrapped purchase belongs to player 3 throughout. The first read has no PlayerIdx on the
    // undo, so 3 shows through; the second adds 1, which must replace the 3 that the constructor
    // took from the purchase.
    undoJson["Action"] = PurchaseAdvancementAction(3, 1, 2, 0).ToJson();
    EXPECT_EQ(ReadAs<UndoPurchaseAction>(undoJson)->PlayerIdx, 3);  // from the purchase
    undoJson["PlayerIdx"] = 1;
    EXPECT_EQ(ReadAs<UndoPurchaseAction>(undoJson)->PlayerIdx, 1);  // stored value wins

    // The nested currency is the one member present besides the tag, so equality shows that the
    // object was read in full and not left at its default.
    Json mod = Bare("DecisionResourceModAction");
    mod["ResourceModifier"] = CurrencyToJson(SampleCurrency());
    EXPECT_EQ(ReadAs<DecisionResourceModAction>(mod)->ResourceModifier, SampleCurrency());

    EXPECT_EQ(ReadAs<DecisionAddToWorkshopAction>(Bare("DecisionAddToWorkshopAction"))->AddedType,
              ePCard::Advancement);
    EXPECT_TRUE(ReadAs<DecisionPutInDeckAction>(Bare("DecisionPutInDeckAction"))->CardIDs.empty());

    // Stored values are kept over what the constructor would give.
    Json vertical = InvokeVerticalAdvancementAction(0, 3).ToJson();
    vertical["Prompted"] = true;
    EXPECT_TRUE(ReadAs<InvokeVerticalAdvancementAction>(vertical)->Prompted);

    // Member names match ignoring case when no exact match exists; plain arrays are accepted.
    auto order = ReadAs<ReorderFieldAction>(
        Json{{"$type", json_tags::Record("ReorderFieldAction")}, {"newcardorder", {4, 5}}, {"playeridx", 1}});
    EXPECT_EQ(order->NewCardOrder, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(order->PlayerIdx, 1);
}

// Transactions and currencies are values inside actions, so they are compared with == after going
// to JSON and back, including the special value Transaction::Invalid.
TEST(ActionJson, ATransactionReadsBackAsItsValue) {
    const Transaction paid(SampleCurrency(), Transaction::ePCardType::TarnCard);
    JsonReadContext ctx("t");
    EXPECT_EQ(TransactionFromJson(TransactionToJson(paid), ctx), paid);
    EXPECT_EQ(TransactionFromJson(TransactionToJson(Transaction::Invalid), ctx), Transaction::Invalid);
    Json j = TransactionToJson(paid);
    j.erase("PCardType");  // the constructor's type parameter matches no member
    // The transaction was written with TarnCard, so reading Advancement shows that the fallback
    // was used and that nothing of the old type survived the erase.
    EXPECT_EQ(TransactionFromJson(j, ctx).PCardType(), Transaction::ePCardType::Advancement);
    const Json c = CurrencyToJson(SampleCurrency());
    EXPECT_EQ(c["NetTurnVP"], 2);  // read-only members are written
    EXPECT_EQ(c["Mana"], 3);
}

TEST(ActionJson, BadActionsAreErrorsNamingTheMember) {
    const Json purchase = PurchaseAdvancementAction(1, 2, 3, 4).ToJson();
    // The constructor accepts a harvest pass as well as a purchase, so this is a valid undo that
    // the cases below spoil in one place each.
    const Json undo = UndoPurchaseAction(std::make_shared<HarvestPassAction>(0)).ToJson();
    // One broken record and what its error must say. An empty member means that the error concerns
    // the action as a whole; otherwise it is the path to the member, with dots for nesting and an
    // index in brackets for array elements. The problem is a piece of the message, not the full
    // text.
    struct Case {
        const char* what;
        Json json;
        std::string member;
        std::string problem;
    };
    // Takes the object by value, so the shared records stay intact between cases. Assigning to an
    // existing key keeps its place, so a replaced tag is still first and the case fails for its
    // content and not for its position.
    auto with = [](Json j, const char* key, Json value) {
        j[key] = std::move(value);
        return j;
    };
    // Depends on insertion order: PlayerIdx goes in first, so the tag ends up second although its
    // value is correct.
    Json tagLast = Json::object();
    tagLast["PlayerIdx"] = 0;
    tagLast["$type"] = json_tags::Record("PlantingPassAction");
    Json undoOfUndo = undo;
    undoOfUndo["Action"] = undo;
    Json undoOfPass = undo;
    undoOfPass["Action"] = PlantingPassAction(0).ToJson();
    Json undoWithout = undo;
    // An explicit null, not a missing member; the expected message asks for the purchase instead
    // of complaining about a type.
    undoWithout["Action"] = nullptr;
    Json badTransaction = PurchaseTarnCardAction(0, 1, Transaction::Invalid).ToJson();
    // A known tag of the wrong kind. The error names the member that holds the transaction, not
    // the tag inside it.
    badTransaction["Transaction"]["$type"] = json_tags::Record("Currency");
    Json badCurrency = DecisionResourceModAction(0, 1, Currency{}, ePCard::Card, 2).ToJson();
    badCurrency["ResourceModifier"]["Mana"] = true;

    // Grouped from the tag, through single members, to nested records. The integer cases take two
    // routes: 2.5 and 1e300 are floating-point numbers and are refused as no 32-bit integer, while
    // 2147483648 is an integer one past the largest int32 value, 2147483647, and is out of range.
    // The enum cases sit just outside their ranges, 4 for 0 to 3 and -1 for 0 to 2.
    const Case cases[] = {
        {"unknown class", with(purchase, "$type", "Game.CoreLogic.DeleteAllFiles, KessaTarn"), "",
         "names no known action class"},
        {"foreign module", with(purchase, "$type", "Game.CoreLogic.PurchaseAdvancementAction, Evil"),
         "", "names no known action class"},
        {"record that is no action", with(purchase, "$type", json_tags::Record("GameConfig")), "",
         "names no known action class"},
        {"abstract base", with(purchase, "$type", json_tags::Record("HarvestPhaseAction")), "",
         "names no known action class"},
        {"tag not first", tagLast, "", "does not begin with its type tag"},
        {"tag not a string", with(purchase, "$type", 5), "$type", "type tag string"},
        {"not an object", Json::array({1, 2}), "", "expected an object"},
        {"string for an id", with(purchase, "TargetCardID", "3"), "TargetCardID", "found a string"},
        {"null for an id", with(purchase, "IndexInCard", nullptr), "IndexInCard", "found null"},
        {"float for an id", with(purchase, "AdvancementID", 2.5), "AdvancementID", "32-bit integer"},
        {"huge id", with(purchase, "UID", 1e300), "UID", "32-bit integer"},
        {"id past 32 bits", with(purchase, "UID", 2147483648LL), "UID", "out of range"},
        {"number for a flag", with(InvokeTarnCardAction(0, 1, false).ToJson(), "Prompted", 1),
         "Prompted", "true or false"},
        {"card kind out of range", with(DecisionRetainAction(0, 1, ePCard::Card, 2).ToJson(),
                                        "SourcePcardType", 4),
         "SourcePcardType", "from 0 to 3"},
        {"amulet state out of range",
         with(DecisionManaTokenAction(0, eAmuletState::Used, ePCard::Amulet, 2).ToJson(), "NewState", -1),
         "NewState", "from 0 to 2"},
        {"array of strings", with(ReorderDeckAction(0, {1}).ToJson(), "NewCardOrder", Json::array({"a"})),
         "NewCardOrder[0]", "32-bit integer"},
        {"array with a foreign tag",
         with(ReorderDeckAction(0, {1}).ToJson(), "NewCardOrder",
              TaggedArray("System.String[], mscorlib", Json::array())),
         "NewCardOrder", "expected an array tagged"},
        {"undo of an undo", undoOfUndo, "Action", "no harvest-phase action"},
        {"undo of a planting pass", undoOfPass, "Action", "no harvest-phase action"},
        {"undo without purchase", undoWithout, "Action", "must hold the purchase"},
        {"transaction with a currency tag", badTransaction, "Transaction", "expected a transaction"},
        {"currency counter not a number", badCurrency, "ResourceModifier.Mana", "found true"},
    };
    for (const Case& c : cases) {
        // A new context for each case, so the member path of one failed read cannot show up in the
        // next error.
        JsonReadContext ctx("bad.kt");
        try {
            ReadAction(c.json, ctx);
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SaveFormatError& e) {
            // The member must match exactly, while the problem is searched for as a substring, so
            // the wording around the phrase may change. The source name given to the context must
            // be in the full message, since that is what tells a user which file is at fault.
            EXPECT_EQ(e.Member(), c.member) << c.what << ": " << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.kt"), std::string::npos);
        }
    }
}

TEST(Actions, ConstructorsAndMarkers) {
    UpgradeLeaderAction leader(0, 12, 40, false, std::nullopt);
    EXPECT_EQ(leader.AdvancementID, 12);
    EXPECT_EQ(leader.TargetCardID, 40);
    EXPECT_EQ(leader.IndexInCard, 0);
    EXPECT_EQ(leader.UID, -1);
    // UpgradeLeaderAction has to stay a purchase, so code that looks for PurchaseAdvancementAction
    // by dynamic_cast also finds leader upgrades.
    EXPECT_NE(dynamic_cast<const PurchaseAdvancementAction*>(&leader), nullptr);

    InvokeTempAbilityAction temp(0, 7);
    EXPECT_EQ(temp.AdvancementID, 7);
    // The card is held once, as AdvancementID, and CardID() returns the same 7. The JSON has both
    // names, and the reader takes the value from CardID when only that is present.
    EXPECT_EQ(temp.CardID(), 7);
    EXPECT_FALSE(temp.Prompted);
    const Json tj = temp.ToJson();
    EXPECT_EQ(tj["AdvancementID"], 7);
    EXPECT_EQ(tj["CardID"], 7);

    EXPECT_EQ(GameOverMarker().ToString(), "GameOverMarker:-1");

    std::vector<PurchaseAdvancementAction> purchases = {PurchaseAdvancementAction(2, 70, 7, 2),
                                                        PurchaseAdvancementAction(2, 71, 7, 3)};
    // Folds purchases into one decision: the player and the target card are taken over once, while
    // the Advancement ids and indexes become two lists in the order of the purchases, 70 with 2
    // and 71 with 3.
    DecisionBarkarbWorkshopAction barkarb(purchases, ePCard::Card, 9, kNullCardId);
    EXPECT_EQ(barkarb.PlayerIdx, 2);
    EXPECT_EQ(barkarb.TargetCardID, 7);
    EXPECT_EQ(barkarb.AdvancementIDs, (std::vector<int32_t>{70, 71}));
    EXPECT_EQ(barkarb.IndexesInCard, (std::vector<int32_t>{2, 3}));
    // With no purchase in the list there is none to take the player and the card from, so the
    // constructor throws; an undo of null is refused in the same way.
    EXPECT_THROW(DecisionBarkarbWorkshopAction({}, ePCard::Card, 9, 0), std::invalid_argument);
    EXPECT_THROW(UndoPurchaseAction(nullptr), std::invalid_argument);

    DecisionObtainDiscountedAdvancementAction discounted(purchases[1], 2,
                                                         Transaction::ePCardType::TarnCard,
                                                         ePCard::Card, 9);
    EXPECT_EQ(discounted.PlayerIdx, 2);
    EXPECT_EQ(discounted.AdvancementID, 71);
    EXPECT_EQ(discounted.IndexInCard, 3);
    // Left out in code, the context card is kNullCardId, yet a record of this class without that
    // member reads as 0. The two defaults differ on purpose in these tests and must not be merged;
    // DecisionRetainAction below behaves alike.
    EXPECT_EQ(discounted.SourceContextCardID, kNullCardId);

    EXPECT_EQ(DecisionRetainAction(0, 1, ePCard::Card, 2).SourceContextCardID, kNullCardId);
    EXPECT_EQ(DecisionRetainAction(0, 1, ePCard::Card, 2, kNullCardId).SourceContextCardID,
              kNullCardId);
    EXPECT_EQ(DecisionAddToWorkshopAction(0, 5, ePCard::Card, 2).AddedType, ePCard::Advancement);
    EXPECT_EQ(DecisionAddToWorkshopAction(0, 5, ePCard::Card, 2).PCardID, 5);

    // Markers by class: pass actions and the unhashable ones.
    for (const ActionPtr& a : SampleActions()) {
        const std::string_view n = a->ClassName();
        // The expected answer comes from the class name, so a newly added class is taken to be
        // neither a pass nor unhashable until it is listed here.
        EXPECT_EQ(IsPassAction(a.get()), n == "PlantingPassAction" || n == "HarvestPassAction") << n;
        const bool unhashable = n == "PlantingPushStartMarker" || n == "InvokeAdvancementAction" ||
                                n == "InvokeVerticalAdvancementAction" ||
                                n == "InvokeTempAbilityAction" ||
                                n == "DecisionRePlayAdvancementAction";
        EXPECT_EQ(IsUnhashable(a.get()), unhashable) << n;
    }
}

// Gives each card a text made of its kind and id, such as Card#21, so the long forms can be
// checked without any card data.
class FakeCards final : public ICardTextLookup {
public:
    std::string CardText(ePCard kind, int32_t id) const override {
        return std::string(ToString(kind)) + "#" + std::to_string(id);
    }
};

TEST(Actions, TextForms) {
    // Maps a class to its short form from ToString and its long form from ToLongString. The
    // numbers are those in SampleActions, so the two change together. Answers that show ids
    // without a lookup have the same text twice. In the currency text a hex escape runs on for as
    // long as hex digits follow, and the colon after it is what ends it.
    const std::map<std::string_view, std::pair<std::string, std::string>> expected = {
        {"GameOverMarker", {"GameOverMarker:-1", "GameOverMarker:-1"}},
        {"PlantingPassAction", {"PlantingPassAction:1", "PlantingPassAction:1"}},
        {"PurchaseAdvancementAction",
         {"PurchaseAdvancementAction:1/11/21/2",
          "PurchaseAdvancementAction:1/Advancement#11/Card#21/2"}},
        {"UpgradeLeaderAction", {"UpgradeLeaderAction:1/12", "UpgradeLeaderAction:1/Advancement#12"}},
        {"PurchaseTarnCardAction", {"PurchaseTarnCardAction:1/13", "PurchaseTarnCardAction:1/TarnCard#13"}},
        {"InvokeAdvancementAction",
         {"InvokeAdvancementAction:1/14", "InvokeAdvancementAction:1/Advancement#14"}},
        {"InvokeVerticalAdvancementAction",
         {"InvokeVerticalAdvancementAction:1/15", "InvokeVerticalAdvancementAction:1/Advancement#15"}},
        {"InvokeTempAbilityAction", {"InvokeTempAbilityAction:1/7", "InvokeTempAbilityAction:1/Card#7"}},
        {"InvokeTarnCardAction", {"InvokeTarnCardAction:1/16", "InvokeTarnCardAction:1/TarnCard#16"}},
        {"EvokeAmuletAction", {"EvokeAmuletAction:1/17", "EvokeAmuletAction:1/Amulet#17"}},
        {"UndoPurchaseAction", {"UndoPurchaseAction:1", "UndoPurchaseAction:1"}},
        {"ReorderFieldAction", {"ReorderFieldAction:1", "ReorderFieldAction:1"}},
        {"LeaderSelectionAction", {"LeaderSelectionAction:1/19", "LeaderSelectionAction:1/Advancement#19"}},
        {"AmuletSelectionAction", {"AmuletSelectionAction:1/20", "AmuletSelectionAction:1/Amulet#20"}},
        {"DecisionDiscardAction", {"DecisionDiscardAction:1/30/(TarnCard:5)", "DecisionDiscardAction:1/30/(TarnCard:5)"}},
        {"DecisionResourceModAction",
         {"DecisionResourceModAction:1/32/D:-1 M:3 \xC9\x85:2 /(TarnCard:5)",
          "DecisionResourceModAction:1/32/D:-1 M:3 \xC9\x85:2 /(TarnCard:5)"}},
        {"DecisionManaTokenAction", {"DecisionManaTokenAction:1/(Amulet:5)", "DecisionManaTokenAction:1/(Amulet:5)"}},
        {"DecisionBurrowWyrmAction",
         {"DecisionBurrowWyrmAction:1/33/deck/(TarnCard:5)", "DecisionBurrowWyrmAction:1/33/deck/(TarnCard:5)"}},
        {"DecisionRetainAction", {"DecisionRetainAction:1/(TarnCard:5)", "DecisionRetainAction:1/(TarnCard:5)"}},
        {"DecisionMoveAdvancementAction",
         {"DecisionMoveAdvancementAction:1/37/35->36/2/(TarnCard:5)",
          "DecisionMoveAdvancementAction:1/Advancement#37/Card#35 -> Card#36/2/(TarnCard:5)"}},
        {"DecisionDiscardCommonsAction",
         {"DecisionDiscardCommonsAction:1/2 advancements/(TarnCard:5)",
          "DecisionDiscardCommonsAction:1/Advancement#38, Advancement#39/(TarnCard:5)"}},
        {"DecisionObtainDiscountedAdvancementAction",
         {"DecisionObtainDiscountedAdvancementAction:1/11/21/2/-2/(TarnCard:5)",
          "DecisionObtainDiscountedAdvancementAction:1/Advancement#11/Card#21/2/-2/(TarnCard:5)"}},
        {"DecisionInjectAbilityAction",
         {"DecisionInjectAbilityAction:1/41/42/(Card:5)",
          "DecisionInjectAbilityAction:1/Card#41/Advancement#42/(Card:5)"}},
        {"DecisionGainTempCardsAction",
         {"DecisionGainTempCardsAction:1/43/(TarnCard:5)", "DecisionGainTempCardsAction:1/43/(TarnCard:5)"}},
        {"DecisionDeepriverCrystalAction",
         {"DecisionDeepriverCrystalAction:1/49/(TarnCard:5)", "DecisionDeepriverCrystalAction:1/Card#49/(TarnCard:5)"}},
        {"DecisionSleeveAdvancementAction",
         {"DecisionSleeveAdvancementAction:1/50/(TarnCard:5)",
          "DecisionSleeveAdvancementAction:1/Advancement#50/(TarnCard:5)"}},
        {"DecisionPutInDeckAction",
         {"DecisionPutInDeckAction:1/2 cards/(TarnCard:5)", "DecisionPutInDeckAction:1/Card#51; Card#52/(TarnCard:5)"}},
        {"DecisionRePlayAdvancementAction",
         {"DecisionRePlayAdvancementAction:1/54/(TarnCard:5)",
          "DecisionRePlayAdvancementAction:1/Advancement#54/(TarnCard:5)"}},
        {"DecisionAddToWorkshopAction",
         {"DecisionAddToWorkshopAction:1/TarnCard:55/(TarnCard:5)",
          "DecisionAddToWorkshopAction:1/TarnCard#55/(TarnCard:5)"}},
        {"DecisionBarkarbWorkshopAction",
         {"DecisionBarkarbWorkshopAction:1/2 advancement(s)/59/(TarnCard:5)",
          "DecisionBarkarbWorkshopAction:1/Advancement#57, Advancement#58/Card#59/0,1/(TarnCard:5)"}},
    };
    FakeCards cards;
    int checked = 0;
    for (const ActionPtr& a : SampleActions()) {
        auto it = expected.find(a->ClassName());
        // Classes without an entry are passed over, which is why matches are counted.
        if (it == expected.end()) continue;
        EXPECT_EQ(a->ToString(), it->second.first);
        EXPECT_EQ(a->ToLongString(cards), it->second.second);
        ++checked;
    }
    // Catches an entry that no sample matched, for instance a misspelled class name, which the
    // loop would skip in silence.
    EXPECT_EQ(checked, static_cast<int>(expected.size()));

    // Declined answers and other branches.
    constexpr int32_t N = kNullCardId;
    // A null card, or empty lists for the Barkarb answer, prints as cancelled. The gained temp
    // cards are the exception: their ids are printed as they are, so the null card appears as its
    // number, -595. The two Burrow Wyrm rows differ in one flag and give discard and field, the
    // branches beside the deck of the sample.
    const std::pair<ActionPtr, std::string> longForms[] = {
        {std::make_shared<DecisionMoveAdvancementAction>(0, N, N, 0, 0, ePCard::Advancement, 3),
         "DecisionMoveAdvancementAction:0/cancelled/(Advancement:3)"},
        {std::make_shared<DecisionObtainDiscountedAdvancementAction>(
             0, 0, N, 0, 0, Transaction::ePCardType::AbilityInvokation, ePCard::Advancement, 3),
         "DecisionObtainDiscountedAdvancementAction:0/cancelled/(Advancement:3)"},
        {std::make_shared<DecisionInjectAbilityAction>(0, N, 1, ePCard::Advancement, 3),
         "DecisionInjectAbilityAction:0/cancelled/(Advancement:3)"},
        {std::make_shared<DecisionDeepriverCrystalAction>(0, N, ePCard::TarnCard, 3),
         "DecisionDeepriverCrystalAction:0/cancelled/(TarnCard:3)"},
        {std::make_shared<DecisionSleeveAdvancementAction>(0, N, ePCard::TarnCard, 3),
         "DecisionSleeveAdvancementAction:0/cancelled/(TarnCard:3)"},
        {std::make_shared<DecisionRePlayAdvancementAction>(0, N, ePCard::TarnCard, 3),
         "DecisionRePlayAdvancementAction:0/cancelled/(TarnCard:3)"},
        {std::make_shared<DecisionAddToWorkshopAction>(0, N, ePCard::Card, 3),
         "DecisionAddToWorkshopAction:0/cancelled/(Card:3)"},
        {std::make_shared<DecisionAddToWorkshopAction>(0, 8, ePCard::Card, 3),
         "DecisionAddToWorkshopAction:0/Advancement#8/(Card:3)"},
        {std::make_shared<DecisionBarkarbWorkshopAction>(0, std::vector<int32_t>{}, N,
                                                         std::vector<int32_t>{}, ePCard::Card, 3, N),
         "DecisionBarkarbWorkshopAction:0/cancelled/(Card:3)"},
        {std::make_shared<DecisionBurrowWyrmAction>(0, false, 4, true, ePCard::TarnCard, 3),
         "DecisionBurrowWyrmAction:0/4/discard/(TarnCard:3)"},
        {std::make_shared<DecisionBurrowWyrmAction>(0, false, 4, false, ePCard::TarnCard, 3),
         "DecisionBurrowWyrmAction:0/4/field/(TarnCard:3)"},
        {std::make_shared<DecisionGainTempCardsAction>(0, std::vector<int32_t>{N, 2},
                                                       ePCard::TarnCard, 3),
         "DecisionGainTempCardsAction:0/-595,2/(TarnCard:3)"},
    };
    for (const auto& [action, text] : longForms) EXPECT_EQ(action->ToLongString(cards), text);
}

}  // namespace
}  // namespace kt
