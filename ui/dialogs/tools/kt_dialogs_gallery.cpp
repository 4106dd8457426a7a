// kt-dialogs-gallery: each decision dialog open over a seeded four-seat game of every set
// (leaders and amulets on), played by the computer to round 3 and held at seat 0's planting.
//
//   kt-dialogs-gallery --dialog select-cards|select-advancements|leader|amulet|amulet-zoom|reorder|turn
//                               |grant|move-advancement|burrow-wyrm|priority|discount|workshop|exchange|token-choice
//                               |leader-flipped|ability|ability-upgrade|spirit-to-wild|spirit-to-wild-refused|flip-amulet
//                      [--size 1920x1080] [--phone] [--pad] [--screenshots <folder>]
//
// Phone layouts (--phone, or any portrait size) come through the "+phone" file selector. With
// --screenshots the gallery saves a picture once the dialog's show has settled
// (<folder>/English/<W>x<H>/dialog-<name>_...png) and quits. With --pad the pad's cursor is shown
// where the dialog starts it (the picture is dialog-<name>-pad).

// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <iostream>

#include "controller/legality.h"
#include "rules/rules_extensions.h"
#include "rules/transaction.h"
#include "setup/testing/seeded_board_game.h"
#include "ui/cards/tools/set_designs.h"
#include "ui/cards/views/card_texts.h"
#include "ui/debug/screenshot_script.h"
#include "ui/delegate/tools/read_texts.h"
#include "ui/host/qml_warnings.h"
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/amulet_dialogs.h"
#include "ui/dialogs/burrow_wyrm_dialog.h"
#include "ui/dialogs/currency_exchange_dialog.h"
#include "ui/dialogs/discount_dialog.h"
#include "ui/dialogs/flip_amulet_dialog.h"
#include "ui/dialogs/grant_dialog.h"
#include "ui/dialogs/leader_dialog.h"
#include "ui/dialogs/move_advancement_dialog.h"
#include "ui/dialogs/priority_dialog.h"
#include "ui/dialogs/reorder_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/dialogs/spirit_to_wild_dialog.h"
#include "ui/dialogs/turn_dialog.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/host.h"
#include "ui/kit/kit.h"
#include "ui/kit/tools/gallery_setup.h"

