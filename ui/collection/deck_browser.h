#pragma once
// The deck browser: every card of one set on shelves, one per card kind, each with its level
// filter; a press on a card opens its information dialog. The cards are made into indices of
// the browser's own (never a game's) and handed back when it closes. The phone's browser loads
// only the first level of the Advancement and Tarn card shelves and makes the others on demand.

#include "ui/collection/collection_services.h"  // first: the rules headers before Qt's

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <map>
#include <memory>
#include <vector>

#include "collection/browser_input.h"
#include "collection/shelf_model.h"
#include "engine/routine.h"
#include "ui/framework/dialogs/dialog_root.h"

namespace kt {

class KTDeckBrowserRoot;
class KTBrowserCardInfoDialogRoot;

// One card on a shelf: its view (the card views of ui/cards, null until made: a shelf makes
// the views of its first screen before it shows and the rest over the next frames), its turn
// and its marks.
class BrowserCard : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* view READ view NOTIFY viewChanged)
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(double rotationY READ rotationY WRITE setRotationY NOTIFY changed)
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(bool away READ away NOTIFY changed)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    BrowserCard(ShelfCard card, ShelfType kind, QObject* view, QString name, QObject* parent)
        : QObject(parent), Card(card), Kind(kind), _view(view), _name(std::move(name)) {}
    const ShelfCard Card;
    const ShelfType Kind;
    QObject* view() const { return _view; }
    // The view made later: this card becomes its parent.
    void SetView(QObject* view) {
        _view = view;
        if (view) view->setParent(this);
        emit viewChanged();
    }
    int kind() const { return static_cast<int>(Kind); }
    double rotationY() const { return _rotationY; }
    void setRotationY(double r) { _rotationY = r; emit changed(); }
    bool selected() const { return _selected; }
    void SetSelected(bool s) { _selected = s; emit changed(); }
    // Hidden on the shelf while its zoomed copy is out.
    bool away() const { return _away; }
    void SetAway(bool a) { _away = a; emit changed(); }
    QString name() const { return _name; }

signals:
    void changed();
    void viewChanged();

private:
    QObject* _view;
    QString _name;
    double _rotationY = 0;
    bool _selected = false, _away = false;
};

