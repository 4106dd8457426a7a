/*
 * Keeps a text picture of a running game and lets a person play from it. Refresh routines rebuild
 * label strings from the game state, and BoardText joins them into one printable board. Presses
 * look up what a label stands for and queue actions on the game controller; the state itself is
 * changed elsewhere, and a later refresh shows the result. Questions from the rules go either to a
 * choice dialog or to the computer player's decision routines standing in for the human seat.
 * MountRoutine has to run first, because it sets the state and controller pointers that the rest
 * works on, and Unmount clears them.
 */
#include "debug/debug_ui_delegate.h"

#include <algorithm>
#include <sstream>

#include "controller/game_controller.h"
#include "debug/choice_dialogs.h"
#include "debug/save_dialog.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "opponent/ai.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "foundation/symbols.h"
#include "rules/tarn_card.h"
#include "rules/transaction.h"

namespace kt {

namespace {

// A final newline adds no extra entry: "a\nb\n" gives two lines, and an empty text gives none.
// RefreshField and GetSelectedPCard both split with it, so a line has the same index in either
// list.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Used both to write the amulet's line in RefreshField and to find that line again in
// GetSelectedPCard. The two must build the name the same way, or the prefix search misses and Tarn
// cards can no longer be told from field cards.
std::string AmuletName(const Amulet& amulet) { return Symbols::ReplaceTokens(amulet.Data().Name); }

// A card's rules text for the terminal: its icons drawn, its markup tags dropped; appended to
// the card's label so that the line stays one pressable entry.
std::string WithRules(std::string label, const std::string& rules) {
    // Without rules the label comes back as it is, so no dangling " -- " is printed.
    if (rules.empty()) return label;
    std::string plain;
    // One flag is enough because tags are not expected to nest: "Gain <b>2</b>" becomes "Gain 2".
    // Tokens are replaced before the filter runs, so it also sees the text they expand to. A '<'
    // that is never closed drops everything after it.
    bool inTag = false;
    for (char c : Symbols::ReplaceTokens(rules)) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) plain += c;
    }
    return label + " -- " + plain;
}

// Shared by the Tarn rows and the players' fields, so a card reads the same before and after it is
// bought.
std::string TarnLabel(const TarnCard& tarn) {
    return WithRules(tarn.ToRichString(), tarn.Data().Description);
}

// The rules of an Advancement design: its inline text, then its vertical one.
std::string AdvancementRules(const AdvancementData& d) {
    // The joining space goes in only when both texts exist: "A" and "B" give "A B", while a
    // missing inline text gives just "B". With neither, the result is empty and WithRules adds
    // nothing.
    std::string rules = d.Behaviour().Description;
    const std::string& vertical = d.VerticalBehaviour().Description;
    if (!vertical.empty()) rules += (rules.empty() ? "" : " ") + vertical;
    return rules;
}

// A leader's two sides for the terminal: the side in play first, with its upgrade cost (Mana, or
// the spirits of the alternative cost) while it may still be upgraded.
std::string LeaderLabel(const Advancement& leader, const Card& card) {
    // The two sides swap roles with Upgraded(): GetLeaderData is the side in play and
    // UpgradedLeaderData the other one, so after an upgrade the second half of the label describes
    // the start side.
    const LeaderData& now = leader.GetLeaderData();
    const LeaderData& other = leader.UpgradedLeaderData();  // the side not in play
    std::string label = WithRules("Leader " + now.Name + (leader.Upgraded() ? " (upgraded" : " (start") +
                                      " side, on card " + std::to_string(card.ID) +
                                      (leader.Active ? ")" : ", inactive)") + " " +
                                      now.Resources.ToRichString(),
                                  now.Behaviour().Description);
    // The finished first half is passed in as the label, not as rules, so the tag filter does not
    // run over it a second time. The result reads "Leader X (start side, on card 7) ... -- rules |
    // upgraded side ... -- rules".
    label = WithRules(label + " | " + (leader.Upgraded() ? "start" : "upgraded") + " side " +
                          other.Resources.ToRichString(),
                      other.Behaviour().Description);
    // An upgraded leader, or one that can never be upgraded, gets no cost part. The Mana cost is
    // wrapped in a Currency so that it prints with the same tokens as other amounts, and the
    // alternative appears only when it is not zero.
    if (!leader.Upgraded() && now.EverAllowUpgrade) {
        label += " | upgrade: " + Currency::Zero.With(&Currency::Mana, now.Cost).ToRichString();
        if (now.AltUpgradeCost != Currency::Zero)
            label += " or (alt) " + now.AltUpgradeCost.ToRichString();
    }
    return label;
}

// The seat's leader and the card holding it, when it has one.
std::pair<const Advancement*, const Card*> LeaderOf(const Player& player, GameState& gs) {
    // Returns the first leader found while walking the seat's cards. Both pointers are set or both
    // are null, so callers test only the leader before using the holder. They point into the
    // game's own objects and are not owned by the caller.
    CardIndex& cards = gs.GetCardIndex();
    for (CardRef ref : player.AllDeckCards()) {
        const Card& card = ref.GetCard(cards);
        for (const Advancement* a : card.Advancements())
            if (a->IsLeader()) return {a, &card};
    }
    return {nullptr, nullptr};
}

// Clears the old labels and leaves one entry per slot, empty until filled. A row without slots
// still gets one entry, so the board prints "1. -" under its title instead of nothing.
template <class Row>
void SizeLabels(std::vector<std::string>& labels, const Row& row) {
    labels.assign(std::max<std::size_t>(row.Slots.size(), 1), std::string());
}

// The penalty of an exchange started by a Tarn card: FinalVP only. Another source has none.
Currency TarnPenalty(const IPhysicalCard& source) {
    Currency penalty;
    if (const auto* tarn = dynamic_cast<const TarnCard*>(&source)) penalty.FinalVP = tarn->Data().FinalVP;
    return penalty;
}

}  // namespace

// Makes text printable on a plain terminal. It runs on finished output only; the stored labels
// keep their original symbols, which matters because presses are matched against those.
std::string TerminalText(std::string_view text) {
    // Each pattern includes the colon, so the letter is replaced only where it serves as a token
    // before an amount, and the same letter inside a word stays. These are the UTF-8 bytes,
    // matched in what ToAscii left over. The search goes on behind each replacement, so inserted
    // text is not scanned again.
    static const std::pair<std::string_view, std::string_view> kLetters[] = {
        {"\xC3\x90:", "Gr:"},  // U+00D0
        {"\xC9\x85:", "TV:"},  // U+0245
    };
    std::string out = Symbols::ToAscii(text);
    for (const auto& [letter, ascii] : kLetters)
        for (std::size_t at = 0; (at = out.find(letter, at)) != std::string::npos; at += ascii.size())
            out.replace(at, letter.size(), ascii);
    return out;
}

