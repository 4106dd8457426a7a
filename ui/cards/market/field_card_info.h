#pragma once
// The zoomed copy of a deck card (a card of a player's field or discard pile): it flies out of
// the small card, shows every occupied slot large with its title and description, floats while
// its dialog is open and flies back onto the small card when the dialog closes. A leader's art
// comes alive while the card is zoomed.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>

#include "ui/cards/market/zoomed_cards.h"
#include "ui/cards/views/advancement_info.h"
#include "ui/cards/views/deck_card.h"

namespace kt {

// A slot of the zoomed deck card: its title and description fade in with the zoom.
class FieldCardInfoAdvancementUI : public InlineAdvancementUI {
    Q_OBJECT
    Q_PROPERTY(double textOpacity READ textOpacity WRITE setTextOpacity NOTIFY textChanged)
public:
    FieldCardInfoAdvancementUI(const CardViewServices& services, bool leaderSlot, QObject* parent)
        : InlineAdvancementUI(services, leaderSlot, parent) {}
    void Show(double duration) override { FadeText(1, duration); }
    void Hide(double duration) override { FadeText(0, duration); }
    // The slot's art to its zoomed look (or back to large), with its transition and sounds.
    void TriggerCardVisualsAnimation(bool animate);

    double textOpacity() const { return _textOpacity; }
    void setTextOpacity(double o) { _textOpacity = o; emit textChanged(); }

signals:
    void textChanged();

private:
    void FadeText(double to, double duration);
    double _textOpacity = 0;
    TweenPtr _textFade;
};

// The leader slot: also lights the leader's upgrade cost when it can be paid.
class FieldCardInfoLeaderUI : public FieldCardInfoAdvancementUI {
    Q_OBJECT
public:
    FieldCardInfoLeaderUI(const CardViewServices& services, QObject* parent)
        : FieldCardInfoAdvancementUI(services, true, parent) {}
    void Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) override;
    // Lit only while the leader is active.
    void SetUpgradeAffordable(bool affordable);
};

class FieldCardInfoCard : public DeckCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* root READ rootObject CONSTANT)
    Q_PROPERTY(QObject* tilter READ tilterObject CONSTANT)
    Q_PROPERTY(QObject* floater READ floaterObject CONSTANT)
public:
    // `flight`: the board's sound and frame-rate services (none: silent, the display's rate).
    FieldCardInfoCard(const CardViewServices& services, QObject* parent = nullptr,
                      const CardFlightServices* flight = nullptr);

    void Show(CardRoot& targetRoot, double duration);
    // Drawn anew (Init) while shown: its slots' texts fade in over `duration` where they are not
    // shown yet, and a leader's art takes its zoomed look again; the card stays where it is.
    void ShowFilled(double duration);
    void Hide(double duration);

    ZoomFlight& Flight() { return _flight; }
    CardRoot* Root() const { return _root; }
    // The leader's slot view when the card's first Advancement is a leader.
    FieldCardInfoAdvancementUI* LeaderSlot() const;

    QObject* rootObject() const { return _root; }
    QObject* tilterObject() { return &_flight.Tilter(); }
    QObject* floaterObject() { return &_flight.Float(); }

private:
    CardRoot* _root;
    ZoomFlight _flight;
};

}  // namespace kt
