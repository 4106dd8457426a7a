/*
 * Shows one card set as shelves of card views, spreads the making of those views over several
 * frames, and turns pad, mouse and wheel input into selection, scrolling and card opening. Opening
 * the browser runs a load that frees what was there, builds the new set and its shelf models, then
 * starts one fill routine per shelf. A filter press goes to the shelf's model, and the row is then
 * rebuilt or flipped from what the model answers. Views read from the browser's card set, so they
 * have to be gone before that set is freed. A load counter shared by loading and closing tells a
 * suspended load that it has been overtaken.
 */
#include "ui/collection/deck_browser.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

#include "engine/log.h"
#include "ui/cards/views/amulet_views.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/collection/collection_dialogs.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/host/tween.h"

namespace kt {

namespace {
// A plain wait, made by tweening a dummy value from 0 to 1 with a setter that does nothing, so the
// pause runs on the same tween runner as the animations around it.
Routine Seconds(TweenRunner& tweens, double seconds) {
    co_await tweens.To([] { return TweenValue(0); }, [](const TweenValue&) {}, TweenValue(1), seconds);
}

// The variant's index is part of the key because IDs are compared per card type: an advancement
// with ID 7 and a tarn with ID 7 must not share an entry.
std::pair<int, int32_t> KeyOf(const ShelfCard& card) {
    return std::visit([&](auto ref) { return std::pair<int, int32_t>(static_cast<int>(card.index()), ref.ID); }, card);
}

// Walks the visual children depth first, parents before their children, and goes on below an item
// that matched. An item counts when it answers the named property with a valid QVariant, whatever
// the value.
void CollectItems(QQuickItem* root, std::vector<QQuickItem*>& out, const char* property) {
    for (QQuickItem* child : root->childItems()) {
        if (child->property(property).isValid()) out.push_back(child);
        CollectItems(child, out, property);
    }
}
}  // namespace

// ---- a shelf ---------------------------------------------------------------------------------------

BrowserShelf::BrowserShelf(KTDeckBrowserRoot& browser, ShelfModel model, QObject* parent)
    : QObject(parent), _browser(browser), _model(std::move(model)) {}

BrowserShelf::~BrowserShelf() {
    // FreeCards emits cardsChanged; with signals blocked no binding reads a shelf that is being
    // destroyed.
    blockSignals(true);
    FreeCards(true);
}

QString BrowserShelf::title() const {
    CollectionServices* s = _browser.Services();
    const QString key = QString::fromStdString(_model.TitleKey());
    return s ? s->Text(key) : key;
}

// Entries are kept per card, so a filter that brings a card back finds the same object and view.
// An entry may exist without a view; a later call with `withView` set fills it in. The shelf is
// the entry's parent.
BrowserCard* BrowserShelf::CardFor(const ShelfCard& card, bool withView) {
    const auto key = KeyOf(card);
    BrowserCard* made = nullptr;
    if (auto it = _made.find(key); it != _made.end()) {
        made = it->second;
    } else {
        made = new BrowserCard(card, _model.Kind(), nullptr, QString::fromStdString(_model.NameOf(card)), this);
        _made[key] = made;
    }
    if (withView && !made->view()) made->SetView(_browser.MakeView(card, made));
    return made;
}

// Runs as a routine beside the other shelves' fills. `ready` is set once the row can be shown,
// `complete` once the row has no card left without a view.
Routine BrowserShelf::Fill(int firstScreen, int perFrame) {
    _ready = _complete = false;
    emit changed();
    // What the shelf shows first: its first cards drawn, the others' places held.
    const std::vector<ShelfCard> row = _model.Row();
    // With firstScreen 10 and a row of 25 cards, cards 0 to 9 get views here and 10 to 24 get bare
    // entries that hold their places.
    for (std::size_t i = 0; i < row.size(); ++i) CardFor(row[i], static_cast<int>(i) < firstScreen);
    // `_complete` is still false here, so this call makes no further views.
    ShowModelRow();
    _ready = true;
    emit changed();
    // The others, a batch a frame, along the row (which a filter may change meanwhile).
    const auto unmade = [](const BrowserCard* c) { return !c->view(); };
    // The row is looked at afresh on each pass, so a filter pressed meanwhile redirects the work
    // to the cards now shown. Cards filtered out can stay without a view; ShowModelRow makes it
    // when they return.
    while (std::any_of(_row.begin(), _row.end(), unmade)) {
        co_await NextFrame{};
        int n = 0;
        // The loop walks a copy because SetView emits viewChanged, and a handler that changed the
        // row would otherwise invalidate the iteration.
        for (BrowserCard* c : std::vector<BrowserCard*>(_row)) {
            if (c->view()) continue;
            c->SetView(_browser.MakeView(c->Card, c));
            // At least one view is made per frame even when perFrame is 0 or negative. With 15
            // views left and 12 a frame, the first pass makes 12 and the next 3.
            if (++n >= std::max(1, perFrame)) break;
        }
    }
    _complete = true;
    emit changed();
}

void BrowserShelf::ShowModelRow() {
    // The entries outlive the row, so a mark left on here would come back with the card under a
    // later filter.
    for (BrowserCard* c : _row) c->SetSelected(false);
    _row.clear();
    // `_cards` holds the same objects as `_row`, in the same order, as the list type QML reads.
    // Both are filled before the single cardsChanged below.
    _cards.clear();
    for (const ShelfCard& card : _model.Row()) {
        // While the shelf is filling, its fill makes the views this row still lacks.
        BrowserCard* c = CardFor(card, _complete);
        _row.push_back(c);
        _cards.push_back(c);
    }
    emit cardsChanged();
}

// Leaves the shelf object alive but empty. With `now` the cards are deleted inside this call;
// otherwise they wait for the event loop.
void BrowserShelf::FreeCards(bool now) {
    // The row lets go of its cards first; the cards (and their views) go after the layouts
    // drawn from them, and before the cards of the rules they read (see FreeEverything).
    _row.clear();
    _cards.clear();
    emit cardsChanged();
    for (auto& [key, card] : _made) {
        if (now) {
            delete card;
            continue;
        }
        // Without a parent the card is deleted by its own queued delete and not by the shelf's
        // destructor.
        card->setParent(nullptr);
        card->deleteLater();
    }
    _made.clear();
}

// The model decides what a press means and returns an outcome; this method only carries it out. An
// ignored press makes no click and emits nothing.
void BrowserShelf::Press(int button) {
    // Checked before the cast below, so the model is never handed a FilterButton outside 0 to 3.
    if (button < 0 || button > 3) return;
    CollectionServices* s = _browser.Services();
    ShelfModel::Outcome outcome;
    try {
        outcome = _model.Press(static_cast<FilterButton>(button));
    } catch (const std::out_of_range& e) {
        Log::Warning(std::string("deck browser: ") + e.what());
        return;
    }
    if (outcome == ShelfModel::Outcome::Ignored) return;
    if (s) s->Click();
    QuickHost* host = s ? s->host : nullptr;
    switch (outcome) {
        case ShelfModel::Outcome::Refiltered: ShowModelRow(); break;
        case ShelfModel::Outcome::FlipLeaders:
            // The flip runs over several frames as a routine, so this call returns before the
            // cards have turned.
            if (host) host->routines().Start(this, FlipLeaders(), "FlipLeaders");
            break;
        case ShelfModel::Outcome::FlipAmulets:
            if (host) host->routines().Start(this, FlipAmulets(), "FlipAmulets");
            break;
        case ShelfModel::Outcome::SwitchLevel: {
            // The phone: the row is made again from cards of that level.
            std::vector<ShelfCard> cards = _browser.LevelCards(_model.Kind(), _model.RequestedLevel());
            _row.clear();
            _cards.clear();
            emit cardsChanged();
            // The entries are dropped as well as the row: the cache would otherwise keep the
            // previous level's cards and views alive.
            for (auto& [key, card] : _made) {
                card->setParent(nullptr);
                card->deleteLater();
            }
            _made.clear();
            // The model must hold the new cards before ShowModelRow, which builds the row from it.
            _model.Refresh(std::move(cards));
            ShowModelRow();
            break;
        }
        default: break;
    }
    emit changed();
}

// The model flips first and names the cards that changed; the views then catch up one by one.
// FinishFlip comes after the last of them, and `_flipping` stays set until then.
Routine BrowserShelf::FlipLeaders() {
    _flipping = true;
    emit changed();
    const std::vector<CardRef> changedCards = _model.FlipLeaders();
    emit changed();
    const CardViewServices* cv = _browser.CardServices();
    for (CardRef ref : changedCards) {
        BrowserCard* card = CardFor(ref);
        // A card whose view is missing or of another type is passed over without a turn or a wait;
        // the model's flip still holds.
        auto* view = qobject_cast<DeckCardUI*>(card->view());
        if (cv && cv->tweens && view) {
            // The view can be deleted while its turn is running. Views go before their set, so a
            // live guard also means that `set` can still be read.
            QPointer<DeckCardUI> guard(view);
            BrowserCardSet* set = _browser.Cards();
            // Edge-on, the other side drawn, and back; the next card starts 0.05 s later.
            FlipOver(*cv->tweens, card, 0.05, [guard, set, ref] {
                if (guard && set && guard->parent() && !set->Freed()) guard->InitForDeckBrowser(ref, set->Indices().Advancements, set->Indices().Cards);
            });
            co_await Seconds(*cv->tweens, 0.05);
        }
    }
    // The loop does not await the turns themselves, so a last pause comes before the flip is
    // declared finished.
    if (cv && cv->tweens) co_await Seconds(*cv->tweens, 0.1);
    _model.FinishFlip();
    _flipping = false;
    emit changed();
}

// Same scheme as the leaders: the model changes first, the filter bar is refreshed, then the views
// are redrawn in the middle of their turns.
Routine BrowserShelf::FlipAmulets() {
    _flipping = true;
    const std::vector<AmuletRef> changedAmulets = _model.FlipAmulets();
    emit changed();
    const CardViewServices* cv = _browser.CardServices();
    for (AmuletRef ref : changedAmulets) {
        BrowserCard* card = CardFor(ref);
        auto* view = qobject_cast<AmuletUI*>(card->view());
        if (cv && cv->tweens && view) {
            QPointer<AmuletUI> guard(view);
            BrowserCardSet* set = _browser.Cards();
            // One after the other: each turn ends before the next begins. The turn is made in a
            // statement of its own and then awaited: gcc 12 destroys a lambda made inside an
            // awaited expression twice, and this one holds a weak handle on the view (a second
            // release of it freed the view's handle count under the QML engine's feet).
            const TweenPtr flip = FlipOver(*cv->tweens, card, 0.025, [guard, set, ref] {
                if (guard && set && !set->Freed()) guard->InitForDeckBrowser(ref.GetAmulet(set->Indices().Amulets));
            });
            co_await flip;
            // A short rest between one finished turn and the start of the next.
            co_await Seconds(*cv->tweens, 0.05);
        }
    }
    _model.FinishFlip();
    _flipping = false;
    emit changed();
}

// ---- the browser -----------------------------------------------------------------------------------

KTDeckBrowserRoot::KTDeckBrowserRoot(QQuickItem* parent) : TitleOverlayDialog(parent) {}

// The order matters: first the frame hook, which captures `this`, then the shelves with their
// views, and last the cards those views read.
KTDeckBrowserRoot::~KTDeckBrowserRoot() {
    CollectionServices* s = Services();
    if (_padHook && s && s->host) s->host->frames().RemoveHook(_padHook);
    // Quietly: no layout is made again from a browser going away.
    blockSignals(true);
    // These are raw pointers to the shelves freed below, so the list is emptied first.
    _shelfObjects.clear();
    for (auto& shelf : _shelves) shelf->blockSignals(true);
    _shelves.clear();
    if (_set) _set->Free();
}

void KTDeckBrowserRoot::componentComplete() { TitleOverlayDialog::componentComplete(); }


// Does nothing while the browser is shown, which lasts until HideRoutine has ended; a second set
// cannot be opened over the first.
void KTDeckBrowserRoot::Show(DLCs dlc) {
    CollectionServices* s = Services();
    if (!s || !s->host || _shown) return;
    _dlc = dlc;
    // The title's text key is a fixed prefix followed by the set's name; the base game has no DLC
    // name, so it uses a constant instead.
    _setTitle = s->Text(QStringLiteral("expansion_name_") +
                        (dlc == DLCs::None ? QString::fromLatin1(kBaseGameName) : QString::fromUtf8(DLCName(dlc).data())));
    SetOpen(true);
    // The qualified name is needed because Show(DLCs) hides the base class's Show().
    s->host->routines().Start(this, TitleOverlayDialog::Show(), "DeckBrowser.Show");
}

// The fade is started but not awaited, so the panel appears while the load is already running.
Routine KTDeckBrowserRoot::ShowRoutine() {
    CollectionServices* s = Services();
    _shown = true;
    emit stateChanged();
    if (QQuickItem* panel = FindItem(this, QStringLiteral("browserPanel")); panel && s) {
        panel->setOpacity(0);
        s->host->tweens().Fade(panel, 1, 0.4);
    }
    co_await LoadDecks();
}

// Failure ends in `_error` and a cleared `_loading`, with `_shown` left true so that Close still
// works. Success ends when each shelf is ready, which can be well before their views are complete.
Routine KTDeckBrowserRoot::LoadDecks() {
    CollectionServices* s = Services();
    // Each load keeps its own number. Close or a newer load raises the counter, and the comparison
    // after each wait makes the older load return without touching the new state.
    const int generation = ++_loadGeneration;
    _loading = true;
    _error.clear();
    emit stateChanged();
    // Done before the new set is made, since the old shelves hold models that point into the old
    // set's indices.
    FreeEverything();
    try {
        // Throwing here sends missing services down the same path as a failed read. Past the try
        // block `s`, `_cardServices` and `_set` are all non-null.
        if (!s) throw BrowserLoadError("the collection has no services");
        // The repositories and the card services are made once and kept for later loads; the card
        // set is new each time.
        if (!_repositories) _repositories = std::make_unique<BrowserRepositories>(s->readBundle);
        if (!_cardServices) _cardServices = s->cards ? s->cards() : nullptr;
        if (!_cardServices) throw BrowserLoadError("the card views could not be made");
        _set = std::make_unique<BrowserCardSet>(_dlc, _repositories->Prepare(_dlc));
    } catch (const std::exception& e) {
        // The loading ends with the reason shown; the browser never waits on a set that failed.
        _set.reset();
        _error = (s ? s->Text(QStringLiteral("ui_deck_browser_load_error")) : QString()) + QStringLiteral("\n") +
                 QString::fromUtf8(e.what());
        Log::Warning(std::string("deck browser: ") + e.what());
        _loading = false;
        emit stateChanged();
        co_return;
    }
    // The lists, the shelves and the first shelf's first screen in this same frame: they are
    // what the browser's first frame shows.
    const ShelfLists lists = LoadLists(*_set);
    // The models keep working from these indices, so `_set` has to outlive the shelves.
    ShelfModel::Sources sources{&_set->Indices(), _cardServices->texts};
    for (ShelfType kind : lists.Shelves()) {
        ShelfModel model(sources, Phone());
        switch (kind) {
            case ShelfType::Advancements: model.InitAdvancements(lists.Advancements); break;
            case ShelfType::Tarns: model.InitTarns(lists.Tarns); break;
            case ShelfType::PlayerDeck: model.InitPlayerDeck(lists.StartingDeck); break;
            case ShelfType::Leaders: model.InitLeaders(lists.Leaders); break;
            case ShelfType::Amulets: model.InitAmulets(lists.Amulets); break;
        }
        // No QObject parent: the unique_ptr owns the shelf, and FreeEverything later hands it to
        // the event queue.
        _shelves.push_back(std::make_unique<BrowserShelf>(*this, std::move(model), nullptr));
        _shelfObjects.push_back(_shelves.back().get());
    }
    emit shelvesChanged();
    // The first shelf shows at once; each of the others a frame later than the one above it,
    // then they make the rest of their views side by side, a few a frame each.
    for (std::size_t i = 0; i < _shelves.size(); ++i) {
        if (i > 0) co_await NextFrame{};
        // The shelves may have been freed during the wait, so the index is checked along with the
        // generation before `_shelves[i]` is used.
        if (generation != _loadGeneration || i >= _shelves.size()) co_return;
        // The shelf is the routine's owner, not the browser, so the fill is tied to the shelf it
        // works on.
        s->host->routines().Start(_shelves[i].get(), _shelves[i]->Fill(kFirstScreenCards, kCardsPerFrame), "Shelf.Fill");
    }
    // Polls once a frame. With no shelves at all `all` stays true and the loading ends at once.
    for (;;) {
        bool all = true;
        for (auto& shelf : _shelves) all = all && shelf->ready();
        if (all || generation != _loadGeneration) break;
        co_await NextFrame{};
    }
    if (generation != _loadGeneration) co_return;
    _loading = false;
    // When the first shelf is empty, nothing is selected and both indices stay at -1.
    if (!_shelves.empty() && !_shelves.front()->Row().empty()) {
        _selShelf = 0;
        _selCard = 0;
        _shelves.front()->Row().front()->SetSelected(true);
    }
    emit stateChanged();
}

namespace {
// Keeps a set's cards until the views drawn from them have gone: deleted after them.
class CardSetKeeper : public QObject {
public:
    explicit CardSetKeeper(std::unique_ptr<BrowserCardSet> set) : _set(std::move(set)) {}
    // Free is called explicitly while the set object still exists; the unique_ptr then deletes it.
    ~CardSetKeeper() override {
        if (_set) _set->Free();
    }

private:
    std::unique_ptr<BrowserCardSet> _set;
};
}  // namespace

// Empties the browser's own lists at once but leaves the deleting to the event loop. It can be
// called with nothing loaded, as the first load does.
void KTDeckBrowserRoot::FreeEverything() {
    if (_info) _info->FreeResources();
    _selShelf = _selCard = -1;
    _shelfObjects.clear();
    emit shelvesChanged();
    // The shelves (and every view with them) go once the layouts bound to them have let go, and
    // the cards after them: nothing is freed under a binding being evaluated.
    // In this order on the event queue: the layouts, the cards' views, the shelves, the cards.
    for (auto& shelf : _shelves) {
        shelf->FreeCards(false);
        // release() takes the shelf from its unique_ptr; otherwise the clear() below would delete
        // it on the spot, ahead of the queued deletes.
        shelf.release()->deleteLater();
    }
    _shelves.clear();
    // The move leaves `_set` null straight away, so MakeView and LevelCards return nothing from
    // here on although the old cards still exist.
    if (_set) (new CardSetKeeper(std::move(_set)))->deleteLater();
}

// Gives an empty list without a set and for the shelves that have no levels.
std::vector<ShelfCard> KTDeckBrowserRoot::LevelCards(ShelfType kind, FilterLevel level) {
    std::vector<ShelfCard> out;
    if (!_set) return out;
    const int32_t l = static_cast<int32_t>(level);
    if (kind == ShelfType::Advancements)
        for (AdvancementRef r : _set->AdvancementsOfLevel(l)) out.push_back(r);
    // A level above 2 adds nothing for tarns, so asking for level 3 there returns an empty list.
    if (kind == ShelfType::Tarns && l <= 2)
        for (TarnCardRef r : _set->TarnsOfLevel(l)) out.push_back(r);
    return out;
}

// Tries the variant's types in turn, with the amulet as the remaining case. A type added to
// ShelfCard needs its own branch, or std::get below throws.
QObject* KTDeckBrowserRoot::MakeView(const ShelfCard& card, QObject* parent) const {
    if (!_cardServices || !_set) return nullptr;
    CardIndices& ix = _set->Indices();
    if (const auto* a = std::get_if<AdvancementRef>(&card)) {
        // Whether the advancement is a leader has to be known when the view is constructed, so the
        // card is looked up before the view exists.
        auto* v = new AdvancementCardUI(*_cardServices, a->GetAdvancement(ix.Advancements).IsLeader(), parent);
        v->InitForDeckBrowser(*a, ix.Advancements, nullptr);
        v->SetCardZoomed(true, true);
        return v;
    }
    if (const auto* t = std::get_if<TarnCardRef>(&card)) {
        auto* v = new TarnCardUI(*_cardServices, parent);
        v->InitForDeckBrowser(*t, ix.TarnCards, nullptr);
        return v;
    }
    if (const auto* c = std::get_if<CardRef>(&card)) {
        auto* v = new DeckCardUI(*_cardServices, parent);
        v->InitForDeckBrowser(*c, ix.Advancements, ix.Cards);
        return v;
    }
    const AmuletRef m = std::get<AmuletRef>(card);
    auto* v = new AmuletUI(*_cardServices, parent);
    v->Init(m.GetAmulet(ix.Amulets));  // drawn face up (its face alone leaves it hidden)
    return v;
}

QQuickItem* KTDeckBrowserRoot::Page() const { return FindItem(const_cast<KTDeckBrowserRoot*>(this), QStringLiteral("shelfPage")); }

// Searches the item tree on each call, comparing the shelf each row item carries in its
// `browserShelf` property.
QQuickItem* KTDeckBrowserRoot::RowOf(const BrowserShelf* shelf) const {
    std::vector<QQuickItem*> rows;
    CollectItems(const_cast<KTDeckBrowserRoot*>(this), rows, "browserShelf");
    for (QQuickItem* r : rows)
        if (r->property("browserShelf").value<QObject*>() == shelf) return r;
    return nullptr;
}

// A null result is normal: the row may have no item for a card that is scrolled away, so callers
// test for it.
QQuickItem* KTDeckBrowserRoot::ItemOf(const BrowserCard* card) const {
    std::vector<QQuickItem*> items;
    CollectItems(const_cast<KTDeckBrowserRoot*>(this), items, "browserCard");
    for (QQuickItem* i : items)
        if (i->property("browserCard").value<QObject*>() == card) return i;
    return nullptr;
}

// Both indices are checked against the present lists because a filter can shorten the row behind
// them: with `_selCard` 8 and a row cut to 5 cards, nothing is selected.
BrowserCard* KTDeckBrowserRoot::Selected() const {
    if (_selShelf < 0 || _selShelf >= static_cast<int>(_shelves.size())) return nullptr;
    const auto& row = _shelves[static_cast<std::size_t>(_selShelf)]->Row();
    return _selCard >= 0 && _selCard < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(_selCard)] : nullptr;
}