// The scheduler is used until the very end: the destructor stops the running jobs through it, so
// it has to outlive the delegate.
DebugUIDelegate::DebugUIDelegate(RoutineScheduler& scheduler, IChoiceDialogService& dialogs,
                                 TextLookup texts)
    : _scheduler(scheduler), _dialogs(dialogs), _texts(std::move(texts)) {}

// The turn statistics job loops without end and works on this object's members, so it must be
// stopped before they go away.
DebugUIDelegate::~DebugUIDelegate() { Unmount(); }

// Stops the jobs first and clears the pointers afterwards, so no job is left running for a game
// that is gone. Both handles are tested, so it may be called with nothing mounted, as MountRoutine
// does on its first run. The label strings are kept, and the last board can still be printed.
void DebugUIDelegate::Unmount() {
    if (_turnStatsJob) _scheduler.Stop(_turnStatsJob);
    if (_purchaseJob) _scheduler.Stop(_purchaseJob);
    _turnStatsJob.reset();
    _purchaseJob.reset();
    // A purchase stopped in the middle of its wait cannot clear this flag itself. Left set, it
    // would make the next game refuse advancement, soil, Tarn and harvest pass presses.
    _waitingForCard = false;
    _lastSelectedCardId.reset();
    _gameState = nullptr;
    _gameController = nullptr;
}

// ---- mounting and the labels ---------------------------------------------------------------------

Routine DebugUIDelegate::MountRoutine(GameState& gameState, GameController& controller,
                                      std::string /*chatHistory*/) {
    // Mounting again replaces the previous game: its jobs are stopped and its selection is dropped
    // before the new pointers are stored.
    Unmount();
    _gameState = &gameState;
    _gameController = &controller;
    const auto n = static_cast<std::size_t>(gameState.NumPlayers());
    // RefreshField writes to these lists by seat index without growing them, so they must have one
    // entry per seat before the first refresh below.
    PlayerFields.assign(n, std::string());
    PlayerOnDecks.assign(n, std::string());
    PlayerDiscardPiles.assign(n, std::string());
    PlayerFieldButtons.assign(n, {});
    // The job never finishes by itself; the handle is kept so that Unmount can stop it.
    _turnStatsJob = _scheduler.Start(UpdateTurnStats(), "DebugTurnStats");
    for (int32_t p = 0; p < gameState.NumPlayers(); ++p) co_await RefreshField(p);
    co_await RefreshCommons();
    Log::Info("Debug Mounted");
    co_await NextFrame{};
}

// Rebuilds everything shown for one seat, then waits a frame. The order of the field lines is a
// contract with GetSelectedPCard: the field's cards, exactly one amulet line, the Tarn cards, and
// last the leader. A new kind of line has to go at the end, or presses will pick the wrong card.
// Without a game, or for a seat out of range, it does nothing.
Routine DebugUIDelegate::RefreshField(int32_t p) {
    if (!_gameState || p < 0 || p >= _gameState->NumPlayers()) co_return;
    Changed();
    GameState& gs = *_gameState;
    Player& player = gs.Players[static_cast<std::size_t>(p)];
    const auto i = static_cast<std::size_t>(p);
    CardIndex& cards = gs.GetCardIndex();

    // The label is the deck's size and then the card on deck, when there is one; OnDeckAvailable
    // is asked first because OnDeck is dereferenced after it.
    PlayerOnDecks[i] = "[" + std::to_string(player.Deck.size()) + "] ";
    if (player.OnDeckAvailable()) PlayerOnDecks[i] += player.OnDeck->GetCard(cards).ToRichString();

    std::string field;
    for (CardRef ref : player.Field) {
        field += ref.GetCard(cards).ToRichString();
        const Currency mod = player.GetCardResourceModifier(ref);
        if (mod != Currency::Zero) field += " bonus: " + mod.ToRichString();
        field += "\n";
    }
    if (player.AmuletRef) {
        const Amulet& amulet = player.AmuletRef->GetAmulet(gs.GetAmuletIndex());
        // The line must begin with exactly this name, since GetSelectedPCard finds it by that
        // prefix. With amulets off, only the name and state are shown.
        const std::string label = AmuletName(amulet) + ": " + std::string(ToString(amulet.State));
        // With amulets on, both faces' rules, the one in play marked.
        if (gs.Config->EnableAmulets()) {
            // The star marks the face in play: an active amulet reads "*active: ... | used: ...",
            // and one in another state reads "active: ... | *used: ...".
            const bool active = amulet.State == Amulet::AmuletState::Active;
            field += WithRules(label, std::string(active ? "*" : "") + "active: " +
                                          amulet.Data().ActiveBehaviour().Description + " | " +
                                          (active ? "" : "*") + "used: " +
                                          amulet.Data().UsedBehaviour().Description);
        } else {
            field += label;
        }
    } else {
        // The placeholder keeps the one line that divides cards from Tarn cards, so a seat without
        // an amulet is read by the same position arithmetic.
        field += "No Amulet";
    }
    field += "\n";
    for (TarnCardRef ref : player.TarnCards)
        field += TarnLabel(ref.GetTarnCard(gs.GetTarnCardIndex())) + "\n";
    // Last, so that the lines above keep their positions for pressing.
    if (const auto [leader, holder] = LeaderOf(player, gs); leader)
        field += LeaderLabel(*leader, *holder) + "\n";
    // The whole text and its split lines must come from the same string: a press takes its line
    // from PlayerFieldButtons and is then looked up in PlayerFields.
    PlayerFields[i] = field;
    PlayerFieldButtons[i] = SplitLines(field);

    std::string discard;
    for (CardRef ref : player.Discard) discard += ref.GetCard(cards).ToRichString() + "\n";
    PlayerDiscardPiles[i] = discard;

    // The spendable resources and the push state belong to the seat in turn, so refreshing another
    // seat leaves them alone. The push state is recomputed only in the planting phase and
    // otherwise keeps its last value.
    if (p == gs.Turn.PlayerIdx) {
        CurrentPlayerStats = player.AvailableResources(gs).ToRichString();
        if (gs.Turn.Phase == Turn::ePhase::Planting) PushInteractable = !player.HasSpoiled();
    }
    co_await NextFrame{};
}

