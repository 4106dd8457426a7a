#pragma once
// The offline game set-up: one seat per clan (off, computer or player, in that cycle), the
// computers' strength, the players' names, and the game options panel with its per-set
// dialog. Start turns the seats, in a random order, and the options into a game, stores the
// configuration under "last_offline_config" and opens the game; the next visit restores it.
// A stored value that does not read, or names a seat outside 0 to 3, is refused with a message
// and the screen opens with its defaults.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "engine/routine.h"
#include "ui/cards/widgets/game_config_ui.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_root.h"

namespace kt {

class GameConfig;
class KTInputDialogRoot;

enum class PlayerConfigType : int32_t { Disabled = 0, AI = 1, Human = 2 };

// The computer strengths the slider offers, in its order.
inline constexpr std::array<AIDifficulty, 5> kAIDifficulties = {
    AIDifficulty::Novice, AIDifficulty::Apprentice, AIDifficulty::Adept, AIDifficulty::Expert, AIDifficulty::Master};

// The stored configuration, read by the configuration's own reader; null with the reason in
// `error` when it does not read, holds fewer than two or more than four seats, a seat outside
// 0 to 3 or one clan twice.
std::shared_ptr<GameConfig> ReadStoredOfflineConfig(const std::string& text, std::string* error);
std::string WriteStoredOfflineConfig(const GameConfig& config);

// One clan's seat.
class PlayerConfigPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int clanIdx READ GetClanIdx CONSTANT)
    Q_PROPERTY(int configType READ ConfigTypeValue NOTIFY changed)
    Q_PROPERTY(QString playerName READ PlayerNameText NOTIFY changed)
    Q_PROPERTY(QString clanName READ ClanName NOTIFY changed)
    Q_PROPERTY(QColor clanColour READ ClanColour CONSTANT)
    Q_PROPERTY(bool nameEditable READ NameEditable NOTIFY changed)
    Q_PROPERTY(int difficulty READ GetAIDifficulty NOTIFY changed)
public:
    PlayerConfigPanel(int clanIdx, QObject* parent);
    void SetClanName(QString name) {
        _clanName = std::move(name);
        emit changed();
    }

    void Init(std::string playerName, PlayerConfigType type);
    void UpdatePlayerConfigName(std::string name);
    void SetNameEditable(bool enable);
    void SetDifficultySliderValue(int value);

    PlayerConfigType GetConfigType() const { return _type; }
    const std::string& GetPlayerName() const { return _playerName; }
    int GetClanIdx() const { return _clanIdx; }
    int GetAIDifficulty() const { return _difficulty; }
    int ConfigTypeValue() const { return static_cast<int>(_type); }
    QString PlayerNameText() const { return QString::fromStdString(_playerName); }
    QString ClanName() const { return _clanName; }
    QColor ClanColour() const;
    bool NameEditable() const { return _nameEditable; }

    // The name the player typed; none until typed.
    std::optional<std::string> CustomisedName;

signals:
    void changed();

private:
    int _clanIdx;
    QString _clanName;
    PlayerConfigType _type = PlayerConfigType::Disabled;
    std::string _playerName;
    bool _nameEditable = false;
    int _difficulty = 0;
};

// The per-set options of the options panel: the set's leaders, and its amulets where they follow
// the game's switch.
class KTExpansionSettingsDialogRoot : public QQuickItem, public IExpansionSettingsDialog {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool open READ IsOpen NOTIFY stateChanged)
    Q_PROPERTY(QString title READ Title NOTIFY stateChanged)
    Q_PROPERTY(bool leadersVisible READ LeadersVisible NOTIFY stateChanged)
    Q_PROPERTY(bool amuletsVisible READ AmuletsVisible NOTIFY stateChanged)
    Q_PROPERTY(bool leadersOn READ LeadersOn NOTIFY stateChanged)
    Q_PROPERTY(bool amuletsOn READ AmuletsOn NOTIFY stateChanged)
    Q_PROPERTY(bool togglesEnabled READ TogglesEnabled NOTIFY stateChanged)
