/*
 * Feeds a game's actions and events to the achievements and reports the ones earned. For each
 * action or event the listener checks Live(), builds an AchievementGameContext and runs Pass,
 * which calls the achievements that react to that type; their base class filters by completion,
 * network, soak and seat before the concrete rule runs. An earned achievement goes to the service
 * and then sets off a nested Pass with the news. The context caches costly per-seat values for the
 * length of one pass, while name histories live in the preferences across games.
 */
#include "social/kt_achievement.h"

#include <openssl/evp.h>

#include <algorithm>
#include <string_view>

#include "engine/log.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "social/achievement_rules.h"

namespace kt {

// ---- the context ---------------------------------------------------------------------------

bool AchievementGameContext::SeatCounts(int32_t seat) const {
    // Needed because LocalSeat may be -1: without it, seat -1 would match in the last line.
    if (seat < 0) return false;
    // In a hotseat game Context() sets LocalSeat to -1, and then each logged-in seat counts.
    // Otherwise a single seat does.
    if (Hotseat && LocalSeat < 0) {
        const auto& seats = State.Config->Players;
        return seat < static_cast<int32_t>(seats.size()) && seats[static_cast<std::size_t>(seat)] &&
               seats[static_cast<std::size_t>(seat)]->IsLoggedInPlayer;
    }
    return seat == LocalSeat;
}

int32_t AchievementGameContext::GameEndSeat() const {
    // Unlike SeatCounts this must name one seat, so a hotseat game takes the first logged-in one,
    // or seat 0 if there is none.
    if (Hotseat && !Soak) {
        const auto& seats = State.Config->Players;
        for (std::size_t i = 0; i < seats.size(); ++i)
            if (seats[i] && seats[i]->IsLoggedInPlayer) return static_cast<int32_t>(i);
        return 0;
    }
    return LocalSeat;
}

Player* AchievementGameContext::SeatPlayer(int32_t seat) const {
    if (seat < 0 || seat >= State.NumPlayers()) return nullptr;
    return &State.Players[static_cast<std::size_t>(seat)];
}

AchievementGameContext::SeatMemo& AchievementGameContext::Memo(int32_t seat) const {
    // Sized once, on first use, so a SeatMemo reference stays valid while another cached getter
    // runs; DeckHarvestYield relies on this when it calls Deck. A negative seat turns into a huge
    // index and at() throws.
    if (Memos.empty()) Memos.resize(State.Players.size());
    return Memos.at(static_cast<std::size_t>(seat));
}

const Currency& AchievementGameContext::Evaluated(int32_t seat) const {
    SeatMemo& m = Memo(seat);
    // The value is computed on first request and then kept, so it shows the state at that moment.
    // A context must therefore not be carried over to a later action. The getters below work the
    // same way.
    if (!m.Evaluated) m.Evaluated = SeatPlayer(seat)->GetEvaluatedResources(State);
    return *m.Evaluated;
}

bool AchievementGameContext::Spoiled(int32_t seat) const {
    SeatMemo& m = Memo(seat);
    if (!m.Spoiled) m.Spoiled = SeatPlayer(seat)->HasSpoiled();
    return *m.Spoiled;
}

const std::vector<Card*>& AchievementGameContext::Deck(int32_t seat) const {
    SeatMemo& m = Memo(seat);
    if (!m.Deck) m.Deck = achievement_rules::DeckCards(State, *SeatPlayer(seat));
    return *m.Deck;
}

const Currency& AchievementGameContext::DeckHarvestYield(int32_t seat) const {
    SeatMemo& m = Memo(seat);
    if (!m.HarvestYield) {
        Currency sum;
        for (Card* c : Deck(seat)) sum += achievement_rules::HarvestYield(State, *SeatPlayer(seat), *c);
        m.HarvestYield = sum;
    }
    return *m.HarvestYield;
}

bool AchievementGameContext::PlacedFirst(int32_t seat) const {
    if (!FirstPlaced) {
        // Set before the loop so that a result without any first place also counts as computed.
        // All results with PositionIdx 0 are kept, so a shared first place counts for each of its
        // seats.
        FirstPlaced.emplace();
        for (const PlayerResult& r : Scoring::CalcResults(State))
            if (r.PositionIdx == 0) FirstPlaced->push_back(r.PlayerIdx);
    }
    return std::find(FirstPlaced->begin(), FirstPlaced->end(), seat) != FirstPlaced->end();
}

// ---- the base classes ----------------------------------------------------------------------

void KTAchievement::OnAchievementsLoaded(AchievementService& service) {
    // Reports an achievement that was already complete when loaded, without any event in this
    // session.
    if (Data->IsComplete) service.AchievementEarned(*this);
}

void KTAchievement::Configure(const nlohmann::json& d) {
    Achievement::Configure(d);
    // The current value serves as the default, so a key missing from the JSON leaves the field as
    // it was.
    OnlineOnly = d.value("OnlineOnly", OnlineOnly);
}

bool KTAchievement::Gated(const AchievementGameContext& ctx) const {
    return Data->IsComplete || (OnlineOnly && !ctx.Network) || ctx.Soak;
}

bool KTAchievement::OnEventTriggered(const AchievementGameContext& ctx, const IGameEvent& event) {
    if (Gated(ctx)) return false;
    // Only events that carry a seat are filtered by it; the others go to the concrete rule
    // unfiltered.
    if (const auto* trigger = dynamic_cast<const IAchievementTriggerGameEvent*>(&event))
        if (!ctx.SeatCounts(trigger->PlayerIdx)) return false;
    return OnEventTriggeredImpl(ctx, event);
}

bool KTAchievement::OnActionTriggered(const AchievementGameContext& ctx, const IGameAction& action) {
    if (Gated(ctx) || action.PlayerIdx == -1 || !ctx.SeatCounts(action.PlayerIdx)) return false;
    return OnActionTriggeredImpl(ctx, action);
}

KTCountableAchievement::KTCountableAchievement() {
    Data = std::make_unique<CountableAchievementData>();
}

void KTCountableAchievement::OnAchievementsLoaded(AchievementService& service) {
    KTAchievement::OnAchievementsLoaded(service);
    // Progress towards a single-game target must not carry over from an earlier session. The base
    // call comes first and looks only at IsComplete, so clearing the count does not hide a
    // finished achievement.
    if (SingleGame) Count() = 0;
}

void KTCountableAchievement::Configure(const nlohmann::json& d) {
    KTAchievement::Configure(d);
    TargetCount = d.value("TargetCount", TargetCount);
    SingleGame = d.value("SingleGame", SingleGame);
}

namespace {
std::string Base64(std::string_view text) {
    // EVP_EncodeBlock writes four characters for each started group of three bytes, plus a
    // terminating NUL, hence the extra byte. Four input bytes need 4 * 2 + 1 = 9; the call returns
    // 8 and the resize drops the NUL.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The parts are views into s, so s must outlive them and stay unchanged. The loop runs to i ==
// s.size() to include the last part: "QQ==,Qg==," gives "QQ==", "Qg==" and an empty one, which the
// callers skip.
std::vector<std::string_view> SplitAtCommas(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == ',') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}
}  // namespace

// The list remembers names across games: each entry is the Base64 text of a name, followed by a
// comma. A name already there changes nothing; a new one is stored at once and the count becomes
// the number of entries.
bool KTCountableAchievement::UpdateHistory(const std::string& key, const std::string& name) {
    if (!PlayerPrefs) return false;
    // Base64 has no comma in its alphabet, so a name that contains one still forms a single entry.
    const std::string entry = Base64(name);
    std::string list = PlayerPrefs->GetString(key).value_or("");
    for (std::string_view e : SplitAtCommas(list))
        if (!e.empty() && e == entry) return false;
    list += entry + ",";
    PlayerPrefs->SetString(key, list);
    PlayerPrefs->Save();
    // Counted from the list rather than incremented, so the count cannot drift away from the
    // stored names.
    int32_t n = 0;
    for (std::string_view e : SplitAtCommas(list))
        if (!e.empty()) ++n;
    Count() = n;
    return Complete(n >= TargetCount);
}

bool KTPerGameCountableAchievement::ReactsToEvent(const IGameEvent& event) const {
    // The listener passes on only events an achievement says it reacts to, so the quit event has
    // to be claimed here or the reset below would not happen.
    return dynamic_cast<const PlayerQuitGameEvent*>(&event) || ReactsToOtherEvent(event);
}

bool KTPerGameCountableAchievement::OnEventTriggeredImpl(const AchievementGameContext& ctx,
                                                         const IGameEvent& event) {
    if (dynamic_cast<const PlayerQuitGameEvent*>(&event)) {
        Count() = 0;
        return false;
    }
    return OnOtherEvent(ctx, event);
}

// ---- the game's service --------------------------------------------------------------------

std::string KTAchievementService::GetLocalisedDescription(const std::string& id) const {
    std::string text = AchievementService::GetLocalisedDescription(id);
    for (const AchievementStateData& s : GetAchievements()) {
        if (s.currentStateData().achievementID != id) continue;
        const auto* countable = dynamic_cast<const KTCountableAchievement*>(s.currentState.get());
        if (!countable) break;
        const std::string n = std::to_string(countable->TargetCount);
        // The search resumes after the inserted number. With a target of 10, "Win {n} games" has
        // the mark at 4, its three characters become "10", and the search goes on from 6.
        for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + n.size()))
            text.replace(at, 3, n);
        break;
    }
    return text;
}