// Rebuilds the labels shared by all seats: the advancement rows, the Tarn rows and the soil
// counts. An empty slot keeps its empty label, which the board prints as "-" and the press methods
// take as nothing to buy.
Routine DebugUIDelegate::RefreshCommons() {
    if (!_gameState) co_return;
    Changed();
    GameState& gs = *_gameState;
    const AdvancementIndex& advs = gs.GetAdvancementIndex();
    const Commons& commons = gs.Commons;
    auto advRow = [&](std::vector<std::string>& labels, const Commons::Row& row) {
        SizeLabels(labels, row);
        for (std::size_t s = 0; s < row.Slots.size(); ++s) {
            if (!row.Slots[s]) continue;
            const Advancement& adv = row.Slots[s]->GetAdvancement(advs);
            labels[s] = WithRules(Symbols::Mana + ":" + std::to_string(adv.Data().Cost) + " " +
                                      adv.ToString() + ":" + adv.Data().Resources.ToRichString(),
                                  AdvancementRules(adv.Data()));
        }
    };
    advRow(Level1Advancements, commons.Level1Advancements);
    advRow(Level2Advancements, commons.Level2Advancements);
    advRow(Level3Advancements, commons.Level3Advancements);
    auto tarnRow = [&](std::vector<std::string>& labels, const TarnCommons::Row& row) {
        SizeLabels(labels, row);
        for (std::size_t s = 0; s < row.Slots.size(); ++s)
            if (row.Slots[s]) labels[s] = TarnLabel(row.Slots[s]->GetTarnCard(gs.GetTarnCardIndex()));
    };
    tarnRow(Level1TarnCards, gs.TarnCommons.Level1TarnCards);
    tarnRow(Level2TarnCards, gs.TarnCommons.Level2TarnCards);
    // The slots are bit values, so the index is turned into one by shifting: 0, 1 and 2 become 1,
    // 2 and 4, which the board prints as upper, middle and lower. OnFertileSoilPressed does the
    // same conversion, and the two must agree.
    for (int s = 0; s < 3; ++s)
        FertileSoils[static_cast<std::size_t>(s)] =
            std::to_string(commons.FertileSoilCount(static_cast<eSlot>(1 << s)));
    co_await NextFrame{};
}

// For changes that touch both the shared rows and one seat. The two refreshes run one after the
// other, each with its own frame of waiting.
Routine DebugUIDelegate::RefreshCommonsThenField(int32_t p) {
    co_await RefreshCommons();
    co_await RefreshField(p);
}

// Seats are refreshed in turn and each takes a frame, so with four seats the caller waits about
// four frames.
Routine DebugUIDelegate::RefreshEveryField() {
    if (!_gameState) co_return;
    for (int32_t p = 0; p < _gameState->NumPlayers(); ++p) co_await RefreshField(p);
}

// Writes the header text from the current state. The job calls it each frame and BoardText calls
// it again before printing. Without a mounted game the last text stays.
void DebugUIDelegate::WriteTurnStats() {
    if (!_gameState || !_gameController) return;
    GameState& gs = *_gameState;
    std::string text = _gameController->GameOver ? std::string("Game Over") : gs.Turn.ToString();
    for (int32_t i = 0; i < gs.NumPlayers(); ++i) {
        text += "\n";
        if (_gameController->IsLocalHuman(i)) text += "(You) ";
        const auto& seats = gs.Config->Players;
        // The name comes from the configuration and the score from the state, so the index is
        // checked against the configured seats; a seat without an entry there is shown as "?".
        text += (static_cast<std::size_t>(i) < seats.size() ? seats[static_cast<std::size_t>(i)]->PlayerName
                                                             : std::string("?")) +
                " " + Symbols::TurnVP + ":" +
                std::to_string(gs.Players[static_cast<std::size_t>(i)].BlueVPTokens());
    }
    if (_waitingForCard) text += "\nSELECT DESTINATION CARD";
    TurnStats = std::move(text);
}

// Runs every frame because the waiting prompt and the end of the game change without a refresh
// routine being called. It has no exit of its own and ends when Unmount stops it.
Routine DebugUIDelegate::UpdateTurnStats() {
    for (;;) {
        WriteTurnStats();
        co_await NextFrame{};
    }
}

// Composes the board from the stored labels. The header is written anew first, so a board printed
// between two frames does not show an outdated turn or prompt. The other labels are as fresh as
// their last refresh.
std::string DebugUIDelegate::BoardText() {
    WriteTurnStats();
    std::ostringstream out;
    out << "==================== board ====================\n" << TurnStats << "\n";
    auto row = [&](const char* title, const std::vector<std::string>& labels) {
        out << title << "\n";
        // Numbers are printed from 1, whereas the press methods take positions from 0, so the
        // entry printed as 3 is position 2.
        for (std::size_t i = 0; i < labels.size(); ++i)
            out << "  " << i + 1 << ". " << (labels[i].empty() ? "-" : labels[i]) << "\n";
    };
    row("-- Advancements, level 1 (adv 1 N)", Level1Advancements);
    row("-- Advancements, level 2 (adv 2 N)", Level2Advancements);
    row("-- Advancements, level 3 (adv 3 N)", Level3Advancements);
    out << "-- Fertile Soils (soil N): 1. upper " << FertileSoils[0] << "  2. middle "
        << FertileSoils[1] << "  3. lower " << FertileSoils[2] << "\n";
    row("-- Tarn cards, level 1 (tarn 1 N)", Level1TarnCards);
    row("-- Tarn cards, level 2 (tarn 2 N)", Level2TarnCards);
    for (std::size_t p = 0; p < PlayerFields.size(); ++p) {
        const bool turn = _gameState && static_cast<int32_t>(p) == _gameState->Turn.PlayerIdx;
        out << "-- seat " << p + 1 << (turn ? " (turn)" : "") << ": deck " << PlayerOnDecks[p]
            << "\n   field (card " << p + 1 << " N):\n";
        const auto& lines = PlayerFieldButtons[p];
        for (std::size_t l = 0; l < lines.size(); ++l) out << "     " << l + 1 << ". " << lines[l] << "\n";
        const auto discard = SplitLines(PlayerDiscardPiles[p]);
        out << "   discard:" << (discard.empty() ? " -" : "") << "\n";
        for (const std::string& d : discard) out << "     " << d << "\n";
    }
    out << "-- to spend: " << (CurrentPlayerStats.empty() ? "-" : CurrentPlayerStats)
        << (PushInteractable ? "" : "   (push disabled: spoiled)") << "\n";
    if (SavePanel && SavePanel->Shown()) out << SavePanel->Text();
    out << "===============================================\n";
    // Converting the whole board at the end covers titles, labels and the save panel at once, and
    // leaves the stored labels untouched for matching presses.
    return TerminalText(out.str());
}

