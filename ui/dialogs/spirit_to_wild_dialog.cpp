/*
 * Lets the player name one animal, sky or forest spirit to give up, working on a copy of the
 * currency passed to Open. Open starts the typed run, refuses a bad seat or source type, and
 * resets the choice. SelectResource rewrites the modifier and the rows, and Complete hands that
 * modifier to the typed answer.
 */
#include "ui/dialogs/spirit_to_wild_dialog.h"

#include "engine/log.h"

namespace kt {

KTPlayerResourceModifyDialogRoot::KTPlayerResourceModifyDialogRoot(const DecisionDialogServices& services,
                                                                   QQuickItem* parent)
    : CardActionDialogRoot(services, parent),
      _rows{new SpiritRow(Animal, QStringLiteral("animal"), this), new SpiritRow(Sky, QStringLiteral("sky"), this),
            new SpiritRow(Forest, QStringLiteral("forest"), this)} {}

// Maps a row number to its Currency member. Numbers outside 0 to 2 give null, which callers must
// test before using it.
int32_t Currency::*KTPlayerResourceModifyDialogRoot::Counter(int resource) {
    switch (resource) {
        case Animal: return &Currency::AnimalSpirit;
        case Sky: return &Currency::SkySpirit;
        case Forest: return &Currency::ForestSpirit;
        default: return nullptr;
    }
}

void KTPlayerResourceModifyDialogRoot::Open(int invokingPlayerIdx, GameState& gameState,
                                            const Currency& playerCurrency, ePCard sourceType, int32_t sourceId,
                                            const Currency& cost, TypedAnswerCallback<Currency> callback) {
    // Started before the checks, so that a refusal has a run to answer.
    BeginRun(_typed.Start(std::move(callback)));
    DialogSource source;
    std::string refusal;
    if (invokingPlayerIdx < 0 || static_cast<std::size_t>(invokingPlayerIdx) >= gameState.Players.size())
        refusal = "no such seat";
    else if (sourceType == ePCard::Card)
        source.card = CardRef(sourceId);
    else if (sourceType == ePCard::TarnCard)
        source.tarn = TarnCardRef(sourceId);
    else
        refusal = "Sunstone Aerie dialog called with unknown source type (" + std::string(ToString(sourceType)) + ")";
    if (!refusal.empty()) {
        Log::Error(refusal);
        Refuse();
        return;
    }
    _confirmText = Text(QStringLiteral("ui_common_ok"));
    // A zero cost leaves the plain caption, without empty brackets.
    if (cost != Currency::Zero) {
        const TextLookup& texts = _services->cards.texts;
        _confirmText += QStringLiteral(" ") + Text(QStringLiteral("symbol_left_bracket")) +
                        CardRichText(QString::fromStdString(cost.ToRichDescriptionString(texts))) +
                        Text(QStringLiteral("symbol_right_bracket"));
    }
    SetLocalisedText(QStringLiteral("ui_title_spirit_to_wild"), QStringLiteral("ui_common_ok"),
                     QStringLiteral("ui_common_cancel"));
    InitActiveCard(invokingPlayerIdx, gameState, source);
    _current = playerCurrency;
    _currencyModifier = Currency::Zero;
    _selected = -1;
    _hovered = -1;
    SetAcceptButtonInteractable(false);
    SetExitButtonInteractable(true);
    // Needs _current and _selected already reset, since the rows are drawn from both.
    ResetRows();
    emit selectionChanged();
    emit hoverChanged();
    StartShow();
}

void KTPlayerResourceModifyDialogRoot::ResetRows() {
    for (SpiritRow* row : _rows) row->Set(_current.*Counter(row->resource()), row->resource() == _selected);
}

void KTPlayerResourceModifyDialogRoot::SelectResource(int resource) {
    // Once the run is answered, a late press cannot change the modifier.
    if (!IsOpen() || !_answer.Pending()) return;
    const auto counter = Counter(resource);
    // Only a row with tokens can be given up; a new choice replaces the old one.
    if (!counter || _current.*counter <= 0) return;
    // Clearing all three first leaves a single -1: Animal, then Sky, ends as 0, -1, 0.
    _currencyModifier.AnimalSpirit = _currencyModifier.SkySpirit = _currencyModifier.ForestSpirit = 0;
    _currencyModifier.*counter = -1;
    _selected = resource;
    PlaySound("Click");
    ResetRows();
    SetAcceptButtonInteractable(true);
    emit selectionChanged();
}

void KTPlayerResourceModifyDialogRoot::OnPointerOver(int resource) {
    const auto counter = Counter(resource);
    int hovered = _hovered;
    // An unknown number hides the marker, while an empty row leaves it where it was.
    if (!counter) hovered = -1;
    else if (_current.*counter > 0) hovered = resource;
    if (hovered == _hovered) return;
    _hovered = hovered;
    emit hoverChanged();
}

void KTPlayerResourceModifyDialogRoot::Complete() {
    // The value must be in place before the answer completes.
    _typed.Set(_currencyModifier);
    _answer.Complete({});
}

void KTPlayerResourceModifyDialogRoot::Cancel() { _answer.Cancel(); }

}  // namespace kt
