#pragma once
// The Burrow Wyrm question: one of the player's field cards goes into his deck or onto the
// discard pile. A copy of the card flies out of the board into the dialog (0.4 s), the player
// presses one of two keys, the copy flies back (0.2 s), and only then does the dialog answer:
// a caller waiting on the answer resumes with the board card in place again. There is no
// cancel; a dialog closed from outside (or destroyed) answers "cancelled".
//
// Answer: {1} into the deck, {0} discard.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt
#include "ui/dialogs/pad_navigation.h"

#include <QRectF>

namespace kt {

// The flying copy. `flight` runs from 0 (over the board card, at `fromRect`) to 1 (in the
// dialog); the layout places the card between the two. The board card is hidden meanwhile.
class BurrowWyrmDialogCard : public DeckCardUI {
    Q_OBJECT
    Q_PROPERTY(double flight READ flight WRITE setFlight NOTIFY flightChanged)
    Q_PROPERTY(QRectF fromRect READ fromRect NOTIFY flightChanged)
    Q_PROPERTY(bool boardCardHidden READ boardCardHidden NOTIFY flightChanged)
public:
    BurrowWyrmDialogCard(const CardViewServices& services, QObject* parent) : DeckCardUI(services, parent) {}
    // Out of the board over `seconds` (ends a frame after the move).
    Routine Show(QRectF from, double seconds);
    // Back onto the board card over `seconds`; at once when the copy is not out.
    Routine Hide(double seconds);

    double flight() const { return _flight; }
    void setFlight(double f) { _flight = f; emit flightChanged(); }
    QRectF fromRect() const { return _from; }
    bool boardCardHidden() const { return _out; }

signals:
    void flightChanged();

private:
    QRectF _from;
    double _flight = 0;
    bool _out = false;
    TweenPtr _move;
};

class KTBurrowWyrmDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* card READ cardObject CONSTANT)
    Q_PROPERTY(QString titleText READ titleText NOTIFY textsChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY textsChanged)
    Q_PROPERTY(QString putInDeckText READ putInDeckText NOTIFY textsChanged)
    Q_PROPERTY(QString discardText READ discardText NOTIFY textsChanged)
    // The key the pad is on once it is used (kDiscardKey, kPutInDeckKey; left to right), or -1.
    Q_PROPERTY(int padKey READ padKey NOTIFY padChanged)
public:
    enum PadKey { kDiscardKey = 0, kPutInDeckKey = 1 };
    static constexpr double kShowSeconds = 0.4, kHideSeconds = 0.2;

    KTBurrowWyrmDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTBurrowWyrmDialogRoot() override;

    // Opens the dialog over the field card `cardId` of `seat` (drawn as its owner's), flying out
    // of `boardRect` (the board card, in the dialog's coordinates; empty: from below). A card or
    // seat not in the game answers "cancelled" at once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(int seat, int32_t cardId, GameState& gameState,
                                                          AnswerCallback callback = {}, QRectF boardRect = {});

    Q_INVOKABLE void OnPutInDeckPressed();
    Q_INVOKABLE void OnDiscardPressed();
    // No cancel: the cancel action does nothing here.
    void OnCancelPressed() override {}

    BurrowWyrmDialogCard* Card() const { return _cardUI; }
    QObject* cardObject() const { return _cardUI; }
    bool Hiding() const { return _hiding; }
    QString titleText() const { return _title; }
    QString messageText() const { return _message; }
    QString putInDeckText() const { return Text(QStringLiteral("ui_button_put_in_deck")); }
    QString discardText() const { return Text(QStringLiteral("ui_button_discard")); }

    PadNavigator& Pad() { return _pad; }
    int padKey() const { return _pad.Shown() ? _pad.Key() : -1; }

signals:
    void textsChanged();
    void padChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    PadNavigator* DialogPad() override { return &_pad; }

private:
    void Press(bool putInDeck);
    BurrowWyrmDialogCard* _cardUI;
    QRectF _boardRect;
    QString _title, _message;
    bool _putInDeck = false;
    bool _hiding = false;
    PadNavigator _pad{[this]() -> PadRows {
                          return {{{nullptr, kDiscardKey, [this] { OnDiscardPressed(); }},
                                   {nullptr, kPutInDeckKey, [this] { OnPutInDeckPressed(); }}}};
                      },
                      [this] { emit padChanged(); }};
};

}  // namespace kt