void KTAchievementService::ResetAllAchievements() {
    AchievementService::ResetAllAchievements();
    // UpdateHistory derives the count from these lists, so they are reset together with the
    // achievements.
    for (const char* key : kHistoryKeys) Prefs().SetString(key, "");
}

void KTAchievementService::OnAchievementLoaded(AchievementStateData& state) {
    // The preferences are handed over before the loaded hook runs, so the hook can already use
    // them. An achievement of another class gets the hook only.
    if (auto* kt = dynamic_cast<KTAchievement*>(state.currentState.get())) kt->InitAchievement(Prefs());
    state.currentState->OnAchievementsLoaded(*this);
}

// ---- the listener --------------------------------------------------------------------------

KTAchievementEventListener::KTAchievementEventListener(AchievementService& service,
                                                       GameState& gameState,
                                                       GameController& controller)
    : KTAchievementEventListener(service, gameState, controller, Options{}) {}

KTAchievementEventListener::KTAchievementEventListener(AchievementService& service,
                                                       GameState& gameState,
                                                       GameController& controller, Options options)
    : _service(service), _gameState(gameState), _controller(controller), _options(options) {
    // The bus of the game it listens to, not whichever game the thread runs at the moment.
    _gameState.Context().Events.AddHandler(this);
    _controller.AddActionHandler(this);
}