void KTDeckBrowserRoot::MoveSelection(int dx, int dy) {
    if (_shelves.empty() || _loading) return;
    // Must come before the indices change, while they still point at the old card.
    if (BrowserCard* old = Selected()) old->SetSelected(false);
    // With no selection yet the move starts from the first card and is then applied: Down goes to
    // shelf 1, card 0.
    if (_selShelf < 0) _selShelf = 0, _selCard = 0;
    const int shelves = static_cast<int>(_shelves.size());
    _selShelf = std::clamp(_selShelf + dy, 0, shelves - 1);
    const int cards = static_cast<int>(_shelves[static_cast<std::size_t>(_selShelf)]->Row().size());
    // Clamped to the shelf just entered: from card 9 down to a shelf of 4 cards gives card 3. An
    // index of -1, left by an empty shelf, becomes 0 again on a shelf that has cards.
    _selCard = cards == 0 ? -1 : std::clamp(_selCard + dx, 0, cards - 1);
    if (BrowserCard* now = Selected()) {
        now->SetSelected(true);
        SnapIntoView(now);
    }
}

void KTDeckBrowserRoot::SnapIntoView(BrowserCard* card) {
    QQuickItem* page = Page();
    BrowserShelf* shelf = _selShelf >= 0 ? _shelves[static_cast<std::size_t>(_selShelf)].get() : nullptr;
    QQuickItem* row = RowOf(shelf);
    if (!page || !row) return;
    // The shelf into the page, then the card into the shelf, at once.
    // The whole shelf (its title and filter over its row) into the page.
    QQuickItem* whole = row->parentItem() ? row->parentItem() : row;
    // Measured against the page's contentItem, which gives a position in the same coordinates as
    // contentY, whatever the present scroll.
    const QPointF shelfInPage = whole->mapToItem(page->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
    ScrollAxis vertical{page->property("contentY").toDouble(), page->height(), page->property("contentHeight").toDouble()};
    // The `kt::` is needed because this member function hides the free function of the same name.
    page->setProperty("contentY", kt::SnapIntoView(vertical, shelfInPage.y(), whole->height(), 0));
    const int index = static_cast<int>(std::find(shelf->Row().begin(), shelf->Row().end(), card) - shelf->Row().begin());
    // Comes before ItemOf: the list makes items near its visible part, so the card may have none
    // until the row has been moved to it.
    QMetaObject::invokeMethod(row, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* ListView.Contain */));
    if (QQuickItem* item = ItemOf(card)) {
        ScrollAxis horizontal{row->property("contentX").toDouble(), row->width(), row->property("contentWidth").toDouble()};
        const double padding = 20;
        // The 20 leaves some room beside the card where Contain would put it right at the edge.
        row->setProperty("contentX", kt::SnapIntoView(horizontal, item->x(), item->width(), padding));
    }
}