// ---- presentation operations ---------------------------------------------------------------------

Routine DebugUIDelegate::DrawTarns(const std::vector<std::vector<TarnCardRef>>&) { return RefreshCommons(); }
// The presentation operations have nothing to animate. They ignore which card moved and read the
// affected labels anew from the state: the shared rows and the seat when something passes between
// them, the seat alone when it stays with the player. A new operation has to choose its refresh by
// the same rule, or the board goes stale.
Routine DebugUIDelegate::GiveTarn(int32_t p, TarnCardRef) { return RefreshCommonsThenField(p); }
Routine DebugUIDelegate::DrawAdvancements(const std::vector<AdvancementRef>&) { return RefreshCommons(); }
Routine DebugUIDelegate::DiscardAdvancements(int32_t, const std::vector<AdvancementRef>&) {
    return RefreshCommons();
}
Routine DebugUIDelegate::GiveAdvancement(int32_t p, Card&, AdvancementRef) {
    return RefreshCommonsThenField(p);
}
Routine DebugUIDelegate::GiveAdvancementToWorkshop(int32_t p, Card&, AdvancementRef) {
    return RefreshCommonsThenField(p);
}
Routine DebugUIDelegate::GiveAdvancementFromWorkshop(int32_t p, AdvancementRef, Card&, Card&) {
    return RefreshField(p);
}
Routine DebugUIDelegate::MoveAdvancement(int32_t p, Card&, Card&, AdvancementRef, IPhysicalCardRef) {
    return RefreshField(p);
}
Routine DebugUIDelegate::ReturnAdvancement(int32_t p, Card&, AdvancementRef) {
    return RefreshCommonsThenField(p);
}
Routine DebugUIDelegate::ReturnTarn(int32_t p, TarnCardRef) { return RefreshCommonsThenField(p); }
Routine DebugUIDelegate::PushOnDeck(int32_t p, CardRef) { return RefreshField(p); }
Routine DebugUIDelegate::PushToField(int32_t p, CardRef) { return RefreshField(p); }
Routine DebugUIDelegate::PushToFieldFromDeck(int32_t p, CardRef) { return RefreshField(p); }
Routine DebugUIDelegate::PutInDeckFromField(int32_t p, CardRef) { return RefreshField(p); }
Routine DebugUIDelegate::PutInDeckFromDiscard(int32_t p, CardRef) { return RefreshField(p); }
Routine DebugUIDelegate::DiscardField(int32_t p, const std::vector<CardRef>&) { return RefreshField(p); }
Routine DebugUIDelegate::ClearDiscardPile(int32_t p) { return RefreshField(p); }
Routine DebugUIDelegate::DiscardDeckCard(int32_t p, CardRef, bool) { return RefreshField(p); }
Routine DebugUIDelegate::DiscardTarn(int32_t p, TarnCardRef) { return RefreshField(p); }
Routine DebugUIDelegate::OnPlayerSpoiled(int32_t p) { return RefreshField(p); }
Routine DebugUIDelegate::OnPlayerUnspoiled(int32_t p) { return RefreshField(p); }
Routine DebugUIDelegate::UpdateCurrency(int32_t p) { return RefreshField(p); }
Routine DebugUIDelegate::ForceUpdatePassiveResources(int32_t p, bool) { return RefreshField(p); }
// Without a mounted game there is no seat in turn to read, so an empty Routine is returned
// instead.
Routine DebugUIDelegate::UpdateUsableCards() {
    return _gameState ? RefreshField(_gameState->Turn.PlayerIdx) : Routine();
}
// A new planting or harvest phase redraws every seat, while the discard phase below redraws only
// the shared rows.
Routine DebugUIDelegate::SetupPlantingPhase() { return RefreshEveryField(); }
Routine DebugUIDelegate::SetupHarvestPhase() { return RefreshEveryField(); }
Routine DebugUIDelegate::SetupDiscardPhase() { return RefreshCommons(); }
Routine DebugUIDelegate::GiveTarnFromDeck(int32_t p, TarnCardRef, int32_t) {
    return RefreshCommonsThenField(p);
}
Routine DebugUIDelegate::GiveLeader(int32_t p, Card&, LeaderRef) { return RefreshField(p); }
Routine DebugUIDelegate::UpgradeLeader(int32_t p, Card&, LeaderRef) { return RefreshField(p); }
Routine DebugUIDelegate::GiveDuplicateCard(int32_t p, CardRef) { return RefreshField(p); }

void DebugUIDelegate::Quit() {
    throw NotImplementedError("DebugUIDelegate.Quit: the text-mode front end cannot quit a game");
}

// ---- presses -------------------------------------------------------------------------------------

void DebugUIDelegate::OnPushPressed() {
    // Testing the controller covers the state pointer too, because MountRoutine sets both and
    // Unmount clears both. The other presses rely on the same pairing.
    if (!_gameController) return;
    _gameController->EnqueueAction(std::make_shared<PlantingPushStartMarker>(_gameState->Turn.PlayerIdx));
}

void DebugUIDelegate::OnPassPressed() {
    if (!_gameController) return;
    _gameController->EnqueueAction(std::make_shared<PlantingPassAction>(_gameState->Turn.PlayerIdx));
}

void DebugUIDelegate::OnHarvestPassPressed() {
    // A purchase that still waits for its destination card has to be completed before the harvest
    // can be passed.
    if (!_gameController || _waitingForCard) return;
    _gameController->EnqueueAction(std::make_shared<HarvestPassAction>(_gameState->Turn.PlayerIdx));
}

// Tells whether the player in turn has a field card with nothing in the given slot. A card without
// advancements counts as free, and an empty field gives false. Purchases ask this before they
// start waiting, since AdvancementPurchaseRoutine would otherwise wait for a card that cannot be
// chosen. Callers must have checked that a game is mounted.
bool DebugUIDelegate::HasFreeFieldCard(eSlot slot) {
    GameState& gs = *_gameState;
    for (CardRef ref : gs.CurrentPlayer().Field) {
        const Card& card = ref.GetCard(gs.GetCardIndex());
        const auto& advs = card.Advancements();
        if (std::none_of(advs.begin(), advs.end(),
                         [slot](const Advancement* a) { return a->Slot() == slot; }))
            return true;
    }
    return false;
}