bool KTAchievementEventListener::Live() const {
    // Compare the runner's game by address only: after a reload this state may be gone.
    if (_options.Runner && _options.Runner->State().get() != &_gameState) return false;
    // Reached only once the address matches or there is no runner; the fields of _gameState must
    // not be read earlier.
    return _gameState.RealityIndex == 0 && !_gameState.Preloading && !_controller.GameOver;
}

AchievementGameContext KTAchievementEventListener::Context() const {
    const GameConfig& config = *_gameState.Config;
    const bool standIn = _options.SoakStandInSeat >= 0;
    AchievementGameContext ctx{_gameState, _controller};
    ctx.LocalSeat = standIn ? _options.SoakStandInSeat : _controller.GetLocalPlayerIdx();
    ctx.Hotseat = !standIn && config.IsHotseat();
    ctx.Network = config.GameType == eGameType::Network;
    ctx.Soak = !standIn && config.Soak();
    if (ctx.Hotseat) ctx.LocalSeat = -1;  // the logged-in seats count instead
    return ctx;
}

// The pass never waits, so it runs here and now rather than as a routine of the processor: the
// listener stands in front of the controller's own handler, so the order is the same, and a game
// pays no routine per action for it. Actions of seats that do not count reach no achievement and
// are not walked at all.
bool KTAchievementEventListener::ProcessAction(IGameAction& action, GameActionProcessor&) {
    // Must come before Context(), which reads the game's configuration.
    if (!Live()) return false;
    const AchievementGameContext ctx = Context();
    if (ctx.Soak || !ctx.SeatCounts(action.PlayerIdx)) return false;
    Pass(ctx, &action, nullptr);
    return false;
}

