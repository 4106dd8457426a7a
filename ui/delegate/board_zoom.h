#pragma once
// The board's card dialogs as the UI delegate opens them: the input slots that show a card large
// (a market Advancement selected without buying it, a Tarn card viewed, a HUD card pressed, a
// workshop asked for) open the dialog of their kind, one card dialog at a time, on the board's
// scheduler. Each dialog gets its services when its scene arrives.
//
// Never while one of the three card dialogs (field card, Advancement, Tarn card) is shown or
// the asked one is opening or closing; a card the model does not have opens nothing.

#include "ui/board/zoom/field_card_dialogs.h"  // first: rules before Qt
#include "ui/board/zoom/market_zoom_dialogs.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string_view>

namespace kt {

class UIDelegate;
struct BoardSlots;

class BoardZoomDialogs {
public:
    explicit BoardZoomDialogs(UIDelegate& board) : _board(board) {}
    // At each mount, after the delegate filled the slots: the services the dialogs are set up
    // with, raising into `boardSlots`, and the handlers that open the dialogs, added to its slots.
    void Attach(BoardSlots& boardSlots);
    // A delivered scene: a card dialog is set up (true), anything else is not one of them.
    bool Adopt(QObject* root);

    void OpenAdvancement(CommonsAdvancementCard* card);
    void OpenTarn(TarnCardUI* card, bool fromField);
    void OpenDeckCard(int32_t seat, int32_t cardId);
    void OpenWorkshop(int32_t seat, int32_t advancementId, int32_t kind);

    // Tells the player why a purchase was not taken (a text key): under the Tarn card's zoom
    // while it is open, otherwise in the board's notice.
    void ShowPurchaseRefusal(std::string_view reasonKey);

    // Any of the three card dialogs is open or moving.
    bool AnyCardDialogBusy() const;
    KTAdvancementInfoDialogRoot* Advancement() const;
    KTTarnInfoDialogRoot* Tarn() const;
    KTFieldCardInfoDialogRoot* FieldCard() const;
    KTWorkshopDialogRoot* Workshop() const;

private:
    // Where a HUD card is drawn, in the dialogs' coordinates, as a card root the zoom flies from.
    // `cardWidth`: the zoomed card's width at root scale 1.
    CardRoot* RootOfHUDView(QObject* view, ZoomDialogRoot& dialog, double cardWidth);

    UIDelegate& _board;
    ZoomServices _services;
    CardFlightServices _flight;
    std::unique_ptr<CardRoot> _hudRoot;
};

}  // namespace kt
