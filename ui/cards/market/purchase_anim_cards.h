#pragma once
// The card copies the board flies across the screen when a purchase is made or undone.
//
//   bought Advancement   starts from the market card (or the zoomed card's place) with its face
//                        showing and flies onto the buyer's field card; on the way its title,
//                        cost and title gradient fade (TweenOut), so it lands as a bare sleeve in
//                        the buyer's colours, the look of a card in the field
//   bought Tarn card     flies to the buyer in the large look, framed in the buyer's colours
//   undone Advancement   flies from the field back to the market; its title fades in (TweenIn)
//
// The board owns the copies, starts their flights and waits on the landing callback (see
// AnimCardFlight: it hears false when a copy goes away mid-air). The QML binds an item to `root`
// and to the opacities here.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QString>

#include "ui/cards/market/card_flight.h"
#include "ui/cards/market/market_cards.h"
#include "ui/cards/views/card_views.h"

namespace kt {

// The title elements an Advancement copy fades: title, mana cost and title gradient, each its own
// opacity so a template may fade them apart.
class AnimCardTitle : public QObject {
    Q_OBJECT
    Q_PROPERTY(double title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(double manaCost READ manaCost WRITE setManaCost NOTIFY changed)
    Q_PROPERTY(double gradient READ gradient WRITE setGradient NOTIFY changed)
public:
    AnimCardTitle(TweenRunner& tweens, bool withManaCost, QObject* parent);
    ~AnimCardTitle() override { StopFades(); }
    // Every element at `alpha` at once.
    void Set(double alpha);
    // Every element to `alpha` over `seconds`, OutSine; a running fade is replaced.
    void FadeTo(double alpha, double seconds);
    bool Fading() const;

    double title() const { return _title; }
    void setTitle(double a) { _title = a; emit changed(); }
    double manaCost() const { return _manaCost; }
    void setManaCost(double a) { _manaCost = a; emit changed(); }
    double gradient() const { return _gradient; }
    void setGradient(double a) { _gradient = a; emit changed(); }

signals:
    void changed();

private:
    void StopFades();
    TweenRunner* _tweens;
    bool _withManaCost;  // the undo copy has no cost display: its cost stays as it is
    double _title = 1, _manaCost = 1, _gradient = 1;
    TweenPtr _fades[3];
};

// What the copies share: a root placed on the board and its flight.
class AnimCardBody {
public:
    AnimCardBody(const CardViewServices& services, const CardFlightServices* flight, QObject* owner)
        : root(new CardRoot(owner)), flight(*services.tweens, *root, flight) {}
    CardRoot* root;
    AnimCardFlight flight;
};

// What the two Advancement copies share: the root, its flight and the title elements.
class AdvancementAnimCard : public AdvancementCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* titleElements READ titleObject CONSTANT)
public:
    void FlyTo(const ZoomDestination& dest, double duration, AnimCardFlight::Landed landed) {
        _body.flight.FlyTo(dest, duration, std::move(landed));
    }
    CardRoot* Root() const { return _body.root; }
    AnimCardFlight& Flight() { return _body.flight; }
    AnimCardTitle* TitleElements() const { return _title; }
    QObject* rootObject() const { return _body.root; }
    QObject* titleObject() const { return _title; }

protected:
    AdvancementAnimCard(const CardViewServices& services, const CardFlightServices* flight, bool withManaCost,
                        QObject* parent);
    AnimCardTitle* _title;

private:
    AnimCardBody _body;
};

// An Advancement flying from the market onto the buyer's field card.
class PurchaseAdvancementAnimCard : public AdvancementAnimCard {
    Q_OBJECT
    Q_PROPERTY(QString sleeveImage READ sleeveImage NOTIFY animChanged)
public:
    // `flight`: the board's sound and frame-rate services (none: silent, the display's rate).
    explicit PurchaseAdvancementAnimCard(const CardViewServices& services, const CardFlightServices* flight = nullptr,
                                         QObject* parent = nullptr);

    // The small look at once, the title elements shown, the back in the sleeve of the buyer's clan.
    void Init(kt::AdvancementRef adv, GameState& gameState, Player& player) override;
    // The title elements fade out over `duration` (the card becomes a bare sleeve as it lands).
    void TweenOut(double duration) { _title->FadeTo(0, duration); }
    void HideUIElements() { _title->Set(0); }
    QString sleeveImage() const { return _sleeveImage; }

signals:
    void animChanged();

private:
    const CardViewServices* _services;
    QString _sleeveImage;
};

// A Tarn card flying to the buyer.
class PurchaseTarnAnimCard : public TarnCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* glow READ glowObject CONSTANT)
    Q_PROPERTY(QString clanFrame READ clanFrame NOTIFY animChanged)
public:
    explicit PurchaseTarnAnimCard(const CardViewServices& services, const CardFlightServices* flight = nullptr,
                                  QObject* parent = nullptr);

    // The large look at once, the frame of the buyer's clan for the card's level, the glow seeded
    // with the card's id in the clan's colours and hidden.
    void Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) override;
    void FlyTo(const ZoomDestination& dest, double duration, AnimCardFlight::Landed landed) {
        _body.flight.FlyTo(dest, duration, std::move(landed));
    }

    CardRoot* Root() const { return _body.root; }
    AnimCardFlight& Flight() { return _body.flight; }
    GlowImage* Glow() const { return _glow; }
    QObject* rootObject() const { return _body.root; }
    QObject* glowObject() const { return _glow; }
    QString clanFrame() const { return _clanFrame; }

signals:
    void animChanged();

private:
    const CardViewServices* _services;
    GlowImage* _glow;
    QString _clanFrame;
    AnimCardBody _body;
};

// An Advancement flying back from the field to the market when a purchase is undone.
class UndoPurchaseAdvancementAnimCard : public AdvancementAnimCard {
    Q_OBJECT
public:
    explicit UndoPurchaseAdvancementAnimCard(const CardViewServices& services,
                                             const CardFlightServices* flight = nullptr, QObject* parent = nullptr);

    // The title and its gradient hidden: the copy leaves the field card as a sleeve.
    void Init(kt::AdvancementRef adv, GameState& gameState, Player& player) override;
    // The title and its gradient fade in over `duration` as the copy nears the market.
    void TweenIn(double duration) { _title->FadeTo(1, duration); }
};

}  // namespace kt