void KTDeckBrowserRoot::OpenSelected() {
    if (BrowserCard* card = Selected()) ViewCard(card);
}

// Takes a QObject so that QML can call it; anything that is not a BrowserCard casts to null and is
// ignored. Presses during a load or a transition are dropped, not queued.
void KTDeckBrowserRoot::ViewCard(QObject* object) {
    auto* card = qobject_cast<BrowserCard*>(object);
    CollectionServices* s = Services();
    if (!card || !s || !s->host || IsTransitioning() || _loading || _loadingInfo) return;
    if (_info && (_info->IsTransitioning() || _info->IsOpen())) return;
    // Alt held as the card is pressed (Qt tells the two Alt keys apart only as AltGr).
    const bool lore = (QGuiApplication::keyboardModifiers() & Qt::AltModifier) != 0;
    if (_info) {
        _info->ShowCard(*this, *card, lore);
        return;
    }
    // The dialog's scene is loaded the first time a card is pressed, then kept.
    _loadingInfo = true;
    // The scene arrives later, and the card may have been freed by then.
    QPointer<BrowserCard> guard(card);
    s->director->AddNewSceneAsync(this, QStringLiteral("KTBrowserCardInfoDialogRoot"), [this, guard, lore](SceneRoot* root) {
        _loadingInfo = false;
        // After a failed load `_info` is null and `_loadingInfo` false, so the next press tries
        // again.
        _info = qobject_cast<KTBrowserCardInfoDialogRoot*>(root);
        if (!_info) {
            Log::Warning("deck browser: the card's information dialog could not be loaded");
            return;
        }
        // The dialog is kept even if the browser was closed meanwhile, but it opens only on a live
        // card in a shown browser.
        if (guard && _shown) _info->ShowCard(*this, *guard, lore);
    });
}

