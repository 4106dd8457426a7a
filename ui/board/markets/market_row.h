#pragma once
// What the Advancement and the Tarn market views share.
//
//   MarketRowModel    the shown cards of one row as a list model, in the order the row shows
//                     them; a row entry is a card widget, so QML keeps one delegate per widget
//                     however the row is reordered, and the `cardId` role follows the card
//   MarketRow<T>      one row of pooled market card widgets: the pool's list (which hidden
//                     widget the next card takes), the row's visual order, the slots the shown
//                     widgets stand in, and the slide of a widget whose slot changed
//   MarketDisplay     the two display states of a market, expanded (enlarged for reading) and
//                     hidden (pushed aside and dimmed while the other market is expanded), as
//                     tweened numbers the layout binds to, with the expand sounds
//
// Coordinates. A card root's world is the market item's own coordinates (the board's: the market
// item covers it), so a lifted card follows the pointer and the purchase flow finds the field
// card under it. A row lays its slots out in its content (x along the row, y down); the content
// scrolls inside a viewport, and the scroll view holding it is moved and scaled by the display
// state. The row is told how content points map to the market and at what scale, and puts each
// card root's parent origin and scale there; the layout draws the card at its root.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QAbstractListModel>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/cards/market/market_cards.h"
#include "ui/framework/ui_utils.h"
#include "ui/host/tween.h"

namespace kt {

class IAudioService;

class MarketRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { CardRole = Qt::UserRole + 1, CardIdRole };
    // `idOf`: the id of the card a widget shows now (-1 for none).
    MarketRowModel(std::function<int(QObject*)> idOf, QObject* parent = nullptr)
        : QAbstractListModel(parent), _idOf(std::move(idOf)) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the model to `cards` with the fewest removals, insertions and moves, so the views
    // keep their delegates; a widget whose card changed reports its new id.
    void Sync(const std::vector<QObject*>& cards);
    const std::vector<QObject*>& Cards() const { return _cards; }

private:
    std::function<int(QObject*)> _idOf;
    std::vector<QObject*> _cards;
    std::vector<int> _ids;
};

// Where a row's slots lie in the content: slot i is centred at origin + (i × pitch + width / 2,
// height / 2); cards are drawn at `cardScale` of their full size.
struct MarketRowGeometry {
    QPointF origin;
    double cardWidth = 150, cardHeight = 218;
    double gap = 12;
    double cardScale = 150.0 / 220.0;
    QPointF SlotCentre(int slot) const {
        return origin + QPointF(slot * (cardWidth + gap) + cardWidth / 2, cardHeight / 2);
    }
    double Length(int shown) const { return shown <= 0 ? 0 : shown * (cardWidth + gap) - gap; }
};

// One row of pooled widgets. T is a market card widget (a Root() and FreeResources()).
template <class T>
class MarketRow {
public:
    using Make = std::function<T*()>;
    // `make` creates a widget (hidden by the row at once); `model` follows the shown widgets.
    // `toMarket` maps a content point to the market's coordinates, `scale` is the content's scale
    // there (the display's row scale).
    MarketRow(TweenRunner& tweens, MarketRowModel& model, Make make, MarketRowGeometry geometry,
              std::function<QPointF(QPointF)> toMarket, std::function<double()> scale)
        : _tweens(&tweens),
          _model(&model),
          _make(std::move(make)),
          _geometry(geometry),
          _toMarket(std::move(toMarket)),
          _scale(std::move(scale)) {}
    ~MarketRow() {
        for (auto& [w, t] : _rootTweens) t.Kill();
    }
    MarketRow(const MarketRow&) = delete;
    MarketRow& operator=(const MarketRow&) = delete;

