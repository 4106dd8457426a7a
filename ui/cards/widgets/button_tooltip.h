#pragma once
// Button tooltips and the settings panels (volumes, the gamepad cursor, the game's own panel).
//
// ButtonTooltipHandler gives a button a localised explanation: after hovering for a while with
// a mouse, or after a long press on a touch screen, it asks whichever screen owns the tooltip
// slots (ButtonTooltipSlots) to show the text. Both waits are in seconds: the hover wait
// (default 1 s) is counted in half-second steps, the long press (default 2 s) frame by frame.
// The screen with the input focus owns the slots; the settings panels with tooltips take them
// while their dialog has the focus (TooltipSettingsPanel) and put back what they found.

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <string>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "ui/cards/widgets/widget_slots.h"
#include "ui/framework/settings/settings.h"

namespace kt {

class ControllerMapSettings;
class ILocalisationService;
class QuickHost;
class VirtualCursorModule;
class UITooltip;

enum class TooltipType : int32_t { PlayerTurn = 0, FieldSection = 1, TarnsSection = 2, DiscardSection = 3 };

struct ButtonTooltipSlots {
    MulticastSlot<QString, TooltipType> DelegateShowTooltip;
    MulticastSlot<> DelegateHideTooltip;
};

// How the pointer of this platform asks for tooltips.
struct TooltipInputModes {
    bool hoverTooltips = true;   // a desktop player or the editor, mobile scenes not forced
    bool desktopPointer = true;  // a desktop player, or the editor with mobile scenes not forced
    // Long presses whenever the pointer is not a desktop one.
    bool longPressTooltips() const { return !desktopPointer; }
    static TooltipInputModes For(bool standalone, bool editor, bool forceMobileScenes) {
        return {(standalone || editor) && !forceMobileScenes, standalone || (editor && !forceMobileScenes)};
    }
};

class ButtonTooltipHandler : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString tooltipMessage MEMBER _tooltipMessage)
    Q_PROPERTY(double hoverWaitTime MEMBER _hoverWaitTime)
    Q_PROPERTY(double waitTime MEMBER _waitTime)
    Q_PROPERTY(int tooltipType READ TooltipTypeValue WRITE SetTooltipTypeValue)
public:
    static constexpr double kHoverStepSeconds = 0.5;

    explicit ButtonTooltipHandler(QQuickItem* parent = nullptr);

    struct Services {
        QuickHost* host = nullptr;
        ButtonTooltipSlots* tooltipSlots = nullptr;
        ILocalisationService* localisation = nullptr;  // none: the key is the text
        TooltipInputModes modes;
        // The item under the pointer now, or none (default: the window's item at the cursor).
        std::function<QQuickItem*()> itemUnderPointer;
    };
    void Setup(Services services);

    void SetMessageKey(const QString& key) { _tooltipMessage = key; }
    const QString& GetMessageKey() const { return _tooltipMessage; }
    int TooltipTypeValue() const { return static_cast<int>(_tooltipType); }
    void SetTooltipTypeValue(int t) { _tooltipType = static_cast<TooltipType>(t); }

    // The four pointer events, as the button's pointer handlers deliver them.
    Q_INVOKABLE void OnPointerEnter();
    Q_INVOKABLE void OnPointerExit();
    Q_INVOKABLE void OnPointerDown();
    Q_INVOKABLE void OnPointerUp();
    Q_INVOKABLE void HideTooltip();

    bool TimerRunning() const { return _timerRunning; }
    bool CheckingLongPress() const { return _checkLongPress; }

    // The nearest handler of `item`: the item itself, or the first ancestor (the item included)
    // that is a handler or holds one as a direct child.
    static ButtonTooltipHandler* NearestHandler(QQuickItem* item);

signals:
    // A desktop pointer released over a handler of a HUD section's type: the phone player area
    // switches every HUD to that section.
    void sectionRequested(int tooltipType);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    Routine TooltipTimerRoutine();
    Routine HoverWatchRoutine();
    Routine LongPressRoutine();
    void ShowText();

    Services _services;
    QString _tooltipMessage;
    double _hoverWaitTime = 1.0;
    double _waitTime = 2.0;
    TooltipType _tooltipType = TooltipType::PlayerTurn;
    bool _checkMousePosition = false;
    bool _cancelTimer = false;
    bool _timerRunning = false;
    bool _checkLongPress = false;
    RoutineJobPtr _tooltipTimerRoutine;
};

