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
//
// The sets it offers are the build's, as their descriptors tell them (name key, colours, whether
// the set has options): the panel names no set of its own, so a new set shows with its module.

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "engine/scheduler.h"
#include "rules/card_set.h"

namespace kt {

class IAudioService;
class ILocalisationService;
class QuickHost;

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
    // The flag of the set whose options the dialog shows (None before any).
    virtual Expansions ShownExpansion() const = 0;
    virtual void SetLeadersToggle(bool on) = 0;
    virtual void SetAmuletsToggle(bool on) = 0;
    virtual void SetTogglesInteractable(bool interactable) = 0;
    // The set's switches: its leaders' where they follow the game's switch, its amulets' too.
    virtual void Show(const CardSetDescriptor& set) = 0;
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
    // One entry per offered set, in the list's order: "name" (its command-line name), "title"
    // (its localised name), "flag", "colour" and "edge" (its middle and dark tones) and
    // "hasOptions". It changes only with Setup; the switches follow the flags below.
    Q_PROPERTY(QVariantList sets READ Sets NOTIFY setsChanged)
    Q_PROPERTY(int optionsShownFlags READ OptionsShownFlags NOTIFY optionsChanged)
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
        // The sets offered, in the order shown; the base set, always in the game, is skipped.
        std::vector<const CardSetDescriptor*> sets;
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
    void LeadersOptionToggled(Expansions set, bool enabled);
    void AmuletsOptionToggled(Expansions set, bool enabled);
    // A set's switch: the set in or out of the game, with its leaders and amulets where they
    // follow the game's switches; a flag of no offered set changes nothing.
    void ToggleSet(Expansions set, bool on);
    // Opens the options dialog of a set that has options; nothing for any other.
    void OpenSetOptions(Expansions set);
    bool SetOptionsShown(Expansions set) const { return (_optionsShown & static_cast<int32_t>(set)) != 0; }
    const std::vector<const CardSetDescriptor*>& OfferedSets() const { return _sets; }
    bool OptionsChanged() const { return _optionsChanged; }

    // --- bound to the widgets --------------------------------------------------------------------
    Q_INVOKABLE void UpdateVPScalar(double sliderValue);
    Q_INVOKABLE void AddTurnTime();
    Q_INVOKABLE void SubtractTurnTime();
    Q_INVOKABLE void ToggleTurnTimer(bool on);
    Q_INVOKABLE void ToggleSetFlag(int flag, bool on) { ToggleSet(static_cast<Expansions>(flag), on); }
    Q_INVOKABLE void OpenSetOptionsFlag(int flag) { OpenSetOptions(static_cast<Expansions>(flag)); }

    int VPScalarValue() const { return static_cast<int>(_options.VPScalar); }
    int TurnTimeLimit() const { return _options.TurnTimeLimit; }
    QString TurnTimerText() const;
    bool TurnTimerOn() const { return _options.TurnTimeLimit > 0; }
    int EnabledExpansions() const { return _options.EnabledExpansions; }
    QVariantList Sets() const;
    int OptionsShownFlags() const { return _optionsShown; }

signals:
    void optionsChanged();
    void setsChanged();
    void modeChanged();

private:
    Routine SyncOptionsRoutine();
    void Click();
    void MarkChangedIfLeader();
    void UpdateTurnTimer();
    void UpdateDialogToggles();
    void SetDialogToggles(const CardSetDescriptor& set);
    void PerSetOptionToggled(int32_t& flags, Expansions set, bool enabled);
    const CardSetDescriptor* Offered(Expansions set) const;

    Services _services;
    IExpansionSettingsDialog* _dialog = nullptr;
    IGameConfigRoom* _room = nullptr;
    GameConfigOptions _options;
    bool _optionsChanged = false;
    std::vector<const CardSetDescriptor*> _sets;  // the offered sets, without the base set
    int32_t _optionsShown = 0;                     // the flags of the sets whose options button shows
    RoutineJobPtr _syncJob;
    QObject* _syncOwner = nullptr;  // owns the sending routine: alive with the panel, never hidden
};

}  // namespace kt
