#pragma once
// The two market card zoom dialogs.
//
//   KTAdvancementInfoDialogRoot  a market Advancement large, with no buttons: the player buys it
//                                by dragging the zoomed card onto a card of their field (the
//                                board's Advancement drag-end slot buys), and closes the dialog
//                                by cancelling, clicking or ending the drag.
//   KTTarnInfoDialogRoot         a Tarn card large, of the market (with a purchase button) or of
//                                a seat's area (with a use button); a market card may also be
//                                dragged onto the seat's Tarn drop area.
//
// Each ShowCard is one whole run: the card flies out of its small card, the dialog waits until
// it is to close, the card flies back (or, after a purchase, away) and the small card is given
// back its market look, recomputed for the seats as they are then. A run started while the
// dialog is busy (IsBusy) is refused: it ends at once and changes nothing.
//
// Purchases reach the dialogs between frames:
//   Advancement  OnPurchased(buyer's button, bought Advancement) after the purchase animation of
//                anyone's purchase of the shown card: the dialog stays open and on closing the
//                card flies to that button over 0.6 s instead of shrinking back over 0.2 s.
//   Tarn card    OnPurchased() when the local purchase flow has queued the purchase: the dialog
//                closes without flying the card back. HideCardUI() hides the zoomed card at once
//                (the buyer's flight starts from it). OnOtherPlayerPurchase(button, card) when
//                another seat bought the shown card: the purchase button goes off and the dialog
//                stays open. OnCancelPressed() when the purchase flow gives up (dropped outside,
//                warning or spirit choice cancelled, the purchase refused after one of them).
//                OnPurchaseRefused(reason) when the controller would not queue a purchase it had
//                let through its check: the dialog stays open with the reason under the card and
//                its purchase key usable again.
// A purchase of another card, or reported while no card is held, changes nothing.
//
// The purchase button raises ZoomSlots::PurchaseTarnCard only while it is interactable (the
// local seat's harvest phase, the card affordable, not spectating); the use button closes the
// dialog and then raises ZoomSlots::UseTarnCard, only while interactable (the viewed area is the
// local seat's, it is the local seat's turn, the card is usable now, not spectating).

#include "ui/board/zoom/zoom_dialog.h"  // first: rules before Qt

#include <optional>

#include "ui/cards/market/zoomed_cards.h"

namespace kt {

class KTAdvancementInfoDialogRoot : public ZoomDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* card READ cardObject NOTIFY setUpChanged)
public:
    static constexpr double ANIM_IN_DURATION = 0.4;
    static constexpr double ANIM_OUT_DURATION = 0.2;
    static constexpr double ANIM_OUT_LONG_DURATION = 0.6;

    explicit KTAdvancementInfoDialogRoot(QQuickItem* parent = nullptr);
    ~KTAdvancementInfoDialogRoot() override;
    void Setup(const ZoomServices& services) override;

    // `expandedScale`: the Advancement market's factor while it is expanded, none otherwise.
    Routine ShowCard(CommonsAdvancementCard& commonsCard, std::optional<double> expandedScale,
                     GameState& gameState, ZoomViewer viewer);
    void OnPurchased(const ZoomDestination& playerButton, AdvancementRef purchasedAdvancementRef);
    Q_INVOKABLE void OnCancelPressed() override;

    AdvancementInfoCard* CardUI() const { return _cardUI; }
    CommonsAdvancementCard* CommonsCard() const { return _commonsCard; }
    bool Complete() const { return _complete; }
    bool Purchased() const { return _purchased; }
    bool FadeFrame() const { return _fadeFrame; }
    QObject* cardObject() const { return _cardUI; }

signals:
    void setUpChanged();

protected:
    IMarketPointerTarget* ZoomedTarget() const override { return _cardUI; }
    Routine ShowRoutine() override;
    void InstallDragHandlers(bool on) override;