// A settings panel that shows button tooltips in its own panel while its dialog has the focus.
class TooltipSettingsPanel {
public:
    virtual ~TooltipSettingsPanel();
    void SetTooltipSlots(ButtonTooltipSlots* tooltipSlots, UITooltip* settingsTooltip) {
        _slots = tooltipSlots;
        _settingsTooltip = settingsTooltip;
    }
    void DoShowTooltip(const QString& tooltipText, TooltipType tooltipType);
    void DoHideTooltip();
    // The dialog gained the focus: remembers what the slots hold and puts this panel's handlers
    // there instead. Taking the slots again while holding them changes nothing, so the panel
    // never remembers its own handlers.
    void RegisterUIDelegates();
    // The dialog lost the focus: removes this panel's handlers and puts back the remembered ones
    // that are not in the slots already (another screen may hold its own meanwhile; both stay).
    void UnregisterUIDelegates();
    bool HoldsSlots() const { return _showId != 0; }

private:
    ButtonTooltipSlots* _slots = nullptr;
    QPointer<UITooltip> _settingsTooltip;
    std::vector<MulticastSlot<QString, TooltipType>::Entry> _cachedShowTooltipDelegate;
    std::vector<MulticastSlot<>::Entry> _cachedHideTooltipDelegate;
    uint64_t _showId = 0, _hideId = 0;
};

// The music and sound-effect volumes.
class KTAudioSettingsUI : public SettingsUI {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* bgmSlider MEMBER _bgmSlider)
    Q_PROPERTY(QQuickItem* sfxSlider MEMBER _sfxSlider)
public:
    using SettingsUI::SettingsUI;
    Q_INVOKABLE void Init() override;
    Q_INVOKABLE void OnPointerUp() override;
    Q_INVOKABLE void SetMusicVolume();
    Q_INVOKABLE void SetSFXVolume();
    Q_INVOKABLE void StepBGMVolumeUp() { Step(_bgmSlider, +1, true); }
    Q_INVOKABLE void StepBGMVolumeDown() { Step(_bgmSlider, -1, true); }
    Q_INVOKABLE void StepSFXVolumeUp() { Step(_sfxSlider, +1, false); }
    Q_INVOKABLE void StepSFXVolumeDown() { Step(_sfxSlider, -1, false); }

private:
    void Step(QQuickItem* slider, int direction, bool music);
    QPointer<QQuickItem> _bgmSlider, _sfxSlider;
};

// Moves a slider ("value", "from", "to") by a tenth of its maximum, held to its range; the new
// value.
double StepSlider(QQuickItem* slider, int direction);

// The gamepad cursor's speed and the three inversions. The steps move the slider only; nothing
// reaches the cursor or the maps until ApplyChanges.
class KTControllerSettingsUI : public SettingsUI, public TooltipSettingsPanel {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* cursorSpeedSlider MEMBER _cursorSpeedSlider)
    Q_PROPERTY(QQuickItem* invertCursor MEMBER _invertCursor)
    Q_PROPERTY(QQuickItem* invertScroll MEMBER _invertScroll)
    Q_PROPERTY(QQuickItem* invertPauseManual MEMBER _invertPauseManual)
public:
    using SettingsUI::SettingsUI;
    void SetController(VirtualCursorModule* virtualCursor, ControllerMapSettings* controllerMapSettings) {
        _virtualCursor = virtualCursor;
        _controllerMapSettings = controllerMapSettings;
    }
    Q_INVOKABLE void Init() override;
    Q_INVOKABLE void OnPointerUp() override;
    Q_INVOKABLE void StepCursorSpeedUp() { StepCursorSpeed(+1); }
    Q_INVOKABLE void StepCursorSpeedDown() { StepCursorSpeed(-1); }
    Q_INVOKABLE void ApplyChanges();

