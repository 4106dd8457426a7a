/*
 * Decides when a button's tooltip appears and goes, and connects the audio, controller and game
 * settings panels to their services. Pointer events start a hover or long-press routine on the
 * handler; both end in ShowText, which sends the text through the shared tooltip slots. A settings
 * panel can take over those slots for its own tooltip and must later put the saved handlers back.
 * The panels load stored values into their controls in Init; audio steps take effect at once,
 * while controller settings wait for ApplyChanges.
 */
#include "ui/cards/widgets/button_tooltip.h"

#include <QCursor>
#include <QQuickWindow>

#include <algorithm>

#include "audio/kt_sfx_event.h"
#include "foundation/audio_service.h"
#include "foundation/controller_maps.h"
#include "foundation/player_prefs.h"
#include "foundation/localisation_service.h"
#include "ui/cards/widgets/tooltip.h"
#include "ui/framework/virtual_cursor.h"
#include "ui/host/host.h"

namespace kt {

namespace {

void PlayClick(IAudioService* audio) {
    if (audio) audio->TriggerEventValue(static_cast<int32_t>(KTSFXEvent::Click), 0, nullptr);
}

}  // namespace

ButtonTooltipHandler::ButtonTooltipHandler(QQuickItem* parent) : QQuickItem(parent) {}

void ButtonTooltipHandler::Setup(Services services) {
    _services = std::move(services);
    _checkMousePosition = false;
    _cancelTimer = false;
}

// Climbs from the item to the root and at each level tests the item itself, then its direct
// children. A label inside a button thus finds the handler that sits beside it as another child of
// that button. A null result means no handler on the way up, which the hover watch treats like
// another button's handler.
ButtonTooltipHandler* ButtonTooltipHandler::NearestHandler(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (auto* h = qobject_cast<ButtonTooltipHandler*>(at)) return h;
        for (QQuickItem* child : at->childItems())
            if (auto* h = qobject_cast<ButtonTooltipHandler*>(child)) return h;
    }
    return nullptr;
}

void ButtonTooltipHandler::ShowText() {
    if (!_services.tooltipSlots) return;
    // Without a localisation service the message key itself is shown.
    const QString text = _services.localisation
                             ? QString::fromStdString(_services.localisation->GetText(_tooltipMessage.toStdString()))
                             : _tooltipMessage;
    _services.tooltipSlots->DelegateShowTooltip.Invoke(text, _tooltipType);
}

void ButtonTooltipHandler::OnPointerEnter() {
    if (!_services.host || !_services.modes.hoverTooltips) return;
    // Keeps a single timer per handler, so entering again starts the wait from zero.
    if (_tooltipTimerRoutine) _services.host->scheduler().Stop(_tooltipTimerRoutine);
    _tooltipTimerRoutine = _services.host->routines().Start(this, TooltipTimerRoutine(), "tooltip timer");
}

Routine ButtonTooltipHandler::TooltipTimerRoutine() {
    _timerRunning = true;
    // The wait runs in short steps so that a cancel is noticed between them. The tolerance absorbs
    // rounding: ten steps of 0.1, for instance, add up to slightly less than 1 and would otherwise
    // cost an eleventh step.
    for (double waited = 0; waited < _hoverWaitTime - 1e-9; waited += kHoverStepSeconds) {
        if (_cancelTimer) {
            _timerRunning = false;
            co_return;
        }
        co_await WaitSeconds(_services.host->time(), kHoverStepSeconds);
    }
    _timerRunning = false;
    ShowText();
    // Set before the watch starts, because the watch ends as soon as it finds this false.
    _checkMousePosition = true;
    _services.host->routines().Start(this, HoverWatchRoutine(), "tooltip hover watch");
}

Routine ButtonTooltipHandler::HoverWatchRoutine() {
    co_await NextFrame{};
    for (;;) {
        if (!_checkMousePosition) co_return;
        QQuickItem* under = nullptr;
        // An installed lookup replaces the search through the window's items below.
        if (_services.itemUnderPointer) {
            under = _services.itemUnderPointer();
        } else if (QQuickWindow* w = window()) {
            const QPointF at = w->mapFromGlobal(QCursor::pos());
            under = w->contentItem()->childAt(at.x(), at.y());
            // childAt finds only direct children; walk down to the deepest item.
            for (QQuickItem* deeper = under; deeper;) {
                // childAt expects coordinates local to the item it is called on, so the same
                // window point is mapped afresh at each level.
                const QPointF local = deeper->mapFromScene(at);
                deeper = deeper->childAt(local.x(), local.y());
                if (deeper) under = deeper;
            }
        }
        // Over empty space the text stays; over another control (or another button's) it goes.
        if (under && NearestHandler(under) != this) {
            HideTooltip();
            co_return;
        }
        co_await NextFrame{};
    }
}

void ButtonTooltipHandler::OnPointerExit() {
    if (!_services.host || !_services.modes.hoverTooltips) return;
    // Leaving only cancels a wait still in progress; text already shown is left to
    // HoverWatchRoutine. The flag is cleared here because a stopped routine never reaches its own
    // reset.
    if (_timerRunning && _tooltipTimerRoutine) {
        _services.host->scheduler().Stop(_tooltipTimerRoutine);
        _timerRunning = false;
    }
}

