#include "ui/dialogs/amulet_dialogs.h"  // first: rules before Qt
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/burrow_wyrm_dialog.h"
#include "ui/dialogs/flip_amulet_dialog.h"
#include "ui/dialogs/grant_dialog.h"
#include "ui/dialogs/leader_dialog.h"
#include "ui/dialogs/move_advancement_dialog.h"
#include "ui/dialogs/priority_dialog.h"
#include "ui/dialogs/reorder_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/dialogs/spirit_to_wild_dialog.h"
#include "ui/dialogs/turn_dialog.h"

#include "ui/delegate/board_decision_dialogs.h"
#include "ui/delegate/board_discount_forward.h"
#include "ui/delegate/board_events.h"

#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "ui/board/anim/scene_item_places.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/dialogs/board_card_places.h"
#include "ui/framework/dialogs/dialog_service.h"

namespace kt {

namespace {

std::optional<BoardScene> SceneOf(PromptFamily kind) {
    switch (kind) {
        case PromptFamily::SelectCard: return BoardScene::SelectCard;
        case PromptFamily::SelectLeader: return BoardScene::SelectLeader;
        case PromptFamily::SelectAmulet: return BoardScene::SelectAmulet;
        case PromptFamily::FlipAmulet: return BoardScene::FlipAmulet;
        case PromptFamily::ReorderCards: return BoardScene::ReorderCards;
        case PromptFamily::PassDevice: return BoardScene::PlayerTurn;
        case PromptFamily::AbilityAndResourceGrant: return BoardScene::CardAbilityAndResourceModify;
        case PromptFamily::MoveAdvancement: return BoardScene::MoveAdvancement;
        case PromptFamily::SelectAbility: return BoardScene::SelectAdvancement;
        case PromptFamily::DiscountAdvancement: return BoardScene::DiscountAdvancement;
        case PromptFamily::CurrencyExchange: return BoardScene::CurrencyExchange;
        case PromptFamily::SpiritToWild: return BoardScene::PlayerResourceModify;
        case PromptFamily::BurrowWyrm: return BoardScene::BurrowWyrm;
        case PromptFamily::AdvancementPriority: return BoardScene::AdvancementPrioritySelect;
        case PromptFamily::Choice: return std::nullopt;  // the dialog service's
    }
    return std::nullopt;
}

// A kind this board cannot show yet answers "cancelled", so the flow queues its declined answer.
template <class T>
void NotShown(PromptFamily kind, DecisionAnswer<T>& answer) {
    Log::Warning(std::string("The board has no ") + std::string(ToString(kind)) + " dialog: the decision is cancelled");
    if (answer) answer(std::nullopt);
}

DialogSource SourceOf(const PromptSource& asking) {
    DialogSource s;
    s.card = CardRef(asking.CardID);
    s.tarn = TarnCardRef(asking.TarnCardID);
    s.activeAdvancement = AdvancementRef(asking.AdvancementID);
    s.amulet = AmuletRef(asking.AmuletID);
    return s;
}

AnswerCallback Ids(DecisionAnswer<std::vector<int32_t>> answer) {
    return [answer = std::move(answer)](const DialogAnswer& a) {
        if (a.cancelled) answer(std::nullopt);
        else answer(a.ids);
    };
}

// The start-of-game choices answer one id; anything else reads as cancelled.
AnswerCallback OneId(DecisionAnswer<int32_t> answer) {
    return [answer = std::move(answer)](const DialogAnswer& a) {
        if (a.cancelled || a.ids.size() != 1) answer(std::nullopt);
        else answer(a.ids.front());
    };
}

// Waits for the dialog service's answer and hands it on, exactly once: a stopped wait (the
// board's scheduler stopping) answers "cancelled" as it is destroyed.
Routine AwaitChoice(std::shared_ptr<AsyncTaskStatusT<bool>> result, DecisionAnswer<bool> answer) {
    struct Once {
        DecisionAnswer<bool> answer;
        ~Once() {
            if (answer) answer(std::nullopt);
        }
    } once{std::move(answer)};
    co_await *result;
    auto a = std::exchange(once.answer, nullptr);
    if (result->Cancelled()) a(std::nullopt);
    else a(result->Result());
}

std::optional<QString> LabelOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return QString::fromStdString(text);
}

QString Shown(const PromptText& text, const TextLookup& lookup) {
    return QString::fromStdString(Localise(text, lookup));
}

// The board's field cards as the player area's layouts draw them: the item whose `view` is the
// card's widget in a seat's HUD, searched under the board's canvas.
class BoardCardPlaces final : public IBoardCardPlaces {
public:
    BoardCardPlaces(BoardDecisionDialogs::SceneLookup scenes, BoardDecisionDialogs::StateLookup state)
        : _scenes(std::move(scenes)), _state(std::move(state)) {}
    ~BoardCardPlaces() override {
        for (auto& [id, hidden] : _hidden)
            if (hidden.item) hidden.item->setOpacity(hidden.opacity);
    }

