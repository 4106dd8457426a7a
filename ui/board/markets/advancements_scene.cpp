/*
 * Drives the row of advancement cards in the market and the six counters beside it, mirroring the
 * game state's commons. Mounting must come first: it builds the row, stores the game state and
 * fills in the Fertile Soils and counters, and until then most calls return early. Changes to the
 * row follow one pattern: record the slot centres, insert, remove or reorder cards, then relayout
 * from the old centres and refresh the scroll extent and button menu. Ordinary cards are found by
 * advancement ID, while Fertile Soils share one card per slot kind. Animated steps are coroutines,
 * which guard against the scene or a card being destroyed while they wait.
 */
#include "ui/board/markets/advancements_scene.h"

#include <algorithm>

#include "audio/kt_sfx_event.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/advancement.h"

namespace kt {

namespace {
// UpdateFertileSoil walks the kinds in this order, so it also decides the order in which their
// cards are inserted.
constexpr eSlot kSoilKinds[] = {eSlot::Upper, eSlot::Middle, eSlot::Lower};
constexpr const char* kFertileSoil = "FertileSoil";

bool IsFertileSoil(const Advancement& adv) { return adv.Data().ObjectName == kFertileSoil; }

// The layout on the 1920×1080 board: the counters at the left of the bottom edge, the row beside
// them; the row grows upwards about its bottom edge's middle.
constexpr QRectF kCounts(16, 846, 196, 222);
constexpr QRectF kScrollView(226, 840, 1680, 234);
// The card fills the frame's height exactly: 8 above, 218 of card and 8 below make the 234 of
// kScrollView, so a change to one of these numbers needs the others adjusted.
MarketRowGeometry RowGeometry() {
    MarketRowGeometry g;
    g.origin = {8, 8};
    g.cardWidth = 150;
    g.cardHeight = 218;
    g.gap = 12;
    g.cardScale = 150 / MarketSceneRoot::kCardWidth;
    return g;
}
}  // namespace

KTAdvancementsSceneRoot::KTAdvancementsSceneRoot(QQuickItem* parent)
    : MarketSceneRoot(parent), _model(new MarketRowModel([](QObject* o) {
          // The model identifies a card by its advancement's ID; a card that holds no advancement
          // yet, or an object of another type, reports -1.
          auto* card = qobject_cast<CommonsAdvancementCard*>(o);
          return card && card->AdvancementRef ? card->AdvancementRef->ID : -1;
      }, this)) {
    LayOut(kScrollView, kCounts, 1920);
}

void KTAdvancementsSceneRoot::LayOut(QRectF scrollView, QRectF counts, double screenWidth) {
    // The second argument is the frame's bottom middle in its own coordinates, the point the row
    // grows about.
    SetFrame({scrollView, {scrollView.width() / 2, scrollView.height()}}, counts);
    // The decks stand in the counters' top line, the Fertile Soils in the lower one; discarded
    // cards leave past the right edge of the screen.
    const double step = (counts.width() - 20) / 3;
    // With the desktop counters the step is (196 - 20) / 3, about 58.7, so the three decks start
    // at x 26, 84.7 and 143.3. The Fertile Soil point reuses the middle column, 112 lower.
    for (int l = 0; l < 3; ++l) _drawPoints[l] = QRectF(counts.x() + 10 + l * step, counts.y() + 16, 50, 72);
    _fertileSoilDrawPoint = QRectF(counts.x() + 10 + step, counts.y() + 128, 50, 72);
    _discardPoint = QRectF(screenWidth + 20, scrollView.y() + 40, 60, 88);
}

void KTAdvancementsSceneRoot::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    MarketSceneRoot::geometryChange(newGeometry, oldGeometry);
    // Only a real change of width lays the row out again; a width of zero, as an item has before
    // it is sized, is ignored.
    if (newGeometry.width() != oldGeometry.width() && newGeometry.width() > 0) FitToWidth(newGeometry.width());
}

