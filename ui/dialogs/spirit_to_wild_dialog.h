#pragma once
// The spirit-to-wild choice (a Tarn card or a card ability asks): the asking card, the player's
// animal, sky and forest spirits and his wild ones. The player picks one spirit row — the beam
// runs from it to the wild row, the row shows one less in red and the wild row one more in green
// — and confirms, the cost (if any) on the confirm key, or backs out.
//
// The answer holds -1 in the chosen spirit's counter and nothing else: the caller adds the wild
// spirit itself. A row without tokens can be neither chosen nor hovered.

#include "ui/dialogs/typed_answer.h"  // first: rules before Qt

#include <QList>

#include <array>

namespace kt {

// One row of the three: its count as shown, and whether it is the one given up.
class SpiritRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(int resource READ resource CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(bool given READ given NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
public:
    SpiritRow(int resource, QString icon, QObject* parent) : QObject(parent), _resource(resource), _icon(std::move(icon)) {}
    void Set(int held, bool given) {
        _held = held;
        _given = given;
        emit changed();
    }
    int resource() const { return _resource; }
    QString icon() const { return _icon; }
    int held() const { return _held; }
    int shownCount() const { return _given ? _held - 1 : _held; }
    bool given() const { return _given; }
    bool enabled() const { return _held > 0; }

signals:
    void changed();

private:
    int _resource;
    QString _icon;
    int _held = 0;
    bool _given = false;
};

class KTPlayerResourceModifyDialogRoot : public CardActionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> rows READ rowObjects CONSTANT)
    Q_PROPERTY(int wildCount READ wildCount NOTIFY selectionChanged)
    Q_PROPERTY(bool wildRaised READ wildRaised NOTIFY selectionChanged)
    Q_PROPERTY(int selectedRow READ SelectedRow NOTIFY selectionChanged)
    Q_PROPERTY(int hoveredRow READ HoveredRow NOTIFY hoverChanged)
    Q_PROPERTY(QString confirmText READ ConfirmText NOTIFY selectionChanged)
public:
    enum Resource { Animal = 0, Sky = 1, Forest = 2 };

    KTPlayerResourceModifyDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);

    // Opens for the seat's spirits (`playerCurrency`, what he can use now). `source` names the
    // asking card: a field card or a Tarn card; any other type is refused ("cancelled" at once,
    // logged), as is a seat not in the game. `cost` only labels the confirm key.
    void Open(int invokingPlayerIdx, GameState& gameState, const Currency& playerCurrency, ePCard sourceType,
              int32_t sourceId, const Currency& cost, TypedAnswerCallback<Currency> callback = {});

    // The three rows' handlers (0 animal, 1 sky, 2 forest). A row without tokens is ignored.
    Q_INVOKABLE void SelectResource(int resource);
    // Any value outside 0 to 2 hides the hover marker.
    Q_INVOKABLE void OnPointerOver(int resource);

    const Currency& Modifier() const { return _currencyModifier; }
    SpiritRow* Row(int resource) const { return _rows[static_cast<std::size_t>(resource)]; }
    int SelectedRow() const { return _selected; }
    int HoveredRow() const { return _hovered; }
    int wildCount() const { return _current.WildSpirit + (_selected >= 0 ? 1 : 0); }
    bool wildRaised() const { return _selected >= 0; }
    QString ConfirmText() const { return _confirmText; }
    QList<QObject*> rowObjects() const { return {_rows[0], _rows[1], _rows[2]}; }

signals:
    void selectionChanged();
    void hoverChanged();

protected:
    void Complete() override;
    void Cancel() override;

private:
    static int32_t Currency::*Counter(int resource);
    void ResetRows();

    std::array<SpiritRow*, 3> _rows;
    TypedAnswer<Currency> _typed;
    Currency _current;
    Currency _currencyModifier;
    QString _confirmText;
    int _selected = -1, _hovered = -1;
};

}  // namespace kt