    const MarketRowGeometry& Geometry() const { return _geometry; }
    // Pre-made hidden widgets, so a game's first draws make none.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) NewWidget();
        Publish();
    }

    bool Shown(const T* w) const { return std::find(_shown.begin(), _shown.end(), w) != _shown.end(); }
    // The shown widgets in the pool's list order / in the row's visual order.
    std::vector<T*> ShownInListOrder() const { return Filter(_list); }
    std::vector<T*> ShownInRowOrder() const { return Filter(_siblings); }
    int PoolSize() const { return static_cast<int>(_list.size()); }
    int ShownCount() const { return static_cast<int>(_shown.size()); }
    T* Find(const std::function<bool(T*)>& match) const {
        for (T* w : _list)
            if (Shown(w) && match(w)) return w;
        return nullptr;
    }

    // The first hidden widget of the list (a new one when none is), shown; its place in the row
    // is its place among the widgets.
    T* Take() {
        T* w = nullptr;
        for (T* c : _list)
            if (!Shown(c)) {
                w = c;
                break;
            }
        if (!w) w = NewWidget();
        _shown.push_back(w);
        return w;
    }
    // Takes a hidden widget out of the list (or a new one), shown at list position `idx`; the row
    // then stands in list order.
    T* Insert(int idx) {
        T* w = nullptr;
        for (auto it = _list.begin(); it != _list.end(); ++it)
            if (!Shown(*it)) {
                w = *it;
                _list.erase(it);
                break;
            }
        if (!w) {
            w = NewWidget();
            _list.pop_back();
        }
        idx = std::clamp(idx, 0, static_cast<int>(_list.size()));
        _list.insert(_list.begin() + idx, w);
        _shown.push_back(w);
        _siblings = _list;
        return w;
    }
    // Hides a widget. With `reorder` the list closes up behind the shown widgets and the row
    // follows the list; without, the widget goes to the end of the list and keeps its place
    // among the widgets, so the next card taken fills the gap it left.
    void Remove(T* w, bool reorder) {
        if (!Shown(w)) return;
        w->FreeResources();
        std::erase(_shown, w);
        std::erase(_list, w);
        _list.push_back(w);
        if (reorder) {
            std::stable_partition(_list.begin(), _list.end(), [this](T* c) { return Shown(c); });
            _siblings = _list;
        }
    }
    // Stable sort of the shown widgets; the hidden ones follow; the row follows the list.
    void OrderBy(const std::function<bool(T*, T*)>& less) {
        std::vector<T*> shown = ShownInListOrder(), hidden;
        for (T* w : _list)
            if (!Shown(w)) hidden.push_back(w);
        std::stable_sort(shown.begin(), shown.end(), less);
        _list = shown;
        _list.insert(_list.end(), hidden.begin(), hidden.end());
        _siblings = _list;
    }
    // The list takes the row's visual order (a widget taken back into the row keeps its place).
    void ListFollowsRow() {
        std::vector<T*> hidden;
        for (T* w : _list)
            if (!Shown(w)) hidden.push_back(w);
        _list = ShownInRowOrder();
        _list.insert(_list.end(), hidden.begin(), hidden.end());
    }

    // Where each shown widget's slot lies on the market, for a later Relayout.
    std::map<T*, QPointF> SlotCentres() const {
        std::map<T*, QPointF> out;
        const auto row = ShownInRowOrder();
        for (int i = 0; i < static_cast<int>(row.size()); ++i) out[row[i]] = _toMarket(_geometry.SlotCentre(i));
        return out;
    }
    double ParentScale() const { return _geometry.cardScale * _scale(); }
    // Puts every shown widget in its slot and tells the model. A widget that stood in another
    // slot before (`before`) slides from there into its new one over 0.3 s; `still` does not.
    void Relayout(const std::map<T*, QPointF>& before, const T* still = nullptr) {
        const auto now = SlotCentres();
        for (auto& [w, centre] : now) {
            CardRoot* root = w->Root();
            root->ParentOrigin = centre;
            root->ParentScale = ParentScale();
            auto it = before.find(w);
            const bool moved = it != before.end() && w != still &&
                               QPointF::dotProduct(it->second - centre, it->second - centre) > 1e-8;
            if (moved) {
                TweensOf(w).Kill();
                root->SetWorldPosition(it->second + root->position() * root->ParentScale);
                TweensOf(w).position = Tween(root, "position", QPointF(), kSlideSeconds, Ease::OutQuad);
            } else {
                root->setPosition(root->position());  // the world position changed: tell the view
            }
        }
        Publish();
    }

    // The tweens this row runs on a widget's card root (slides and flights).
    struct RootTweens {
        TweenPtr position, scale;
        void Kill() {
            for (TweenPtr* t : {&position, &scale})
                if (*t) (*t)->Kill();
            position.reset();
            scale.reset();
        }
    };
    RootTweens& TweensOf(T* w) { return _rootTweens[w]; }

    // Sends a card root from a rectangle of the market (a draw point) back to its slot, at the
    // rectangle's size there: 0.5 s to move, 0.3 s to grow, both faster in fast mode. A null
    // rectangle leaves the card where it is. Returns the growth, which ends the flight.
    TweenPtr FlyIn(T* w, const QRectF& from, const FastMode& fast) {
        CardRoot* root = w->Root();
        TweensOf(w).Kill();
        if (!from.isNull()) {
            root->SetWorldPosition(from.center());
            const double fullW = _geometry.cardWidth * _scale(), fullH = _geometry.cardHeight * _scale();
            root->setScale({fullW > 0 ? from.width() / fullW : 1, fullH > 0 ? from.height() / fullH : 1});
        }
        auto& t = TweensOf(w);
        t.position = UIUtils::EnableFastMode(Tween(root, "position", QPointF(), 0.5, Ease::OutQuad), fast);
        t.scale = UIUtils::EnableFastMode(Tween(root, "scale", QPointF(1, 1), 0.3, Ease::OutQuad), fast);
        return t.scale;
    }

    void Publish() {
        std::vector<QObject*> cards;
        for (T* w : ShownInRowOrder()) cards.push_back(w);
        _model->Sync(cards);
    }

    static constexpr double kSlideSeconds = 0.3;