namespace kt {
namespace {

// The first source slot that can be picked, and the first target the pick can go to.
template <class Dialog>
void PickFirst(Dialog* d) {
    // At most one pick is made: the scan ends at the first pickable slot, whether or not a target
    // takes it. Slot views of another type come out of the cast as null and are passed over.
    for (DiscardCardEntry* e : d->SourceEntries())
        for (const auto& [slot, view] : e->Slots())
            if (auto* pick = qobject_cast<TwoListSlotView*>(view); pick && pick->Pickable()) {
                // The slot is selected before the targets are walked, so IsAvailable is asked with
                // the pick already in place.
                pick->SelectAdvancement();
                // The same card can stand in both lists, so the ID check keeps the pick from going
                // back to the card it came from.
                for (DiscardCardEntry* t : d->TargetEntries())
                    if (t->IsAvailable() && t->CardRef.ID != e->CardRef.ID) {
                        t->OnPressed();
                        return;
                    }
                // With no target free, the slot stays selected and no second source is tried; the
                // dialog then shows a half-made choice.
                return;
            }
}

// A two-list dialog over the sources and targets, opened with the first pick made.
template <class Dialog>
Dialog* ShowTwoList(DecisionDialogServices& services, QQuickItem* container, GameState& gs, TwoListRequest request,
                    std::function<void()>& open) {
    // The dialog is built now, but opened only when the script calls open. The request is
    // therefore captured by value, while gs is held by reference and has to outlive the closure.
    // The caller ends up owning the returned pointer.
    auto* d = new Dialog(services, container);
    open = [d, request, &gs] {
        d->Open(request, gs);
        PickFirst(d);
    };
    return d;
}

// The dialogs of the two-list family and their neighbours, opened with something chosen.
DecisionDialogRoot* OpenTwoListShowcase(const QString& which, DecisionDialogServices& services, QQuickItem* container,
                                        GameState& gs, const std::vector<int32_t>& field,
                                        const std::vector<int32_t>& market, std::function<void()>& open,
                                        QString& layoutName) {
    DialogSource asking;
    // On an empty field the source keeps its default card, because front() may not be called on an
    // empty vector.
    if (!field.empty()) asking.card = CardRef(field.front());
    if (which == "grant") {
        layoutName = "KTCardAbilityAndResourceModifyDialogRoot";
        // The field is passed as sources and as targets, which is why PickFirst has to compare the
        // card IDs.
        return ShowTwoList<KTCardAbilityAndResourceModifyDialogRoot>(services, container, gs, {0, field, field, asking},
                                                                     open);
    }
    if (which == "move-advancement") {
        // Sources with something that can move: the seat's cards that carry a bought Advancement.
        std::vector<int32_t> sources;
        for (const Player& p : gs.Players)
            for (const auto* pile : {&p.Field, &p.Deck})
                for (CardRef c : *pile)
                    for (const Advancement* a : c.GetCard(gs.GetCardIndex()).Advancements())
                        if (a->Data().Level > 0 && sources.size() < 3 &&
                            std::find(sources.begin(), sources.end(), c.ID) == sources.end())
                            sources.push_back(c.ID);
        // None bought yet at this point of the game: the gallery's copy gets one from the market.
        for (int32_t m : sources.empty() ? market : std::vector<int32_t>{})
            for (int32_t f : field) {
                // The range above is chosen once, before the loop starts, so filling sources below
                // doesn't change what is being walked. After the first purchase the remaining
                // market and field pairs still come round, but the sources check skips them.
                Card& card = gs.GetCardIndex().Get(f);
                Advancement& bought = gs.GetAdvancementIndex().Get(m);
                if (!sources.empty() || !HasFreeSlotFor(card, bought))
                    continue;
                // This changes the game itself and not a copy. It happens while the dialog is
                // being built, so the card already carries the Advancement when open reads gs.
                bought.Active = true;
                card.AddAdvancement(AdvancementRef(bought), gs.GetAdvancementIndex());
                sources = field;
            }
        // Reached with sources still empty when the market is empty or nothing in it fits a free
        // slot. The dialog then opens over the plain field, and PickFirst may find nothing to
        // pick.
        if (sources.empty()) sources = field;
        layoutName = "KTMoveAdvancementDialogRoot";
        return ShowTwoList<KTMoveAdvancementDialogRoot>(services, container, gs, {0, sources, field, asking}, open);
    }
    if (which == "burrow-wyrm") {
        auto* d = new KTBurrowWyrmDialogRoot(services, container);
        // The last field card is used, or the null ID on an empty field; the ID is fixed here and
        // not when the dialog opens.
        const int32_t card = field.empty() ? kNullCardId : field.back();
        open = [d, card, &gs] { d->Open(0, card, gs); };
        layoutName = "KTBurrowWyrmDialogRoot";
        return d;
    }
    // The priority question: a field card with a vertical-ability Advancement and one of the
    // market bought onto it (any card and the first of the market when none has one).
    auto* d = new KTAdvancementPrioritySelectDialogRoot(services, container);
    AdvancementPriorityOpen r;
    const AdvancementIndex& advancements = gs.GetAdvancementIndex();
    // There is no break, so a later match replaces an earlier one: if the second and fourth field
    // cards both qualify, the fourth is asked about. Only one target Advancement is kept.
    for (int32_t id : field)
        for (const AdvancementRef& a : gs.GetCardIndex().Get(id).AdvancementRefs()) {
            // The vertical ability can be absent, so it is tested before HasFunctions is read.
            const auto& v = advancements.Get(a.ID).Data().VerticalAbility;
            if (v && v->HasFunctions) {
                r.targetCardId = id;
                r.targetAdvancementIds = {a.ID};
            }
        }
    if (r.targetCardId == kNullCardId && !field.empty()) {
        r.targetCardId = field.front();
        const auto& refs = gs.GetCardIndex().Get(field.front()).AdvancementRefs();
        // A first card without Advancements leaves the target list empty, and the question opens
        // with only the card set.
        if (refs.size() > 0) r.targetAdvancementIds = {refs[0].ID};
    }
    // The first of the market is the default, and the loop below replaces it with the first one
    // that has a working vertical ability. For IDs 7 and 9, where only 9 has one, the result is 9.
    if (!market.empty()) r.purchasedAdvancementId = market.front();
    for (int32_t id : market)
        if (const auto& v = advancements.Get(id).Data().VerticalAbility; v && v->HasFunctions) {
            r.purchasedAdvancementId = id;
            break;
        }
    // SelectPurchased acts on what Open has just set up, so it has to follow it. The request is
    // copied into the closure because r ends with this function.
    open = [d, r, &gs] {
        d->Open(r, gs);
        d->SelectPurchased();
    };
    layoutName = "KTAdvancementPrioritySelectDialogRoot";
    return d;
}

}  // namespace
}  // namespace kt