private:
    void OnDragStart();
    void OnDragEnd();
    void RestoreCommonsCard();

    AdvancementInfoCard* _cardUI = nullptr;
    QPointer<CommonsAdvancementCard> _commonsCard;
    std::optional<double> _expandedScale;
    GameState* _gameState = nullptr;
    ZoomViewer _viewer;
    bool _complete = false;
    bool _fadeFrame = false;
    bool _purchased = false;
    ZoomDestination _playerButton;
    int _clanIdx = 0;
    uint64_t _dragStartHandler = 0, _dragEndHandler = 0;
};

class KTTarnInfoDialogRoot : public ZoomDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* card READ cardObject NOTIFY setUpChanged)
    Q_PROPERTY(bool useButtonShown READ UseButtonShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool purchaseInteractable READ PurchaseInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(bool useInteractable READ UseInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(QString purchaseText READ purchaseText NOTIFY setUpChanged)
    Q_PROPERTY(QString useText READ useText NOTIFY setUpChanged)
    Q_PROPERTY(QString refusalText READ RefusalText NOTIFY refusalChanged)
public:
    explicit KTTarnInfoDialogRoot(QQuickItem* parent = nullptr);
    ~KTTarnInfoDialogRoot() override;
    void Setup(const ZoomServices& services) override;

    // `sourceCard`: a market CommonsTarnCard (`displayUseButton` false) or a seat's Tarn card
    // (true); `sourceRoot`: where that card stands (a market card's own root); `expandedScale`:
    // the Tarn market's factor while it is expanded, none otherwise.
    Routine ShowCard(TarnCardUI& sourceCard, CardRoot& sourceRoot, std::optional<double> expandedScale,
                     GameState& gameState, ZoomViewer viewer, bool displayUseButton);
    Q_INVOKABLE void OnPurchasePressed();
    Q_INVOKABLE void OnUsePressed();
    void OnPurchased();
    Q_INVOKABLE void OnCancelPressed() override;
    void HideCardUI();
    void OnOtherPlayerPurchase(const ZoomDestination& playerButton, TarnCardRef purchasedRef);
    // The purchase pressed (or dropped) in this dialog was refused: the reason (a text key)
    // shows until the next press or the next card, and what a drag faded comes back. False,
    // changing nothing, when the dialog is not open or already closing: the caller tells the
    // player another way.
    bool OnPurchaseRefused(const QString& reasonKey);
    QString RefusalText() const { return _refusal; }

    TarnInfoCard* CardUI() const { return _cardUI; }
    TarnCardUI* SourceCard() const { return _sourceCard; }
    bool Complete() const { return _complete; }
    bool WasPurchased() const { return _wasPurchased; }
    bool UseCard() const { return _useCard; }
    bool FadeFrame() const { return _fadeFrame; }
    bool UseButtonShown() const { return _useShown; }
    bool PurchaseInteractable() const { return _purchaseOn; }
    bool UseInteractable() const { return _useOn; }
    QString purchaseText() const { return Text(QStringLiteral("ui_button_purchase")); }
    QString useText() const { return Text(QStringLiteral("ui_button_use")); }
    QObject* cardObject() const { return _cardUI; }

signals:
    void setUpChanged();
    void buttonsChanged();
    void refusalChanged();

protected:
    IMarketPointerTarget* ZoomedTarget() const override { return _cardUI; }
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void InstallDragHandlers(bool on) override;

private:
    void OnDragStart();
    void SetButtons(bool useShown, bool purchaseOn, bool useOn);
    void SetRefusal(const QString& text);
    void RestoreSourceCard();

    TarnInfoCard* _cardUI = nullptr;
    QPointer<TarnCardUI> _sourceCard;
    CardRoot* _sourceRoot = nullptr;
    QPointer<QObject> _sourceRootGuard;
    std::optional<double> _expandedScale;
    GameState* _gameState = nullptr;
    ZoomViewer _viewer;
    bool _complete = false;
    bool _wasPurchased = false;
    bool _fadeFrame = false;
    bool _useCard = false;
    bool _useShown = false, _purchaseOn = false, _useOn = false;
    QString _refusal;
    int _clanIdx = 0;
    uint64_t _dragStartHandler = 0;
};

}  // namespace kt