    std::optional<QRectF> FieldCardSceneRect(int32_t cardId) const override {
        QQuickItem* item = ItemOf(cardId);
        if (!item) return std::nullopt;
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (r.isEmpty()) return std::nullopt;
        return r;
    }

    void SetFieldCardHidden(int32_t cardId, bool hidden) override {
        if (!hidden) {
            const auto it = _hidden.find(cardId);
            if (it == _hidden.end()) return;
            if (it->second.item) it->second.item->setOpacity(it->second.opacity);
            _hidden.erase(it);
            return;
        }
        if (_hidden.count(cardId)) return;
        QQuickItem* item = ItemOf(cardId);
        if (!item) return;
        _hidden[cardId] = {item, item->opacity()};
        item->setOpacity(0);
    }

private:
    struct Hidden {
        QPointer<QQuickItem> item;
        double opacity = 1;
    };
    QQuickItem* ItemOf(int32_t cardId) const {
        auto* area = qobject_cast<KTPlayerAreaSceneRoot*>(_scenes ? _scenes(BoardScene::PlayerArea) : nullptr);
        GameState* gs = _state ? _state() : nullptr;
        if (!area || !gs) return nullptr;
        // A hidden card's item stays the one found, drawn or not.
        if (const auto it = _hidden.find(cardId); it != _hidden.end() && it->second.item) return it->second.item;
        QQuickItem* root = area->parentItem() ? area->parentItem() : area;
        for (int32_t seat = 0; seat < gs->NumPlayers(); ++seat) {
            PlayerHUD* hud = area->GetPlayerHUD(seat);
            QObject* widget = hud ? hud->GetFieldCard(CardRef(cardId)) : nullptr;
            if (QQuickItem* item = widget ? FindItemDrawing(root, widget) : nullptr) return item;
        }
        return nullptr;
    }
    BoardDecisionDialogs::SceneLookup _scenes;
    BoardDecisionDialogs::StateLookup _state;
    std::map<int32_t, Hidden> _hidden;
};

}  // namespace

BoardDecisionDialogs::BoardDecisionDialogs(SceneLookup scenes, StateLookup state, ChoiceLookup choice, TextLookup text)
    : _scenes(std::move(scenes)),
      _state(std::move(state)),
      _choice(std::move(choice)),
      _text(std::move(text)),
      _places(std::make_shared<BoardCardPlaces>(_scenes, _state)) {}

bool BoardDecisionDialogs::IsChoiceOpen() const {
    const ChoiceDialogs c = _choice ? _choice() : ChoiceDialogs{};
    return c.service && c.service->IsDialogOpen();
}

void BoardDecisionDialogs::OpenChoice(const ChoicePrompt& request, DecisionAnswer<bool> answer) {
    const ChoiceDialogs c = _choice ? _choice() : ChoiceDialogs{};
    if (!c.service || !c.owner || !c.routines) return NotShown(PromptFamily::Choice, answer);
    auto result = c.service->RunChoiceDialog(c.owner, Shown(request.Title, _text), Shown(request.Message, _text),
                                             LabelOf(Localise(request.Yes, _text)), LabelOf(Localise(request.No, _text)),
                                             request.Cancellable, request.YesDestructive);
    c.routines->Start(AwaitChoice(std::move(result), std::move(answer)), "choice dialog");
}

QObject* BoardDecisionDialogs::Root(PromptFamily kind) const {
    const auto scene = SceneOf(kind);
    return scene && _scenes ? _scenes(*scene) : nullptr;
}

bool BoardDecisionDialogs::IsTransitioning(PromptFamily kind) const {
    auto* root = qobject_cast<DecisionDialogRoot*>(Root(kind));
    return root && root->IsTransitioning();
}

bool BoardDecisionDialogs::IsActive(PromptFamily kind) const {
    auto* root = qobject_cast<DecisionDialogRoot*>(Root(kind));
    return root && root->IsOpen();
}

void BoardDecisionDialogs::Close(PromptFamily kind) {
    if (auto* root = qobject_cast<DecisionDialogRoot*>(Root(kind))) root->CloseCancelled();
}

void BoardDecisionDialogs::ShowRefusal(PromptFamily kind, const std::string& reasonKey) {
    Log::Warning(std::string("The ") + std::string(ToString(kind)) + " dialog's answer was refused: " + reasonKey);
    if (auto* root = qobject_cast<DecisionDialogRoot*>(Root(kind))) root->ShowRefusal(QString::fromStdString(reasonKey));
}