void KTDeckBrowserRoot::FocusGained() {
    TitleOverlayDialog::FocusGained();
    CollectionServices* s = Services();
    // A nonzero `_padHook` means the hook is already in place; a second one would move the
    // selection twice per press.
    if (!s || !s->host || _padHook) return;
    QuickHost* host = s->host;
    // Polled once per Update phase while the browser has the focus. The lambda captures `this`, so
    // FocusLost and the destructor both remove it.
    _padHook = host->frames().AddHook(FrameDriver::Phase::Update, [this, host] {
        InputSystem& in = host->input();
        if (in.GetButtonDown(QStringLiteral("UILeft"))) MoveSelection(-1, 0);
        if (in.GetButtonDown(QStringLiteral("UIRight"))) MoveSelection(1, 0);
        if (in.GetButtonDown(QStringLiteral("UIUp"))) MoveSelection(0, -1);
        if (in.GetButtonDown(QStringLiteral("UIDown"))) MoveSelection(0, 1);
        if (in.GetButtonDown(QStringLiteral("UISubmit"))) OpenSelected();
        // The pad's scroll stick and the page keys move the page.
        const double scroll = in.GetAxis(QStringLiteral("UIScrollY"));
        if (QQuickItem* page = Page(); page && scroll != 0) {
            ScrollAxis axis{page->property("contentY").toDouble(), page->height(), page->property("contentHeight").toDouble()};
            // A positive axis moves toward the top, up to 40 units a frame at full tilt: contentY
            // 100 with scroll 0.5 becomes 80.
            page->setProperty("contentY", std::clamp(axis.Position - scroll * 40, 0.0, axis.MaxPosition()));
        }
    });
}

