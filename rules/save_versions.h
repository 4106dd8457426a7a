#pragma once
// What each save version of a game did differently. A stored game replays the way it was
// played when it was recorded, so a rule that changed keeps its old form for the logs of the
// versions before the change. Every such difference is one named question here; the rules and
// the controller ask it rather than comparing version numbers.
//
// Some changes only hold while a stored log is replayed (preloading): once the replay has caught
// up, a resumed old game goes on with today's rules. Those questions take the preloading flag.

#include <cstdint>

namespace kt::save_versions {

// The version this build writes.
inline constexpr int32_t kCurrent = 33;

// The hashes stored in a log of a version before 26 are not compared on replay, only rewritten.
// From version 26 on the replay hashes as each version did (see AmuletPileIsHashed), so they are
// compared.
constexpr bool StoredHashesAreChecked(int32_t version) { return version >= 26; }

// Up to version 1 a Tarn purchase was stored without its payment; its handler works the payment
// out from what the buyer holds.
constexpr bool TarnPaymentWorkedOutOnReplay(int32_t version) { return version <= 1; }

// Before version 5 the Burrow Wyrm answer named no card: it is the card carrying the asking
// Advancement.
constexpr bool BurrowWyrmAnswerNamesNoCard(int32_t version) { return version < 5; }

// Up to version 5 an Advancement obtained at a discount was paid as an ability invocation.
constexpr bool DiscountedPurchasePaidAsInvocation(int32_t version) { return version <= 5; }

// Up to version 7 discarding from the Advancement market refilled every row by three.
constexpr bool MarketDiscardRefillsWholeRows(int32_t version) { return version <= 7; }

// From version 11 a turn being reset does not check for the end of the game.
constexpr bool TurnResetSkipsGameEndCheck(int32_t version) { return version >= 11; }

// Before version 11 the planting of the discard phase ignored the expansions.
constexpr bool DiscardPlantingIgnoresExpansions(int32_t version) { return version < 11; }

// Up to version 11 the harvest-phase entry hooks walked the field while they changed it.
constexpr bool HarvestEntryHooksWalkLiveField(int32_t version) { return version <= 11; }

// Up to version 14 the configuration had no leader and amulet choice per expansion: both
// follow the enabled expansions.
constexpr bool LeadersAndAmuletsFollowExpansions(int32_t version) { return version <= 14; }

// From version 17 the card that the Peacekeeper Druid turns up runs its on-deck hooks.
constexpr bool RefilledOnDeckCardRunsItsHooks(int32_t version) { return version >= 17; }

// From version 24 a Burrow Wyrm answer that neither discards nor sets the flag keeps the card.
constexpr bool BurrowWyrmMayKeepTheCard(int32_t version) { return version >= 24; }

// From version 24 (and in every live game) a used amulet settles at the discard phase.
constexpr bool UsingAmuletSettlesAtDiscard(int32_t version, bool preloading) {
    return version >= 24 || !preloading;
}

// From version 25 (and in every live game) an empty on-deck place is filled at once: at the
// discard phase, and when a field card is put back into the deck.
constexpr bool EmptyOnDeckFilledAtOnce(int32_t version, bool preloading) {
    return version >= 25 || !preloading;
}

// From version 27 the state hash covers the undealt amulets; the logs before it stored hashes
// without them.
constexpr bool AmuletPileIsHashed(int32_t version) { return version >= 27; }

// From version 28 a Burrow Wyrm keeps its card unless its own answer declined. Before it, the
// Wyrm read the answer at its place among the field's Wyrms, counting those on retained cards
// that asked nothing: live that place was past the log's end (the card was kept) unless the
// Wyrm's own answer stood there.
constexpr bool BurrowWyrmReadsItsOwnAnswer(int32_t version) { return version >= 28; }

// From version 28 a save carries the digests of its settings (every member of its
// configuration), and a save without them is refused.
constexpr bool SettingsAreDigested(int32_t version) { return version >= 28; }

// A log of version 26 or 27 was written with a hash for every entry that is hashed (from 26 the
// stored hashes are compared), and by a build that wrote no digests: a later build that writes an
// older game's log writes its digests with it. Such a log with a hash of 0 before its last entry
// lost it, even when every one of its hashes is 0.
constexpr bool LogWithoutDigestsHoldsEveryHash(int32_t version) {
    return StoredHashesAreChecked(version) && !SettingsAreDigested(version);
}

// From version 29 a leader upgraded by a purchase leaves its card's ability list at once (it turns
// inactive when it changes sides). Before it the list kept the side it left, with the leader as
// its source, until the list was next worked out again (at the discard phase at the latest).
constexpr bool UpgradedLeaderLeavesAbilityList(int32_t version) { return version >= 29; }

// From version 30 a save carries one digest over its configuration, its versions and its log,
// keyed by the members' names, and a save without it is refused (a save of an older version
// written since carries it too, and is checked by it).
constexpr bool WholeSaveIsDigested(int32_t version) { return version >= 30; }

// From version 30 the state hash stored with each entry covers the turn's seat and phase, and is
// never 0 (0 is a hash that was never stored).
constexpr bool TurnSeatAndPhaseAreHashed(int32_t version) { return version >= 30; }

// From version 31 the easiest computer level never settles into buying nothing: it takes onto a
// card near spoiling what adds no Decay to it, buys a TurnVP Advancement whatever it does to its
// card when nothing healthy is on offer, pushes a card on deck that alone takes an empty field
// past spoilage 3, and from spoilage 2 holds back a push that would most likely spoil it. An
// older game, resumed, goes on as its computer seats played it.
constexpr bool EasyLevelKeepsBuying(int32_t version) { return version >= 31; }

// From version 32 the look-ahead levels never settle into buying nothing: where their judgement
// of placements turns every affordable Advancement away, they weigh every placement the rules
// allow against the pass. An older game, resumed, goes on as its computer seats played it.
constexpr bool LookaheadLevelsKeepBuying(int32_t version) { return version >= 32; }

// From version 32 the dead-position test sees more games in which no seat can make progress: an
// Advancement of the piles revives a game only where it would still fit beside the purchase that
// refills its row (the one free slot on the table, which that purchase would take, left it
// none), and a Tarn card whose victory points come only from its purchase no longer counts once
// owned.
constexpr bool WiderDeadPosition(int32_t version) { return version >= 32; }

// From version 33 the look-ahead levels weigh every placement the rules allow (see
// LookaheadLevelsKeepBuying) in the game only, not in the copies they play a move out in: a copy
// ends with its seat's harvest, before the Decay such a purchase adds can spoil a planting, so a
// copy that bought it judged a push at spoilage 3 better than the pass, and the seats spoiled
// their harvests away. An older game, resumed, goes on as its computer seats played it.
constexpr bool KeepBuyingInTheGameOnly(int32_t version) { return version >= 33; }

}  // namespace kt::save_versions