void BoardDecisionDialogs::OpenSelectCard(const CardChoicePrompt& request, DecisionAnswer<std::vector<int32_t>> answer) {
    auto* root = qobject_cast<KTSelectCardDialogRoot*>(Root(PromptFamily::SelectCard));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::SelectCard, answer);
    SelectCardRequest r;
    r.invokingPlayerIdx = request.Seat;
    r.targetPlayerIdx = request.TargetSeat;
    r.advancements = request.Kind == CardChoicePrompt::Items::Advancements;
    r.several = request.Several;
    r.maxSelections = request.MaxSelections;
    r.ids = request.Ids;
    r.source = SourceOf(request.Source);
    r.titleKey = QString::fromStdString(request.TitleKey);
    r.acceptKey = QString::fromStdString(request.AcceptKey);
    r.cancelKey = QString::fromStdString(request.CancelKey);
    root->Open(r, *gs, Ids(std::move(answer)));
}

void BoardDecisionDialogs::OpenSelectLeader(const LeaderPrompt& request, DecisionAnswer<int32_t> answer) {
    auto* root = qobject_cast<KTSelectLeaderDialogRoot*>(Root(PromptFamily::SelectLeader));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::SelectLeader, answer);
    root->Open(request.Seat, request.LeaderIds, *gs, OneId(std::move(answer)));
}

void BoardDecisionDialogs::OpenSelectAmulet(const AmuletPrompt& request, DecisionAnswer<int32_t> answer) {
    auto* root = qobject_cast<KTSelectAmuletDialogRoot*>(Root(PromptFamily::SelectAmulet));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::SelectAmulet, answer);
    root->Open(request.Seat, request.AmuletIds, *gs, OneId(std::move(answer)));
}

void BoardDecisionDialogs::OpenReorderCards(const ReorderPrompt& request,
                                            DecisionAnswer<std::vector<int32_t>> answer) {
    auto* root = qobject_cast<KTReorderCardsDialogRoot*>(Root(PromptFamily::ReorderCards));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::ReorderCards, answer);
    root->Open(request.Seat, request.CardIds, *gs, DialogSource{}, QString::fromStdString(request.CaptionKey),
               Ids(std::move(answer)));
}

void BoardDecisionDialogs::ShowPassDevice(const PassDevicePrompt& request) {
    auto* root = qobject_cast<KTPlayerTurnDialogRoot*>(Root(PromptFamily::PassDevice));
    GameState* gs = _state ? _state() : nullptr;
    if (root && gs) root->StartTurnDialog(*gs, request.Seat);
}

void BoardDecisionDialogs::OpenAbilityAndResourceGrant(const GrantPrompt& request,
                                                       DecisionAnswer<std::vector<int32_t>> answer) {
    auto* root = qobject_cast<KTCardAbilityAndResourceModifyDialogRoot*>(Root(PromptFamily::AbilityAndResourceGrant));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::AbilityAndResourceGrant, answer);
    root->Open({request.Seat, request.SourceCardIds, request.TargetCardIds, SourceOf(request.Source)}, *gs,
               Ids(std::move(answer)));
}

void BoardDecisionDialogs::OpenMoveAdvancement(const MoveAdvancementPrompt& request,
                                               DecisionAnswer<MoveAdvancementAnswer> answer) {
    auto* root = qobject_cast<KTMoveAdvancementDialogRoot*>(Root(PromptFamily::MoveAdvancement));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::MoveAdvancement, answer);
    root->Open({request.Seat, request.SourceCardIds, request.TargetCardIds, SourceOf(request.Source)}, *gs,
               [answer = std::move(answer)](const DialogAnswer& a) {
                   if (a.cancelled || a.ids.size() != 4) return answer(std::nullopt);
                   answer(MoveAdvancementAnswer{a.ids[0], a.ids[1], a.ids[2], a.ids[3]});
               });
}

void BoardDecisionDialogs::OpenBurrowWyrm(const BurrowWyrmPrompt& request, DecisionAnswer<bool> answer) {
    auto* root = qobject_cast<KTBurrowWyrmDialogRoot*>(Root(PromptFamily::BurrowWyrm));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::BurrowWyrm, answer);
    root->SetBoardCardPlaces(_places);
    root->Open(request.Seat, request.CardID, *gs, [answer = std::move(answer)](const DialogAnswer& a) {
        if (a.cancelled || a.ids.size() != 1) return answer(std::nullopt);
        answer(a.ids.front() != 0);
    });
}