void KTDeckBrowserRoot::FocusLost() {
    CollectionServices* s = Services();
    if (_padHook && s && s->host) s->host->frames().RemoveHook(_padHook);
    // Cleared even if there was no host to ask, so the next FocusGained installs a hook again.
    _padHook = 0;
    TitleOverlayDialog::FocusLost();
}

void KTDeckBrowserRoot::OnCancelPressed() { Close(); }

void KTDeckBrowserRoot::Close() {
    CollectionServices* s = Services();
    if (!s || !s->host || !_shown) return;
    s->Click();
    // The information dialog has to be closed first; while it is open or moving, the browser
    // stays.
    if (_info && (_info->IsOpen() || _info->IsTransitioning())) return;
    // A set still loading can be left: its load stops (an error shown can always be left).
    ++_loadGeneration;
    s->host->routines().Start(this, TitleOverlayDialog::Hide(), "DeckBrowser.Hide");
}

// The fade is awaited before anything is freed, so the cards do not vanish from a panel still in
// sight.
Routine KTDeckBrowserRoot::HideRoutine() {
    CollectionServices* s = Services();
    if (QQuickItem* panel = FindItem(this, QStringLiteral("browserPanel")); panel && s)
        co_await s->host->tweens().Fade(panel, 0, 0.4);
    // Closing hands every card back: the next opening makes them again.
    FreeEverything();
    // A load stopped by Close returns without clearing this flag, so it is cleared here.
    _loading = false;
    _shown = false;
    emit stateChanged();
    SetOpen(false);
    co_await NextFrame{};
}

