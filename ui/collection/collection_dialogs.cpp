/*
 * Runs the title's set list, its card dialog and its page carousel on coroutines started through
 * the host. Each class finds the shared CollectionServices through its QML engine, changes its own
 * fields and then emits changed, which makes QML read the properties again. Opening and closing
 * are tweens on those properties, and the state flags turn at fixed points around them, so their
 * order decides which presses are accepted. A browse press in the carousel reaches the same
 * BrowseDeck as the list's own button, either directly or by way of openCollectionAndBrowse. The
 * browser scene is loaded once and kept, and a set asked for during the load waits in
 * _pendingBrowse.
 */
#include "ui/collection/collection_dialogs.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <utility>

#include "engine/log.h"
#include "ui/cards/views/amulet_views.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/collection/deck_browser.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/host/tween.h"

namespace kt {

QColor ToColor(const Rgba& c) { return QColor(c.r, c.g, c.b, c.a); }

// "starwick" gives the CanopyExplorer picture; a name that matches none of the three, "default" or
// an empty one included, ends at ElderTree, so there is a picture for every input.
QString ArtPicture(const std::string& art) {
    // Each set's face: the painted art of one of its own great cards.
    const char* design = art == "starwick" ? "CanopyExplorer" : art == "briarmoor" ? "StagChampion" : art == "skyloom" ? "DawnfireDragon" : "ElderTree";
    return QStringLiteral("image://kt/art/") + QString::fromLatin1(design);
}

// ---- My Collection ---------------------------------------------------------------------------------

KTMyCollectionRoot::KTMyCollectionRoot(QQuickItem* parent) : TitleOverlayDialog(parent) {
    // Filled here as well as in ShowOn, so that items() has its rows when QML first reads them,
    // before any show.
    _list.SetProducts(ExpansionProducts());
    _list.SetSelectedProduct(_current);
}

KTMyCollectionRoot::~KTMyCollectionRoot() = default;


void KTMyCollectionRoot::componentComplete() {
    TitleOverlayDialog::componentComplete();
    // Done here and not in the constructor, because the services are looked up through the QML
    // engine, which an item gets only after it has been constructed.
    if (CollectionServices* s = CollectionServicesOf(this)) {
        s->collection = this;
        connect(s, &CollectionServices::closing, this, [this] {
            _artReady = false;
            emit changed();
        });
    }
}

QVariantList KTMyCollectionRoot::items() const {
    QVariantList out;
    CollectionServices* s = CollectionServicesOf(this);
    for (const ProductList::Item& item : _list.Items()) {
        QVariantMap m;
        const QString key = QString::fromStdString(ProductTitleKey(item.Product));
        // Without services the key itself stands in for the title, so the list still has a
        // readable row.
        m["title"] = s ? s->Text(key) : key;
        m["art"] = ArtPicture(PanelFor(item.Product).Art);
        m["highlight"] = ToColor(item.Highlight);
        m["selected"] = item.Selected;
        out.push_back(m);
    }
    return out;
}

void KTMyCollectionRoot::SetPanel(const ProductInfo& product) {
    CollectionServices* s = CollectionServicesOf(this);
    _current = product;
    _panel = PanelFor(product);
    // A panel with KeepTexts leaves the title and description of the entry before it in place; its
    // art and border change all the same, since they are read from _panel.
    if (!_panel.KeepTexts && s) {
        _panelTitle = s->Text(QString::fromStdString(_panel.TitleKey));
        _panelDescription = s->Text(QString::fromStdString(_panel.DescriptionKey));
    }
    // The description may have been scrolled down for the last entry, so it glides back to the top
    // for the new one.
    if (QQuickItem* desc = FindItem(this, QStringLiteral("descriptionScroller")); desc && s && s->host)
        s->host->tweens().Property(desc, "contentY", 0.0, 0.3);
    emit changed();
}

void KTMyCollectionRoot::Open() { ShowOn(BaseGameProduct()); }

void KTMyCollectionRoot::ShowOn(const ProductInfo& product) {
    CollectionServices* s = CollectionServicesOf(this);
    if (!s || !s->host || _shown) return;
    // The painted art comes with the card views' services (made on first use).
    try {
        if (s->cards) s->cards();
    } catch (const std::exception& e) {
        Log::Warning(std::string("my collection: no card art: ") + e.what());
    }
    // Asked after the attempt above, because ArtReady only reports whether the card services exist
    // and does not make them. When making them failed, the collection still opens, without its
    // art.
    _artReady = s->ArtReady();
    _list.SetProducts(ExpansionProducts());
    _list.SetSelectedProduct(product);
    SetPanel(product);
    // Drawn before the routine starts; otherwise the panel would slide in unseen.
    SetOpen(true);
    s->host->routines().Start(this, TitleOverlayDialog::Show(), "MyCollection.Show");
}

Routine KTMyCollectionRoot::ShowRoutine() {
    CollectionServices* s = CollectionServicesOf(this);
    _shown = true;
    emit changed();
    if (QQuickItem* panel = FindItem(this, QStringLiteral("collectionPanel")); panel && s) {
        // The fade is started but not awaited, so it runs beside the slide of the next line. Both
        // take 0.3 seconds, and waiting for the slide covers the two.
        s->host->tweens().Fade(panel, 1, 0.3);
        co_await s->host->tweens().Property(this, "offset", 0.0, 0.3)->SetEase(Ease::InOutCubic);
    }
    co_await NextFrame{};
    // The browser's scene is made while the player reads the list, so that a set's browse
    // button opens it without waiting for the scene.
    if (s && s->host && !_browser && !_browserLoading) s->host->routines().Start(this, LoadBrowser(), "MyCollection.LoadBrowser");
}

Routine KTMyCollectionRoot::HideRoutine() {
    CollectionServices* s = CollectionServicesOf(this);
    if (QQuickItem* panel = FindItem(this, QStringLiteral("collectionPanel")); panel && s) {
        s->host->tweens().Fade(panel, 0, 0.3);
        co_await s->host->tweens().Property(this, "offset", kHiddenOffset, 0.3)->SetEase(Ease::InOutCubic);
    }
    // Turned off only once the panel has slid out to 850. Until then IsShown stays true and ShowOn
    // ignores a new show, so the two motions do not pull at the same offset.
    _shown = false;
    emit changed();
    SetOpen(false);
    co_await NextFrame{};
}

void KTMyCollectionRoot::ViewProductInfo(int index) {
    CollectionServices* s = CollectionServicesOf(this);
    if (index < 0 || index >= static_cast<int>(_list.Items().size())) return;
    if (s) s->Click();
    // A copy, so the product stays valid whatever the list does to its items when the selection
    // changes.
    const ProductInfo product = _list.Items()[static_cast<std::size_t>(index)].Product;
    _list.SetSelectedProduct(product);
    SetPanel(product);
}

void KTMyCollectionRoot::Hover(int index, bool entered) {
    // A negative index counts as entry 0; cast directly, -1 would become a huge unsigned number.
    _list.Hover(static_cast<std::size_t>(std::max(index, 0)), entered);
    emit changed();
}

void KTMyCollectionRoot::BrowsePressed() {
    // A press that comes while an earlier one still waits for the scene is dropped before the
    // click sounds.
    if (!browseEnabled()) return;
    if (CollectionServices* s = CollectionServicesOf(this)) s->Click();
    BrowseDeck(_current);
}

void KTMyCollectionRoot::BrowseDeck(const ProductInfo& product) {
    CollectionServices* s = CollectionServicesOf(this);
    if (!s || !s->host || !browseEnabled()) return;
    // The news can ask for a set other than the selected one, so the list and panel follow first
    // and agree with what the browser shows.
    if (product.Id != _current.Id) {
        _list.SetSelectedProduct(product);
        SetPanel(product);
    }
    if (_browser) {
        _browser->Show(product.Set());
        return;
    }
    // The wish is stored before the load is considered. If the preload from ShowRoutine is already
    // running, no second one starts: that load finds the wish at its end, and the browse button
    // stays off until then.
    _pendingBrowse = product.Set();
    emit changed();
    if (!_browserLoading) s->host->routines().Start(this, LoadBrowser(), "MyCollection.LoadBrowser");
}

Routine KTMyCollectionRoot::LoadBrowser() {
    CollectionServices* s = CollectionServicesOf(this);
    // Tested again inside the routine, since both ShowRoutine and BrowseDeck start it. The flag
    // goes up before the first wait, so a second start ends here.
    if (!s || _browser || _browserLoading) co_return;
    _browserLoading = true;
    emit changed();
    // The phone's browser on phones; the window's shape decides on a desktop.
    const bool phone = s->phoneBrowser || (window() && window()->height() > window()->width());
    // A window 900 wide and 1600 high takes the mobile scene, a square one the other. Either root
    // is then held as a KTDeckBrowserRoot, so the rest of the class need not know which was
    // chosen.
    auto op = s->director->AddNewScene(phone ? QStringLiteral("KTDeckBrowserMobileRoot") : QStringLiteral("KTDeckBrowserRoot"));
    co_await op;
    _browser = op->RootAs<KTDeckBrowserRoot>();
    if (_browser) co_await _browser->Ready();
    _browserLoading = false;
    emit changed();
    // Taken out whether or not the load succeeded, so that an old wish cannot open the browser
    // after some later load.
    const std::optional<DLCs> wanted = std::exchange(_pendingBrowse, std::nullopt);
    // With the loading flag down and _browser null, the next browse press or show tries the load
    // again.
    if (!_browser) {
        Log::Warning("my collection: the deck browser could not be loaded");
        co_return;
    }
    // If the collection was closed during the load, the wish is dropped and the browser stays
    // ready for the next press.
    if (wanted && _shown) _browser->Show(*wanted);
}

void KTMyCollectionRoot::Close() {
    CollectionServices* s = CollectionServicesOf(this);
    if (!s || !s->host || !_shown) return;
    s->Click();
    s->host->routines().Start(this, TitleOverlayDialog::Hide(), "MyCollection.Hide");
}

// ---- the information dialog -----------------------------------------------------------------------

KTBrowserCardInfoDialogRoot::KTBrowserCardInfoDialogRoot(QQuickItem* parent) : TitleOverlayDialog(parent) {}

KTBrowserCardInfoDialogRoot::~KTBrowserCardInfoDialogRoot() = default;


void KTBrowserCardInfoDialogRoot::FreeResources() {
    // Gives the shelf card its place back, if the card still exists; _source is a QPointer and
    // turns null with it.
    if (_source) _source->SetAway(false);
    _source = nullptr;
    // The view is first taken out of the property and the change announced, so QML lets go of it
    // before it is deleted. deleteLater leaves the deletion to the event loop.
    QObject* view = _zoomView;
    _zoomView = nullptr;
    emit changed();
    if (view) view->deleteLater();
}

void KTBrowserCardInfoDialogRoot::ShowCard(KTDeckBrowserRoot& browser, BrowserCard& source, bool loreHeld) {
    CollectionServices* s = CollectionServicesOf(this);
    // Nothing is touched before these checks pass, so a refused call leaves the card on display as
    // it was. Cards() must exist because the texts below are looked up through its indices.
    if (!s || !s->host || IsTransitioning() || _open || !browser.Cards()) return;
    FreeResources();
    _browser = &browser;
    _source = &source;
    _kind = source.kind();
    _name = source.name();
    _zoomView = browser.MakeView(source.Card, this);
    // The texts: the clarification, or the leader's lore when Left Alt is held and it has one.
    CardIndices& ix = browser.Cards()->Indices();
    std::optional<InfoText> text;
    if (const auto* a = std::get_if<AdvancementRef>(&source.Card)) {
        const Advancement& adv = a->GetAdvancement(ix.Advancements);
        text = ChooseInfoText(ClarificationKey(adv), LoreKey(adv), loreHeld, s->cardText);
    } else if (const auto* t = std::get_if<TarnCardRef>(&source.Card)) {
        // No lore key and a fixed false: for these cards, as for the amulets below, holding Left
        // Alt makes no difference.
        text = ChooseInfoText(ClarificationKey(t->GetTarnCard(ix.TarnCards)), "", false, s->cardText);
    } else if (const auto* m = std::get_if<AmuletRef>(&source.Card)) {
        text = ChooseInfoText(ClarificationKey(m->GetAmulet(ix.Amulets)), "", false, s->cardText);
    } else {
        // What remains must be a CardRef; std::get throws for any other kind in the variant.
        text = PlayerCardInfoText(std::get<CardRef>(source.Card).GetCard(ix.Cards), ix.Advancements, loreHeld, s->cardText);
    }
    // Without a text the string is empty, which makes textShown false, and the card is shown
    // alone.
    _text = text ? QString::fromStdString(text->Text) : QString();
    _lore = text && text->Lore;
    // Where the card flies out of: its place on the shelf, in this dialog's coordinates.
    _from = QRectF();
    // The rectangle stays empty when the browser has no item for this card.
    if (QQuickItem* item = browser.ItemOf(&source)) _from = QRectF(item->mapToItem(this, QPointF(0, 0)), item->size());
    _flight = 0;
    _backdrop = 0;
    emit changed();
    SetOpen(true);
    s->host->routines().Start(this, TitleOverlayDialog::Show(), "CardInfo.Show");
}

Routine KTBrowserCardInfoDialogRoot::ShowRoutine() {
    CollectionServices* s = CollectionServicesOf(this);
    _open = true;
    // The shelf card is marked away just as its copy sets out, so the card is not seen twice.
    if (_source) _source->SetAway(true);
    if (s && s->click) s->Click();
    s->host->tweens().Property(this, "backdrop", 1.0, kShowSeconds);
    co_await s->host->tweens().Property(this, "flight", 1.0, kShowSeconds)->SetEase(Ease::OutSine);
}

void KTBrowserCardInfoDialogRoot::Close() {
    CollectionServices* s = CollectionServicesOf(this);
    if (!s || !s->host || !_open) return;
    s->host->routines().Start(this, TitleOverlayDialog::Hide(), "CardInfo.Hide");
}

Routine KTBrowserCardInfoDialogRoot::HideRoutine() {
    CollectionServices* s = CollectionServicesOf(this);
    // Back onto its place on the shelf (which may have scrolled meanwhile).
    if (_browser && _source)
        if (QQuickItem* item = _browser->ItemOf(_source)) _from = QRectF(item->mapToItem(this, QPointF(0, 0)), item->size());
    // Announces the new place before the flight back begins, so the copy heads for where the shelf
    // is now.
    emit changed();
    s->host->tweens().Property(this, "backdrop", 0.0, kHideSeconds);
    co_await s->host->tweens().Property(this, "flight", 0.0, kHideSeconds)->SetEase(Ease::OutSine);
    // Only after the copy has landed does the shelf card return. _open falls after that wait too,
    // so ShowCard refuses another card until this one is back.
    if (_source) _source->SetAway(false);
    _open = false;
    FreeResources();
    SetOpen(false);
    co_await NextFrame{};
}

// ---- the news -------------------------------------------------------------------------------------

ExpansionNewsWidget::ExpansionNewsWidget(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(QString::fromLatin1(TitleOverlayDialog::EXPANSION_NEWS_WIDGET_TAG));
}

void ExpansionNewsWidget::componentComplete() {
    QQuickItem::componentComplete();
    CollectionServices* s = CollectionServicesOf(this);
    if (!s) return;
    // Made here because it needs the services. Until then _news is null, and the getters answer
    // with no pages, page 0 and inactive.
    _news = std::make_unique<NewsCarousel>(s->newsClosed, [](const std::string& w) { Log::Warning(w); });
    _news->Init(ExpansionProducts());
    emit pagesChanged();
    emit changed();
    // A carousel that starts disabled has nothing to draw, so no routine is left waiting for its
    // art.
    if (_news->Enabled() && s->host) s->host->routines().Start(this, PaintArt(), "News.Art");
    connect(s, &CollectionServices::closing, this, [this] {
        _artReady = false;
        emit changed();
    });
}

Routine ExpansionNewsWidget::PaintArt() {
    // The art is painted by the card views' services, made by the first game or collection.
    for (;;) {
        // Looked up again on each round, since the services may have gone while the routine
        // waited.
        CollectionServices* s = CollectionServicesOf(this);
        if (!s) co_return;
        if (s->ArtReady()) break;
        // Asks again after 30 frames, about half a second at 60 frames a second, which is soon
        // enough for art that appears once.
        for (int i = 0; i < 30; ++i) co_await NextFrame{};
    }
    _artReady = true;
    emit changed();
}

QVariantList ExpansionNewsWidget::pages() const {
    QVariantList out;
    CollectionServices* s = CollectionServicesOf(this);
    if (!_news) return out;
    for (std::size_t i = 0; i < _news->Pages().size(); ++i) {
        const NewsCarousel::Page& p = _news->Pages()[i];
        QVariantMap m;
        const QString key = QString::fromStdString(p.TitleKey);
        m["title"] = s ? s->Text(key) : key;
        m["art"] = ArtPicture(p.Art);
        m["border"] = ToColor(p.Border);
        out.push_back(m);
    }
    return out;
}

void ExpansionNewsWidget::ViewPage(int pageIdx) {
    if (!_news) return;
    _news->ViewPage(pageIdx);
    emit changed();
}

void ExpansionNewsWidget::SelectPage(int pageIdx) {
    if (CollectionServices* s = CollectionServicesOf(this)) s->Click();
    ViewPage(pageIdx);
}

void ExpansionNewsWidget::OnViewedPageChanged(int pageIdx) {
    if (!_news) return;
    _news->OnViewedPageChanged(pageIdx);
    emit changed();
}

void ExpansionNewsWidget::BrowsePressed(int pageIdx) {
    CollectionServices* s = CollectionServicesOf(this);
    if (!_news || !s || pageIdx < 0 || pageIdx >= static_cast<int>(_news->Pages().size())) return;
    const ProductInfo product = _news->Pages()[static_cast<std::size_t>(pageIdx)].Product;
    // On the next frame, out of the button's own press: the dialogs that open take the focus,
    // and the page's buttons change under it.
    if (s->host) s->host->routines().Start(this, Browse(product), "News.Browse");
}

// The product is taken by value so that it lives in the coroutine's frame; BrowsePressed and its
// local have ended by the time the next frame comes.
Routine ExpansionNewsWidget::Browse(ProductInfo product) {
    co_await NextFrame{};
    CollectionServices* s = CollectionServicesOf(this);
    if (!s) co_return;
    // Straight to the browser when the collection is on screen; else the collection first.
    if (s->collection && s->collection->IsShown())
        s->collection->BrowseDeck(product);
    else if (s->openCollectionAndBrowse)
        s->openCollectionAndBrowse(product);
}

void ExpansionNewsWidget::EnableButtonNavigation(bool enabled) {
    if (!_news) return;
    _news->SetNavigationEnabled(enabled);
    emit changed();
}

void ExpansionNewsWidget::HideExpansionNews() {
    CollectionServices* s = CollectionServicesOf(this);
    if (!_news || !s) return;
    s->Click();
    // The click sounds in any case, but the slide starts only when the carousel accepts the close.
    if (!_news->Close() || !s->host) return;
    s->host->routines().Start(this, HideRoutine(), "News.Hide");
}

Routine ExpansionNewsWidget::HideRoutine() {
    CollectionServices* s = CollectionServicesOf(this);
    co_await s->host->tweens().Property(this, "slide", 1.0, 0.3)->SetEase(Ease::InOutCubic);
    // Disabled after the slide has ended; done earlier, active would turn false while the pages
    // are still moving.
    _news->Disable();
    emit changed();
}

}  // namespace kt
