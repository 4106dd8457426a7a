#pragma once
// The board's card dialogs: a card of the board shown large over a dimmed board, until the
// player dismisses it.
//
//   KTAdvancementInfoDialogRoot  a market Advancement (market_zoom_dialogs.h)
//   KTTarnInfoDialogRoot         a Tarn card of the market or of a seat's area
//   KTFieldCardInfoDialogRoot    a card of a seat's field, on deck or in its discard pile
//                                (field_card_dialogs.h)
//   KTWorkshopDialogRoot         the Advancements a workshop card keeps
//
// Each is the root of a scene of its own, made from its layout (qrc:/kt/board-zoom/) when the
// board mounts and kept for the whole game; Setup hands it the board's services before its
// first use. None of them writes the game: what a player asks for in one (buy or use a Tarn
// card, open a workshop) goes out through the board's input slots named in ZoomSlots, whose
// handlers check it and queue the action.
//
// What the zoom dialogs share: the open flag and the backdrop's and buttons' fades that the
// layouts bind, the sound, and the run of one dialog at a time on the host's tweens.

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's

#include <QObject>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/kt_sfx_event.h"
#include "engine/routine.h"
#include "engine/scheduler.h"
#include "ui/cards/market/card_flight.h"
#include "ui/cards/market/market_cards.h"
#include "ui/cards/market/zoomed_cards.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/widgets/widget_slots.h"
#include "ui/framework/dialogs/dialog_root.h"

namespace kt {

class IAudioService;

// The board's input slots the dialogs raise; any of them may be null (the press goes nowhere).
struct ZoomSlots {
    MulticastSlot<int32_t>* PurchaseTarnCard = nullptr;                   // Tarn card id
    MulticastSlot<int32_t>* UseTarnCard = nullptr;                        // Tarn card id
    MulticastSlot<int32_t, int32_t, int32_t>* OpenWorkshop = nullptr;     // seat, Advancement id, kind
};

// What the board's card dialogs are made with; it must outlive them.
struct ZoomServices {
    CardViewServices cards;                       // required: tweens, looks, art, texts
    MarketSlots* marketSlots = nullptr;           // the zoomed cards' drags raise these; required
    const CardFlightServices* flight = nullptr;   // the zoom sound and smooth frames; none: silent
    IAudioService* audio = nullptr;               // the buttons' click; none: silent
    // Where a dialog runs what it starts by itself (the workshop dialog's show and hide); none:
    // those show their end at once.
    RoutineScheduler* routines = nullptr;
    ZoomSlots boardSlots;
    // The analytics channel (a card zoomed, a purchase pressed); none: not published.
    std::function<void(std::string_view message)> publishUX;
    // Texts by key ("ui_workshop_barkarb"); none: the key itself.
    std::function<QString(const QString& key)> localise;
};

// Who looks at a dialog: the seat whose resources decide what may be bought or used (the acting
// seat: the turn seat in soak and hot-seat games and for a spectator, otherwise this device's
// human seat), the seat whose area the board shows (asked again when the dialog closes), and
// whether this device only watches the game.
struct ZoomViewer {
    int32_t localPlayerIdx = -1;
    std::function<int32_t()> viewedPlayer;  // none: the local player
    bool isLocalSpectator = false;
};

class ZoomDialogRoot : public CancelableInGameDialogRoot {
    Q_OBJECT
    Q_PROPERTY(bool open READ IsOpen NOTIFY openChanged)
    Q_PROPERTY(double backdropOpacity READ backdropOpacity WRITE setBackdropOpacity NOTIFY fadeChanged)
    Q_PROPERTY(double buttonsOpacity READ buttonsOpacity WRITE setButtonsOpacity NOTIFY fadeChanged)
    // The symbols printed on the zoomed card, each with what it stands for ({"icon": "icon/mana",
    // "text": ...}), for a key beside the card: a hover or a long press on the card itself would
    // compete with its drag, and a key reads the same by mouse and by touch.
    Q_PROPERTY(QVariantList symbols READ symbols NOTIFY symbolsChanged)
    // Where the zoomed card stands at its full size, on the dialog: the key lies beside it.
    Q_PROPERTY(QRectF cardRect READ CardRect NOTIFY cardRectChanged)
public:
    explicit ZoomDialogRoot(QQuickItem* parent = nullptr);
    ~ZoomDialogRoot() override;

    // Before the first use; a second call is ignored.
    virtual void Setup(const ZoomServices& services);
    bool IsSetUp() const { return _services != nullptr; }

    // The scene object is shown: from the start of a show to the end of its hide.
    bool IsOpen() const { return _open; }
    // Opening or closing right now (the delegate opens no card dialog meanwhile).
    bool IsBusy() const { return _open || IsTransitioning(); }

    // A click anywhere on the dialog (its layout's backdrop) dismisses it.
    Q_INVOKABLE virtual void OnPointerClick() { OnCancelPressed(); }
    Q_INVOKABLE void OnCancelPressed() override {}

    double backdropOpacity() const { return _backdrop; }
    void setBackdropOpacity(double o);
    double buttonsOpacity() const { return _buttons; }
    void setButtonsOpacity(double o);

