#pragma once
// The cards the lessons name, as the lesson repositories deal them (card-data names, compared
// without regard to case). The messages of the lessons speak of the same cards.

namespace kt::lesson_cards {

// Advancements 1: the first Advancement bought, onto any field card.
inline constexpr const char* kFirstPurchase = "Seedling";
// Advancements 2: bought onto the field card that carries the host.
inline constexpr const char* kTargetedPurchase = "Lifebringer Seed";
inline constexpr const char* kTargetedPurchaseHost = "Dewdrop Spring";
// Advancements 2, the next turn's purchase.
inline constexpr const char* kSecondPurchase = "Dawnsinger";
// Advancements 2 on the phone: the market is scrolled to it before messages 70 and 71.
inline constexpr const char* kPhoneMarketScroll = "Cleansing Rain";
// The Tarn cards lesson's purchase.
inline constexpr const char* kFirstTarn = "Cascading Falls";
// The Winning lesson's examples of victory points.
inline constexpr const char* kPointsAdvancement = "Grassland";
inline constexpr const char* kPointsTarn = "Radiant Pinnacle";
// The Leaders lesson: the leader seat 0 is given.
inline constexpr const char* kLeader = "Nepeto";
// The eclipsable cards lesson: the eclipsing Advancement and the one it covers.
inline constexpr const char* kEclipsingPurchase = "Unicorn";
inline constexpr const char* kEclipsedHost = "Meadow Bloom";

}  // namespace kt::lesson_cards