public:
    static constexpr double kFadeSeconds = 0.2;
    using QQuickItem::QQuickItem;

    void Init(KTGameConfigUI* sourceConfigUI) { _source = sourceConfigUI; }
    // A set without options (HasSetUpOptions) is std::out_of_range, and the dialog stays as it was.
    void Show(const CardSetDescriptor& set) override;
    bool IsOpen() const override { return _isOpen; }
    Expansions ShownExpansion() const override { return _shown ? _shown->Flag : Expansions::None; }
    void SetLeadersToggle(bool on) override;
    void SetAmuletsToggle(bool on) override;
    void SetTogglesInteractable(bool interactable) override;

    // The toggles' handlers: the player's flips, reported to the options panel.
    Q_INVOKABLE void ToggleLeaders(bool on);
    Q_INVOKABLE void ToggleAmulets(bool on);
    Q_INVOKABLE void OnCancelPressed();

    QString Title() const { return _title; }
    bool LeadersVisible() const { return _shown && _shown->LeadersFollowSwitch; }
    bool AmuletsVisible() const { return _shown && _shown->AmuletsFollowSwitch; }
    bool LeadersOn() const { return _leadersOn; }
    bool AmuletsOn() const { return _amuletsOn; }
    bool TogglesEnabled() const { return _interactable; }

signals:
    void stateChanged();

private:
    Routine HideRoutine();
    QPointer<KTGameConfigUI> _source;
    const CardSetDescriptor* _shown = nullptr;
    QString _title;
    bool _isOpen = false;
    bool _leadersOn = false, _amuletsOn = false, _interactable = true;
};

class KTGameConfigSceneRoot : public SceneRoot, public IInputHandlerScene {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(QList<QObject*> seats READ Seats CONSTANT)
    Q_PROPERTY(bool startEnabled READ StartEnabled NOTIFY seatsChanged)
public:
    static constexpr const char* LAST_OFFLINE_CONFIG_PREF = "last_offline_config";
    static constexpr const char* INPUT_ACTION_CANCEL = "UICancel";
    explicit KTGameConfigSceneRoot(QQuickItem* parent = nullptr);
    ~KTGameConfigSceneRoot() override;

    Q_INVOKABLE void StartGame();
    Q_INVOKABLE void LeaveGame();
    // The seat's type button: the next of off, computer, player.
    Q_INVOKABLE void CyclePlayerType(int clanIdx);
    Q_INVOKABLE void SetDifficulty(int clanIdx, int sliderValue);
    Q_INVOKABLE void EditName(int clanIdx);

    void OnPlayerConfigTypeUpdated(PlayerConfigPanel& panel, PlayerConfigType newType);
    void UpdateGamePlayerConfigs();
    void RefreshOfflinePlayerData();
    // The seats of the game to start, in seat-list order.
    const PlayerConfigs& OfflinePlayerConfig() const { return _offlinePlayerConfig; }
    PlayerConfigPanel* Panel(int clanIdx) const { return _panels.at(static_cast<std::size_t>(clanIdx)); }
    const std::vector<PlayerConfigPanel*>& ActivePanels() const { return _activeConfigPanels; }
    KTGameConfigUI* Options() const { return _options; }
    KTExpansionSettingsDialogRoot* ExpansionDialog() const { return _expansionDialog; }
    // Why the stored configuration was refused at opening; empty when it was not.
    const QString& StoredConfigProblem() const { return _storedProblem; }
    // The configuration Start built (after the shuffle), for the game scene.
    const std::shared_ptr<GameConfig>& StartedConfig() const { return _started; }

    QList<QObject*> Seats() const;
    bool StartEnabled() const { return _startEnabled; }
    void OnFocusGained() override;
    void OnFocusLost() override;

signals:
    void seatsChanged();

protected:
    void PreGo() override;
    Routine GoRoutine() override;

private:
    void RestoreStoredConfig();
    void NameHumanSeats();
    Routine EditNameRoutine(int clanIdx);
    Routine LeaveRoutine();
    Routine ShowStoredProblem();
    std::array<PlayerConfigPanel*, 4> _panels{};
    std::vector<PlayerConfigPanel*> _activeConfigPanels;
    PlayerConfigs _offlinePlayerConfig;
    QPointer<KTGameConfigUI> _options;
    QPointer<KTExpansionSettingsDialogRoot> _expansionDialog;
    QPointer<KTInputDialogRoot> _inputDialogRoot;
    QString _storedProblem;
    std::shared_ptr<GameConfig> _started;
    bool _startEnabled = false;
    bool _busy = false;
    int _cancelHook = 0;
};

}  // namespace kt