void KTAdvancementsSceneRoot::FitToWidth(double width) {
    // The reference row's margin to the right edge (1920 − 226 − 1680), on any width.
    constexpr double kRightMargin = 14, kLeastWidth = 300;
    // At width 1920 this gives 1920 - 226 - 14 = 1680, the reference row. At 500 the remainder is
    // 260, so the least width of 300 applies and the row runs past the right edge.
    const double rowWidth = std::max(kLeastWidth, width - kScrollView.x() - kRightMargin);
    LayOut(QRectF(kScrollView.x(), kScrollView.y(), rowWidth, kScrollView.height()), kCounts, width);
    RelayoutCards();
}

KTAdvancementsSceneRoot::~KTAdvancementsSceneRoot() = default;

// Out-of-range seats are clamped rather than refused: with four players, -1 gives seat 0 and 7
// gives seat 3. The empty check has to come first, because the clamp's upper bound would otherwise
// be -1, below its lower one. The pointer refers into the Players vector and is only good while
// that vector isn't reallocated.
Player* KTAdvancementsSceneRoot::LocalPlayer(int localPlayerIdx) const {
    GameState* gs = State();
    if (!gs || gs->Players.empty()) return nullptr;
    const int idx = std::clamp(localPlayerIdx, 0, gs->NumPlayers() - 1);
    return &gs->Players[static_cast<std::size_t>(idx)];
}

Routine KTAdvancementsSceneRoot::MountRoutine(GameState& gameState, GameController& gameController) {
    if (!IsSetUp()) throw std::logic_error("KTAdvancementsSceneRoot: Setup comes before mounting");
    // A board mounts its scenes once; a second mount keeps the row it built.
    if (_row) {
        Log::Warning("KTAdvancementsSceneRoot: already mounted; the second mount is ignored");
        co_return;
    }
    // The commons get the advancement index before the Fertile Soils are counted and looked up
    // further down.
    gameState.Commons.SetIndex(gameState.GetAdvancementIndex());
    Display()->settings.expandedScale = [] { return kExpandedScale; };
    Display()->settings.expandedOffset = [] { return QPointF(0, -80); };
    Display()->settings.hiddenOffset = QPointF(0, 270);
    _row = std::make_unique<Row>(
        *_services.cards->tweens, *_model,
        [this] {
            // Cards start inactive, so one that the row has built but not yet handed out isn't
            // seen. Any change a card's root reports makes the scene work out again which cards
            // are raised.
            auto* card = new CommonsAdvancementCard(*_services.cards, CardSlots(), &CardScroll(), this, PhoneCardScroll());
            card->Root()->setActive(false);
            connect(card->Root(), &CardRoot::changed, this, [this] { UpdateRaised(); });
            return card;
        },
        RowGeometry(), [this](QPointF p) { return ContentToMarket(p); },
        [this] { return Display()->rowScale(); });
    _row->Fill(kPoolSize);
    // Must precede the two updates below: both read the state through State() and return without
    // doing anything while it is null.
    SetGameState(&gameState);
    // A negative index, when there is no local player, falls back to seat 0.
    const int localPlayerIdx = std::max(gameController.GetLocalPlayerIdx(), 0);
    UpdateFertileSoil(localPlayerIdx);
    UpdateCardCounts();
    co_await NextFrame{};
}

// Entries 0 to 2 hold the deck sizes by level, entries 3 to 5 the Fertile Soils as Upper, Middle,
// Lower. Two Upper soils and one Lower give "2", "0", "1" in the last three.
void KTAdvancementsSceneRoot::UpdateCardCounts() {
    GameState* gs = State();
    if (!gs) return;
    const Commons& c = gs->Commons;
    _counts[0] = QString::number(c.Level1Deck.Count());
    _counts[1] = QString::number(c.Level2Deck.Count());
    _counts[2] = QString::number(c.Level3Deck.Count());
    int soils[3] = {0, 0, 0};
    for (const AdvancementRef& ref : c.FertileSoils) {
        switch (ref.GetAdvancement(gs->GetAdvancementIndex()).Slot()) {
            case eSlot::Upper: ++soils[0]; break;
            case eSlot::Middle: ++soils[1]; break;
            case eSlot::Lower: ++soils[2]; break;
            default: break;  // other slots are not counted
        }
    }
    for (int i = 0; i < 3; ++i) _counts[static_cast<std::size_t>(3 + i)] = QString::number(soils[i]);
    emit countsChanged();
}