// Starts the purchase of the advancement at a position counted from 0. Nothing is queued yet: the
// press starts a routine that waits for the destination card. While one such routine waits,
// further presses are ignored, so two purchases never compete for the same card press.
void DebugUIDelegate::OnAdvancementPressed(int level, int pos) {
    if (!_gameController || _waitingForCard) return;
    const std::vector<std::string>* labels = level == 1   ? &Level1Advancements
                                             : level == 2 ? &Level2Advancements
                                             : level == 3 ? &Level3Advancements
                                                          : nullptr;
    if (!labels) {
        Log::Error("Advancement level out of range");
        return;
    }
    if (pos < 0 || static_cast<std::size_t>(pos) >= labels->size() ||
        (*labels)[static_cast<std::size_t>(pos)].empty())
        return;
    const Commons& commons = _gameState->Commons;
    const Commons::Row& row = level == 1   ? commons.Level1Advancements
                              : level == 2 ? commons.Level2Advancements
                                           : commons.Level3Advancements;
    // The label was checked above, but labels are only as new as the last refresh. The slot itself
    // may have emptied since, so it is tested again before it is dereferenced.
    if (static_cast<std::size_t>(pos) >= row.Slots.size() || !row.Slots[static_cast<std::size_t>(pos)])
        return;
    const AdvancementRef ref = *row.Slots[static_cast<std::size_t>(pos)];
    const eSlot slot = ref.GetAdvancement(_gameState->GetAdvancementIndex()).Slot();
    // The routine gets the advancement's ID and not its position, so it still means the same
    // advancement if the row changes during the wait.
    if (HasFreeFieldCard(slot))
        _purchaseJob = _scheduler.Start(AdvancementPurchaseRoutine(ref.ID, slot), "DebugPurchase");
}

void DebugUIDelegate::OnFertileSoilPressed(int pos) {
    if (!_gameController || _waitingForCard || pos < 0 || pos > 2) return;
    // The count is kept as text. "0" means none are left, and an empty string means the labels
    // have not been filled yet.
    if (FertileSoils[static_cast<std::size_t>(pos)] == "0" || FertileSoils[static_cast<std::size_t>(pos)].empty())
        return;
    const eSlot slot = static_cast<eSlot>(1 << pos);
    const AdvancementIndex& advs = _gameState->GetAdvancementIndex();
    // Takes the first soil in the list that fits the slot and stops there, whether or not a
    // purchase could start, so one press starts at most one routine.
    for (AdvancementRef ref : _gameState->Commons.FertileSoils) {
        if (ref.GetAdvancement(advs).Slot() != slot) continue;
        if (HasFreeFieldCard(slot))
            _purchaseJob = _scheduler.Start(AdvancementPurchaseRoutine(ref.ID, slot), "DebugPurchase");
        return;
    }
}

// Waits frame by frame until OnCardPressed has stored a field card whose slot is free, then queues
// the purchase. A card with the slot taken does not end the wait; the next press simply replaces
// it. The stored card is written only during a wait and cleared when the wait ends, so a new
// purchase never begins with an old selection.
Routine DebugUIDelegate::AdvancementPurchaseRoutine(int32_t advancementId, eSlot slot) {
    _waitingForCard = true;
    for (;;) {
        if (_lastSelectedCardId && _gameState) {
            const Card& target = CardRef(*_lastSelectedCardId).GetCard(_gameState->GetCardIndex());
            const auto& advs = target.Advancements();
            if (std::none_of(advs.begin(), advs.end(),
                             [slot](const Advancement* a) { return a->Slot() == slot; })) {
                // Both are cleared before the action is queued, so the next card press invokes
                // abilities again instead of choosing a destination.
                _waitingForCard = false;
                _lastSelectedCardId.reset();
                const Advancement& adv =
                    AdvancementRef(advancementId).GetAdvancement(_gameState->GetAdvancementIndex());
                // An eclipsable advancement goes in front of the card's others, and any other goes
                // behind them: on a card that already holds two, the index is 0 or 2.
                const int32_t indexInCard =
                    adv.Data().Eclipsable() ? 0 : static_cast<int32_t>(advs.size());
                _gameController->EnqueueAction(std::make_shared<PurchaseAdvancementAction>(
                    _gameState->Turn.PlayerIdx, advancementId, target.ID, indexInCard));
                co_return;
            }
        }
        co_await NextFrame{};
    }
}

// A Tarn card needs no destination, so unlike an advancement it is queued at once. The payment is
// worked out at the moment of the press from what the player in turn can spend.
void DebugUIDelegate::OnTarnCardPressed(int level, int pos) {
    if (!_gameController || _waitingForCard) return;
    if (level != 1 && level != 2) {
        Log::Error("Tarn Card level out of range");
        return;
    }
    const std::vector<std::string>& labels = level == 1 ? Level1TarnCards : Level2TarnCards;
    const TarnCommons::Row& row =
        level == 1 ? _gameState->TarnCommons.Level1TarnCards : _gameState->TarnCommons.Level2TarnCards;
    // Both the label and the slot have to be filled, since the label may be older than the row.
    if (pos < 0 || static_cast<std::size_t>(pos) >= labels.size() ||
        labels[static_cast<std::size_t>(pos)].empty() ||
        static_cast<std::size_t>(pos) >= row.Slots.size() || !row.Slots[static_cast<std::size_t>(pos)])
        return;
    GameState& gs = *_gameState;
    const TarnCard& card = row.Slots[static_cast<std::size_t>(pos)]->GetTarnCard(gs.GetTarnCardIndex());
    Player& player = gs.CurrentPlayer();
    _gameController->EnqueueAction(std::make_shared<PurchaseTarnCardAction>(
        gs.Turn.PlayerIdx, card.ID, card.CreatePurchaseTransaction(player.AvailableResources(gs))));
}

// Returns false only when the seat or line does not exist. True means that the line was pressed,
// not that it led to an action: a leader's line, for example, queues nothing.
bool DebugUIDelegate::PressFieldLine(int playerIdx, int line) {
    if (playerIdx < 0 || static_cast<std::size_t>(playerIdx) >= PlayerFieldButtons.size()) return false;
    const auto& buttons = PlayerFieldButtons[static_cast<std::size_t>(playerIdx)];
    if (line < 0 || static_cast<std::size_t>(line) >= buttons.size()) return false;
    _selectedLine = buttons[static_cast<std::size_t>(line)];
    OnCardPressed(playerIdx);
    return true;
}