private:
    void StepCursorSpeed(int direction);
    VirtualCursorModule* _virtualCursor = nullptr;
    ControllerMapSettings* _controllerMapSettings = nullptr;
    QPointer<QQuickItem> _cursorSpeedSlider, _invertCursor, _invertScroll, _invertPauseManual;
};

// The game's prompts and play aids, the chat filter and resetting the achievements (which asks
// the player first). The settings themselves belong to the game's global settings, reached
// through GameSettingsAccess by their names ("UsableCardPromptsEnabled", ...); each write is
// stored at once by the settings.
struct GameSettingsAccess {
    std::function<bool(const std::string& name)> get;
    std::function<void(const std::string& name, bool value)> set;
};

class KTGameSettingsUI : public DesktopSettingsUI, public TooltipSettingsPanel {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* autoScrollToggle MEMBER _autoScrollToggle)
    Q_PROPERTY(QQuickItem* usableCardPromptsToggle MEMBER _usableCardPromptsToggle)
    Q_PROPERTY(QQuickItem* purchasableCardPromptToggle MEMBER _purchasableCardPromptToggle)
    Q_PROPERTY(QQuickItem* purchasableCardsPromptFertileSoilToggle MEMBER _purchasableCardsPromptFertileSoilToggle)
    Q_PROPERTY(QQuickItem* undoPurchaseWarningToggle MEMBER _undoPurchaseWarningToggle)
    Q_PROPERTY(QQuickItem* autoPlayerSwitchingToggle MEMBER _autoPlayerSwitchingToggle)
    Q_PROPERTY(QQuickItem* onlineChatFilterToggle MEMBER _onlineChatFilterToggle)
public:
    static constexpr const char* AUTO_SCROLLING_PREF = "AutoScrolling";
    using DesktopSettingsUI::DesktopSettingsUI;
    // Asks the player a yes/no question and calls back with the answer.
    using Confirm = std::function<void(std::function<void(bool)> answer)>;
    void SetAchievementReset(Confirm confirm, std::function<void()> resetAllAchievements) {
        _confirm = std::move(confirm);
        _resetAll = std::move(resetAllAchievements);
    }
    // `communicationRestricted`: the platform says the user may not chat.
    void SetGameSettings(GameSettingsAccess settings, std::function<bool()> communicationRestricted) {
        _settings = std::move(settings);
        _communicationRestricted = std::move(communicationRestricted);
    }
    Q_INVOKABLE void Init() override;
    Q_INVOKABLE void OnPointerUp() override;
    Q_INVOKABLE void ToggleUsableCardPrompts(bool on) { Set("UsableCardPromptsEnabled", on); }
    Q_INVOKABLE void TogglePurchasableCardPrompt(bool on);
    Q_INVOKABLE void TogglePurchasableCardPromptFertileSoil(bool on) { Set("PurchasableCardsPromptFertileSoil", on); }
    Q_INVOKABLE void ToggleCannotUndoPurchaseWarning(bool on) { Set("CannotUndoPurchaseWarningPromptEnabled", on); }
    Q_INVOKABLE void ToggleAutoScrolling(bool on);
    Q_INVOKABLE void ToggleAutoPlayerSwitching(bool on) { Set("AutomaticPlayerSwitching", on); }
    Q_INVOKABLE void ToggleOnlineChatFilter(bool on) { Set("EnableChatFilter", on); }
    // Resets every achievement once the player has confirmed; nothing without an answer.
    Q_INVOKABLE void ResetAchievements();

private:
    bool Get(const char* name) const { return _settings.get && _settings.get(name); }
    void Set(const char* name, bool on) {
        if (_settings.set) _settings.set(name, on);
    }
    Confirm _confirm;
    std::function<void()> _resetAll;
    GameSettingsAccess _settings;
    std::function<bool()> _communicationRestricted;
    QPointer<QQuickItem> _autoScrollToggle, _usableCardPromptsToggle, _purchasableCardPromptToggle,
        _purchasableCardsPromptFertileSoilToggle, _undoPurchaseWarningToggle, _autoPlayerSwitchingToggle,
        _onlineChatFilterToggle;
};

}  // namespace kt