void KTAdvancementsSceneRoot::Sort() {
    const AdvancementIndex& index = State()->GetAdvancementIndex();
    // Pairs compare by cost first and level second: (3, 2) comes before (4, 1) but after (3, 1). A
    // card without an advancement counts as (0, 0) and goes to the front. The state is used
    // unchecked here, so the caller must have made sure there is one.
    auto key = [&index](CommonsAdvancementCard* c) {
        if (!c->AdvancementRef) return std::pair<int, int>(0, 0);
        const AdvancementData& d = c->AdvancementRef->GetAdvancement(index).Data();
        return std::pair<int, int>(d.Cost, d.Level);
    };
    _row->OrderBy([&key](CommonsAdvancementCard* a, CommonsAdvancementCard* b) { return key(a) < key(b); });
}

// The centres are recorded before the card is taken, so the relayout can start the others from
// where they stood. Init must come before Sort, which reads the advancement's cost and level from
// the card. Without animateIn the card gets its place in the row but is left inactive.
Routine KTAdvancementsSceneRoot::AddAdvancement(AdvancementRef advancement, int localPlayerIdx, bool animateIn) {
    GameState* gs = State();
    Player* player = LocalPlayer(localPlayerIdx);
    if (!gs || !player) co_return;
    const auto before = _row->SlotCentres();
    CommonsAdvancementCard* card = _row->Take();
    card->Init(advancement, *gs, *player);
    CardRoot* root = card->Root();
    root->setPosition({});
    root->setScale({1, 1});
    root->setActive(true);
    Sort();
    _row->Relayout(before, card);
    UpdateExtent();
    UpdateButtonMenu();
    UpdateCardCounts();
    if (!animateIn) {
        root->setActive(false);
        co_return;
    }
    const int level = advancement.GetAdvancement(gs->GetAdvancementIndex()).Data().Level;
    // Read after the relayout and before the flight, this is the scale the card must end with; it
    // is put back once the flight is over.
    const QPointF scale = root->scale();
    PlaySound(static_cast<int32_t>(KTSFXEvent::CardDraw));
    // A card of no deck's level is not placed at a draw point; it still settles into place.
    TweenPtr grow = _row->FlyIn(card, DrawPoint(level), Fast());
    const QPointer<CardRoot> alive(root);  // the market may go while the card flies
    co_await grow;
    // After the wait only the guarded root is touched, no member of the scene, since the scene may
    // be gone by then.
    if (alive) alive->setScale(scale);
}