// Sets up the game and the host, then lets one branch build the chosen dialog and store its
// opening in a closure, which the screenshot script runs later. Returns 2 for a bad command line,
// 1 when the setup, the layout or the text check fails, and otherwise the script's own code.
int main(int argc, char** argv) {
    using namespace kt;
    // Qt Quick reads this variable when it picks its render loop, so it is set before a window
    // exists. The basic loop draws on the GUI thread, so drawing never runs beside the code that
    // changes the dialog.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    const QSize size = ReadGalleryCommandLine(app, args,
                                              {{"phone", "Phone layout."},
                                               {"pad", "Show the pad's cursor."},
                                               {"dialog", "The dialog shown.", "dialog", "select-cards"},
                                               {"screenshots", "Save a screenshot into this folder and quit.", "folder"},
                                               {"check-texts", "Fail when a text of the dialog beside its cards is under "
                                                               "12 pixels on the screen or cut."}});
    if (size.isEmpty()) return 2;
    const QString which = args.value("dialog");
    const QStringList known = {"select-cards", "select-advancements", "leader", "leader-flipped", "amulet", "amulet-zoom",
                               "reorder", "turn", "grant", "move-advancement", "burrow-wyrm", "priority",
                               "discount", "workshop", "exchange", "token-choice", "ability", "ability-upgrade",
                               "spirit-to-wild", "spirit-to-wild-refused", "flip-amulet"};
    // This check has to stay in step with the branches below: the last branch is a plain else, so
    // a name let through here without a branch of its own would open the turn dialog.
    if (!known.contains(which)) {
        std::cerr << "bad --dialog: one of " << known.join(", ").toStdString() << "\n";
        return 2;
    }
    // Height alone can decide: 1080x1920 gets the phone layout without --phone, while a square
    // window stays on the desktop one.
    const bool phone = args.isSet("phone") || size.height() > size.width();
    const std::filesystem::path source = KT_SOURCE_DIR;

    std::string error;
    const CardLooks looks = CardLooks::Load(source / "assets/ui/card_looks.json", &error);
    // Failure is told by the error text and not by the returned looks, so error has to be empty
    // before the load.
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<std::filesystem::path> textFiles = {source / "assets/bundles/locale/en.json",
                                                    source / "assets/ui/dialog_texts.en.json"};
    CardDesignCatalogue designs = LoadSetDesigns(source, textFiles);
    const CardTexts texts = CardTexts::Load(textFiles);

    const int seat = 0;
    // Declared outside the try so that the game lives to the end of main; only its construction
    // can throw into the handler below.
    std::unique_ptr<SeededBoardGame> game;
    try {
        game = std::make_unique<SeededBoardGame>(source / "assets/bundles", 1234, 3, seat, 3);
    } catch (const std::exception& e) {
        std::cerr << "cannot set up the game: " << e.what() << "\n";
        return 1;
    }
    // A reference into the game object. The dialogs and their open closures keep using it, so the
    // game has to outlive them.
    GameState& gs = game->State();
    // The pass-the-device dialog is a hot-seat game's: two seats are people here.
    gs.Config->Players[0]->Type = ePlayerType::Human;
    gs.Config->Players[1]->Type = ePlayerType::Human;

    HostOptions options;
    options.gamepads = false;
    options.windowSize = size;
    options.variant = phone ? PlatformVariant::Phone : PlatformVariant::Desktop;
    QuickHost host(options);
    // Each frame counts as a sixtieth of a second however long it took to draw, so a one-second
    // fade takes 60 frames on a slow machine too and the pictures don't depend on its speed.
    host.frames().SetFixedDelta(1.0 / 60);

    // The designs are moved into the kit here and may not be used from designs afterwards.
    GalleryKit kit(app, std::move(designs));
    if (host.window()) host.window()->setColor(kit.theme.background);
    // The layout is created on this same engine further down, so the kit has to be installed
    // first.
    InstallKit(host.engine(), kit.Kit());
    CardVisualsManager visuals(looks, host.tweens());
    InputContextManager focus;
    DialogContext context(host, focus);
    const TextLookup lookup = texts.Lookup();
    // Holds lookup by reference and converts between Qt and standard strings on the way in and
    // out. Text can be asked for only while lookup is alive.
    context.localise = [&](const QString& key) { return QString::fromStdString(lookup(key.toStdString())); };
    DecisionDialogServices services;
    // The services carry pointers to locals of main. The dialogs use them until they are deleted
    // at the end, which happens before these locals go away.
    services.cards = CardViewServices{&host.tweens(), &looks, &visuals, lookup, true};
    services.context = &context;

    Player& player = gs.Players[static_cast<std::size_t>(seat)];
    std::vector<int32_t> field;
    for (const CardRef& c : player.Field) field.push_back(c.ID);
    // Candidates are the field cards first, then the deck. With 4 cards on the field and 10 in the
    // deck, the list is those 4 and the first 2 of the deck.
    std::vector<int32_t> hand = field;
    for (const CardRef& c : player.Deck) hand.push_back(c.ID);
    // The minimum matters: resize to a plain 6 would pad a shorter list with zero IDs.
    hand.resize(std::min<std::size_t>(hand.size(), 6));
    std::vector<int32_t> market;
    // Level 1 is walked before level 2 and empty slots are skipped. With 4 filled slots in the
    // first row, only one Advancement of the second gets in before the limit of 5.
    for (const auto* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements})
        for (const auto& slot : row->Slots)
            if (slot && market.size() < 5) market.push_back(slot->ID);
    std::vector<int32_t> leaders, amulets;
    // Two leaders with rules of their own, and one whose start side has none (Morlok's).
    int32_t plainLeader = kNullCardId;
    gs.GetAdvancementIndex().ForEach([&](const Advancement& a) {
        if (!a.IsLeader()) return;
        // The name is tested before the count, so this leader never takes one of the two ordinary
        // places.
        if (a.Data().Name == "Morlok") plainLeader = a.ID;
        else if (leaders.size() < 2) leaders.push_back(a.ID);
    });
    // Added last, because the leader dialog presses entry 0 and that should be a leader with rules
    // on its start side.
    if (plainLeader != kNullCardId) leaders.push_back(plainLeader);
    gs.GetAmuletIndex().ForEach([&](const Amulet& a) {
        if (amulets.size() < 2) amulets.push_back(a.ID);
    });
    std::cout << "field " << field.size() << ", candidates " << hand.size() << ", market " << market.size()
              << ", leaders " << leaders.size() << ", amulets " << amulets.size() << "\n";

    // The dialog root stands over the whole window; its layout is a child filling it.
    QQuickItem* container = host.container();
    DecisionDialogRoot* dialog = nullptr;
    KTPlayerTurnDialogRoot* turn = nullptr;
    QString layoutName;
    // Filled by the chosen branch and run by the script once the window is up. What a closure
    // captures by value was settled during setup; what it reads through gs is the state at
    // opening.
    std::function<void()> open;
    if (which == "select-cards") {
        auto* d = new KTSelectCardDialogRoot(services, container);
        // The use's name has to be one that FindSelectCardUse knows, since its result is
        // dereferenced at once.
        SelectCardRequest r = MakeSelectCardRequest(*FindSelectCardUse("RunMultiDiscardCardsDialog"), hand, 2);
        if (!field.empty()) r.source.card = CardRef(field.front());
        open = [d, r, &gs] {
            d->Open(r, gs);
            // Entries 1 and 2 are pressed to match the request's count of 2, which needs at least
            // three entries. With fewer, the dialog opens with nothing chosen.
            if (d->CardEntries().size() > 2) {
                d->CardEntries()[1]->OnPressed();
                d->CardEntries()[2]->OnPressed();
            }
        };
        dialog = d, layoutName = "KTSelectCardDialogRoot";
    } else if (which == "select-advancements") {
        auto* d = new KTSelectCardDialogRoot(services, container);
        SelectCardRequest r = MakeSelectCardRequest(*FindSelectCardUse("RunAddToWorkshopDialog"), market, 1);
        if (!field.empty()) r.source.card = CardRef(field.back());
        open = [d, r, &gs] {
            d->Open(r, gs);
            if (d->AdvancementEntries().size() > 1) d->AdvancementEntries()[1]->OnPressed();
        };
        dialog = d, layoutName = "KTSelectCardDialogRoot";
    } else if (which == "leader" || which == "leader-flipped") {
        auto* d = new KTSelectLeaderDialogRoot(services, container);
        const bool flipped = which == "leader-flipped";
        open = [d, leaders, flipped, &gs] {
            d->Open(0, leaders, gs);
            if (!d->Entries().empty()) d->Entries()[0]->OnPressed();
            // The flip comes after the press, so the picture shows the other sides with a choice
            // already made.
            if (flipped) d->FlipCards();
        };
        dialog = d, layoutName = "KTSelectLeaderDialogRoot";
    } else if (which == "amulet") {
        auto* d = new KTSelectAmuletDialogRoot(services, container);
        open = [d, amulets, &gs] {
            d->Open(0, amulets, gs);
            if (!d->Entries().empty()) d->Entries()[0]->onPressed();
        };
        dialog = d, layoutName = "KTSelectAmuletDialogRoot";
    } else if (which == "amulet-zoom") {
        auto* d = new KTAmuletDialogRoot(services, container);
        open = [d, &gs] { d->Open(0, gs, true); };
        dialog = d, layoutName = "KTAmuletDialogRoot";
    } else if (which == "reorder") {
        auto* d = new KTReorderCardsDialogRoot(services, container);
        open = [d, field, &gs] {
            d->Open(0, SortByRetainedOrder(field, gs.GetCardIndex()), gs, {}, QStringLiteral("ui_reorder_cards_field_msg"));
        };
        dialog = d, layoutName = "KTReorderCardsDialogRoot";
    } else if (which == "grant" || which == "move-advancement" || which == "burrow-wyrm" || which == "priority") {
        dialog = OpenTwoListShowcase(which, services, container, gs, field, market, open, layoutName);
    } else if (which == "discount" || which == "workshop") {
        auto* d = new KTDiscountAdvancementDialogRoot(services, container);
        DiscountAdvancementDialogRequest r;
        r.mode = which == "discount" ? DiscountMode::Discount : DiscountMode::Workshop;
        r.advancementIds = market;
        r.fieldCardIds = field;
        r.discount = 2;
        if (!field.empty()) r.source.card = CardRef(field.front());
        // Discount: one Advancement lifted over the cards that may take it. Workshop: one placed,
        // and the next lifted.
        open = [d, r, &gs] {
            d->Open(r, gs);
            // Only the workshop places something first. The inner break stops at the first valid
            // card, and the outer one after the first purchasable Advancement, even if no card
            // could take it.
            if (r.mode == DiscountMode::Workshop)
                for (auto* e : d->OfferedEntries())
                    if (e->IsPurchasable()) {
                        e->OnPressed();
                        // The field is searched after the press, so IsValidTarget answers for the
                        // Advancement just lifted.
                        for (auto* f : d->FieldEntries())
                            if (f->IsValidTarget()) {
                                f->OnPressed();
                                break;
                            }
                        break;
                    }
            // Runs in both modes. In the workshop IsPurchasable is asked afresh after the
            // placement, so the entry lifted is the first one that still qualifies.
            for (auto* e : d->OfferedEntries())
                if (e->IsPurchasable()) {
                    e->OnPressed();
                    break;
                }
        };
        dialog = d, layoutName = "KTDiscountAdvancementDialogRoot";
    } else if (which == "exchange" || which == "token-choice") {
        auto* d = new KTCurrencyExchangeDialogRoot(services, container);
        CurrencyExchangeDialogRequest r;
        r.playerCurrency = player.AvailableResources(gs);
        // These four amounts replace the seat's own, so the picture has spirits to spend whatever
        // the game left; other resources keep the seat's real values.
        r.playerCurrency.ForestSpirit = 2, r.playerCurrency.SkySpirit = 1, r.playerCurrency.WildSpirit = 3;
        // Animal spirits stay among the accepted inputs below while none is held, so the dialog
        // also has a kind that cannot be paid.
        r.playerCurrency.AnimalSpirit = 0;
        r.inputs = eAbilityBenefits::ForestSpirit | eAbilityBenefits::SkySpirit | eAbilityBenefits::AnimalSpirit |
                   eAbilityBenefits::WildSpirit;
        if (!field.empty()) r.source.card = CardRef(field.back());
        const bool exchange = which == "exchange";
        r.outputs = exchange ? eAbilityBenefits::TurnVP : eAbilityBenefits::WildSpirit;
        r.maxTokens = exchange ? 3 : 1;
        // Two points for each spirit paid, wild or not: three wild spirits give 2 * (0 + 3) = 6
        // TurnVP.
        r.modifier = [](Currency c) { return Currency{}.With(&Currency::TurnVP, 2 * (c.NonWildSpirit() + c.WildSpirit)); };
        open = [d, r, exchange, &gs] {
            d->Open(r, gs);
            const auto entries = d->Entries();
            // Entry 3 is needed in both forms, so a shorter list is left without a selection. The
            // second token goes in only for the exchange, as the token choice allows just one.
            if (entries.size() < 4) return;
            entries[3]->SelectToken();
            if (exchange) entries[0]->SelectToken();
        };
        dialog = d, layoutName = "KTCurrencyExchangeDialogRoot";
    } else if (which == "ability") {
        auto* d = new KTSelectAdvancementDialogRoot(services, container);
        // The field card with the most to play now, of any seat; a leader card when nothing can be
        // played.
        int32_t card = field.empty() ? kNullCardId : field.front();
        int owner = 0, best = 0;
        // Starts as the game's own phase, so that phase comes back if the search picks no card.
        Turn::ePhase phase = gs.Turn.Phase;
        for (Turn::ePhase at : {Turn::ePhase::Planting, Turn::ePhase::Harvest})
        for (int seatIdx = 0; seatIdx < gs.NumPlayers(); ++seatIdx) {
            Player& p = gs.Players[static_cast<std::size_t>(seatIdx)];
            // The phase is written into the game because IsUsable judges by gs; the trial value is
            // replaced once the search is over.
            gs.Turn.Phase = at;
            for (const CardRef& ref : p.Field) {
                const Card& c = ref.GetCard(gs.GetCardIndex());
                // The card counts for one and each usable Advancement on it for one more, so a
                // usable card with two usable Advancements scores 3.
                int usable = IsUsable(ref, p, gs) ? 1 : 0;
                for (const AdvancementRef& a : c.AdvancementRefs()) usable += IsUsable(a, p, gs, ref.Key()) ? 1 : 0;
                const bool leader = !c.AdvancementRefs().empty() &&
                                    c.AdvancementRefs()[0].GetAdvancement(gs.GetAdvancementIndex()).IsLeader();
                // Strictly greater, so on a tie the earlier find stays: 2 in Planting is not
                // replaced by 2 in Harvest, but 3 is. A leader card leaves best at 0, so a later
                // card with something to play still wins. With nothing playable, seat 0's leader
                // is chosen again in the second pass and the phase ends as Harvest.
                if (usable > best || (best == 0 && leader && seatIdx == 0))
                    card = ref.ID, owner = seatIdx, phase = at, best = std::max(best, usable);
            }
        }
        // Leaves the game in the phase in which the chosen card scored, since the dialog opens on
        // this state later.
        gs.Turn.Phase = phase;
        std::cout << "ability card " << card << " of seat " << owner << " with " << best << " to play\n";
        // The owner is passed along because the best card may belong to another seat than 0.
        open = [d, card, owner, &gs] { d->Open(owner, card, gs); };
        dialog = d, layoutName = "KTSelectAdvancementDialogRoot";
    } else if (which == "ability-upgrade") {
        // Seat 0's leader card in its harvest, with Mana to spare for the upgrade (a gift of this
        // picture's own turn).
        auto* d = new KTSelectAdvancementDialogRoot(services, container);
        gs.Turn.Phase = Turn::ePhase::Harvest;
        int32_t card = kNullCardId;
        // Without a break the last leader card on the field is taken; if there is none, the null
        // ID goes to Open.
        for (int32_t id : field) {
            const Card& c = gs.GetCardIndex().Get(id);
            if (!c.AdvancementRefs().empty() && c.AdvancementRefs()[0].GetAdvancement(gs.GetAdvancementIndex()).IsLeader())
                card = id;
        }
        // The amount is a cost, so minus 20 leaves the seat with 20 more Mana. It is entered
        // before the dialog opens and reads the seat's means.
        player.CurrentTurnTransactions.push_back(
            Transaction(Currency{}.With(&Currency::Mana, -20), Transaction::ePCardType::AbilityInvokation));
        open = [d, card, &gs] { d->Open(0, card, gs); };
        dialog = d, layoutName = "KTSelectAdvancementDialogRoot";
    } else if (which == "spirit-to-wild" || which == "spirit-to-wild-refused") {
        auto* d = new KTPlayerResourceModifyDialogRoot(services, container);
        const bool tarn = !player.TarnCards.empty();
        // The tarn card is preferred, then the first field card, then the null ID. The tarn flag
        // also chooses the card kind given to Open, so the two have to agree.
        const int32_t source = tarn ? player.TarnCards.front().ID : (field.empty() ? kNullCardId : field.front());
        // These amounts are made up for the picture and not taken from the seat. They include one
        // sky spirit, which the selection after Open relies on.
        const Currency held = Currency{}.With(&Currency::AnimalSpirit, 2).With(&Currency::SkySpirit, 1).With(&Currency::WildSpirit, 1);
        // The refused form: the question asked again after the rules refused the last answer.
        if (which == "spirit-to-wild-refused") d->ShowRefusal(QStringLiteral("ui_answer_refused"));
        open = [d, tarn, source, held, &gs] {
            d->Open(0, gs, held, tarn ? ePCard::TarnCard : ePCard::Card, source, Currency{}.With(&Currency::Mana, 1));
            d->SelectResource(KTPlayerResourceModifyDialogRoot::Sky);
        };
        dialog = d, layoutName = "KTPlayerResourceModifyDialogRoot";
    } else if (which == "flip-amulet") {
        auto* d = new KTFlipAmuletDialogRoot(services, container);
        // The seat's own amulet comes first, then the first one listed from the index, and the
        // null ID if there is neither; in that last case the name stays a question mark.
        const int32_t amulet = player.AmuletRef ? player.AmuletRef->ID : (amulets.empty() ? kNullCardId : amulets.front());
        QString name = QStringLiteral("?");
        if (amulet != kNullCardId)
            name = QString::fromStdString(lookup(gs.GetAmuletIndex().Get(amulet).Data().NameKey()));
        // The placeholder is filled in here, so the dialog receives a finished sentence along with
        // the name.
        const QString message = context.Text("ui_flip_amulet_msg").replace("{{amuletName}}", name);
        open = [d, amulet, name, message, &gs] { d->Open(0, name, message, amulet, gs); };
        dialog = d, layoutName = "KTFlipAmuletDialogRoot";
    } else {
        turn = new KTPlayerTurnDialogRoot(services, container);
        open = [turn, &gs] { turn->StartTurnDialog(gs, 1); };
        layoutName = "KTPlayerTurnDialogRoot";
    }
    // The turn dialog is kept in a pointer of its own type, so the cast gives both cases a common
    // one. From here on root stands for whichever was built.
    QQuickItem* root = dialog ? static_cast<QQuickItem*>(dialog) : turn;
    QQmlComponent component(&host.engine(), QUrl("qrc:/kt/decision-dialogs/" + layoutName + ".qml"));
    // The dialog goes in as an initial property, so the layout's bindings find it on their first
    // evaluation instead of reading null.
    std::unique_ptr<QQuickItem> layout(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"dialog", QVariant::fromValue<QObject*>(root)}})));
    // Catches a file that failed to load as well as a root object that is not an item, since the
    // cast turns both into null.
    if (!layout) {
        std::cerr << component.errorString().toStdString() << "\n";
        return 1;
    }
    // This sets only the visual parent. Ownership stays with the unique_ptr, which is why the
    // layout is released by hand at the end.
    layout->setParentItem(root);
    auto fit = [&] { root->setSize(container->size()); };
    // Root is the context object of both connections, so they are dropped when it is deleted and
    // fit is not called on a dead item.
    QObject::connect(container, &QQuickItem::widthChanged, root, fit);
    QObject::connect(container, &QQuickItem::heightChanged, root, fit);
    // The signals report only later changes, so the first size has to be set by hand.
    fit();

    // The first pad press shows the cursor where the run starts it.
    std::function<void()> pad = [] {};
    // Each cast gives null for another kind of dialog, and also when dialog itself is null for the
    // turn dialog. Where none matches, pad stays the empty function and its step does nothing.
    if (auto* two = qobject_cast<DualSelectionDialogRoot*>(dialog)) pad = [two] { two->Pad().Move(0, 1); };
    if (auto* ability = qobject_cast<KTSelectAdvancementDialogRoot*>(dialog)) pad = [ability] { ability->Pad().Move(0, 1); };
    if (auto* priority = qobject_cast<KTAdvancementPrioritySelectDialogRoot*>(dialog))
        pad = [priority] { priority->Pad().Move(0, 1); };
    if (auto* wyrm = qobject_cast<KTBurrowWyrmDialogRoot*>(dialog)) pad = [wyrm] { wyrm->Pad().Move(0, 1); };
    const bool withPad = args.isSet("pad");

    // Read once settled, before the picture: every text beside the cards whole and legible, and
    // no warning of the layout on the way.
    const QmlWarnings qmlWarnings;
    // Set by the text reading and by the warnings loop; either one turns a successful run into
    // exit code 1.
    bool unreadable = false;
    // Runs at 1.15 seconds, after the pad step at 1.0 and before the last step at 1.2, so a text
    // is judged in the state the picture shows.
    const std::function<void()> read = [&] {
        if (!args.isSet("check-texts")) return;
        for (const board_tools::ReadText& t : board_tools::UnreadableTextsBesideCards(root)) {
            std::cerr << "kt-dialogs-gallery: " << which.toStdString() << " at " << size.width() << "x" << size.height()
                      << ": cannot be read: " << board_tools::DescribeText(t).toStdString() << "\n";
            unreadable = true;
        }
    };
    // Opened once the window is up; the fades and glows have settled a second later.
    const int rc = RunWindowScreenshotScript(app, host, size, args.value("screenshots"),
                                             QStringLiteral("dialog-%1%2").arg(which, withPad ? "-pad" : ""),
                                             withPad ? std::vector<ScreenshotStep>{{0.1, open}, {1.0, pad}, {1.15, read}, {1.2, {}}}
                                                     : std::vector<ScreenshotStep>{{0.1, open}, {1.15, read}, {1.2, {}}});
    // The layout goes first because its bindings refer to the dialog, which is deleted next. Both
    // are gone before the services, the host and the game they use.
    layout.reset();
    delete root;
    if (args.isSet("check-texts"))
        for (const std::string& warning : qmlWarnings.All()) {
            std::cerr << "kt-dialogs-gallery: " << which.toStdString() << " at " << size.width() << "x" << size.height()
                      << ": the layout logged: " << warning << "\n";
            unreadable = true;
        }
    // A failure of the script keeps its own code; the text check decides only when the script
    // returned 0.
    return rc != 0 ? rc : unreadable ? 1 : 0;
}