// ---- the pointer on the shelves ---------------------------------------------------------------------

BrowserPointerArea::BrowserPointerArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // Qt Quick by default turns touches that no item accepts into mouse events, so a finger
    // arrives through the same handlers as the mouse.
    setAcceptTouchEvents(false);
}

// The scene point is mapped into each visible row's own coordinates, so scrolling and layout need
// no extra arithmetic.
QQuickItem* BrowserPointerArea::RowAt(QPointF scenePos) const {
    if (!_browser) return nullptr;
    for (const auto& shelf : _browser->Shelves()) {
        QQuickItem* row = _browser->RowOf(shelf.get());
        if (!row || !row->isVisible()) continue;
        if (row->contains(row->mapFromScene(scenePos))) return row;
    }
    return nullptr;
}

void BrowserPointerArea::mousePressEvent(QMouseEvent* e) {
    _row = RowAt(e->scenePosition());
    if (!_row || !_page) {
        // An ignored press goes on to the items below, and no move or release is then expected
        // here.
        e->ignore();
        return;
    }
    _pressed = true;
    _pressScene = e->scenePosition();
    _drag.Press(_pressScene.x(), _pressScene.y());
    // Both offsets are stored because it is not yet known whether the row or the page will scroll.
    // Moves are applied to these starting values and not added up step by step.
    _startX = _row->property("contentX").toDouble();
    _startY = _page->property("contentY").toDouble();
    e->accept();
}

