#pragma once
// The Burrow Wyrm question: one of the player's field cards goes into his deck or onto the
// discard pile. A copy of the card flies out of the board card's place (board_card_places.h; from
// below when the board does not draw it) into the dialog (0.4 s), the player
// presses one of two keys, the copy flies back (0.2 s), and only then does the dialog answer:
// a caller waiting on the answer resumes with the board card in place again. There is no
// cancel; a dialog closed from outside (or destroyed) answers "cancelled".
//
// Answer: {1} into the deck, {0} discard.

#include "ui/dialogs/card_action_dialog.h"  // first: rules before Qt
#include "ui/dialogs/board_card_flight.h"
#include "ui/dialogs/pad_navigation.h"


namespace kt {

// The flying copy: the card's view, and its way between the board and the dialog.
class BurrowWyrmDialogCard : public DeckCardUI {
    Q_OBJECT
    Q_PROPERTY(QObject* path READ pathObject CONSTANT)
public:
    BurrowWyrmDialogCard(const CardViewServices& services, QObject* parent)
        : DeckCardUI(services, parent), _path(new BoardCardFlight(*services.tweens, this)) {}
    BoardCardFlight* Path() const { return _path; }
    QObject* pathObject() const { return _path; }
    double flight() const { return _path->flight(); }
    QRectF fromRect() const { return _path->fromRect(); }
    bool boardCardHidden() const { return _path->boardCardHidden(); }

private:
    BoardCardFlight* _path;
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

    // Where the board draws its field cards (the board's; none: the copy rises from below).
    void SetBoardCardPlaces(std::weak_ptr<IBoardCardPlaces> places) { _places = std::move(places); }
    // Opens the dialog over the field card `cardId` of `seat` (drawn as its owner's). A card or
    // seat not in the game answers "cancelled" at once and is logged.
    std::shared_ptr<AsyncTask<std::vector<int32_t>>> Open(int seat, int32_t cardId, GameState& gameState,
                                                          AnswerCallback callback = {});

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
    std::weak_ptr<IBoardCardPlaces> _places;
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
