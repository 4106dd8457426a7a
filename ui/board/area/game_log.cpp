/*
 * Turns the controller's action log into sentences for the board's log panel. DescribeAction picks
 * a text key by the action's dynamic type, looks up the card by id and fills the template. GameLog
 * keeps a cursor into the action log: each Update describes the entries past it, puts their lines
 * at the front, trims the list and binds pooled row objects to what is left. Attach has to come
 * first, because Update does nothing without a state, a log and the card services.
 */
#include "ui/board/area/game_log.h"  // first: the rules' headers before Qt's

#include "controller/decision_actions.h"
#include "rules/advancement.h"
#include "rules/tarn_card.h"

#include "foundation/localisation.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/cards/views/result_rows.h"

namespace kt {

namespace {

std::string SeatName(const GameState& gs, int32_t seat) {
    const auto& seats = gs.Config->Players;
    if (seat < 0 || static_cast<std::size_t>(seat) >= seats.size()) return {};
    return seats[static_cast<std::size_t>(seat)]->PlayerName;
}

// With the template "{name} bought {card}", the name Ann and the card Mill, the first pass gives
// "Ann bought {card}" and the second "Ann bought Mill".
std::string Fill(std::string line, std::string_view name, std::string_view card) {
    line = LocalisationText::ReplaceAll(line, "{name}", std::string(name));
    return LocalisationText::ReplaceAll(line, "{card}", std::string(card));
}

}  // namespace

// The tests run top to bottom and the first matching type decides the line; an action that matches
// none gives nullopt, which Update skips.
std::optional<GameLogLine> DescribeAction(const IGameAction& action, GameState& gs,
                                          const std::function<std::string(std::string_view)>& text) {
    const TextLookup lookup = text ? TextLookup(text) : TextLookup{};
    const auto tr = [&](std::string_view key) { return text ? text(key) : std::string(key); };
    AdvancementIndex& advancements = gs.GetAdvancementIndex();
    // An unknown id gives an empty name and the line is kept, whereas the Tarn card and amulet
    // branches drop the whole line.
    const auto advancementName = [&](int32_t id) {
        return advancements.Contains(id) ? advancements.Get(id).Data().LocalisedName(lookup) : std::string();
    };
    const int32_t seat = action.PlayerIdx;
    const std::string who = SeatName(gs, seat);
    const auto line = [&](std::string_view key, const std::string& card) -> std::optional<GameLogLine> {
        return GameLogLine{seat, Fill(tr(key), who, card)};
    };
    // A leader's name is that of the side in play.
    if (const auto* upgrade = dynamic_cast<const UpgradeLeaderAction*>(&action))
        return line("ui_log_upgraded_leader", advancementName(upgrade->LeaderID));
    if (const auto* bought = dynamic_cast<const PurchaseAdvancementAction*>(&action))
        return line("ui_log_bought_advancement", advancementName(bought->AdvancementID));
    if (const auto* bought = dynamic_cast<const PurchaseTarnCardAction*>(&action)) {
        TarnCardIndex& tarns = gs.GetTarnCardIndex();
        if (!tarns.Contains(bought->TarnCardID)) return std::nullopt;
        return line("ui_log_bought_tarn", tarns.Get(bought->TarnCardID).Data().LocalisedName(lookup));
    }
    if (dynamic_cast<const InvokeTempAbilityAction*>(&action)) return line("ui_log_used_card_ability", "");
    if (const auto* used = dynamic_cast<const InvokeAdvancementAction*>(&action))
        return line("ui_log_used", advancementName(used->AdvancementID));
    if (const auto* used = dynamic_cast<const InvokeTarnCardAction*>(&action)) {
        TarnCardIndex& tarns = gs.GetTarnCardIndex();
        if (!tarns.Contains(used->TCardID)) return std::nullopt;
        return line("ui_log_used", tarns.Get(used->TCardID).Data().LocalisedName(lookup));
    }
    if (const auto* evoked = dynamic_cast<const EvokeAmuletAction*>(&action)) {
        AmuletIndex& amulets = gs.GetAmuletIndex();
        if (!amulets.Contains(evoked->AmuletID)) return std::nullopt;
        return line("ui_log_evoked", amulets.Get(evoked->AmuletID).Data().LocalisedName(lookup));
    }
    if (const auto* chosen = dynamic_cast<const LeaderSelectionAction*>(&action))
        return line("ui_log_chose_leader", advancementName(chosen->LeaderID));
    if (dynamic_cast<const UndoPurchaseAction*>(&action)) return line("ui_log_undid", "");
    if (dynamic_cast<const PlantingPushStartMarker*>(&action)) return line("ui_log_pushed", "");
    if (dynamic_cast<const PlantingPassAction*>(&action)) return line("ui_log_passed_planting", "");
    if (dynamic_cast<const HarvestPassAction*>(&action)) return line("ui_log_passed_harvest", "");
    return std::nullopt;
}

GameLog::GameLog(QObject* parent) : QObject(parent) {}

GameLog::~GameLog() = default;

// Falls back to the key, so the title and the empty text can be read before Attach.
std::string GameLog::Text(std::string_view key) const {
    if (_cards && _cards->texts) return _cards->texts(key);
    return std::string(key);
}

// The three pointers are kept, not owned, and must stay valid while Update can run. Resetting the
// cursor to 0 makes Update read the log from its start; the signal is sent here as well because
// Update returns without one when nothing has been played.
void GameLog::Attach(GameState* gs, const GameActionLog* log, const CardViewServices* cards) {
    _gs = gs;
    _log = log;
    _cards = cards;
    _seen = 0;
    _lines.clear();
    Update();
    emit changed();
}

void GameLog::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    emit changed();
}

void GameLog::Update() {
    if (!_gs || !_log || !_cards) return;
    // Taking the smaller value keeps the loop inside the entries: position 7 with 5 entries reads
    // 5.
    const int32_t played = std::min(_log->Position(), _log->Size());
    if (played < _seen) _seen = played;  // the log was rewound (a reload): follow it
    if (played == _seen) return;
    const auto& entries = _log->Entries();
    const auto texts = [this](std::string_view key) { return Text(key); };
    // The cursor also moves past empty entries and actions without a line, so the next call does
    // not look at them again.
    for (; _seen < played; ++_seen) {
        const auto& entry = entries[static_cast<std::size_t>(_seen)];
        if (!entry || !entry->Action) continue;
        if (auto line = DescribeAction(*entry->Action, *_gs, texts)) _lines.insert(_lines.begin(), std::move(*line));
    }
    // New lines go in at the front, so cutting the tail drops the oldest: of 63 lines the last 3
    // go.
    if (_lines.size() > static_cast<std::size_t>(kMaxRows)) _lines.resize(static_cast<std::size_t>(kMaxRows));
    // The rows are views of the lines, newest first; the pool grows to the longest list.
    while (_rows.size() < _lines.size()) _rows.push_back(new ActionLogEntryUI(*_cards, this));
    QList<QObject*> shown;
    // One new line shifts all the others down a row, so every row in use is initialised again.
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const GameLogLine& l = _lines[i];
        const auto& seats = _gs->Config->Players;
        const int clan = l.Seat >= 0 && static_cast<std::size_t>(l.Seat) < seats.size()
                             ? seats[static_cast<std::size_t>(l.Seat)]->ClanIdx
                             : 0;
        _rows[i]->Init(l.Seat, QString::fromStdString(l.Text), static_cast<int>(i), nullptr, clan);
        shown << _rows[i];
    }
    _model.Set(shown);
    emit changed();
}

}  // namespace kt
