/*
 * Builds and runs the two rows of Tarn cards, on the desktop and on the phone. Control starts in
 * MountRoutine, which needs Setup first: it fills both rows with inactive widgets and then stores
 * the game state, after which the board's calls act on the rows. Adding or removing a card follows
 * one pattern: record where the cards stand, change the row, lay out both rows with that record,
 * refresh the scroll extent. The rows share one scroll view, so the longer one sets its length.
 * The phone class replaces only the layout, the expanded size and the hidden offset.
 */
#include "ui/board/markets/tarns_scene.h"

#include <QVector2D>

#include <algorithm>
#include <stdexcept>

#include "audio/kt_sfx_event.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "rules/tarn_card.h"
#include "ui/host/screen.h"

namespace kt {

namespace {
// The layout on the 1920×1080 board: the counters at the left of the top edge, the two rows
// beside them, one above the other; the market grows downwards about its top edge's middle. The
// scroll view is wide enough for both rows whole when the market is enlarged.
constexpr QRectF kTarnCounts(16, 8, 150, 284);
// Four cards of 92 with three gaps of 10 and a margin of 8 at each end take 414; at scale 2 that
// is 828, which fits in the 860.
constexpr QRectF kTarnScrollView(176, 6, 860, 284);
// The phone board stands upright (1080 × 1920): the market along its top edge.
constexpr QRectF kPhoneCounts(6, 8, 170, 284);
constexpr QRectF kPhoneScrollView(184, 6, 890, 284);
// How far the phone's hidden strip rises: the whole of it, counters and cards' shadows, off the
// top edge.
constexpr double kPhoneHiddenLift = std::max(kPhoneCounts.bottom(), kPhoneScrollView.bottom()) + 16;
// Both rows share the x origin, so their cards stand in columns. Row 1 covers y 6 to 138 and row 2
// y 146 to 278, inside the scroll view's height of 284.
MarketRowGeometry RowGeometry(int level) {
    MarketRowGeometry g;
    g.origin = {8, level == 1 ? 6.0 : 146.0};
    g.cardWidth = 92;
    g.cardHeight = 132;
    g.gap = 10;
    g.cardScale = 92 / MarketSceneRoot::kCardWidth;
    return g;
}
// Gives the row models a card's id; -1 stands for an object that is no Tarn card or a pooled
// widget that holds no card yet.
int TarnId(QObject* o) {
    auto* card = qobject_cast<CommonsTarnCard*>(o);
    return card && card->TarnCardRef ? card->TarnCardRef->ID : -1;
}
}  // namespace

KTTarnsSceneRoot::KTTarnsSceneRoot(QQuickItem* parent) : MarketSceneRoot(parent) {
    // The models exist from construction on, long before the rows, because the layout reads them
    // through properties declared CONSTANT.
    for (auto& m : _models) m = new MarketRowModel(TarnId, this);
    LayOut(kTarnScrollView, kTarnCounts);
}

void KTTarnsSceneRoot::LayOut(QRectF scrollView, QRectF counts) {
    // The pivot is in the scroll view's own coordinates: for a width of 860 it is (430, 0), so
    // scaling widens both sides equally and leaves the top edge where it is.
    SetFrame({scrollView, {scrollView.width() / 2, 0}}, counts);
    // Each deck beside its row.
    _drawPoints[0] = QRectF(counts.x() + 12, counts.y() + 36, 56, 80);
    _drawPoints[1] = QRectF(counts.x() + 12, counts.y() + 176, 56, 80);
}

KTTarnsSceneRoot::~KTTarnsSceneRoot() = default;

Routine KTTarnsSceneRoot::MountRoutine(GameState& gameState, GameController& gameController) {
    (void)gameController;
    if (!IsSetUp()) throw std::logic_error("KTTarnsSceneRoot: Setup comes before mounting");
    // A board mounts its scenes once; a second mount keeps the row it built.
    if (_rows[0]) {
        Log::Warning("KTTarnsSceneRoot: already mounted; the second mount is ignored");
        co_return;
    }
    // Scale, offset and bottom extension are callbacks, so they reach the phone's overrides and
    // read the screen when they are called, not once at mounting.
    Display()->settings.expandedScale = [this] { return ExpandedScale(); };
    Display()->settings.expandedOffset = [this] { return QPointF(0, ExpandedMoveDelta()); };
    Display()->settings.hiddenOffset = QPointF(0, -200);
    Display()->settings.expandedBottomExtension = [this] { return SafeAreaBottomInset(); };
    for (int level = 1; level <= 2; ++level) {
        auto& row = _rows[static_cast<std::size_t>(level - 1)];
        row = std::make_unique<Row>(
            *_services.cards->tweens, *_models[static_cast<std::size_t>(level - 1)],
            [this] {
                auto* card = new CommonsTarnCard(*_services.cards, CardSlots(), &CardScroll(), this, PhoneCardScroll());
                // A pooled widget stays inactive until AddTarn gives it a card and switches it on.
                card->Root()->setActive(false);
                connect(card->Root(), &CardRoot::changed, this, [this] { UpdateRaised(); });
                return card;
            },
            RowGeometry(level), [this](QPointF p) { return ContentToMarket(p); },
            [this] { return Display()->rowScale(); });
        row->Fill(kPoolSizePerRow);
    }
    // Comes after both rows are built: the scene counts as mounted from here, and AddTarn tests
    // only the game state before it uses a row.
    SetGameState(&gameState);
    UpdateCardCounts();
    co_await NextFrame{};
}

void KTTarnsSceneRoot::UpdateCardCounts() {
    GameState* gs = State();
    if (!gs) return;
    _counts[0] = QString::number(gs->TarnCommons.Level1Deck.Count());
    _counts[1] = QString::number(gs->TarnCommons.Level2Deck.Count());
    emit countsChanged();
}

// Uses both rows unchecked, so callers first make sure the scene is mounted.
std::array<std::map<CommonsTarnCard*, QPointF>, 2> KTTarnsSceneRoot::SlotsOfBoth() const {
    return {_rows[0]->SlotCentres(), _rows[1]->SlotCentres()};
}

void KTTarnsSceneRoot::RelayoutBoth(const std::array<std::map<CommonsTarnCard*, QPointF>, 2>& before,
                                    const CommonsTarnCard* still) {
    _rows[0]->Relayout(before[0], still);
    _rows[1]->Relayout(before[1], still);
    // Last, because ContentLength counts the cards now shown.
    UpdateExtent();
}

Routine KTTarnsSceneRoot::AddTarn(TarnCardRef tarn, int level, int localPlayerIdx, bool animateIn) {
    GameState* gs = State();
    // An unmounted scene, a game without players or an id the card index lacks ends the routine
    // before a widget is taken.
    if (!gs || gs->Players.empty() || !gs->GetTarnCardIndex().Contains(tarn.ID)) co_return;
    Row& row = *RowOf(level);
    // Recorded before Take, while the centres are still those of the old row.
    const auto before = SlotsOfBoth();
    CommonsTarnCard* card = row.Take();
    // An index outside the seats goes to the nearest one: with four players, -1 becomes 0 and 7
    // becomes 3.
    const Player& seat = gs->Players[static_cast<std::size_t>(std::clamp(localPlayerIdx, 0, gs->NumPlayers() - 1))];
    card->Init(tarn, *gs, seat.Config ? seat.Config->ClanIdx : 0);
    CardRoot* root = card->Root();
    // The widget may have served an earlier card, so its position and scale are reset before it is
    // shown.
    root->setPosition({});
    root->setScale({1, 1});
    root->setActive(true);
    row.ListFollowsRow();
    RelayoutBoth(before, card);
    // A card drawn into the enlarged market keeps its unexpanded size when lifted.
    if (IsExpanded()) card->SetExpandedScale(ExpandedScale());
    row.TweensOf(card).Kill();
    UpdateButtonMenu();
    UpdateCardCounts();
    if (!animateIn) {
        root->setActive(false);
        co_return;
    }
    // The argument picks the row, the card's own data picks the deck it flies from. A level 1 card
    // added with level 2 stands in the second row but starts at the first deck.
    const int dataLevel = tarn.GetTarnCard(gs->GetTarnCardIndex()).Data().Level;
    // Read before FlyIn takes over the root's scale, so that the exact value can be put back once
    // the flight is over.
    const QPointF scale = root->scale();
    PlaySound(static_cast<int32_t>(KTSFXEvent::CardDraw));
    // A card of no deck's level is not placed at a draw point; it still settles into place.
    const QRectF from = dataLevel == 1 || dataLevel == 2 ? GetDrawPointForLevel(dataLevel) : QRectF();
    TweenPtr grow = row.FlyIn(card, from, Fast());
    const QPointer<CardRoot> alive(root);  // the market may go while the card flies
    co_await grow;
    if (alive) alive->setScale(scale);
}

CommonsTarnCard* KTTarnsSceneRoot::GetTarnCard(TarnCardRef tarnRef) const {
    // Testing the first row is enough: MountRoutine builds both without a wait in between.
    if (!_rows[0]) return nullptr;
    for (const auto& row : _rows)
        if (CommonsTarnCard* c = row->Find([&](CommonsTarnCard* w) { return w->TarnCardRef && w->TarnCardRef->ID == tarnRef.ID; }))
            return c;
    return nullptr;
}

void KTTarnsSceneRoot::DisablePurchasedCard(int cardID) {
    if (!_rows[0]) return;
    const auto before = SlotsOfBoth();
    for (const auto& row : _rows)
        if (CommonsTarnCard* c = row->Find([&](CommonsTarnCard* w) { return w->TarnCardRef && w->TarnCardRef->ID == cardID; }))
            row->Remove(c, false);
    // Runs for an unknown id as well, and then simply lays out the same cards again.
    RelayoutBoth(before);
    UpdateButtonMenu();
}

QRectF KTTarnsSceneRoot::GetDrawPointForLevel(int level) const {
    if (level != 1 && level != 2)
        throw std::out_of_range("A Tarn deck of level " + std::to_string(level) + " has no draw point");
    return _drawPoints[level - 1];
}

void KTTarnsSceneRoot::UpdateAffordableDisplay(Player& turnPlayer, Player& viewedPlayer, bool isLocalSpectator) {
    GameState* gs = State();
    if (!gs || !_rows[0]) return;
    const std::vector<TarnCardRef> affordable = turnPlayer.EvaluatePurchasableTarnCards(*gs);
    // When the acting seat is also the one viewed, its list serves both uses and is not worked out
    // twice.
    const std::vector<TarnCardRef> tinted =
        &viewedPlayer == &turnPlayer ? affordable : viewedPlayer.EvaluatePurchasableTarnCards(*gs);
    auto contains = [](const std::vector<TarnCardRef>& list, const CommonsTarnCard* c) {
        return c->TarnCardRef &&
               std::any_of(list.begin(), list.end(), [c](const TarnCardRef& r) { return r.ID == c->TarnCardRef->ID; });
    };
    // The seat index is the distance from the first player, so turnPlayer must be an element of
    // gs->Players and not a copy.
    const bool isHarvestPhase = gs->Turn.Phase == Turn::ePhase::Harvest &&
                                gs->Turn.PlayerIdx == static_cast<int32_t>(&turnPlayer - gs->Players.data());
    const int turnClan = turnPlayer.Config ? turnPlayer.Config->ClanIdx : 0;
    const int viewedClan = viewedPlayer.Config ? viewedPlayer.Config->ClanIdx : 0;
    for (CommonsTarnCard* c : GetTarnCards())
        c->SetAffordable(contains(affordable, c), contains(tinted, c), isHarvestPhase, turnClan, viewedClan,
                         isLocalSpectator);
}

std::vector<CommonsTarnCard*> KTTarnsSceneRoot::GetTarnCards() const {
    std::vector<CommonsTarnCard*> out;
    if (!_rows[0]) return out;
    for (const auto& row : _rows)
        for (CommonsTarnCard* c : row->ShownInListOrder()) out.push_back(c);
    return out;
}

void KTTarnsSceneRoot::ScrollToTarnCard(const QString& tarnCardName) {
    if (!_rows[0]) return;
    for (const auto& row : _rows) {
        // Row order matters here, since the place found is passed on as the slot to scroll to.
        // Level 1 is searched first, and an unknown name scrolls nothing.
        const auto shown = row->ShownInRowOrder();
        auto it = std::find_if(shown.begin(), shown.end(), [&](CommonsTarnCard* c) {
            const TarnCard* t = c->Tarn();
            return t && QString::fromStdString(t->Data().ObjectName).compare(tarnCardName, Qt::CaseInsensitive) == 0;
        });
        if (it == shown.end()) continue;
        ScrollToSlot(row->Geometry(), static_cast<int>(it - shown.begin()));
        return;
    }
}

QVector2D KTTarnsSceneRoot::GetScrollScale() const {
    const QVector3D s = GetScrollRectScale();
    return {s.x(), s.y()};
}

int KTTarnsSceneRoot::PoolSize(int level) const {
    const Row* row = RowOf(level);
    return row ? row->PoolSize() : 0;
}

MarketSceneRoot::CardGestures KTTarnsSceneRoot::GesturesOf(QObject* card) { return GesturesFor<CommonsTarnCard>(card); }

void KTTarnsSceneRoot::RelayoutCards() {
    if (!_rows[0]) return;
    for (const auto& row : _rows) row->Relayout({});
}

bool KTTarnsSceneRoot::HoldsLiftedCard() const {
    // Each row is tested by itself, because the second is still null while mounting fills the
    // first.
    for (const auto& row : _rows)
        if (row && row->Find([](CommonsTarnCard* c) { return c->Root()->overrideSorting(); })) return true;
    return false;
}

double KTTarnsSceneRoot::ContentLength() const {
    if (!_rows[0]) return 0;
    double longest = 0;
    for (const auto& row : _rows)
        longest = std::max(longest, row->Geometry().Length(row->ShownCount()) + 2 * row->Geometry().origin.x());
    return longest;
}

double KTTarnsSceneRoot::SafeAreaBottomInset() const {
    const IScreen* screen = _services.screen;
    if (!screen) return 0;
    // With a screen 2000 high whose safe area ends at 1940 the inset is 60; a safe area reaching
    // past the screen gives 0, not a negative inset.
    return std::max(0.0, screen->Size().height() - screen->SafeArea().bottom());
}

// --- phone -------------------------------------------------------------------------------------

KTTarnsSceneMobileRoot::KTTarnsSceneMobileRoot(QQuickItem* parent) : KTTarnsSceneRoot(parent) {
    // The base constructor has already laid out the desktop frame; this replaces it, draw points
    // included.
    LayOut(kPhoneScrollView, kPhoneCounts);
    UsePhoneScroll();
}

double KTTarnsSceneMobileRoot::ExpandedScale() const {
    const IScreen* screen = _services.screen;
    const double h = screen ? screen->Size().height() : 0;
    // Without a usable height the division below has no meaning, so the plain scale of 2 is used.
    if (h <= 0) return 2;
    // A safe area of 1900 on a screen of 2000 gives 2 − 0.05 × 2 = 1.9.
    return 2 - (1 - screen->SafeArea().height() / h) * 2;
}

int KTTarnsSceneMobileRoot::ExpandedMoveDelta() const {
    // An inset of 60 at scale 1.9 is 31.6, cut to 31, which makes 171.
    return static_cast<int>(SafeAreaBottomInset() / ExpandedScale()) + 140;
}

Routine KTTarnsSceneMobileRoot::MountRoutine(GameState& gameState, GameController& gameController) {
    const QPointer<KTTarnsSceneMobileRoot> self(this);
    // The base routine sets the hidden offset to -200, so the phone's own offset has to be written
    // after it and before the market is hidden.
    co_await KTTarnsSceneRoot::MountRoutine(gameState, gameController);
    // The scene may be destroyed during the wait above; nothing of it may be touched then.
    if (!self) co_return;
    ConnectPhoneScroll(CommonsScrollRect::CommonsScrollRectType::TARNS);
    Display()->hiddenTakesInput = true;
    // Hidden, the phone's strip leaves the screen whole, its counters with it: a part left
    // along the top edge showed the cards' feet cut off by the screen.
    Display()->settings.hiddenOffset = QPointF(0, -kPhoneHiddenLift);
    // The phone Tarn market starts hidden.
    SetHidden(!IsHidden(), 0.3);
    co_await NextFrame{};
}


}  // namespace kt