void ButtonTooltipHandler::OnPointerDown() {
    if (!_services.host || !_services.modes.longPressTooltips()) return;
    _checkLongPress = true;
    _services.host->routines().Start(this, LongPressRoutine(), "tooltip long press");
}

Routine ButtonTooltipHandler::LongPressRoutine() {
    double elapsed = 0;
    while (_checkLongPress) {
        // Time is the sum of frame lengths, so the text comes on the first frame at or past
        // _waitTime. A release before that clears _checkLongPress and the loop ends without
        // showing anything.
        if (elapsed >= _waitTime - 1e-9) {
            _checkLongPress = false;
            ShowText();
            co_return;
        }
        co_await NextFrame{};
        elapsed += _services.host->time().deltaTime();
    }
}

void ButtonTooltipHandler::OnPointerUp() {
    // Without a desktop pointer a release just ends the long press, and text already shown stays.
    // With one, the release asks for the tooltip's section, except for PlayerTurn.
    if (!_services.modes.desktopPointer) {
        _checkLongPress = false;
        return;
    }
    if (_tooltipType != TooltipType::PlayerTurn) emit sectionRequested(static_cast<int>(_tooltipType));
}

void ButtonTooltipHandler::HideTooltip() {
    _checkMousePosition = false;
    if (_services.tooltipSlots) _services.tooltipSlots->DelegateHideTooltip.Invoke();
}

void ButtonTooltipHandler::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // isVisible is the effective state, so hiding a parent also takes the tooltip down.
    if ((change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !isVisible()) HideTooltip();
}

// --- settings panels -----------------------------------------------------------------------------

TooltipSettingsPanel::~TooltipSettingsPanel() {
    // A panel destroyed while it holds the slots must not leave handlers to a dead panel.
    if (HoldsSlots()) UnregisterUIDelegates();
}

void TooltipSettingsPanel::DoShowTooltip(const QString& tooltipText, TooltipType) {
    if (_settingsTooltip) _settingsTooltip->Show(QString(), tooltipText);
}

void TooltipSettingsPanel::DoHideTooltip() {
    if (_settingsTooltip) _settingsTooltip->Hide();
}

void TooltipSettingsPanel::RegisterUIDelegates() {
    // Registering twice would save the panel's own handlers as the previous ones, and the real
    // ones could not be restored.
    if (!_slots || HoldsSlots()) return;
    _cachedShowTooltipDelegate = _slots->DelegateShowTooltip.Saved();
    _cachedHideTooltipDelegate = _slots->DelegateHideTooltip.Saved();
    // The handlers capture a bare this, so they must leave the slots before the panel dies; the
    // destructor sees to that.
    _showId = _slots->DelegateShowTooltip.Set([this](QString text, TooltipType type) { DoShowTooltip(text, type); });
    _hideId = _slots->DelegateHideTooltip.Set([this] { DoHideTooltip(); });
}

void TooltipSettingsPanel::UnregisterUIDelegates() {
    if (!_slots || !HoldsSlots()) return;
    // The panel's own handlers go first, then the saved ones return, so the slots end as they were
    // before registering.
    _slots->DelegateShowTooltip.Remove(_showId);
    _slots->DelegateHideTooltip.Remove(_hideId);
    _slots->DelegateShowTooltip.Restore(_cachedShowTooltipDelegate);
    _slots->DelegateHideTooltip.Restore(_cachedHideTooltipDelegate);
    _cachedShowTooltipDelegate.clear();
    _cachedHideTooltipDelegate.clear();
    _showId = _hideId = 0;
}

void KTAudioSettingsUI::Init() {
    if (!_services.audio) return;
    if (_bgmSlider) _bgmSlider->setProperty("value", _services.audio->CurrentMusicVolume());
    if (_sfxSlider) _sfxSlider->setProperty("value", _services.audio->CurrentSFXVolume());
}

void KTAudioSettingsUI::OnPointerUp() {
    PlayClick(_services.audio);
    SettingsUI::OnPointerUp();
}

void KTAudioSettingsUI::SetMusicVolume() {
    if (_bgmSlider) ChangeMusicVolume(_bgmSlider->property("value").toDouble());
}

void KTAudioSettingsUI::SetSFXVolume() {
    if (_sfxSlider) ChangeSFXVolume(_sfxSlider->property("value").toDouble());
}

double StepSlider(QQuickItem* slider, int direction) {
    if (!slider) return 0;
    const double from = slider->property("from").toDouble();
    const double to = slider->property("to").toDouble();
    // One step is a tenth of the slider's upper end, whatever its lower end is. On a slider from 0
    // to 1, a step up from 0.95 gives 1.05, which is clamped to 1.
    const double value = std::clamp(slider->property("value").toDouble() + direction * to / 10, from, to);
    slider->setProperty("value", value);
    return value;
}

