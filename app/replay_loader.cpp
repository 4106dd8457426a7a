/*
 * Reads a saved game from the scene's parameter and turns it into a local game that can be trimmed
 * and started. GoRoutine fills the state that the lists, the difficulty steps and the start then
 * work on; until it has, they return empty or do nothing. A save that cannot be read sends the
 * player back to the title with the reason.
 */
#include "app/game_table.h"  // first: the rules headers before Qt's

#include "app/replay_loader.h"

#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/game_mode.h"
#include "app/title.h"
#include "controller/save_game_utils.h"
#include "engine/log.h"
#include "ui/framework/curtains.h"

namespace kt {

Routine KTLoadGameSceneRoot::GoRoutine() {
    co_await SceneRoot::GoRoutine();
    FrontEnd* app = App();
    if (!app) co_return;
    try {
        GameTable* table = app->table ? app->table() : nullptr;
        if (!table) throw std::runtime_error("no card data to read the save with");
        // The save's actions are read as the kinds of this build's sets, nothing else.
        auto state = PersistentGameState::FromJsonText(Parameter().toString().toStdString(), "/loadfile", &table->Kinds());
        state = SaveGameUtils::PostProcess(state);
        auto config = std::make_shared<GameConfig>(*state->Config);
        // An online game's save replays as a local game; a soak's plays in real time and neither
        // saves nor reloads.
        config->GameType = eGameType::Local;
        if (config->Soak()) config->ChangeSoakConfig(std::make_shared<SoakConfig>(true, false, false));
        // Each seat is copied so that the difficulty changes made here, and later by the player,
        // leave the loaded configuration's own seats alone.
        PlayerConfigs seats;
        for (const auto& p : config->Players) {
            auto seat = std::make_shared<GamePlayerConfig>(*p);
            // A version 3 save with an Adept seat plays as Expert, while the same seat in a
            // version 4 save stays Adept.
            if (state->SaveVersion <= 3 && seat->Difficulty == AIDifficulty::Adept) {
                Log::Info("Autocorrected difficulty of " + seat->PlayerName +
                          " - in SaveVersion 4, Adept logic got bumped up to Expert");
                seat->Difficulty = AIDifficulty::Expert;
            }
            seats.push_back(seat);
        }
        config->Players = seats;
        state->Config = config;
        // Assigned only once everything above has succeeded, so a refused save leaves no
        // half-prepared state behind.
        _state = state;
        _end = state->ActionLog ? state->ActionLog->Size() : 0;
        emit changed();
    } catch (const std::exception& e) {
        _problem = QString::fromStdString(e.what());
        Log::Warning("The saved game was refused: " + _problem.toStdString());
        // Title and notice are set before the scene change so that they are waiting when the title
        // comes up.
        app->pendingTitle = app->Text("ui_load_game_title");
        app->pendingNotice = app->Text("ui_load_game_error") + QStringLiteral("\n\n") + _problem;
        if (app->curtains) app->curtains->ChangeScene(QStringLiteral("KTTitleSceneRoot"));
    }
}

QString KTLoadGameSceneRoot::PlayersText() const {
    QString out;
    if (!_state || !_state->Config) return out;
    for (const auto& p : _state->Config->Players) {
        out += QString::fromStdString(p->PlayerName);
        if (p->Type == ePlayerType::AI) out += QStringLiteral(" ") + QString::fromUtf8(ToString(p->Difficulty).data(), static_cast<int>(ToString(p->Difficulty).size()));
        out += QStringLiteral("\n");
    }
    return out;
}

QStringList KTLoadGameSceneRoot::Actions() const {
    QStringList out;
    if (!_state || !_state->ActionLog) return out;
    int i = 0;
    for (const auto& e : _state->ActionLog->Entries()) {
        const QString text = e && e->Action ? QString::fromStdString(e->Action->ToString()) : QStringLiteral("?");
        // Entries from the end mark on get a cross: with an end of 5, actions 0 to 4 are plain and
        // 5 onward are marked.
        out.push_back(QStringLiteral("%1%2  %3").arg(i >= _end ? QStringLiteral("\u2715 ") : QString()).arg(i).arg(text));
        ++i;
    }
    return out;
}

void KTLoadGameSceneRoot::SetActionLogEnd(int idx) {
    if (!_state || !_state->ActionLog) return;
    const int size = _state->ActionLog->Size();
    // Choosing the current end again, or an index out of range, restores the whole log. With 10
    // actions, choosing 4 keeps 0 to 3, and choosing 4 once more sets the end back to 10.
    _end = idx == _end || idx < 0 || idx > size ? size : idx;
    emit changed();
}

void KTLoadGameSceneRoot::ChangeDifficulty(int playerIdx, int by) {
    if (!_state || !_state->Config || playerIdx < 0 || playerIdx >= static_cast<int>(_state->Config->Players.size())) return;
    auto& seat = *_state->Config->Players[static_cast<std::size_t>(playerIdx)];
    const int next = std::clamp(static_cast<int>(seat.Difficulty) + by, kMinDifficulty, kMaxDifficulty);
    seat.Difficulty = static_cast<AIDifficulty>(next);
    emit changed();
}

void KTLoadGameSceneRoot::IncrementPlayerDifficulty(int playerIdx) { ChangeDifficulty(playerIdx, 1); }
void KTLoadGameSceneRoot::DecrementPlayerDifficulty(int playerIdx) { ChangeDifficulty(playerIdx, -1); }

void KTLoadGameSceneRoot::Start(bool fast) {
    FrontEnd* app = App();
    if (!_state || _started || !app || !app->curtains) return;
    // Not cleared here, so a second press cannot ask for another scene change.
    _started = true;
    auto kept = GameControllerRunner::KeptPart(*_state, _end);
    app->curtains->ChangeSceneT(KTGameSceneRoot::RootName(), QVariant::fromValue(GameParams::ForState(kept, fast)));
}

}  // namespace kt
