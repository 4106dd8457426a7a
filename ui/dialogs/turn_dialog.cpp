/*
 * Runs the dialog as a coroutine that lasts for one showing: it ends an earlier showing, builds
 * the message, fades in, waits frame by frame until _complete is true, then fades out. Dismissing
 * only sets that flag, and the routine acts on it at its next check. _complete and _hiding also
 * order a new showing behind an old one, while the submit hook is tied to the focus.
 */
#include "ui/dialogs/turn_dialog.h"

#include "engine/log.h"
#include "foundation/symbols.h"
#include "ui/host/host.h"

namespace kt {

KTPlayerTurnDialogRoot::KTPlayerTurnDialogRoot(const DecisionDialogServices& services, QQuickItem* parent)
    : InputHandlerDialogRoot(parent), _services(&services) {
    setDialogContext(services.context);
}

KTPlayerTurnDialogRoot::~KTPlayerTurnDialogRoot() {
    // The tween and the frame hook both work on this object, so neither may outlive it.
    if (_fade) _fade->Kill(false);
    if (_submitHook && _context && _context->host) _context->host->frames().RemoveHook(_submitHook);
}

QString KTPlayerTurnDialogRoot::dismissText() const {
    return _context ? _context->Text(QStringLiteral("ui_common_ok")) : QStringLiteral("ui_common_ok");
}

void KTPlayerTurnDialogRoot::StartTurnDialog(GameState& gameState, int playerIdx) {
    if (_context && _context->host)
        _context->host->routines().Start(this, ShowTurnDialog(gameState, playerIdx), "turn dialog");
}

Routine KTPlayerTurnDialogRoot::ShowTurnDialog(GameState& gameState, int playerIdx) {
    if (playerIdx < 0 || static_cast<std::size_t>(playerIdx) >= gameState.Players.size()) {
        Log::Error("turn dialog: no seat " + std::to_string(playerIdx));
        co_return;
    }
    // The showing still open goes first, and its hide ends before this one shows.
    if (!_complete) {
        _complete = true;
        // The older routine has to wake from its own frame wait, see the flag and start its hide;
        // without these frames the test of _hiding below could pass too early.
        co_await NextFrame{};
        co_await NextFrame{};
    }
    while (_hiding) co_await NextFrame{};
    const auto& config = gameState.Players[static_cast<std::size_t>(playerIdx)].Config;
    std::string name = config ? config->PlayerName : std::string();
    // The name never breaks across lines.
    for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + Symbols::NBSP.size()))
        name.replace(at, 1, Symbols::NBSP);
    QString text = _context ? _context->Text(QStringLiteral("ui_pass_to_msg")) : QStringLiteral("ui_pass_to_msg");
    // A text without the placeholder still gets the name: the bare key becomes "ui_pass_to_msg
    // Ann".
    if (!text.contains(QStringLiteral("{name}"))) text += QStringLiteral(" {name}");
    _message = text.replace(QStringLiteral("{name}"), QString::fromStdString(name));
    _glow = _services->cards.looks ? _services->cards.Clans().GetPlayerSpriteData(config ? config->ClanIdx : 0).TextGlowColour
                                   : QColor();
    // Cleared before the fade in, so a dismissal during Show() is kept and skips the wait loop.
    _complete = false;
    _active = true;
    emit changed();
    co_await Show();
    if (OnVisibilityChanged) OnVisibilityChanged(true);
    while (!_complete) co_await NextFrame{};
    co_await Hide();
}

Routine KTPlayerTurnDialogRoot::ShowRoutine() {
    if (_fade) _fade->Kill(false);
    _fade = _services->cards.tweens->Property(this, "panelOpacity", 1.0, kTransitionSeconds);
    co_await *_fade;
}

Routine KTPlayerTurnDialogRoot::HideRoutine() {
    if (_hiding) co_return;
    _hiding = true;
    emit changed();
    if (_fade) _fade->Kill(false);
    _fade = _services->cards.tweens->Property(this, "panelOpacity", 0.0, kTransitionSeconds);
    const TweenPtr fade = _fade;
    co_await *fade;
    // Raised while _hiding is still true, so a waiting showing cannot start before the handler has
    // run.
    if (OnVisibilityChanged) OnVisibilityChanged(false);
    _hiding = false;
    _active = false;
    emit changed();
}

void KTPlayerTurnDialogRoot::FocusGained() {
    // A hook id of 0 means none, which keeps a repeated focus gain from adding a second hook.
    if (!_context || !_context->host || _submitHook) return;
    QuickHost& host = *_context->host;
    _submitHook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        if (host.input().GetButtonUp(QString::fromLatin1(INPUT_ACTION_SUBMIT))) SubmitInputHandler();
    });
}

void KTPlayerTurnDialogRoot::FocusLost() {
    if (_submitHook && _context && _context->host) _context->host->frames().RemoveHook(_submitHook);
    _submitHook = 0;
}

}  // namespace kt