IPhysicalCard* DebugUIDelegate::GetSelectedPCard(int32_t p) {
    if (!_gameState || p < 0 || p >= _gameState->NumPlayers()) return nullptr;
    GameState& gs = *_gameState;
    Player& player = gs.Players[static_cast<std::size_t>(p)];
    const auto lines = SplitLines(PlayerFields[static_cast<std::size_t>(p)]);
    const auto it = std::find(lines.begin(), lines.end(), _selectedLine);
    // A label that matches no line stands for no card.
    if (it == lines.end()) return nullptr;
    const auto i = static_cast<std::size_t>(it - lines.begin());
    Amulet* amulet = player.AmuletRef ? &player.AmuletRef->GetAmulet(gs.GetAmuletIndex()) : nullptr;
    const std::string amuletPrefix = amulet ? AmuletName(*amulet) : std::string("No Amulet");
    // Starts past the end, so if no amulet line is found, every line is read as a field card,
    // still bounded by the field's size.
    std::size_t a = lines.size();
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind(amuletPrefix, 0) == 0) {
            a = k;
            break;
        }
    // The positions come from the labels and the cards from the current state, which may have
    // shrunk since the last refresh, so the index is checked before use.
    if (i < a) return i < player.Field.size() ? &player.Field[i].GetCard(gs.GetCardIndex()) : nullptr;
    if (i > a) {
        const std::size_t t = i - a - 1;
        return t < player.TarnCards.size() ? &player.TarnCards[t].GetTarnCard(gs.GetTarnCardIndex())
                                           : nullptr;
    }
    // The pressed line is the amulet line itself. It gives null for the "No Amulet" placeholder
    // and whenever amulets are switched off.
    return gs.Config->EnableAmulets() ? amulet : nullptr;
}

void DebugUIDelegate::OnCardPressed(int playerIdx) {
    IPhysicalCard* card = GetSelectedPCard(playerIdx);
    if (!card || !_gameController) return;
    // During a purchase, a press on a field card of the seat in turn names the destination and
    // invokes nothing. Amulets, Tarn cards and other seats' cards are handled as usual below.
    if (_waitingForCard && playerIdx == _gameState->Turn.PlayerIdx && card->Type() == ePCard::Card) {
        _lastSelectedCardId = card->ID;
        return;
    }
    GameController& gc = *_gameController;
    switch (card->Type()) {
        case ePCard::Card: {
            const auto& advs = static_cast<Card*>(card)->Advancements();
            // Every active advancement on the card that can be invoked by hand queues its own
            // action, so one press may queue several.
            for (const Advancement* adv : advs)
                if (adv->Active && adv->Data().Behaviour().CanEverBeManuallyInvoked)
                    gc.EnqueueAction(std::make_shared<InvokeAdvancementAction>(playerIdx, adv->ID, false));
            // Vertical abilities are searched from the last advancement back, and only the first
            // match is queued. The test-then-decrement form visits 2, 1, 0 for three advancements
            // and does nothing for none, without the unsigned counter wrapping inside the loop.
            for (std::size_t k = advs.size(); k-- > 0;) {
                const Advancement* adv = advs[k];
                if (!adv->Active || !adv->Data().VerticalBehaviour().CanEverBeManuallyInvoked) continue;
                gc.EnqueueAction(std::make_shared<InvokeVerticalAdvancementAction>(playerIdx, adv->ID));
                break;
            }
            break;
        }
        case ePCard::TarnCard: {
            const auto* tarn = static_cast<TarnCard*>(card);
            if (tarn->Active && tarn->Data().Behaviour().CanEverBeManuallyInvoked)
                gc.EnqueueAction(std::make_shared<InvokeTarnCardAction>(playerIdx, tarn->ID, false));
            break;
        }
        case ePCard::Amulet:
            if (_gameState->Config->EnableAmulets())
                gc.EnqueueAction(std::make_shared<EvokeAmuletAction>(playerIdx, card->ID, false));
            break;
        // GetSelectedPCard returns field cards, Tarn cards and amulets but no bare advancement;
        // the case is listed to complete the switch.
        case ePCard::Advancement: break;
    }
}

void DebugUIDelegate::OpenSavePanel() {
    if (SavePanel) SavePanel->OpenSavePanel(_gameController);
}

void DebugUIDelegate::HideSavePanel() {
    if (SavePanel) SavePanel->HideSavePanel();
}

// ---- decisions -----------------------------------------------------------------------------------

int32_t DebugUIDelegate::SeatOf(const Player& player) const { return _gameState->SeatOf(player); }

// Lets the computer player answer a question put to a human seat, by marking the seat as a
// computer seat while the decision runs. The decision is taken by value, so it lives in this
// routine's frame until it has finished; the player is only referenced and must outlive it.
Routine DebugUIDelegate::StandIn(Player& player, Routine decision) {
    // Whatever the routine does, the seat is a human seat again afterwards (the rules engine
    // asks these operations for local human seats only).
    struct Restore {
        Player& player;
        // A destructor does the restoring so that it also happens when the decision throws or when
        // this routine is destroyed while it is still waiting.
        ~Restore() { player.Config->Type = ePlayerType::Human; }
    } restore{player};
    player.Config->Type = ePlayerType::AI;
    co_await decision;
}

// For callers that know the seat number. An invalid seat throws from at() before any seat type is
// changed.
Routine DebugUIDelegate::StandInSeat(int32_t seat, Routine decision) {
    return StandIn(_gameState->Players.at(static_cast<std::size_t>(seat)), std::move(decision));
}

Routine DebugUIDelegate::RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                              Player&) {
    return StandIn(player, AI::MakeDiscardCardDecision(card.ID, player, source, *_gameState,
                                                       *_gameController));
}

Routine DebugUIDelegate::RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                               IPhysicalCard& source, bool overrideShuffle) {
    return StandIn(player, AI::MakeDiscardCardsDecision(cards, player, source, *_gameState,
                                                        *_gameController, overrideShuffle));
}

Routine DebugUIDelegate::RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards,
                                                          Player& player, Currency mod,
                                                          IPhysicalCard& source) {
    return StandIn(player, AI::MakeResourceModCardsDecision(cards, player, mod, source,
                                                            *_gameState, *_gameController));
}

Routine DebugUIDelegate::RunSunstoneAerieDialog(Player& player, IPhysicalCard& source,
                                                Currency cost) {
    // The cost only selects which decision is made and is not passed on: a zero cost leads to the
    // Stormcaller decision.
    if (cost != Currency::Zero)
        return StandIn(player, AI::MakeSunstoneAerieDecision(player, source, *_gameState,
                                                             *_gameController));
    return StandIn(player,
                   AI::MakeStormcallerDecision(player, source, *_gameState, *_gameController));
}