    // The zoomed card's full size on the dialog (its root at scale 1 is drawn kCardWidth x
    // kCardHeight times this) and where its centre stands, from the dialog's size: upright
    // screens give the card most of their width, wide ones most of their height.
    static constexpr double kCardWidth = 220, kCardHeight = 320;
    double ZoomedScale() const;
    QPointF ZoomedCentre() const;
    QRectF CardRect() const;
    // Puts a zoomed card's root at `centre` at `scale` (the dialog's middle at the zoomed size
    // by default).
    void PlaceZoomedRoot(CardRoot& root) const { PlaceZoomedRoot(root, ZoomedCentre(), ZoomedScale()); }
    static void PlaceZoomedRoot(CardRoot& root, QPointF centre, double scale);

    // The layouts' pointer on the zoomed card, in the dialog's coordinates: phase 0 down, 1 move,
    // 2 up. A press that moves over 10 px drags the card (a card that cannot be bought stays put);
    // one that does not is a click on the dialog, which dismisses it.
    Q_INVOKABLE void cardPointer(int phase, QPointF position);

    QVariantList symbols() const { return _symbols; }
    // The icons the symbol key explains: each has a text "ui_icon_help_<name>".
    static const QStringList& ExplainedIcons();

signals:
    void openChanged();
    void fadeChanged();
    void symbolsChanged();
    void cardRectChanged();

protected:
    // The dialog covers the item it is placed on and follows its size.
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void SetOpen(bool open);
    // Fade the backdrop or the buttons to `to` over `seconds`; the tween is returned for a caller
    // to wait on (null without services: the value is set at once).
    TweenPtr FadeBackdrop(double to, double seconds);
    TweenPtr FadeButtons(double to, double seconds);
    void StopFades();
    // The base hide once a show still running has ended: a cancel in the show's first frames
    // still closes the dialog instead of being refused by the running transition.
    Routine HideAfterShow();
    // Starts `routine` on the services' scheduler; false (nothing started) without one.
    bool StartRoutine(Routine routine, const char* name);
    void PlaySound(KTSFXEvent e) const;
    void PublishUX(std::string_view message) const;
    QString Text(const QString& key) const;
    // The key beside the card: the icons named (those it explains, each once, in order).
    void ShowSymbols(const QStringList& iconNames);
    const ZoomServices* Services() const { return _services; }
    // The zoomed card's gestures; none: every press is a click on the dialog.
    virtual IMarketPointerTarget* ZoomedTarget() const { return nullptr; }
    // While the dialog holds the focus it hears its zoomed card's drags through the board's
    // market slots (without a focus stack: while it is open).
    void FocusGained() override;
    void FocusLost() override;
    virtual void InstallDragHandlers(bool /*on*/) {}
    // Waits until `flight` has ended its show (or, with `hidden`, its hide); ends at once when
    // the dialog goes.
    Routine WaitForFlight(ZoomFlight& flight, bool hidden);

    // The steps every card zoom (a market Advancement, a Tarn card) takes the same way.
    // Setup: true when this call sets the dialog up (not yet set up, with the tweens and the
    // market slots a zoomed card needs); the caller then makes its zoomed card.
    bool SetupCardZoom(const ZoomServices& services);
    // The zoomed card of a dialog so set up, hidden until a show.
    template <class Zoomed>
    Zoomed* MakeZoomedCard(const ZoomServices& services) {
        auto* card = new Zoomed(services.cards, *services.marketSlots, this, services.flight);
        card->Root()->setActive(false);
        return card;
    }
    // Opening: the open flag, the zoomed card's drags heard (without a focus stack), the backdrop
    // (and with `buttons` the button row) fading in over `seconds`.
    void OpenCardZoom(double seconds, bool buttons);
    // The zoomed card placed in the dialog's middle flies out of its small card (`from`); the
    // routine waits for it.
    template <class Zoomed, class Source>
    Routine FlyZoomedCardIn(Zoomed& zoomed, Source* source, CardRoot& from, std::optional<double> expandedScale,
                            double seconds, bool fadeFrame, int clanIdx) {
        PlaceZoomedRoot(*zoomed.Root());
        zoomed.Show(source, from, expandedScale, seconds, fadeFrame, clanIdx);
        return WaitForFlight(zoomed.Flight(), false);
    }
    // The show, then the wait until `complete` holds; ends at once when the dialog goes (the
    // caller checks that before going on).
    Routine ShowUntil(const bool& complete);
    // Closing: the drags no longer heard (without a focus stack) and the open flag down.
    void CloseCardZoom();

private:
    const ZoomServices* _services = nullptr;
    QVariantList _symbols;
    bool _open = false;
    double _backdrop = 0, _buttons = 0;
    TweenPtr _backdropFade, _buttonsFade;
    std::vector<RoutineJobPtr> _jobs;
    QMetaObject::Connection _parentWidth, _parentHeight;
    bool _pressed = false, _dragging = false;
    QPointF _downAt;
};

// Registers the dialogs' types for their layouts (import KessaTarn.Zoom); idempotent.
void RegisterZoomTypes();

}  // namespace kt