void BoardDecisionDialogs::OpenAdvancementPriority(const PriorityPrompt& request,
                                                   DecisionAnswer<int32_t> answer) {
    auto* root = qobject_cast<KTAdvancementPrioritySelectDialogRoot*>(Root(PromptFamily::AdvancementPriority));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::AdvancementPriority, answer);
    // The conflict goes to the dialog service's message when the board has one.
    root->SetDialogService(_choice ? _choice().service : nullptr);
    root->Open({request.Seat, request.AdvancementIds, request.PurchasedAdvancementID, request.TargetCardID}, *gs,
               OneId(std::move(answer)));
}

namespace {
bool CarriesLeader(GameState& gs, int32_t cardId) {
    CardIndex& cards = gs.GetCardIndex();
    if (!cards.Contains(cardId)) return false;
    AdvancementIndex& advancements = gs.GetAdvancementIndex();
    for (const AdvancementRef& adv : cards.Get(cardId).AdvancementRefs())
        if (advancements.Contains(adv.ID) && advancements.Get(adv.ID).IsLeader()) return true;
    return false;
}
}  // namespace

void BoardDecisionDialogs::OpenSelectAbility(const AbilityPrompt& request, DecisionAnswer<AbilityAnswer> answer) {
    auto* root = qobject_cast<KTSelectAdvancementDialogRoot*>(Root(PromptFamily::SelectAbility));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::SelectAbility, answer);
    root->SetBoardCardPlaces(_places);
    // A card that carries a leader is the leader's upgrade dialog for the board's listeners: its
    // showing and its going are raised (before it opens, since a refused card answers at once).
    const bool leader = CarriesLeader(*gs, request.CardID);
    RoutineScheduler* routines = _choice ? _choice().routines : nullptr;
    if (leader) RaiseOnBoard(*gs, routines, std::make_shared<ToggleShowUpgradeLeaderDialog>(true));
    root->Open(request.Seat, request.CardID, *gs,
               [answer = std::move(answer), leader, routines, state = _state, gs](std::optional<AbilityChoice> c) {
        if (leader && state && state() == gs)
            RaiseOnBoard(*gs, routines, std::make_shared<ToggleShowUpgradeLeaderDialog>(false));
        if (!c) return answer(std::nullopt);
        const bool upgrade = c->kind == AbilityChoice::Kind::UpgradeLeader;
        answer(AbilityAnswer{upgrade ? AbilityAnswer::Kind::UpgradeLeader : AbilityAnswer::Kind::Advancement,
                                   c->advancementId, c->vertical, c->hasTempAbility});
    });
}
void BoardDecisionDialogs::OpenDiscountAdvancement(const DiscountPrompt& request,
                                                   DecisionAnswer<std::vector<Placement>> answer) {
    auto* root = qobject_cast<KTDiscountAdvancementDialogRoot*>(Root(PromptFamily::DiscountAdvancement));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::DiscountAdvancement, answer);
    OpenDiscountDialog(*root, request, *gs, std::move(answer));
}
void BoardDecisionDialogs::OpenCurrencyExchange(const CurrencyExchangePrompt& request, DecisionAnswer<Currency> answer) {
    auto* root = qobject_cast<KTCurrencyExchangeDialogRoot*>(Root(PromptFamily::CurrencyExchange));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::CurrencyExchange, answer);
    OpenExchangeDialog(*root, request, *gs, std::move(answer));
}
void BoardDecisionDialogs::OpenSpiritToWild(const SpiritToWildPrompt& request, DecisionAnswer<Currency> answer) {
    auto* root = qobject_cast<KTPlayerResourceModifyDialogRoot*>(Root(PromptFamily::SpiritToWild));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::SpiritToWild, answer);
    // Shown as the Tarn card or the field card it resolved to; anything else the dialog refuses.
    const PromptSource& a = request.Source;
    const ePCard type = a.TarnCardID != kNullCardId ? ePCard::TarnCard : a.CardID != kNullCardId ? ePCard::Card : a.Type;
    const int32_t id = type == ePCard::TarnCard ? a.TarnCardID : type == ePCard::Card ? a.CardID : a.ID;
    root->Open(request.Seat, *gs, request.Available, type, id, request.Cost, std::move(answer));
}

void BoardDecisionDialogs::OpenFlipAmulet(const FlipAmuletPrompt& request, DecisionAnswer<bool> answer) {
    auto* root = qobject_cast<KTFlipAmuletDialogRoot*>(Root(PromptFamily::FlipAmulet));
    GameState* gs = _state ? _state() : nullptr;
    if (!root || !gs) return NotShown(PromptFamily::FlipAmulet, answer);
    root->Open(request.Seat, Shown(request.Title, _text), Shown(request.Message, _text),
               request.AmuletID, *gs, std::move(answer));
}

}  // namespace kt