Routine DebugUIDelegate::ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                                      GameState&, GameController&) {
    // The offer is two leaders: the human picks one of them; any other offer is the computer's.
    AdvancementIndex& advs = _gameState->GetAdvancementIndex();
    // The size is tested first, since the two lookups index the list. describe below dereferences
    // both leaders without a test and depends on this check.
    if (choices.size() != 2 || !choices[0].GetLeader(advs) || !choices[1].GetLeader(advs)) {
        co_await StandInSeat(idx, AI::ChooseLeader(choices, idx, *_gameState, *_gameController));
        co_return;
    }
    auto describe = [&](LeaderRef ref) {
        const Advancement& leader = *ref.GetLeader(advs);
        return WithRules(WithRules(leader.GetLeaderData().Name + " " +
                                       leader.GetLeaderData().Resources.ToRichString(),
                                   leader.GetLeaderData().Behaviour().Description) +
                             " | upgraded " + leader.UpgradedLeaderData().Resources.ToRichString(),
                         leader.UpgradedLeaderData().Behaviour().Description);
    };
    const std::string first = describe(choices[0]), second = describe(choices[1]);
    auto result = _dialogs.RunChoiceDialog(this, "Choose your leader",
                                           "Which leader leads you, the first (yes) or the second (no)?", first, second,
                                           false);
    co_await *result;
    // Yes selects the first leader and no the second, matching the order in which the dialog shows
    // them. The choice takes effect through the queued action.
    _gameController->EnqueueAction(
        std::make_shared<LeaderSelectionAction>(idx, choices[result->Result() ? 0 : 1].ID));
}

// Queues the upgrade of the leader of the seat in turn. False means nothing was queued: no game,
// no leader, a leader already upgraded, or an alternative cost that the player's spirits cannot
// pay. True means only that the action is in the queue.
bool DebugUIDelegate::OnUpgradeLeaderPressed(bool alternative) {
    if (!_gameState || !_gameController) return false;
    GameState& gs = *_gameState;
    const int32_t seat = gs.Turn.PlayerIdx;
    Player& player = gs.Players.at(static_cast<std::size_t>(seat));
    const auto [leader, holder] = LeaderOf(player, gs);
    if (!leader || leader->Upgraded()) return false;
    // Stays empty for the ordinary Mana upgrade, whose price is not checked here. Only the
    // alternative cost carries a payment worked out in advance.
    std::optional<Transaction> payment;
    if (alternative) {
        payment = Transaction::CalculateSpiritTokenTransaction(
            Transaction::ePCardType::Advancement, leader->GetLeaderData().AltUpgradeCost,
            player.AvailableResources(gs));
        if (!payment->Valid()) return false;
    }
    _gameController->EnqueueAction(std::make_shared<UpgradeLeaderAction>(
        seat, leader->ID, holder->ID, alternative, payment));
    return true;
}

Routine DebugUIDelegate::ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx,
                                      GameState&, GameController&) {
    return StandInSeat(playerIdx,
                       AI::ChooseAmulet(choices, playerIdx, *_gameState, *_gameController));
}

// The families asked through Present take the computer's answer, as the other questions do. An
// answer the rules refused is not argued: the stand-in declines, so the question ends.
Routine DebugUIDelegate::Present(const Prompt& prompt, Answer& answer) {
    // Comes before the other cases because asking again could bring the same refused answer;
    // declining closes the question whatever kind of prompt it is.
    if (!answer.RefusedKey.empty()) {
        answer.Decline();
        return {};
    }
    // The card kept in play, a choice between two gains (each answer worded as its tokens) and a
    // yes/no question in the card's own words are the player's own to choose; the other
    // questions take the asking card's computer answer, as for a computer seat.
    if (const auto* cards = std::get_if<CardChoicePrompt>(&prompt); cards && cards->TitleKey == "ui_retain_card")
        return AskToKeepOne(*cards, answer);
    // A question with both answers worded goes to AskChoice. Otherwise it goes to AskYesOrNo, but
    // only if neither the title nor the message has arguments, since that dialog looks up plain
    // keys and fills nothing in. A choice that fits neither falls through to the computer's
    // answer.
    if (const auto* choice = std::get_if<ChoicePrompt>(&prompt)) {
        if (!choice->Yes.Empty() && !choice->No.Empty()) return AskChoice(*choice, answer);
        if (choice->Title.Args.empty() && choice->Message.Args.empty()) return AskYesOrNo(*choice, answer);
    }
    if (const auto* wyrm = std::get_if<BurrowWyrmPrompt>(&prompt)) AI::AnswerBurrowWyrm(*wyrm, *_gameState, answer);
    else answer.LeaveToComputer();
    // The answer has already been given at this point, so there is nothing for the caller to wait
    // for.
    return {};
}


Routine DebugUIDelegate::RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                                  bool countsAsPurchase, Player& player,
                                                  IPhysicalCard& source) {
    return StandIn(player, AI::MakeFreeAdvancementDecision(commons, Currency::Zero,
                                                           countsAsPurchase, player, source,
                                                           *_gameState, *_gameController));
}

Routine DebugUIDelegate::RunObtainDiscountedAdvancementDialog(
    const std::vector<AdvancementRef>& commons, int32_t discount, Player& player,
    IPhysicalCard& source, IPhysicalCard& sourceContext) {
    return StandIn(player, AI::MakeObtainDiscountedAdvancementDecision(
                               commons, discount, player, source, &sourceContext, *_gameState,
                               *_gameController));
}

Routine DebugUIDelegate::RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc,
                                                   eAbilityBenefits inputCurrencies, int32_t,
                                                   int32_t, eAbilityBenefits outputCurrencies,
                                                   Player& player, IPhysicalCard& source) {
    // The lambda holds its own copy of the function, because the decision may still run in later
    // frames when the caller's reference is no longer valid.
    return StandIn(player, AI::MakeCurrencyExchangeDecision(
                               player, [modifierFunc](const Currency& c) { return modifierFunc(c); },
                               inputCurrencies, outputCurrencies, TarnPenalty(source), source,
                               *_gameState, *_gameController));
}

Routine DebugUIDelegate::RunBarkarbWorkshopDialog(Player& player, Advancement& source,
                                                  Card& sourceContext) {
    return StandIn(player, AI::MakeBarkarbWorkshopDecision(player, source, sourceContext,
                                                           *_gameState, *_gameController));
}

// Fixed answers.

int32_t DebugUIDelegate::RetainSortKey(const Card& card) {
    // A card sorts by the smallest order among its advancements. An order of -1 means none and
    // counts as 99, which is also the upper limit, so such cards go last: orders -1, 4 and 2 give
    // 2, and a card without advancements gives 99.
    int32_t key = 99;
    for (const Advancement* adv : card.Advancements()) {
        const int32_t order = adv->Data().WhenRetainedSortingOrder;
        key = std::min(key, order == -1 ? 99 : order);
    }
    return key;
}