// All the cards fly at the same time, and the counters are refreshed once after the shared
// duration. Advancements that have no card in the market are skipped.
Routine KTAdvancementsSceneRoot::DiscardAdvancements(std::vector<AdvancementRef> advancementRefs) {
    if (!State()) co_return;
    TweenRunner& tweens = *_services.cards->tweens;
    std::vector<TweenPtr> flights;
    for (const AdvancementRef& ref : advancementRefs) {
        CommonsAdvancementCard* card = GetAdvancement(ref);
        if (!card) continue;
        auto& t = _row->TweensOf(card);
        // A layout tween still running on the card would pull its position against the flight.
        t.Kill();
        CardRoot* root = card->Root();
        // Converts the discard point from market coordinates to the card's parent. On the 1920
        // layout its centre is (1970, 924); with a parent origin of (226, 840) and scale 1 the
        // target is (1744, 84), with scale 0.5 it is (3488, 168). A scale of zero is taken as 1 to
        // avoid dividing by it.
        const QPointF to = (_discardPoint.center() - root->ParentOrigin) / (root->ParentScale == 0 ? 1 : root->ParentScale);
        t.position = tweens.Property(root, "position", to, DISCARD_ANIM_DURATION);
        QPointer<CommonsAdvancementCard> guard(card);
        t.position->OnComplete([this, guard] {
            // The card or the row may have gone before the flight completes.
            if (!guard || !_row) return;
            // The others close up over the gap rather than jump into it.
            const auto before = _row->SlotCentres();
            _row->Remove(guard, false);
            _row->Relayout(before);
            UpdateExtent();
            UpdateButtonMenu();
        });
        flights.push_back(t.position);
    }
    // Nothing steps the tweens in a headless run: the cards leave at once.
    if (RunningHeadless())
        for (const TweenPtr& f : flights) f->Complete();
    const QPointer<KTAdvancementsSceneRoot> self(this);
    co_await Wait(DISCARD_ANIM_DURATION);
    // This coroutine can outlive the scene during the wait, so the members are reached only if the
    // scene still exists.
    if (self) UpdateCardCounts();
}

// Brings the shared card of each kind in line with the state: removes it at a count of zero,
// inserts it when the kind appears, and otherwise shows the first matching soil in the card
// already there.
void KTAdvancementsSceneRoot::UpdateFertileSoil(int localPlayerIdx) {
    GameState* gs = State();
    Player* player = LocalPlayer(localPlayerIdx);
    if (!gs || !player) return;
    const AdvancementIndex& index = gs->GetAdvancementIndex();
    int insertIdx = 0;
    for (eSlot kind : kSoilKinds) {
        const int count = gs->Commons.FertileSoilCount(kind);
        // A reference into the map, so assigning to it updates the stored card. Looking up a kind
        // for the first time creates a null entry, and a removed kind also stays in the map as
        // null.
        CommonsAdvancementCard*& entry = _fertileSoilCards[kind];
        if (count == 0) {
            if (entry) {
                const auto before = _row->SlotCentres();
                _row->Remove(entry, true);
                _row->Relayout(before);
                entry = nullptr;
                UpdateExtent();
                UpdateButtonMenu();
            }
            continue;
        }
        const auto& soils = gs->Commons.FertileSoils;
        auto it = std::find_if(soils.begin(), soils.end(),
                               [&](const AdvancementRef& r) { return r.GetAdvancement(index).Slot() == kind; });
        // A count without a matching Fertile Soil is a broken game state.
        if (it == soils.end())
            throw std::logic_error("Fertile Soils of slot " + std::to_string(static_cast<int>(kind)) +
                                   " are counted but none is in the market");
        const bool wasEmpty = entry == nullptr;
        // A first soil (no card, count 1) starts at the origin without a flight. A kind first seen
        // with a count of 3 keeps the place the relayout gave it, also without a flight, because
        // its root was just activated. A card already in the row stays put if active and flies in
        // if it was hidden.
        const bool isNew = wasEmpty && count == 1;
        if (wasEmpty) {
            const auto before = _row->SlotCentres();
            entry = _row->Insert(insertIdx);
            entry->Root()->setActive(true);
            _row->Relayout(before, entry);
            UpdateExtent();
            UpdateButtonMenu();
        }
        CommonsAdvancementCard* card = entry;
        CardRoot* root = card->Root();
        // The purchase animation hides the card it starts from: the next one flies in.
        const bool flyIn = !isNew && !root->active();
        // The position and the active flag above are both read before the card is initialised and
        // activated again; later they would no longer tell what the card was doing.
        const QPointF kept = root->position();
        card->Init(*it, *gs, *player);
        root->setScale({1, 1});
        root->setActive(true);
        root->setPosition(isNew ? QPointF() : kept);
        _model->Sync(_model->Cards());  // the widget may show another card now
        if (flyIn) _row->FlyIn(card, _fertileSoilDrawPoint, Fast());
        // Counts only the kinds present, so with no Upper soil the Middle card is inserted at 0,
        // and an Upper one that appears later goes in ahead of it.
        ++insertIdx;
    }
}