Routine KTAchievementEventListener::ProcessGameEvent(GameEventPtr gameEvent) {
    if (Live()) co_await ProcessAchievementEvent(std::move(gameEvent));
}

Routine KTAchievementEventListener::ProcessAchievementEvent(const IGameAction& action) {
    // Live() is not tested here. The routine keeps only a reference to the action, so the action
    // must live until the routine has run.
    Pass(Context(), &action, nullptr);
    co_return;
}

Routine KTAchievementEventListener::ProcessAchievementEvent(GameEventPtr gameEvent) {
    if (gameEvent) Pass(Context(), nullptr, gameEvent.get());
    co_return;
}

const std::vector<KTAchievement*>& KTAchievementEventListener::Achievements() {
    // The service's list is fixed once it has loaded.
    if (_achievements.size() != _service.GetAchievements().size()) {
        _achievements.clear();
        _reactingToAction.clear();
        _reactingToEvent.clear();
        for (const AchievementStateData& state : _service.GetAchievements())
            _achievements.push_back(dynamic_cast<KTAchievement*>(state.currentState.get()));
    }
    return _achievements;
}

// The pass walks the achievements in list order; each one earned is stored and reported, and the
// news of it is offered to the achievements not yet complete before the walk goes on.
const std::vector<KTAchievement*>& KTAchievementEventListener::ReactingTo(const IGameAction* action,
                                                                         const IGameEvent* event) {
    // Fetched first because a rebuild clears the per-type lists used below.
    const std::vector<KTAchievement*>& all = Achievements();
    // Exactly one of the two pointers must be set. The key is the dynamic type, and achievements
    // are asked once per type, so ReactsToAction and ReactsToEvent may depend on the type but not
    // on field values.
    const std::type_info& kind = action ? typeid(*action) : typeid(*event);
    std::vector<Reacting>& known = action ? _reactingToAction : _reactingToEvent;
    for (const Reacting& r : known)
        if (*r.Kind == kind) return r.Achievements;
    Reacting fresh{&kind, {}};
    for (KTAchievement* a : all)
        if (a && (action ? a->ReactsToAction(*action) : a->ReactsToEvent(*event))) fresh.Achievements.push_back(a);
    known.push_back(std::move(fresh));
    return known.back().Achievements;
}

void KTAchievementEventListener::Pass(const AchievementGameContext& ctx, const IGameAction* action,
                                      const IGameEvent* event) {
    // Only the achievements that react to this kind are walked: an action of any other kind
    // would leave them as they are.
    for (KTAchievement* achievement :
         _options.EveryAchievementSeesEverything ? Achievements() : ReactingTo(action, event)) {
        // Null entries come only from the full list; ReactingTo leaves them out.
        if (!achievement) continue;
        const bool earned = action ? achievement->OnActionTriggered(ctx, *action)
                                   : achievement->OnEventTriggered(ctx, *event);
        if (!earned) continue;
        ++_earned;
        _service.AchievementEarned(*achievement);
        // The news lives on the stack, for the nested pass only. That pass shares ctx, so the same
        // seats and cached values apply, and it goes deeper only when it earns something itself.
        const AchievementEarnedEvent news(&_service, achievement);
        Pass(ctx, nullptr, &news);
    }
}

GameControllerRunner::ListenerFactory KTAchievementListeners::Listener() {
    return [this](GameState& state, GameController& controller) {
        // Listeners register their own address with the game and the controller. Holding them by
        // pointer keeps that address fixed when the vector grows.
        _listeners.push_back(
            std::make_unique<KTAchievementEventListener>(_service, state, controller, _options));
    };
}

void KTAchievementListeners::ListenAgain(GameState& game) {
    // Matches by address and restores only the event registration; the action handler on the
    // controller is not added again.
    for (const auto& l : _listeners)
        if (&l->Game() == &game) game.Context().Events.AddHandler(l.get());
}

int32_t KTAchievementListeners::EarnedCount() const {
    int32_t n = 0;
    for (const auto& l : _listeners) n += l->EarnedCount();
    return n;
}

}  // namespace kt