class BrowserShelf : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int kind READ kind NOTIFY changed)
    Q_PROPERTY(QList<QObject*> cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(bool barShown READ barShown NOTIFY changed)
    Q_PROPERTY(bool level2Shown READ level2Shown NOTIFY changed)
    Q_PROPERTY(bool level3Shown READ level3Shown NOTIFY changed)
    Q_PROPERTY(bool allShown READ allShown NOTIFY changed)
    Q_PROPERTY(bool pipsShown READ pipsShown NOTIFY changed)
    Q_PROPERTY(bool flipShown READ flipShown NOTIFY changed)
    Q_PROPERTY(bool arrowFlipped READ arrowFlipped NOTIFY changed)
    Q_PROPERTY(int glow READ glow NOTIFY changed)
    Q_PROPERTY(int leftPadding READ leftPadding NOTIFY changed)
    Q_PROPERTY(int spacing READ spacing NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // Every card of the row has its view.
    Q_PROPERTY(bool complete READ complete NOTIFY changed)
public:
    BrowserShelf(KTDeckBrowserRoot& browser, ShelfModel model, QObject* parent);
    ~BrowserShelf() override;

    // The filter bar's buttons: 0 all cards, 1 to 3 the levels (1 is the flip button on the
    // leader and amulet shelves).
    Q_INVOKABLE void Press(int button);

    QString title() const;
    int kind() const { return static_cast<int>(_model.Kind()); }
    QList<QObject*> cards() const { return _cards; }
    bool barShown() const { return _model.FilterBar().Visible; }
    bool level2Shown() const { return _model.FilterBar().Level2; }
    bool level3Shown() const { return _model.FilterBar().Level3; }
    bool allShown() const { return _model.FilterBar().AllCards; }
    bool pipsShown() const { return _model.FilterBar().Pips; }
    bool flipShown() const { return _model.FilterBar().FlipArrow; }
    bool arrowFlipped() const { return _model.FilterBar().ArrowFlipped; }
    int glow() const { return static_cast<int>(_model.Glow()); }
    int leftPadding() const { return _model.FilterBar().LeftPadding; }
    int spacing() const { return _model.FilterBar().Spacing.value_or(-1); }
    bool ready() const { return _ready; }
    bool complete() const { return _complete; }

    ShelfModel& Model() { return _model; }
    const std::vector<BrowserCard*>& Row() const { return _row; }
    // Shows the row with the views of its first `firstScreen` cards made at once, then makes the
    // others' views, `perFrame` a frame.
    Routine Fill(int firstScreen, int perFrame);
    // The row becomes the model's (desktop filters reuse the views made for the cards).
    void ShowModelRow();
    // Frees every view (at once, or once the event queue comes to them): the shelf shows
    // nothing afterwards.
    void FreeCards(bool now);
    bool Flipping() const { return _flipping; }

signals:
    void changed();
    void cardsChanged();

private:
    // The card's entry, made with its view unless `withView` is false.
    BrowserCard* CardFor(const ShelfCard& card, bool withView = true);
    Routine FlipLeaders();
    Routine FlipAmulets();
    KTDeckBrowserRoot& _browser;
    ShelfModel _model;
    std::map<std::pair<int, int32_t>, BrowserCard*> _made;  // by kind and id
    std::vector<BrowserCard*> _row;
    QList<QObject*> _cards;
    bool _ready = false;
    bool _complete = false;
    bool _flipping = false;
};

class KTDeckBrowserRoot : public TitleOverlayDialog {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> shelves READ shelves NOTIFY shelvesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString setTitle READ setTitle NOTIFY stateChanged)
    Q_PROPERTY(bool shown READ IsShown NOTIFY stateChanged)
    Q_PROPERTY(bool phone READ Phone CONSTANT)
    // Drawn and taking the pointer: from a show until its hide has ended.
    Q_PROPERTY(bool open READ IsDrawn NOTIFY stateChanged)
public:
    Q_INVOKABLE QString textOf(const QString& key) const {
        CollectionServices* s = CollectionServicesOf(this);
        return s ? s->Text(key) : key;
    }
    // The views a shelf makes before it first shows (more than a phone or a wide window shows
    // across), then a frame while the rest are made.
    static constexpr int kFirstScreenCards = 10;
    static constexpr int kCardsPerFrame = 12;
    explicit KTDeckBrowserRoot(QQuickItem* parent = nullptr);
    ~KTDeckBrowserRoot() override;

    // Opens the browser on a set (the base game, Starwick, Briarmoor or Skyloom).
    void Show(DLCs dlc);
    Q_INVOKABLE void Close();
    // A press on a card of a shelf: its information dialog.
    Q_INVOKABLE void ViewCard(QObject* card);
    // The pad and the arrow keys: the selection moves along a shelf or between shelves.
    void MoveSelection(int dx, int dy);
    void OpenSelected();

    QList<QObject*> shelves() const { return _shelfObjects; }
    bool loading() const { return _loading; }
    QString error() const { return _error; }
    QString setTitle() const { return _setTitle; }
    bool IsShown() const { return _shown; }
    bool IsDrawn() const { return _drawn; }
    void SetOpen(bool open) {
        _drawn = open;
        emit stateChanged();
    }
    virtual bool Phone() const { return false; }
    DLCs Set() const { return _dlc; }
    BrowserCardSet* Cards() const { return _set.get(); }
    const std::vector<std::unique_ptr<BrowserShelf>>& Shelves() const { return _shelves; }
    BrowserCard* Selected() const;
    KTBrowserCardInfoDialogRoot* InfoDialog() const { return _info; }
    CollectionServices* Services() const { return CollectionServicesOf(this); }
    const CardViewServices* CardServices() const { return _cardServices; }

    // Makes the view of one card (its kind's view of ui/cards, drawn for the browser).
    QObject* MakeView(const ShelfCard& card, QObject* parent) const;
    // The item that draws a card on its shelf (null while off screen).
    QQuickItem* ItemOf(const BrowserCard* card) const;
    // Phone: the cards of a level, made now.
    std::vector<ShelfCard> LevelCards(ShelfType kind, FilterLevel level);

    // The shelves' scroll views and the page.
    QQuickItem* Page() const;
    QQuickItem* RowOf(const BrowserShelf* shelf) const;

signals:
    void shelvesChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override;
    void FocusGained() override;
    void FocusLost() override;
    virtual ShelfLists LoadLists(BrowserCardSet& set) { return set.LoadAll(); }
    Routine LoadDecks();
    void FreeEverything();
    void SnapIntoView(BrowserCard* card);

    DLCs _dlc = DLCs::None;
    std::unique_ptr<BrowserRepositories> _repositories;
    std::unique_ptr<BrowserCardSet> _set;
    std::vector<std::unique_ptr<BrowserShelf>> _shelves;
    QList<QObject*> _shelfObjects;
    QPointer<KTBrowserCardInfoDialogRoot> _info;
    const CardViewServices* _cardServices = nullptr;
    QString _error, _setTitle;
    bool _loading = false;
    bool _shown = false;
    bool _drawn = false;
    bool _loadingInfo = false;
    int _selShelf = -1, _selCard = -1;
    int _padHook = 0;
    int _loadGeneration = 0;
};

// The phone's browser: the first levels at load, each level button making its cards, and its
// cards made again at every show.
class KTDeckBrowserMobileRoot : public KTDeckBrowserRoot {
    Q_OBJECT
public:
    using KTDeckBrowserRoot::KTDeckBrowserRoot;
    bool Phone() const override { return true; }

protected:
    ShelfLists LoadLists(BrowserCardSet& set) override { return set.LoadFirstLevels(); }
};

// The pointer on the shelves: a drag that starts on a shelf scrolls the shelf when it runs near
// the horizontal (under 40 degrees), else the page; a press released without a drag opens the
// card under it. Presses elsewhere pass through to what lies below.
class BrowserPointerArea : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(QObject* browser READ browser WRITE setBrowser NOTIFY changed)
public:
    explicit BrowserPointerArea(QQuickItem* parent = nullptr);
    QQuickItem* page() const { return _page; }
    void setPage(QQuickItem* p) { _page = p; emit changed(); }
    QObject* browser() const { return _browser; }
    void setBrowser(QObject* b) { _browser = qobject_cast<KTDeckBrowserRoot*>(b); emit changed(); }
    const ShelfDrag& Drag() const { return _drag; }

signals:
    void changed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QQuickItem* RowAt(QPointF scenePos) const;
    QPointer<QQuickItem> _page, _row;
    QPointer<KTDeckBrowserRoot> _browser;
    ShelfDrag _drag;
    QPointF _pressScene;
    double _startX = 0, _startY = 0;
    bool _pressed = false;
};

}  // namespace kt