// The map can hold null entries, so a null card may match; callers check for null first.
bool KTAdvancementsSceneRoot::IsFertileSoilCard(const CommonsAdvancementCard* card) const {
    for (const auto& [kind, c] : _fertileSoilCards)
        if (c == card) return true;
    return false;
}

// A Fertile Soil's card stays, as it stands for all soils of its kind; UpdateFertileSoil decides
// when it goes. The counters are refreshed even if no card was found.
void KTAdvancementsSceneRoot::TakeAdvancement(AdvancementRef advancementRef) {
    CommonsAdvancementCard* card = GetAdvancement(advancementRef);
    if (card && !IsFertileSoilCard(card)) {
        const auto before = _row->SlotCentres();
        _row->Remove(card, true);
        _row->Relayout(before);
        UpdateExtent();
        UpdateButtonMenu();
    }
    UpdateCardCounts();
}

CommonsAdvancementCard* KTAdvancementsSceneRoot::GetAdvancement(AdvancementRef advancementRef) const {
    GameState* gs = State();
    // An ID the index doesn't know yields null here instead of reaching the lookup below.
    if (!gs || !gs->GetAdvancementIndex().Contains(advancementRef.ID)) return nullptr;
    return GetAdvancement(advancementRef.GetAdvancement(gs->GetAdvancementIndex()));
}

CommonsAdvancementCard* KTAdvancementsSceneRoot::GetAdvancement(const Advancement& advancement) const {
    if (!_row) return nullptr;
    // Fertile Soils are matched by slot, not ID: the shared card carries the ID of just one of
    // them, so a search by ID would miss the others of that kind.
    if (IsFertileSoil(advancement)) return FertileSoilCard(advancement.Slot());
    return _row->Find([&](CommonsAdvancementCard* c) { return c->AdvancementRef && c->AdvancementRef->ID == advancement.ID; });
}

// Null means either that the kind was never looked up or that its card has been removed.
CommonsAdvancementCard* KTAdvancementsSceneRoot::FertileSoilCard(eSlot kind) const {
    auto it = _fertileSoilCards.find(kind);
    return it == _fertileSoilCards.end() ? nullptr : it->second;
}

QRectF KTAdvancementsSceneRoot::DrawPoint(int level) const {
    return level >= 1 && level <= 3 ? _drawPoints[level - 1] : QRectF();
}

// Judges each shown card twice: whether the player whose turn it is can buy it, and whether the
// viewed player can, which is passed on as the tint. When both are the same player the evaluation
// runs once.
void KTAdvancementsSceneRoot::UpdateAffordableDisplay(Player& turnPlayer, Player& viewedPlayer,
                                                      bool isLocalPlayerSpectator) {
    GameState* gs = State();
    if (!gs || !_row) return;
    auto contains = [](const std::vector<AdvancementRef>& list, const CommonsAdvancementCard* c) {
        return c->AdvancementRef && std::any_of(list.begin(), list.end(), [c](const AdvancementRef& r) {
                   return r.ID == c->AdvancementRef->ID;
               });
    };
    // Copies: the evaluation hands back a list that the next evaluation overwrites.
    const std::vector<AdvancementRef> affordable = turnPlayer.EvaluatePurchasableAdvancements(*gs);
    const std::vector<AdvancementRef> tinted =
        &viewedPlayer == &turnPlayer ? affordable : viewedPlayer.EvaluatePurchasableAdvancements(*gs);
    // The seat is worked out from the player's address, so turnPlayer must be an element of the
    // state's Players vector; a copy would give a meaningless index.
    const bool isHarvestPhase = gs->Turn.Phase == Turn::ePhase::Harvest &&
                                gs->Turn.PlayerIdx == static_cast<int32_t>(&turnPlayer - gs->Players.data());
    const int turnClan = turnPlayer.Config ? turnPlayer.Config->ClanIdx : 0;
    const int viewedClan = viewedPlayer.Config ? viewedPlayer.Config->ClanIdx : 0;
    for (CommonsAdvancementCard* c : _row->ShownInListOrder())
        c->SetAffordable(contains(affordable, c), contains(tinted, c), isHarvestPhase, turnClan, viewedClan,
                         isLocalPlayerSpectator);
}