void BrowserPointerArea::mouseMoveEvent(QMouseEvent* e) {
    if (!_pressed || !_row || !_page) return;
    const QPointF now = e->scenePosition();
    const QPointF moved = now - _pressScene;
    if (!_drag.Dragging()) {
        // A small dead zone keeps a shaky press a press: (7, 7) still counts as none, while (8, 0)
        // starts the drag and lets ShelfDrag choose what scrolls.
        if (std::abs(moved.x()) < 8 && std::abs(moved.y()) < 8) return;
        _drag.Begin(now.x(), now.y());
    }
    if (_drag.Current() == ShelfDrag::Owner::Shelf) {
        // The position is given as 0 because only the axis's upper limit is used here.
        ScrollAxis axis{0, _row->width(), _row->property("contentWidth").toDouble()};
        // The content follows the pointer: from contentX 100, a drag 50 to the left gives 150,
        // held within the row's range.
        _row->setProperty("contentX", std::clamp(_startX - moved.x(), 0.0, axis.MaxPosition()));
    } else {
        ScrollAxis axis{0, _page->height(), _page->property("contentHeight").toDouble()};
        _page->setProperty("contentY", std::clamp(_startY - moved.y(), 0.0, axis.MaxPosition()));
    }
}

void BrowserPointerArea::mouseReleaseEvent(QMouseEvent* e) {
    if (!_pressed) return;
    _pressed = false;
    // A release that ends a swipe opens nothing.
    if (_drag.End() != ShelfDrag::Owner::None || !_browser || !_row) return;
    // The card is found by testing the items at the release point; cards with no item at the
    // moment are skipped, and a release between cards opens nothing.
    for (const auto& shelf : _browser->Shelves())
        for (BrowserCard* card : shelf->Row())
            if (QQuickItem* item = _browser->ItemOf(card); item && item->contains(item->mapFromScene(e->scenePosition()))) {
                _browser->ViewCard(card);
                return;
            }
}

void BrowserPointerArea::wheelEvent(QWheelEvent* e) {
    QQuickItem* row = RowAt(e->scenePosition());
    const QPoint d = e->angleDelta();
    // A sideways wheel, or any wheel with Shift held, scrolls the row under the pointer. A plain
    // vertical wheel goes to the page even over a row.
    if (row && (d.x() != 0 || (e->modifiers() & Qt::ShiftModifier))) {
        ScrollAxis axis{0, row->width(), row->property("contentWidth").toDouble()};
        // With Shift and an upright wheel the vertical delta is used: -120 moves the row 120 to
        // the right, as far as its limit.
        const double step = d.x() != 0 ? d.x() : d.y();
        row->setProperty("contentX", std::clamp(row->property("contentX").toDouble() - step, 0.0, axis.MaxPosition()));
        e->accept();
        return;
    }
    if (_page) {
        ScrollAxis axis{0, _page->height(), _page->property("contentHeight").toDouble()};
        _page->setProperty("contentY", std::clamp(_page->property("contentY").toDouble() - d.y(), 0.0, axis.MaxPosition()));
        e->accept();
        return;
    }
    e->ignore();
}

}  // namespace kt