private:
    std::shared_ptr<ValueTween> Tween(QObject* target, const char* property, const QVariant& to, double seconds,
                                      Ease ease) {
        auto t = _tweens->Property(target, property, to, seconds);
        t->SetEase(ease);
        return t;
    }
    std::vector<T*> Filter(const std::vector<T*>& order) const {
        std::vector<T*> out;
        for (T* w : order)
            if (Shown(w)) out.push_back(w);
        return out;
    }
    T* NewWidget() {
        T* w = _make();
        _list.push_back(w);
        _siblings.push_back(w);
        return w;
    }

    TweenRunner* _tweens;
    MarketRowModel* _model;
    Make _make;
    MarketRowGeometry _geometry;
    std::function<QPointF(QPointF)> _toMarket;
    std::function<double()> _scale;
    std::vector<T*> _list;      // the pool's order: the first hidden one is taken next
    std::vector<T*> _siblings;  // the row's visual order, hidden widgets keeping their place
    std::vector<T*> _shown;
    std::map<T*, RootTweens> _rootTweens;
};

// The display states of one market as numbers the layout binds to.
class MarketDisplay : public QObject {
    Q_OBJECT
    Q_PROPERTY(double rowScale READ rowScale WRITE setRowScale NOTIFY changed)
    Q_PROPERTY(QPointF rowOffset READ rowOffset WRITE setRowOffset NOTIFY changed)
    Q_PROPERTY(double fade READ fade WRITE setFade NOTIFY changed)
    Q_PROPERTY(bool blocksInput READ blocksInput NOTIFY changed)
    // How far the viewport's left and right edges move in from the layout's (both by `inset`),
    // and how far its bottom edge moves down.
    Q_PROPERTY(double inset READ inset WRITE setInset NOTIFY changed)
    Q_PROPERTY(double bottomExtension READ bottomExtension WRITE setBottomExtension NOTIFY changed)
    // How far the viewport's right edge moves in besides, in the row's own units: the expanded
    // row leaves the board's keys at its right end uncovered.
    Q_PROPERTY(double rightInset READ rightInset WRITE setRightInset NOTIFY changed)
    Q_PROPERTY(bool expanded READ IsExpanded NOTIFY changed)
    Q_PROPERTY(bool hidden READ IsHidden NOTIFY changed)
public:
    struct Settings {
        std::function<double()> expandedScale = [] { return 1.5; };
        std::function<QPointF()> expandedOffset = [] { return QPointF(0, -80); };
        QPointF hiddenOffset{0, 270};
        double viewportWidth = 0;
        // How far the expanded viewport's bottom edge moves down (the phone's safe-area inset).
        std::function<double()> expandedBottomExtension = [] { return 0.0; };
        // How much of the expanded row's right end stays clear, on the screen's scale of the
        // resting row (the turn keys that the enlarged row would cover); asked at each expansion.
        std::function<double()> expandedRightClearance = [] { return 0.0; };
    };