void KTAudioSettingsUI::Step(QQuickItem* slider, int direction, bool music) {
    if (slider) {
        const double value = StepSlider(slider, direction);
        if (music)
            ChangeMusicVolume(value);
        else
            ChangeSFXVolume(value);
    }
    // Runs even without a slider, so a step gives the same click and base-class handling as a
    // pointer release.
    OnPointerUp();
}

void KTControllerSettingsUI::Init() {
    if (_virtualCursor && _cursorSpeedSlider)
        _cursorSpeedSlider->setProperty("value", _virtualCursor->GetPointerSpeed(VirtualCursorModule::kMainPlayerId));
    if (!_controllerMapSettings) return;
    if (_invertCursor) _invertCursor->setProperty("checked", _controllerMapSettings->InvertCursor());
    if (_invertScroll) _invertScroll->setProperty("checked", _controllerMapSettings->InvertScroll());
    if (_invertPauseManual) _invertPauseManual->setProperty("checked", _controllerMapSettings->InvertPauseManual());
}

void KTControllerSettingsUI::OnPointerUp() {
    PlayClick(_services.audio);
    SettingsUI::OnPointerUp();
}

// Moves only the slider here; ApplyChanges is what hands the speed to the virtual cursor.
void KTControllerSettingsUI::StepCursorSpeed(int direction) {
    StepSlider(_cursorSpeedSlider, direction);
    OnPointerUp();
}

void KTControllerSettingsUI::ApplyChanges() {
    if (_virtualCursor && _cursorSpeedSlider)
        _virtualCursor->SetPointerSpeed(VirtualCursorModule::kMainPlayerId, _cursorSpeedSlider->property("value").toDouble());
    if (_controllerMapSettings) {
        if (_invertCursor) _controllerMapSettings->SetInvertCursor(_invertCursor->property("checked").toBool());
        if (_invertScroll) _controllerMapSettings->SetInvertScroll(_invertScroll->property("checked").toBool());
        if (_invertPauseManual)
            _controllerMapSettings->SetInvertPauseManual(_invertPauseManual->property("checked").toBool());
    }
    // Saving and rebuilding the joystick maps come after all the setters, so both work from the
    // new values.
    if (_services.prefs) _services.prefs->Save();
    if (_controllerMapSettings) _controllerMapSettings->UpdateJoystickMaps();
}

namespace {
// A panel may lack some of its toggles; a null one is skipped.
void ShowToggle(QQuickItem* toggle, bool checked, bool shown = true) {
    if (!toggle) return;
    toggle->setProperty("checked", checked);
    toggle->setVisible(shown);
}
}  // namespace

void KTGameSettingsUI::Init() {
    DesktopSettingsUI::Init();
    ShowToggle(_usableCardPromptsToggle, Get("UsableCardPromptsEnabled"));
    // Read once for two uses: it is this toggle's own state and decides whether the fertile soil
    // toggle is visible. That toggle still loads its stored value while hidden.
    const bool purchasable = Get("PurchasableCardsPromptEnabled");
    ShowToggle(_purchasableCardPromptToggle, purchasable);
    ShowToggle(_purchasableCardsPromptFertileSoilToggle, Get("PurchasableCardsPromptFertileSoil"), purchasable);
    ShowToggle(_undoPurchaseWarningToggle, Get("CannotUndoPurchaseWarningPromptEnabled"));
    // The panel never offers auto-scrolling; the toggle shows the stored choice, hidden.
    ShowToggle(_autoScrollToggle, !_services.prefs || _services.prefs->GetBool(AUTO_SCROLLING_PREF, true), false);
    ShowToggle(_autoPlayerSwitchingToggle, Get("AutomaticPlayerSwitching"));
    // With no restriction callback installed, communication counts as unrestricted and the chat
    // filter toggle is shown.
    ShowToggle(_onlineChatFilterToggle, Get("EnableChatFilter"),
               !(_communicationRestricted && _communicationRestricted()));
}

void KTGameSettingsUI::TogglePurchasableCardPrompt(bool on) {
    Set("PurchasableCardsPromptEnabled", on);
    // Keeps the dependent toggle to the rule Init uses; only its visibility changes, not its
    // stored choice.
    if (_purchasableCardsPromptFertileSoilToggle) _purchasableCardsPromptFertileSoilToggle->setVisible(on);
}

void KTGameSettingsUI::ToggleAutoScrolling(bool on) {
    if (_services.prefs) _services.prefs->SetBool(AUTO_SCROLLING_PREF, on);
}

void KTGameSettingsUI::OnPointerUp() {
    PlayClick(_services.audio);
    DesktopSettingsUI::OnPointerUp();
}

void KTGameSettingsUI::ResetAchievements() {
    if (!_confirm || !_resetAll) return;
    // The answer may come after the panel has been destroyed, so the callback holds a guarded
    // pointer and tests it before touching any member.
    QPointer<KTGameSettingsUI> self(this);
    _confirm([self](bool yes) {
        if (self && yes && self->_resetAll) self->_resetAll();
    });
}

}  // namespace kt