std::vector<CommonsAdvancementCard*> KTAdvancementsSceneRoot::GetAdvancementCards() const {
    return _row ? _row->ShownInListOrder() : std::vector<CommonsAdvancementCard*>{};
}

namespace {
// Compares the data's object name regardless of case; a card without an advancement never matches.
bool NameMatches(const CommonsAdvancementCard* c, const QString& name) {
    const Advancement* adv = c->Advancement();
    return adv && QString::fromStdString(adv->Data().ObjectName).compare(name, Qt::CaseInsensitive) == 0;
}
}  // namespace

void KTAdvancementsSceneRoot::ToggleAdvancementTabGlow(bool toggle, const QString& commonsEntryName) {
    if (!_row) return;
    if (CommonsAdvancementCard* c = _row->Find([&](CommonsAdvancementCard* x) { return NameMatches(x, commonsEntryName); }))
        c->ToggleTabGlow(toggle);
}

void KTAdvancementsSceneRoot::ScrollToAdvancement(const QString& advancementName) {
    if (!_row) return;
    // Slots are numbered by place in the row, so the search uses row order and not list order; the
    // third card found gives slot 2. A name that isn't shown leaves the scroll position alone.
    const auto row = _row->ShownInRowOrder();
    auto it = std::find_if(row.begin(), row.end(), [&](CommonsAdvancementCard* c) { return NameMatches(c, advancementName); });
    if (it == row.end()) return;
    ScrollToSlot(_row->Geometry(), static_cast<int>(it - row.begin()));
}

MarketSceneRoot::CardGestures KTAdvancementsSceneRoot::GesturesOf(QObject* card) { return GesturesFor<CommonsAdvancementCard>(card); }

void KTAdvancementsSceneRoot::RelayoutCards() {
    // Passes no earlier centres, as no card has been added, removed or reordered, only the frame
    // has changed.
    if (_row) _row->Relayout({});
}

bool KTAdvancementsSceneRoot::HoldsLiftedCard() const {
    return _row && _row->Find([](CommonsAdvancementCard* c) { return c->Root()->overrideSorting(); });
}

// The cards' own length plus the left margin of 8 repeated on the right, 16 in all; zero before
// mounting.
double KTAdvancementsSceneRoot::ContentLength() const {
    if (!_row) return 0;
    const MarketRowGeometry& g = _row->Geometry();
    return g.Length(_row->ShownCount()) + 2 * g.origin.x();
}

// --- phone -------------------------------------------------------------------------------------

KTAdvancementsSceneMobileRoot::KTAdvancementsSceneMobileRoot(QQuickItem* parent) : KTAdvancementsSceneRoot(parent) {
    // The phone board stands upright (1080 × 1920): the market along its bottom edge.
    LayOut(QRectF(184, 1636, 890, 276), QRectF(6, 1640, 170, 272), 1080);
    UsePhoneScroll();
}

Routine KTAdvancementsSceneMobileRoot::MountRoutine(GameState& gameState, GameController& gameController) {
    // The phone scene may be destroyed while the base class mounts, and everything after that wait
    // uses its members.
    const QPointer<KTAdvancementsSceneMobileRoot> self(this);
    co_await KTAdvancementsSceneRoot::MountRoutine(gameState, gameController);
    if (!self) co_return;
    ConnectPhoneScroll(CommonsScrollRect::CommonsScrollRectType::ADVANCEMENTS);
    // The phone market opens expanded.
    ToggleExpanded(0.3);
    co_await NextFrame{};
}


}  // namespace kt