// Answers without asking: the field is sorted by RetainSortKey and queued as a list of card IDs.
Routine DebugUIDelegate::RunReorderFieldDialog(int32_t playerIdx) {
    GameState& gs = *_gameState;
    const Player& player = gs.Players.at(static_cast<std::size_t>(playerIdx));
    std::vector<std::pair<int32_t, int32_t>> keyed;  // key, card id
    for (CardRef ref : player.Field)
        keyed.emplace_back(RetainSortKey(ref.GetCard(gs.GetCardIndex())), ref.ID);
    // The sort has to be stable so that cards with equal keys keep their field order: A (99), B
    // (2), C (99) becomes B, A, C.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> order;
    for (const auto& k : keyed) order.push_back(k.second);
    _gameController->EnqueueAction(std::make_shared<ReorderFieldAction>(playerIdx, std::move(order)));
    return {};
}

// Keeps the deck as it is. The unchanged order is still queued, so the reorder request gets its
// action like any other answer.
Routine DebugUIDelegate::RunReorderDeckDialog(int32_t playerIdx, int32_t, int32_t) {
    const Player& player = _gameState->Players.at(static_cast<std::size_t>(playerIdx));
    std::vector<int32_t> order;
    for (CardRef ref : player.Deck) order.push_back(ref.ID);
    _gameController->EnqueueAction(std::make_shared<ReorderDeckAction>(playerIdx, std::move(order)));
    return {};
}

// Choice dialogs.

namespace {

// Names the card that asks, for a dialog's title. A plain card has no name here and ends in the
// exception, as does an amulet when the caller passes false for amulets.
std::string SourceName(const IPhysicalCard& source, bool amulets, const char* operation) {
    if (const auto* tarn = dynamic_cast<const TarnCard*>(&source)) return tarn->Data().Name;
    if (const auto* adv = dynamic_cast<const Advancement*>(&source)) return adv->Data().Name;
    if (const auto* amulet = dynamic_cast<const Amulet*>(&source); amulet && amulets)
        return Symbols::ReplaceTokens(amulet->Data().Name);
    throw NotImplementedError(std::string("Debug ") + operation +
                              " called with unimplemented source card type: " +
                              std::string(ToString(source.Type())) + "\n" + source.ToString());
}

// The asking card of a prompt, named as the dialogs' titles name it.
std::string SourceName(const PromptSource& source, GameState& state, const char* operation) {
    // Looks the card up by type and ID in the matching index. A plain card leaves the switch and
    // reaches the other overload, which throws with the card's text in the message.
    switch (source.Type) {
        case ePCard::TarnCard: return state.GetTarnCardIndex().Get(source.ID).Data().Name;
        case ePCard::Advancement: return state.GetAdvancementIndex().Get(source.ID).Data().Name;
        case ePCard::Amulet: return SourceName(state.GetAmuletIndex().Get(source.ID), true, operation);
        case ePCard::Card: break;
    }
    return SourceName(state.GetCardIndex().Get(source.ID), false, operation);
}

}  // namespace

// Asks about the offered cards one at a time and stops at the first yes. With three cards, the no
// button reads "Next card" twice and "Keep none" on the last. An empty offer declines without
// opening a dialog.
Routine DebugUIDelegate::AskToKeepOne(const CardChoicePrompt& prompt, Answer& answer) {
    const std::string title = SourceName(prompt.Source, *_gameState, "Retain Cards Dialog");
    // The IDs are copied, and the title built, before the first wait, so the prompt is not read
    // again once dialogs are open. The answer is written at the end and must stay alive until
    // then.
    const std::vector<int32_t> offered = prompt.Ids;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const std::string card = _gameState->GetCardIndex().Get(offered[i]).ToRichString();
        auto result = _dialogs.RunChoiceDialog(this, title, "Keep " + card + " in your field for your next turn?",
                                               "Keep it", i + 1 < offered.size() ? "Next card" : "Keep none", false);
        co_await *result;
        if (result->Result()) {
            answer.Give(std::vector<int32_t>{offered[i]});
            co_return;
        }
    }
    answer.Decline();
}

// "Gain one or the other?", the two answers written as the tokens they give.
Routine DebugUIDelegate::AskChoice(ChoicePrompt prompt, Answer& answer) {
    // Without a text lookup the key itself is shown, so the dialog still works when no texts are
    // loaded.
    auto zero = [this](std::string_view key) { return _texts ? _texts(std::string(key)) : std::string(key); };
    auto tokens = [&](const PromptText& text) {
        // Only the first argument's tokens are written; a text without arguments gives an empty
        // string.
        return text.Args.empty() ? std::string() : text.Args.front().Tokens.ToRichDescriptionString(zero);
    };
    const std::string title = SourceName(prompt.Source, *_gameState, "Resource Choice Dialog");
    const std::string text1 = tokens(prompt.Yes);
    const std::string text2 = tokens(prompt.No);
    auto result = _dialogs.RunChoiceDialog(this, title, "Gain " + text1 + " or " + text2 + "?", text1, text2, false);
    co_await *result;
    // True stands for the prompt's Yes side, which is why its tokens are passed to the dialog
    // first.
    answer.Give(result->Result());
}

// A yes/no question in the card's own words, its keys' texts as they read.
Routine DebugUIDelegate::AskYesOrNo(ChoicePrompt prompt, Answer& answer) {
    auto text = [this](const std::string& key) { return _texts ? _texts(key) : key; };
    auto result = _dialogs.RunChoiceDialog(this, text(prompt.Title.Key), text(prompt.Message.Key), std::string(),
                                           std::string(), false);
    co_await *result;
    // Closing the dialog without choosing counts as no, so the question always gets an answer.
    answer.Give(!result->Cancelled() && result->Result());
}

// The human seat is asked card by card, in the offered order: the first card kept is the answer,
// and letting every card go declines.

// The human seat is asked; keeping the token spent queues nothing (the flip has no declined
// form).
Routine DebugUIDelegate::RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) {
    // The seat is worked out before the dialog opens, and the queued action uses that number
    // whatever happens during the wait.
    const int32_t seat = SeatOf(player);
    // Passing true lets an amulet be named as the source; with false, SourceName would throw for
    // it.
    const std::string title = SourceName(source, true, "Flip Mana Token Dialog");
    auto result = _dialogs.RunChoiceDialog(this, title, "Turn your mana token back to active?",
                                           "Turn it back", "Keep it spent", false);
    co_await *result;
    if (result->Result())
        _gameController->EnqueueAction(std::make_shared<DecisionManaTokenAction>(
            seat, eAmuletState::Active, source.Type(), source.ID));
}

}  // namespace kt
