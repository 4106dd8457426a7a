/*
 * Runs the set-up screen of a local game, from the stored configuration to the change into the
 * game scene. Four seat panels hold what the player edits; _activeConfigPanels keeps the seats in
 * use in order, and UpdateGamePlayerConfigs turns them into the seat list that StartGame shuffles,
 * stores and hands on. A change of type, strength or name ends in that rebuild, which also decides
 * whether Start is enabled. _busy keeps name editing, starting and leaving from overlapping.
 */
#include "setup/game_setup.h"  // first: the rules headers before Qt's

#include "app/offline_setup.h"

#include <set>
#include <stdexcept>

#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/localisation.h"
#include "app/title.h"
#include "engine/log.h"
#include "foundation/anvil_random.h"
#include "foundation/collection_ext.h"
#include "foundation/player_prefs.h"
#include "ui/framework/curtains.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/tween.h"
#include "ui/kit/theme/theme.h"

namespace kt {

namespace {
constexpr const char* kStoredSource = "last_offline_config";
}

// Exceptions derived from std::exception become a null result here, so a damaged value doesn't
// stop the screen from opening. The seat checks then secure what RestoreStoredConfig relies on:
// each seat is non-null and has a panel to itself.
std::shared_ptr<GameConfig> ReadStoredOfflineConfig(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::shared_ptr<GameConfig> {
        if (error) *error = why;
        return nullptr;
    };
    std::shared_ptr<GameConfig> config;
    try {
        const Json j = ParseSaveText(text, kStoredSource);
        JsonReadContext ctx(kStoredSource);
        config = GameConfig::FromJson(j, ctx);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!config) return fail("the stored configuration is empty");
    if (config->Players.size() < 2 || config->Players.size() > 4)
        return fail("the stored configuration has " + std::to_string(config->Players.size()) + " seats");
    // The reader holds each seat to the clans 0 to 3; the screen also needs each clan once.
    std::set<int32_t> clans;
    // insert reports false for a clan already in the set: with seats 0, 2, 2 the third one fails
    // and the text reads "names seat 2 twice".
    for (const auto& seat : config->Players) {
        if (!seat) return fail("the stored configuration has an empty seat");
        if (!clans.insert(seat->ClanIdx).second)
            return fail("the stored configuration names seat " + std::to_string(seat->ClanIdx) + " twice");
    }
    return config;
}

std::string WriteStoredOfflineConfig(const GameConfig& config) { return DumpSaveText(config.ToJson()); }

// ---- a seat --------------------------------------------------------------------------------------

PlayerConfigPanel::PlayerConfigPanel(int clanIdx, QObject* parent) : QObject(parent), _clanIdx(clanIdx) {}

QColor PlayerConfigPanel::ClanColour() const { return Theme::Clan(_clanIdx).base; }

// Strength, clan name and CustomisedName are left alone, so they survive a turn through off and
// computer.
void PlayerConfigPanel::Init(std::string playerName, PlayerConfigType type) {
    _type = type;
    switch (type) {
        case PlayerConfigType::Disabled:
            _playerName.clear();
            _nameEditable = false;
            break;
        case PlayerConfigType::AI:
            _playerName = std::move(playerName);
            _nameEditable = false;
            break;
        case PlayerConfigType::Human:
            // The edit-name button is the caller's to set.
            _playerName = std::move(playerName);
            break;
        default:
            throw std::out_of_range("configType: " + std::to_string(static_cast<int>(type)) + " is not a seat type");
    }
    emit changed();
}

void PlayerConfigPanel::UpdatePlayerConfigName(std::string name) {
    _playerName = std::move(name);
    emit changed();
}

void PlayerConfigPanel::SetNameEditable(bool enable) {
    _nameEditable = enable;
    emit changed();
}

void PlayerConfigPanel::SetDifficultySliderValue(int value) {
    // The result indexes kAIDifficulties in UpdateGamePlayerConfigs, so it must stay within 0 to
    // 4: 7 becomes 4 and -1 becomes 0.
    _difficulty = std::clamp(value, 0, static_cast<int>(kAIDifficulties.size()) - 1);
    emit changed();
}

// ---- the per-set options -------------------------------------------------------------------------

void KTExpansionSettingsDialogRoot::Show(const CardSetDescriptor& set) {
    if (!set.HasSetUpOptions())
        throw std::out_of_range(std::string("expansion settings: the set \"") + set.Name + "\" has no options");
    // The address is kept, not a copy: the descriptor must outlive the dialog's use of it, since
    // ShownExpansion and the visibility getters read it later, also after the dialog has closed.
    _shown = &set;
    const QString key = QString::fromUtf8(set.DisplayKey);
    _title = App() ? App()->Text(key) : key;
    _isOpen = true;
    setVisible(true);
    emit stateChanged();
    if (App() && App()->host) App()->host->tweens().Fade(this, 1, kFadeSeconds);
    else setOpacity(1);
}

// Changes the shown state without calling _source, unlike ToggleLeaders, so a value set from
// outside isn't reported as the player's choice.
void KTExpansionSettingsDialogRoot::SetLeadersToggle(bool on) {
    _leadersOn = on;
    emit stateChanged();
}

void KTExpansionSettingsDialogRoot::SetAmuletsToggle(bool on) {
    _amuletsOn = on;
    emit stateChanged();
}

void KTExpansionSettingsDialogRoot::SetTogglesInteractable(bool interactable) {
    _interactable = interactable;
    emit stateChanged();
}

void KTExpansionSettingsDialogRoot::ToggleLeaders(bool on) {
    // The layout's switch reports every change, also the ones the panel sets: only a real flip
    // goes on.
    if (on == _leadersOn || !_isOpen || !_interactable || !LeadersVisible()) return;
    // Stored before the signal: a switch that answers stateChanged by reporting the same value
    // then meets the equality test above and stops there.
    _leadersOn = on;
    emit stateChanged();
    if (_source) _source->LeadersOptionToggled(ShownExpansion(), on);
}

void KTExpansionSettingsDialogRoot::ToggleAmulets(bool on) {
    if (on == _amuletsOn || !_isOpen || !_interactable || !AmuletsVisible()) return;
    _amuletsOn = on;
    emit stateChanged();
    if (_source) _source->AmuletsOptionToggled(ShownExpansion(), on);
}

void KTExpansionSettingsDialogRoot::OnCancelPressed() {
    if (!_isOpen || !App() || !App()->host) return;
    App()->Play(KTSFXEvent::Click);
    App()->host->routines().Start(this, HideRoutine(), "ExpansionSettingsHide");
}

Routine KTExpansionSettingsDialogRoot::HideRoutine() {
    // The dialog counts as open until the fade is over, so the cancel key keeps reaching it, and
    // not LeaveGame, during those 0.2 seconds.
    co_await App()->host->tweens().Fade(this, 0, kFadeSeconds);
    _isOpen = false;
    setVisible(false);
    emit stateChanged();
}

// ---- the screen ----------------------------------------------------------------------------------

KTGameConfigSceneRoot::KTGameConfigSceneRoot(QQuickItem* parent) : SceneRoot(parent) {
    // The array index is the clan, which Panel relies on. Passing this as the parent leaves
    // deletion to Qt, so the raw pointers last as long as the screen.
    for (int i = 0; i < 4; ++i) _panels[static_cast<std::size_t>(i)] = new PlayerConfigPanel(i, this);
}

KTGameConfigSceneRoot::~KTGameConfigSceneRoot() { OnFocusLost(); }

QList<QObject*> KTGameConfigSceneRoot::Seats() const {
    QList<QObject*> out;
    for (PlayerConfigPanel* p : _panels) out.push_back(p);
    return out;
}

void KTGameConfigSceneRoot::PreGo() {
    SceneRoot::PreGo();
    _options = qobject_cast<KTGameConfigUI*>(FindItem(this, QStringLiteral("gameConfigUI")));
    _expansionDialog = qobject_cast<KTExpansionSettingsDialogRoot*>(FindItem(this, QStringLiteral("expansionSettingsDialog")));
}

Routine KTGameConfigSceneRoot::GoRoutine() {
    co_await SceneRoot::GoRoutine();
    FrontEnd* app = App();
    if (!app) co_return;
    if (_options) {
        KTGameConfigUI::Services services;
        services.host = app->host;
        services.audio = app->audio;
        services.localisation = app->localisation;
        services.sets = CardSetsOf(SetModules());
        _options->Setup(std::move(services));
        _options->SetExpansionOptionsDialog(_expansionDialog);
        if (_expansionDialog) {
            _expansionDialog->Init(_options);
            _expansionDialog->setVisible(false);
            _expansionDialog->setOpacity(0);
        }
    }
    if (app->director) {
        auto op = app->director->AddNewScene(QStringLiteral("KTGlassInputDialogRoot"));
        co_await op;
        _inputDialogRoot = op->RootAs<KTInputDialogRoot>();
        if (_inputDialogRoot) co_await _inputDialogRoot->Ready();
    }
    // The seats are switched off before the restore, which sets up just the stored ones: a stored
    // game with clans 0 and 2 leaves 1 and 3 off.
    for (PlayerConfigPanel* p : _panels) {
        p->SetClanName(app->Text(QStringLiteral("clan_%1").arg(p->GetClanIdx())));
        p->Init("", PlayerConfigType::Disabled);
    }
    RefreshOfflinePlayerData();
    RestoreStoredConfig();
    if (_options) _options->DisableOnlineMode();
    if (app->focus) app->focus->PushContextScene(this);
    // Started as a routine of its own, so opening the screen doesn't wait for the player to close
    // the message.
    if (!_storedProblem.isEmpty() && app->host) app->host->routines().Start(this, ShowStoredProblem(), "StoredConfigRefused");
}

void KTGameConfigSceneRoot::RestoreStoredConfig() {
    FrontEnd* app = App();
    if (!app || !app->prefs) return;
    const std::string text = app->prefs->GetString(LAST_OFFLINE_CONFIG_PREF).value_or("");
    if (text.empty()) return;
    std::string error;
    const auto config = ReadStoredOfflineConfig(text, &error);
    if (!config) {
        // Nothing is restored, and the damaged value stays until the next Start replaces it.
        _storedProblem = QString::fromStdString(error);
        Log::Warning("The stored offline configuration was refused: " + error);
        return;
    }
    std::vector<std::shared_ptr<GamePlayerConfig>> seats(config->Players.begin(), config->Players.end());
    // StartGame stores the seats in their shuffled order, so they are put back by clan: 3, 0, 2
    // becomes 0, 2, 3. That is then the order of _activeConfigPanels too.
    std::sort(seats.begin(), seats.end(), [](const auto& a, const auto& b) { return a->ClanIdx < b->ClanIdx; });
    for (const auto& seat : seats) {
        PlayerConfigPanel* panel = Panel(seat->ClanIdx);
        const bool human = seat->Type == ePlayerType::Human;
        // The signed-in seat takes the present user name, not the stored one:
        // UpdateGamePlayerConfigs recognises that seat by comparing its name with Username().
        const std::string name = seat->IsLoggedInPlayer && app->user ? app->user->Username() : seat->PlayerName;
        panel->Init(name, human ? PlayerConfigType::Human : PlayerConfigType::AI);
        if (human) panel->SetNameEditable(!seat->IsLoggedInPlayer);
        // Index 0 is skipped because an untouched panel already stands at 0; a strength that
        // matches no entry leaves the slider there too.
        for (std::size_t i = 1; i < kAIDifficulties.size(); ++i)
            if (kAIDifficulties[i] == seat->Difficulty) panel->SetDifficultySliderValue(static_cast<int>(i));
        _activeConfigPanels.push_back(panel);
    }
    UpdateGamePlayerConfigs();
    if (_options) {
        // Begins with the panel's present options, so fields that aren't set below keep their
        // values. The turn time limit is forced to 0.
        GameConfigOptions options = _options->GameOptions();
        options.VPScalar = config->VPScalar;
        options.EnabledExpansions = static_cast<int32_t>(config->EnabledExpansions);
        options.EnableLeaderPerExpansion = static_cast<int32_t>(config->EnableLeadersPerExpansion);
        options.EnableAmuletsPerExpansion = static_cast<int32_t>(config->EnableAmuletsPerExpansion);
        options.TurnTimeLimit = 0;
        _options->SetOptions(options);
    }
}

Routine KTGameConfigSceneRoot::ShowStoredProblem() {
    FrontEnd* app = App();
    if (app->dialogs)
        co_await app->dialogs->RunOKDialog(app->Text("ui_common_notice"), app->Text("gameconfig_stored_refused"));
}

void KTGameConfigSceneRoot::CyclePlayerType(int clanIdx) {
    if (clanIdx < 0 || clanIdx > 3) return;
    PlayerConfigPanel& panel = *Panel(clanIdx);
    // Off, computer and player are 0, 1 and 2, so the step is an increment that wraps: a player
    // seat gives (2 + 1) % 3 = 0, off.
    const auto next = static_cast<PlayerConfigType>((panel.ConfigTypeValue() + 1) % 3);
    if (App()) App()->Play(KTSFXEvent::Click);
    OnPlayerConfigTypeUpdated(panel, next);
}

// Moves one seat to a new type and keeps _activeConfigPanels in step. The order of that list
// matters: NameHumanSeats gives the signed-in user's name to the first player in it, and the seat
// list is built in the same order.
void KTGameConfigSceneRoot::OnPlayerConfigTypeUpdated(PlayerConfigPanel& panel, PlayerConfigType newType) {
    auto it = std::find(_activeConfigPanels.begin(), _activeConfigPanels.end(), &panel);
    FrontEnd* app = App();
    if (newType == PlayerConfigType::Disabled) {
        if (it != _activeConfigPanels.end()) _activeConfigPanels.erase(it);
        panel.Init("", PlayerConfigType::Disabled);
    } else {
        if (it == _activeConfigPanels.end()) {
            _activeConfigPanels.push_back(&panel);
        } else if (newType == PlayerConfigType::Human) {
            // Behind every seat that is a player already: the players stand in the order in which
            // they became players.
            _activeConfigPanels.erase(it);
            // The erase invalidates the old iterators, so begin() is taken anew. With [0 player, 1
            // computer, 2 computer] and 2 becoming a player, after points just behind 0 and the
            // list ends as [0, 2, 1].
            auto after = _activeConfigPanels.begin();
            for (auto p = _activeConfigPanels.begin(); p != _activeConfigPanels.end(); ++p)
                if ((*p)->GetConfigType() == PlayerConfigType::Human) after = p + 1;
            _activeConfigPanels.insert(after, &panel);
        }
        if (newType == PlayerConfigType::AI) {
            std::string name = app && app->user
                                   ? app->user->GetUserName(app->localisation, UserService::ePlayerType::AI, panel.GetClanIdx())
                                   : "Computer";
            panel.Init(std::move(name), PlayerConfigType::AI);
        } else {
            // Left blank here, since a player's name can depend on the seat's place among the
            // players; NameHumanSeats fills it in below.
            panel.Init("", PlayerConfigType::Human);
        }
    }
    // Names come first: the rebuild copies them and compares them to find the signed-in seat.
    NameHumanSeats();
    UpdateGamePlayerConfigs();
}

// Goes through all the player seats, not just the changed one: when the first player is switched
// off, the next one becomes the signed-in user's seat and loses its editable name.
void KTGameConfigSceneRoot::NameHumanSeats() {
    FrontEnd* app = App();
    auto name = [app](int idx) {
        return app && app->user ? app->user->GetUserName(app->localisation, UserService::ePlayerType::Human, idx)
                                : "Player " + std::to_string(idx + 1);
    };
    const bool loggedIn = app && app->user && app->user->IsLoggedIn();
    int count = 0;
    for (PlayerConfigPanel* p : _activeConfigPanels) {
        if (p->GetConfigType() != PlayerConfigType::Human) continue;
        if (loggedIn && count == 0) {
            p->UpdatePlayerConfigName(name(0));
            p->SetNameEditable(false);
        } else {
            // Signed in, the number counts the players; otherwise it is the clan. Without a user
            // service, a lone player on clan 2 is therefore "Player 3".
            p->UpdatePlayerConfigName(p->CustomisedName ? *p->CustomisedName : name(loggedIn ? count : p->GetClanIdx()));
            p->SetNameEditable(true);
        }
        ++count;
    }
}

void KTGameConfigSceneRoot::UpdateGamePlayerConfigs() {
    _offlinePlayerConfig.clear();
    FrontEnd* app = App();
    for (PlayerConfigPanel* p : _activeConfigPanels) {
        const bool human = p->GetConfigType() == PlayerConfigType::Human;
        const bool loggedIn = human && app && app->user && p->GetPlayerName() == app->user->Username();
        _offlinePlayerConfig.push_back(std::make_shared<GamePlayerConfig>(
            p->GetClanIdx(), human ? ePlayerType::Human : ePlayerType::AI, p->GetPlayerName(),
            kAIDifficulties[static_cast<std::size_t>(p->GetAIDifficulty())], std::nullopt, loggedIn));
    }
    RefreshOfflinePlayerData();
}

void KTGameConfigSceneRoot::RefreshOfflinePlayerData() {
    bool anyHuman = false;
    for (const auto& seat : _offlinePlayerConfig) anyHuman = anyHuman || seat->Type == ePlayerType::Human;
    // One player and one computer are enough; four computers or a lone player are not.
    _startEnabled = anyHuman && _offlinePlayerConfig.size() > 1;
    emit seatsChanged();
}

void KTGameConfigSceneRoot::SetDifficulty(int clanIdx, int sliderValue) {
    if (clanIdx < 0 || clanIdx > 3) return;
    Panel(clanIdx)->SetDifficultySliderValue(sliderValue);
    UpdateGamePlayerConfigs();
}

void KTGameConfigSceneRoot::EditName(int clanIdx) {
    if (clanIdx < 0 || clanIdx > 3 || _busy || !Panel(clanIdx)->NameEditable() || !App() || !App()->host) return;
    // Set before the routine starts, so a second call is refused at once; StartGame and LeaveGame
    // refuse too until EditNameRoutine clears it.
    _busy = true;
    App()->host->routines().Start(this, EditNameRoutine(clanIdx), "EditName");
}

Routine KTGameConfigSceneRoot::EditNameRoutine(int clanIdx) {
    FrontEnd* app = App();
    PlayerConfigPanel* panel = Panel(clanIdx);
    if (_inputDialogRoot) {
        auto result = std::make_shared<AsyncTask<QString>>();
        co_await _inputDialogRoot->RunDialogRoutine(result, app->Text("gameconfig_name_edit_title"),
                                                    app->Text("gameconfig_name_edit_placeholder"),
                                                    panel->PlayerNameText(), QPointF(), 20);
        // Cancelling, or typing nothing but blanks, gives an empty text, and the old name stays.
        const QString typed = result->IsComplete() && !result->Cancelled() ? result->Result().trimmed() : QString();
        if (!typed.isEmpty()) {
            // Kept apart from the shown name, so later passes of NameHumanSeats use it in place of
            // the default.
            panel->CustomisedName = typed.toStdString();
            panel->UpdatePlayerConfigName(*panel->CustomisedName);
            UpdateGamePlayerConfigs();
        }
    }
    _busy = false;
}

void KTGameConfigSceneRoot::StartGame() {
    FrontEnd* app = App();
    if (!_startEnabled || _busy || !app) return;
    app->Play(KTSFXEvent::Click);
    PlayerConfigs seats = _offlinePlayerConfig;
    // A given gameSeed fixes the seat order as well as the game; otherwise the time seeds the
    // shuffle and the configuration is built without a seed. The shuffle works on a copy, so the
    // screen's own list keeps its order.
    AnvilRandom order(app->gameSeed ? *app->gameSeed : TimeValue());
    EnumerableExtensions::Shuffle(seats, order);
    const GameConfigOptions options = _options ? _options->GameOptions() : GameConfigOptions{};
    const auto sets = static_cast<Expansions>(options.EnabledExpansions);
    const auto leaders = static_cast<Expansions>(options.EnableLeaderPerExpansion);
    const auto amulets = static_cast<Expansions>(options.EnableAmuletsPerExpansion);
    _started = app->gameSeed ? std::make_shared<GameConfig>(seats, eGameType::Local, *app->gameSeed, options.VPScalar,
                                                            GameConfig::CurrentGameConfigVersion, sets, leaders, amulets, nullptr)
                             : std::make_shared<GameConfig>(seats, eGameType::Local, options.VPScalar,
                                                            GameConfig::CurrentGameConfigVersion, sets, leaders, amulets, nullptr);
    // Stored and saved before the scene changes, with the seats as shuffled.
    if (app->prefs) {
        app->prefs->SetString(LAST_OFFLINE_CONFIG_PREF, WriteStoredOfflineConfig(*_started));
        app->prefs->Save();
    }
    _busy = true;
    if (app->curtains) app->curtains->ChangeSceneT(KTGameSceneRoot::RootName(), QVariant::fromValue(GameParams::ForConfig(_started)));
}

void KTGameConfigSceneRoot::LeaveGame() {
    FrontEnd* app = App();
    if (_busy || !app || !app->host) return;
    app->Play(KTSFXEvent::Click);
    _busy = true;
    app->host->routines().Start(this, LeaveRoutine(), "LeaveSetup");
}

Routine KTGameConfigSceneRoot::LeaveRoutine() {
    FrontEnd* app = App();
    // The default is to stay: that holds without a dialog service and when the question is
    // cancelled. The order of the tests below keeps Result() from being read before there is an
    // answer.
    bool yes = false;
    if (app->dialogs) {
        auto answer = std::make_shared<AsyncTask<bool>>();
        co_await app->dialogs->RunChoiceDialogRoutine(answer, this, app->Text("ui_common_quit"),
                                                      app->Text("ui_quit_game_confirm"), std::nullopt, std::nullopt, false);
        yes = answer->IsComplete() && !answer->Cancelled() && answer->Result();
    }
    if (!yes) {
        _busy = false;
        co_return;
    }
    // Undoes the PushContextScene of GoRoutine. It comes after the question, so a refusal leaves
    // the input context in place.
    if (app->focus) app->focus->PopContextScene(this);
    if (app->curtains)
        app->curtains->ChangeSceneT(QStringLiteral("KTTitleSceneRoot"),
                                    QVariant::fromValue(static_cast<int>(OpenTitleDialog::GameSelect)));
}

void KTGameConfigSceneRoot::OnFocusGained() {
    FrontEnd* app = App();
    // A non-zero _cancelHook means the hook is in place; a second one would handle one key press
    // twice.
    if (!app || !app->host || _cancelHook) return;
    QuickHost* host = app->host;
    _cancelHook = host->frames().AddHook(FrameDriver::Phase::Update, [this, host] {
        if (!host->input().GetButtonUp(INPUT_ACTION_CANCEL)) return;
        // An open dialog gets the key first, so one press closes it and doesn't also ask about
        // leaving.
        if (_expansionDialog && _expansionDialog->IsOpen()) _expansionDialog->OnCancelPressed();
        else LeaveGame();
    });
}

// Zero marks the hook as gone, so a second call, such as the destructor's after a focus loss, does
// nothing, and OnFocusGained can add a new one. The hook captures this and must not outlive the
// screen.
void KTGameConfigSceneRoot::OnFocusLost() {
    if (_cancelHook && App() && App()->host) App()->host->frames().RemoveHook(_cancelHook);
    _cancelHook = 0;
}

}  // namespace kt
