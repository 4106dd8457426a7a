#pragma once
// What both card animation layers are made with, and the copies they fly.
//
// A copy is a card view of its own (an Advancement, a Tarn card or a field card) with a card
// root the layer moves: the root's position is the copy's centre in the layer's pixels, its
// scale the copy's size against the layer's card size (`cardSize`), its rotation the copy's
// turn. The layouts draw every shown copy above the whole board, so a flying card is never cut
// by the row it left.
//
// Every routine takes its copies from the layer's pools when it begins and holds them by handle
// until it ends; two flights at once never share or swap a copy.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <vector>

#include "ui/board/hud/field_card_widgets.h"
#include "ui/cards/market/card_flight.h"
#include "ui/cards/market/market_cards.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/framework/ui_utils.h"
#include "ui/host/tween.h"

namespace kt {

class FrameRateService;
class IAudioService;
class Time;

struct AnimServices {
    CardViewServices cards;                 // tweens (stepped by the host), looks, art, texts
    const Time* time = nullptr;             // the host's scaled clock; none: waits take one frame
    const FastMode* fastMode = nullptr;     // none: never in fast mode
    IAudioService* audio = nullptr;         // none: silent
    FrameRateService* fps = nullptr;        // none: the display's rate
    FieldCardServices field;                // the field-card copies' (they take no input)

    bool Fast() const { return fastMode && fastMode->inEffect; }
};

// One copy of a card, drawn by the layer while a routine holds it.
class AnimCopy : public QObject {
    Q_OBJECT
    // "advancement", "tarn", "deck", "undoAdvancement", "undoTarn", "activeTarn"
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QObject* card READ cardObject CONSTANT)
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The size the copy is drawn at scale 1; empty: the layer's card size. A field card's copy
    // takes its widget's size, so it shows the card's slots exactly as the row does.
    Q_PROPERTY(QSizeF baseSize READ BaseSize NOTIFY shownChanged)
public:
    AnimCopy(QString kind, QObject* card, CardRoot* root, QObject* parent);
    QString kind() const { return _kind; }
    QObject* cardObject() const { return _card; }
    QObject* rootObject() const { return _root; }
    CardRoot* Root() const { return _root; }
    template <class T>
    T* View() const { return qobject_cast<T*>(_card); }
    // Taken by a routine and drawn (the pool's content shown, the copy's widget not hidden).
    bool shown() const { return _inUse && _visible && _poolShown; }
    bool InUse() const { return _inUse; }
    void SetInUse(bool inUse);
    // The copy's widget: hidden when a crafted Advancement has gone into its field card.
    void SetVisible(bool visible);
    bool Visible() const { return _visible; }
    void SetPoolShown(bool shown);
    QSizeF BaseSize() const { return _base; }
    void SetBaseSize(QSizeF size) {
        _base = size;
        emit shownChanged();
    }
    // The tweens the copy's flights run on its root; killed when a new flight replaces them or
    // the copy goes back to its pool.
    void AddTween(TweenPtr tween);
    const std::vector<TweenPtr>& Tweens() const { return _tweens; }
    void KillTweens();
    bool Moving() const;

signals:
    void shownChanged();

private:
    QString _kind;
    QObject* _card;
    CardRoot* _root;
    bool _inUse = false, _visible = true, _poolShown = true;
    std::vector<TweenPtr> _tweens;
    QSizeF _base;
};

}  // namespace kt
