#pragma once
// The options panel of both game set-up screens, offline and in an online room: the length of
// the game, the online turn time limit, the expansion sets in the game and whether each set's
// leaders and amulets are used. The options are one small value record; the panel shows it in
// its widgets (KTGameConfigUI.qml binds to the properties below and calls the slots) and lets
// the user change it.
//
// Offline the user edits freely. In a room only the leader edits; the leader's panel sends its
// options to the room at most once a second when they changed (several edits within the second
// go as one send with the final values), and the other members take over whatever the room
// delivers. The per-set leader and amulet switches live in the expansion-settings dialog, which
// the panel drives through IExpansionSettingsDialog.

#include <QObject>
#include <QQuickItem>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "collection/products.h"
#include "config/game_config.h"
#include "engine/scheduler.h"

namespace kt {

class IAudioService;
class ILocalisationService;
class QuickHost;

// The set-up screens key the expansion sets by the product sets (DLCs, collection/products.h).
// The card-set flag of a set (None for None and for the values this panel does not use).
Expansions ToGameConfigExpansion(DLCs dlc);

struct GameConfigOptions {
    eVPScalar VPScalar = eVPScalar::Standard;
    int32_t TurnTimeLimit = kDefaultOnlineTurnTimeLimit;  // seconds; -1 off
    int32_t EnabledExpansions = 0;                        // Expansions flags
    int32_t EnableLeaderPerExpansion = 0;
    int32_t EnableAmuletsPerExpansion = 0;
    bool operator==(const GameConfigOptions&) const = default;
};

// The record as the room carries it ("gameoptions_sync"): an object of the five fields by name.
Json GameConfigOptionsToJson(const GameConfigOptions& options);
// What a room delivered, checked: every field present and a whole number, the scalar one of the
// three lengths, the flags within the three sets. None (with the reason in `error`) otherwise,
// so a malformed message never reaches the panel.
std::optional<GameConfigOptions> GameConfigOptionsFromJson(const Json& json, std::string* error = nullptr);

// What the panel needs of the online room it is bound to.
class IGameConfigRoom {
public:
    virtual ~IGameConfigRoom() = default;
    // The local player leads the room.
    virtual bool IsLeader() const = 0;
    virtual void SendGameConfigOptions(const GameConfigOptions& options) = 0;
    // Asks the room to deliver its last options and seat events again, then calls back.
    virtual void RefreshGameConfigOptions(std::function<void()> onSyncComplete) = 0;
};

// The per-set options dialog. Setting its switches from the panel never reports back.
class IExpansionSettingsDialog {
public:
    virtual ~IExpansionSettingsDialog() = default;
    virtual bool IsOpen() const = 0;
    // The set whose options the dialog shows.
    virtual DLCs ShownExpansion() const = 0;
    virtual void SetLeadersToggle(bool on) = 0;
    virtual void SetAmuletsToggle(bool on) = 0;
    virtual void SetTogglesInteractable(bool interactable) = 0;
    virtual void Show(DLCs expansion) = 0;
};

class KTGameConfigUI : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int vpScalar READ VPScalarValue NOTIFY optionsChanged)
    Q_PROPERTY(int turnTimeLimit READ TurnTimeLimit NOTIFY optionsChanged)
    Q_PROPERTY(QString turnTimerText READ TurnTimerText NOTIFY optionsChanged)
    Q_PROPERTY(bool turnTimerOn READ TurnTimerOn NOTIFY optionsChanged)
    Q_PROPERTY(int enabledExpansions READ EnabledExpansions NOTIFY optionsChanged)
    Q_PROPERTY(bool online READ IsOnline NOTIFY modeChanged)
    Q_PROPERTY(bool mayEdit READ MayEdit NOTIFY modeChanged)
    Q_PROPERTY(bool briarmoorOptionsVisible READ BriarmoorOptionsVisible NOTIFY optionsChanged)
    Q_PROPERTY(bool skyloomOptionsVisible READ SkyloomOptionsVisible NOTIFY optionsChanged)
public:
    static constexpr double kSyncSeconds = 1.0;
    static constexpr int32_t kTurnTimeStep = 30;

    explicit KTGameConfigUI(QQuickItem* parent = nullptr);

    struct Services {
        QuickHost* host = nullptr;
        IAudioService* audio = nullptr;                 // none: silent
        ILocalisationService* localisation = nullptr;   // none: the key is shown
        int32_t onlineTurnTimeLimit = kDefaultOnlineTurnTimeLimit;
        int32_t maxOnlineTurnTimeLimit = 120;
    };
    // Takes the services and starts the sending routine (it runs for the panel's lifetime).
    void Setup(Services services);
    void SetExpansionOptionsDialog(IExpansionSettingsDialog* dialog) { _dialog = dialog; }

    bool IsOnline() const { return _room != nullptr; }
    bool IsLeader() const { return _room && _room->IsLeader(); }
    bool MayEdit() const { return !_room || _room->IsLeader(); }
    GameConfigOptions GameOptions() const { return _options; }
    // Unless leader, takes the whole record over; then refreshes the widgets.
    void SetOptions(const GameConfigOptions& options);
    void EnableOnlineMode(IGameConfigRoom* room, std::function<void()> onSyncComplete);
    void DisableOnlineMode();
    // The room's members changed: the leader sends its options again.
    void SyncOptions();
    void UpdateOptionsUI();
    void LeadersOptionToggled(DLCs expansion, bool enabled);
    void AmuletsOptionToggled(DLCs expansion, bool enabled);
    bool OptionsChanged() const { return _optionsChanged; }

    // --- bound to the widgets --------------------------------------------------------------------
    Q_INVOKABLE void UpdateVPScalar(double sliderValue);
    Q_INVOKABLE void AddTurnTime();
    Q_INVOKABLE void SubtractTurnTime();
    Q_INVOKABLE void ToggleTurnTimer(bool on);
    Q_INVOKABLE void ToggleExpansionStwk(bool on);
    Q_INVOKABLE void ToggleExpansionBrmr(bool on);
    Q_INVOKABLE void ToggleExpansionSKLM(bool on);
    Q_INVOKABLE void OpenExpansionOptionsBRMR();
    Q_INVOKABLE void OpenExpansionOptionsSKLM();

    int VPScalarValue() const { return static_cast<int>(_options.VPScalar); }
    int TurnTimeLimit() const { return _options.TurnTimeLimit; }
    QString TurnTimerText() const;
    bool TurnTimerOn() const { return _options.TurnTimeLimit > 0; }
    int EnabledExpansions() const { return _options.EnabledExpansions; }
    bool BriarmoorOptionsVisible() const { return _briarmoorOptionsVisible; }
    bool SkyloomOptionsVisible() const { return _skyloomOptionsVisible; }

signals:
    void optionsChanged();
    void modeChanged();

private:
    Routine SyncOptionsRoutine();
    void Click();
    void MarkChangedIfLeader();
    void UpdateTurnTimer();
    void UpdateDialogToggles();
    void PerSetOptionToggled(int32_t& flags, DLCs expansion, bool enabled);

    Services _services;
    IExpansionSettingsDialog* _dialog = nullptr;
    IGameConfigRoom* _room = nullptr;
    GameConfigOptions _options;
    bool _optionsChanged = false;
    bool _briarmoorOptionsVisible = false;
    bool _skyloomOptionsVisible = false;
    RoutineJobPtr _syncJob;
    QObject* _syncOwner = nullptr;  // owns the sending routine: alive with the panel, never hidden
};

}  // namespace kt
