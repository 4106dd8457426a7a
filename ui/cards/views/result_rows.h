/*
 * Row objects that QML binds to. Each is built once with the view services and filled through
 * Init, which may run again to reuse the row. Clicks leave through std::function members: the
 * standings row calls handlers set from outside, the action row calls one that Init builds around
 * the loader interface declared here.
 */
#pragma once
// The rows of the final standings and of a saved game's action list.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QColor>
#include <QObject>
#include <functional>

#include "rules/game_state.h"
#include "rules/scoring.h"
#include "ui/cards/views/card_view_services.h"

namespace kt {

// One row of the standings. The text, image and colour properties share the changed signal, so a
// single emission refreshes them all. The glows and the floater are created in the constructor as
// children of the row and are not replaced, which is why their properties can be CONSTANT.
class ResultEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString clanIcon READ clanIcon NOTIFY changed)
    Q_PROPERTY(QString background READ background NOTIFY changed)
    Q_PROPERTY(QString positionPanel READ positionPanel NOTIFY changed)
    Q_PROPERTY(QString deckButton READ deckButton NOTIFY changed)
    Q_PROPERTY(QString iconGlow READ iconGlow NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
    Q_PROPERTY(QString vpText READ vpText NOTIFY changed)
    Q_PROPERTY(QString advancementsText READ advancementsText NOTIFY changed)
    Q_PROPERTY(QString tarnsText READ tarnsText NOTIFY changed)
    Q_PROPERTY(QColor textGlow READ textGlow NOTIFY changed)
    Q_PROPERTY(QObject* clanGlow READ clanGlowObject CONSTANT)
    Q_PROPERTY(QObject* vpGlow READ vpGlowObject CONSTANT)
    Q_PROPERTY(QObject* iconGlowFade READ iconGlowFadeObject CONSTANT)
    Q_PROPERTY(QObject* floater READ floaterObject CONSTANT)
public:
    ResultEntry(const CardViewServices& services, uint32_t floatSeed, QObject* parent);
    // The results screen's handlers of the two buttons.
    std::function<void(int playerIdx)> DelegateShowPlayerDeck, DelegateShowPlayerTarns;
    void Init(const PlayerResult& result, const GameState& gameState);
    // Passes on the index from the latest Init; without a handler the click does nothing.
    Q_INVOKABLE void showDeck() { if (DelegateShowPlayerDeck) DelegateShowPlayerDeck(_result.PlayerIdx); }
    Q_INVOKABLE void showTarns() { if (DelegateShowPlayerTarns) DelegateShowPlayerTarns(_result.PlayerIdx); }
    void FreeResources() {}
    CardFloatAnimator* Floater() const { return _float; }
    GlowImage* IconGlowFade() const { return _iconGlowFade; }

    QString clanIcon() const { return _clanIcon; }
    QString background() const { return _background; }
    QString positionPanel() const { return _positionPanel; }
    QString deckButton() const { return _deckButton; }
    QString iconGlow() const { return _iconGlow; }
    QString positionText() const { return _positionText; }
    QString playerName() const { return _playerName; }
    QString vpText() const { return _vpText; }
    QString advancementsText() const { return _advancementsText; }
    QString tarnsText() const { return _tarnsText; }
    QColor textGlow() const { return _textGlow; }
    QObject* clanGlowObject() const { return _clanGlow; }
    QObject* vpGlowObject() const { return _vpGlow; }
    QObject* iconGlowFadeObject() const { return _iconGlowFade; }
    QObject* floaterObject() const { return _float; }

signals:
    void changed();

private:
    // Borrowed, not owned: the services must outlive the row.
    const CardViewServices* _services;
    // A copy, kept so that the buttons still know their player after Init returns.
    PlayerResult _result;
    GlowImage *_clanGlow, *_vpGlow, *_iconGlowFade;
    CardFloatAnimator* _float;
    // Handle of the repeating glow fade, needed to stop it when Init runs again.
    TweenPtr _pulse;
    QString _clanIcon, _background, _positionPanel, _deckButton, _iconGlow, _positionText, _playerName, _vpText,
        _advancementsText, _tarnsText;
    QColor _textGlow;
};

// The loader whose replay end the action rows choose.
class IActionLogEnd {
public:
    virtual ~IActionLogEnd() = default;
    // Entries at or beyond this index are drawn at half colour.
    virtual int ActionLogEndIdx() const = 0;
    // Makes the entry the last one replayed (the current end again: the whole log) and refreshes.
    virtual void SetActionLogEnd(int entryIdx) = 0;
};

// One row of the action list. Its bar takes the clan's text glow colour, or white for an action of
// no player.
class ActionLogEntryUI : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor barColour READ barColour NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    // Sets no content: until Init runs the text is empty and a click does nothing.
    ActionLogEntryUI(const CardViewServices& services, QObject* parent) : QObject(parent), _services(&services) {}
    // `playerIdx` below 0: an action of no player. `text`: the action's own text.
    void Init(int playerIdx, const QString& text, int entryIdx, IActionLogEnd* loader, int clanIdx);
    Q_INVOKABLE void clicked() { if (_onClick) _onClick(); }
    QColor barColour() const { return _colour; }
    QString text() const { return _text; }
signals:
    void changed();
private:
    const CardViewServices* _services;
    QColor _colour;
    QString _text;
    // Empty when Init got no loader. Otherwise it holds the bare loader pointer and the entry
    // index, so the loader must live as long as the row can be clicked.
    std::function<void()> _onClick;
};

}  // namespace kt