    explicit MarketDisplay(QObject* parent = nullptr) : QObject(parent) {}
    // The states change only once the display has its tweens.
    void SetTweens(TweenRunner& tweens) { _tweens = &tweens; }
    ~MarketDisplay() override { KillAll(); }

    Settings settings;
    IAudioService* audio = nullptr;
    // The phone's hidden Tarn market still takes touches and flicks.
    bool hiddenTakesInput = false;

    // Nothing happens when the state would not change. Expanding a hidden market shows it
    // first; hiding an expanded one collapses it first.
    void SetExpanded(bool expanded, double duration);
    void SetHidden(bool hidden, double duration);
    // Asks the expanded row's right clearance again (the keys beside it came or went); nothing
    // changes while collapsed or when the clearance is the same.
    void RefreshRightClearance(double duration);
    void ToggleExpanded(double duration) { SetExpanded(!_expanded, duration); }
    void ToggleHidden(double duration) { SetHidden(!_hidden, duration); }
    bool IsExpanded() const { return _expanded; }
    bool IsHidden() const { return _hidden; }

    double rowScale() const { return _rowScale; }
    void setRowScale(double s) { _rowScale = s; emit changed(); }
    QPointF rowOffset() const { return _rowOffset; }
    void setRowOffset(QPointF o) { _rowOffset = o; emit changed(); }
    double fade() const { return _fade; }
    void setFade(double f) { _fade = f; emit changed(); }
    bool blocksInput() const { return _blocksInput; }
    double inset() const { return _inset; }
    void setInset(double v) { _inset = v; emit changed(); }
    double bottomExtension() const { return _bottomExtension; }
    void setBottomExtension(double v) { _bottomExtension = v; emit changed(); }
    double rightInset() const { return _rightInset; }
    void setRightInset(double v) { _rightInset = v; emit changed(); }

signals:
    void changed();

private:
    std::shared_ptr<ValueTween> Tween(const char* property, const QVariant& to, double duration, Ease ease);
    void KillAll();
    // The right inset the expanded row takes for the clearance asked now.
    double RightInsetWanted() const;
    TweenRunner* _tweens = nullptr;
    bool _expanded = false, _hidden = false, _blocksInput = false;
    double _rowScale = 1, _fade = 1, _inset = 0, _bottomExtension = 0, _rightInset = 0, _rightInsetTarget = 0;
    QPointF _rowOffset;
    TweenPtr _scaleTween, _moveTween, _insetTween, _bottomTween, _fadeTween, _rightTween;
};

// The market's own horizontal scrolling: a drag that the cards hand on moves the row, clamped
// to the content; the normalized position runs 0 (start) to 1 (end).
class MarketRowScroll : public QObject, public MarketScroll {
    Q_OBJECT
    Q_PROPERTY(double scrollX READ scrollX WRITE setScrollX NOTIFY changed)
    Q_PROPERTY(double normalizedPosition READ NormalizedPosition WRITE SetNormalizedPosition NOTIFY changed)
public:
    using QObject::QObject;
    // The content's length and the viewport's width, both in content units; `scale` turns a
    // pointer's movement in the market's units into content units.
    void SetExtent(double contentLength, double viewportWidth);
    std::function<double()> scale = [] { return 1.0; };
    bool enabled = true;

    void OnBeginDrag(const MarketPointerEvent& e) override;
    void OnDrag(const MarketPointerEvent& e) override;
    void OnEndDrag(const MarketPointerEvent& e) override;
    bool IsScrolling() const override { return _dragging; }
    // A wheel or a pad: moves by `dx` content units.
    void ScrollBy(double dx) { setScrollX(_scrollX + dx); }

    double scrollX() const { return _scrollX; }
    void setScrollX(double x);
    double MaxScroll() const { return std::max(0.0, _content - _viewport); }
    double NormalizedPosition() const { return MaxScroll() > 0 ? _scrollX / MaxScroll() : 0; }
    void SetNormalizedPosition(double p) { setScrollX(std::clamp(p, 0.0, 1.0) * MaxScroll()); }
    double ViewportWidth() const { return _viewport; }
    double ContentLength() const { return _content; }

signals:
    void changed();

private:
    double _content = 0, _viewport = 0, _scrollX = 0;
    bool _dragging = false;
    double _dragStartPointer = 0, _dragStartScroll = 0;
};

}  // namespace kt
