/*
 * Builds a table that pairs board scenes with functions making their decision dialogs. Building
 * the table creates no dialog: a root and its QML layout come into being when a maker is called
 * with a layer. The maker creates the C++ root, then loads the layout with that root as its
 * `dialog` property, and from then on the root follows the layer's size. If the layout fails, the
 * root is deleted and the caller gets null.
 */
#include "ui/dialogs/amulet_dialogs.h"  // first: the rules headers before Qt's
#include "ui/dialogs/ability_dialog.h"
#include "ui/dialogs/burrow_wyrm_dialog.h"
#include "ui/dialogs/currency_exchange_dialog.h"
#include "ui/dialogs/discount_dialog.h"
#include "ui/dialogs/flip_amulet_dialog.h"
#include "ui/dialogs/grant_dialog.h"
#include "ui/dialogs/move_advancement_dialog.h"
#include "ui/dialogs/priority_dialog.h"
#include "ui/dialogs/spirit_to_wild_dialog.h"
#include "ui/delegate/board_dialog_scenes.h"
#include "ui/dialogs/leader_dialog.h"
#include "ui/dialogs/reorder_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/dialogs/turn_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "engine/log.h"

namespace kt {

bool AttachDialogLayout(QQmlEngine& engine, QQuickItem* root, QQuickItem* layer, const QUrl& url) {
    QQmlComponent component(&engine, url);
    // The root is passed as an initial property, so the layout's bindings to `dialog` already see
    // it on their first evaluation; setting it after creation would let them run against an unset
    // value.
    QObject* made = component.createWithInitialProperties({{"dialog", QVariant::fromValue<QObject*>(root)}});
    auto* layout = qobject_cast<QQuickItem*>(made);
    if (!layout) {
        Log::Warning("The dialog layout " + url.toString().toStdString() +
                     " did not load: " + component.errorString().toStdString());
        // `made` can be null, where delete does nothing, or an object that is not a QQuickItem,
        // which would leak without this.
        delete made;
        return false;
    }
    // The two parents do different jobs: the parent item makes the layout draw inside the root,
    // the QObject parent makes the root delete it.
    layout->setParentItem(root);
    layout->setParent(root);
    FitToLayer(root, layer);
    return true;
}

void FitToLayer(QQuickItem* root, QQuickItem* layer) {
    auto fit = [root, layer] { root->setSize(layer->size()); };
    // With root as the context object, Qt drops both connections when the root is destroyed, so a
    // later resize cannot reach a dead dialog.
    QObject::connect(layer, &QQuickItem::widthChanged, root, fit);
    QObject::connect(layer, &QQuickItem::heightChanged, root, fit);
    // The signals fire on a change, so a layer that already has its final size needs this first
    // call.
    fit();
}

namespace {

// The layout of a dialog is the QML file named as its root type.
template <class Root>
std::pair<const BoardScene, BoardSceneMaker> Maker(BoardScene scene, QQmlEngine& engine,
                                                   const DecisionDialogServices& services) {
    // The scene is captured by value, but engine and services by reference, as the maker runs
    // after this function has returned.
    return {scene, [scene, &engine, &services](QQuickItem* layer) -> QObject* {
        auto* root = new Root(services, layer);
        root->setParent(layer);
        const std::string_view type = SceneRootType(scene);
        // The length is passed along because a string_view need not end in a null character.
        const QUrl url(QStringLiteral("qrc:/kt/decision-dialogs/") +
                       QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())) + QStringLiteral(".qml"));
        if (!AttachDialogLayout(engine, root, layer, url)) {
            delete root;
            return nullptr;
        }
        return root;
    }};
}

}  // namespace

std::map<BoardScene, BoardSceneMaker> DecisionDialogScenes(QQmlEngine& engine,
                                                           const DecisionDialogServices& services) {
    return {
        Maker<KTSelectCardDialogRoot>(BoardScene::SelectCard, engine, services),
        Maker<KTSelectLeaderDialogRoot>(BoardScene::SelectLeader, engine, services),
        Maker<KTSelectAmuletDialogRoot>(BoardScene::SelectAmulet, engine, services),
        Maker<KTAmuletDialogRoot>(BoardScene::Amulet, engine, services),
        Maker<KTReorderCardsDialogRoot>(BoardScene::ReorderCards, engine, services),
        Maker<KTPlayerTurnDialogRoot>(BoardScene::PlayerTurn, engine, services),
        Maker<KTSelectAdvancementDialogRoot>(BoardScene::SelectAdvancement, engine, services),
        Maker<KTPlayerResourceModifyDialogRoot>(BoardScene::PlayerResourceModify, engine, services),
        Maker<KTFlipAmuletDialogRoot>(BoardScene::FlipAmulet, engine, services),
        Maker<KTCardAbilityAndResourceModifyDialogRoot>(BoardScene::CardAbilityAndResourceModify, engine, services),
        Maker<KTMoveAdvancementDialogRoot>(BoardScene::MoveAdvancement, engine, services),
        Maker<KTBurrowWyrmDialogRoot>(BoardScene::BurrowWyrm, engine, services),
        Maker<KTAdvancementPrioritySelectDialogRoot>(BoardScene::AdvancementPrioritySelect, engine, services),
        Maker<KTDiscountAdvancementDialogRoot>(BoardScene::DiscountAdvancement, engine, services),
        Maker<KTCurrencyExchangeDialogRoot>(BoardScene::CurrencyExchange, engine, services),
    };
}

}  // namespace kt
