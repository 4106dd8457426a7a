#include "debug/game_setup.h"  // first: the rules headers before Qt's
#include "ui/dialogs/amulet_dialogs.h"
#include "ui/dialogs/leader_dialog.h"
#include "ui/dialogs/reorder_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/dialogs/turn_dialog.h"

#include "app/game_table.h"

#include <QQmlComponent>

#include "engine/log.h"
#include "ui/board/area/area_types.h"
#include "opponent/computer_opponent.h"
#include "ui/delegate/tools/board_view_kit.h"

namespace kt {

namespace {

// The board's three scenes from the kit's loader; the decision dialogs made here, each a C++
// root with its layout as a child filling it.
class GameSceneLoader final : public IBoardSceneLoader {
public:
    GameSceneLoader(QQmlEngine& engine, IBoardSceneLoader& board, QQuickItem* parent, DecisionDialogServices services)
        : _engine(engine), _board(board), _parent(parent), _services(std::move(services)) {}

    void Load(BoardScene scene, Delivered delivered) override {
        QQuickItem* root = nullptr;
        QString layout;
        switch (scene) {
            case BoardScene::SelectCard: root = new KTSelectCardDialogRoot(_services, _parent); layout = "KTSelectCardDialogRoot"; break;
            case BoardScene::SelectLeader: root = new KTSelectLeaderDialogRoot(_services, _parent); layout = "KTSelectLeaderDialogRoot"; break;
            case BoardScene::SelectAmulet: root = new KTSelectAmuletDialogRoot(_services, _parent); layout = "KTSelectAmuletDialogRoot"; break;
            case BoardScene::ReorderCards: root = new KTReorderCardsDialogRoot(_services, _parent); layout = "KTReorderCardsDialogRoot"; break;
            case BoardScene::PlayerTurn: root = new KTPlayerTurnDialogRoot(_services, _parent); layout = "KTPlayerTurnDialogRoot"; break;
            default: _board.Load(scene, std::move(delivered)); return;
        }
        QQmlComponent component(&_engine, QUrl("qrc:/kt/decision-dialogs/" + layout + ".qml"));
        auto* item = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"dialog", QVariant::fromValue<QObject*>(root)}}));
        if (!item) {
            Log::Warning("The dialog " + layout.toStdString() + " did not load: " + component.errorString().toStdString());
            delete root;
            delivered(nullptr);
            return;
        }
        // The layout goes with its root (the delegate deletes the roots it was given).
        item->setParentItem(root);
        item->setParent(root);
        root->setParent(_parent.data());
        auto fit = [root, parent = _parent] {
            if (parent) root->setSize(parent->size());
        };
        QObject::connect(_parent, &QQuickItem::widthChanged, root, fit);
        QObject::connect(_parent, &QQuickItem::heightChanged, root, fit);
        fit();
        delivered(root);
    }
    bool AllDelivered() const override { return _board.AllDelivered(); }

private:
    QQmlEngine& _engine;
    IBoardSceneLoader& _board;
    QPointer<QQuickItem> _parent;
    DecisionDialogServices _services;
};

}  // namespace

void RegisterGameTableTypes() {
    RegisterBoardAreaTypes();
    static const bool dialogs = [] {
        RegisterDialogItems();
        return true;
    }();
    (void)dialogs;
}

struct GameTable::Parts {
    Parts(QuickHost& host, Theme& theme, DialogContext& dialogs, const std::filesystem::path& source)
        : catalogues(source / "assets/bundles"),
          kit(host, theme, source),
          dialogTexts(CardTexts::Load({source / "assets/bundles/locale/en.json", source / "assets/ui/dialog_texts.en.json",
                                       source / "assets/bundles/cards/texts_en.json",
                                       source / "assets/bundles/starwick/texts_en.json",
                                       source / "assets/bundles/briarmoor/texts_en.json",
                                       source / "assets/bundles/skyloom/texts_en.json"})) {
        DecisionDialogServices services;
        services.cards = kit.cards;
        services.cards.texts = dialogTexts.Lookup();
        services.context = &dialogs;
        // The decision dialogs' own texts, asked for through the dialog context; the others as
        // before. Shared, so the context may outlive the table.
        auto own = std::make_shared<CardTexts>(CardTexts::Load({source / "assets/ui/dialog_texts.en.json"}));
        dialogs.localise = [own, before = dialogs.localise](const QString& key) {
            const std::string text = own->Get(key.toStdString());
            if (!text.starts_with("[*")) return QString::fromStdString(text);
            return before ? before(key) : key;
        };
        loader = std::make_unique<GameSceneLoader>(host.engine(), *kit.loader, kit.canvas, services);
    }
    CardCatalogues catalogues;
    board_tools::BoardViewKit kit;
    CardTexts dialogTexts;
    std::unique_ptr<GameSceneLoader> loader;
};

GameTable::GameTable(QuickHost& host, Theme& theme, DialogContext& dialogs, const std::filesystem::path& source)
    : _parts(std::make_unique<Parts>(host, theme, dialogs, source)) {
    if (QQuickItem* page = Page()) page->setVisible(false);
}

GameTable::~GameTable() = default;

GameControllerRunner::Services GameTable::RunnerServices() const {
    GameControllerRunner::Services s;
    s.ComputerOpponent = &ComputerOpponent::Instance();
    s.LoadCatalogue = _parts->catalogues.Loader();
    s.Sets = _parts->catalogues.Modules();
    return s;
}

std::shared_ptr<const ComponentRepository> GameTable::BaseCatalogue() const { return _parts->catalogues.Base(); }
const ActionKindList& GameTable::Kinds() const { return _parts->catalogues.Kinds(); }
Expansions GameTable::BuiltSets() const { return _parts->catalogues.BuiltSets(); }
IBoardSceneLoader& GameTable::Loader() const { return *_parts->loader; }
const CardViewServices& GameTable::Cards() const { return _parts->kit.cards; }
QQuickItem* GameTable::Canvas() const { return _parts->kit.canvas; }
QQuickItem* GameTable::Page() const { return Canvas() ? Canvas()->parentItem() : nullptr; }

}  // namespace kt
