#pragma once
// What every card view of one game's screens is given: the host's tweens, the looks (clans,
// icons, art templates), the art pool and the card texts. One set per game: two games on screen
// share nothing mutable.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QPointer>
#include <QString>
#include <vector>
#include <functional>
#include <string>

#include "rules/rules_fwd.h"
#include "ui/cards/views/card_looks.h"
#include "ui/cards/views/card_visuals.h"
#include "ui/cards/views/font_types.h"

namespace kt {

struct CardViewServices {
    TweenRunner* tweens = nullptr;
    const CardLooks* looks = nullptr;
    CardVisualsManager* visuals = nullptr;
    TextLookup texts;  // card texts by key; a missing key comes back as "[*key*]"
    // Development builds: a text still showing its missing-key marker falls back to the data's own.
    bool testBrackets = false;

    // The text of `key`; with test brackets on, `fallback` when the text carries the key's marker.
    QString Text(const std::string& key, const std::string& fallback) const;
    const KTPlayerSpriteCollection& Clans() const { return looks->clans; }
    const KTSpriteCollection& Sprites() const { return looks->sprites; }
};

// A wait of no length of its own, for a caller to hold while something runs that ends it by
// calling the function returned with it.
std::pair<TweenPtr, std::function<void()>> HeldWait(TweenRunner& tweens);

// Turns `target` over about its vertical axis (its "rotationY"): edge-on in `half` seconds, then
// `swap` draws the other face, then back from the other edge in `half` seconds. The tween returned
// ends when the turn has ended, or when the target goes away mid-turn (so no wait hangs).
TweenPtr FlipOver(TweenRunner& tweens, QObject* target, double half, std::function<void()> swap);

// Holds back the change signals of a view and everything below it while it is filled, then sends
// each object's change signals once: a view re-initialised for another card sets dozens of
// values, and the QML bound to it should be re-evaluated once, not once per value.
class NotifyBatch {
public:
    explicit NotifyBatch(QObject* root);
    ~NotifyBatch();
    NotifyBatch(const NotifyBatch&) = delete;
    NotifyBatch& operator=(const NotifyBatch&) = delete;

private:
    std::vector<std::pair<QPointer<QObject>, bool>> _held;
};

// The address of a part of the kit's card frame ("frame", "ribbon") for a card of the kit's kind
// (0 Advancement, 1 Tarn card, 2 amulet, 3 leader) and level, in the base set's metal: the rules'
// card data does not say which set printed a card.
QString KitFramePicture(const char* part, int kind, int level);

// The game's rich text (icons, sizes, breaks) as the StyledText the labels show.
QString CardRichText(const QString& text);

}  // namespace kt
