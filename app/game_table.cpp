#include "setup/game_setup.h"  // first: the rules headers before Qt's
#include "ui/dialogs/reorder_dialog.h"  // the dialogs' own item types

#include "app/game_table.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "engine/log.h"
#include "ui/delegate/board_dialog_scenes.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/host/host.h"
#include "ui/board/area/area_types.h"
#include "opponent/computer_opponent.h"
#include "ui/delegate/tools/board_view_kit.h"

namespace kt {

void RegisterGameTableTypes() {
    RegisterBoardAreaTypes();
    static const bool dialogs = [] {
        RegisterDialogItems();
        return true;
    }();
    (void)dialogs;
}

namespace {

// One of the program's own board scenes (the pause menu, the manual) from its layout on the
// board's dialog layer, the window's size, started as the director starts its scenes. Null, and
// an error in the log naming the layout, when it does not load.
QObject* MakeProgramScene(QuickHost& host, DialogContext& dialogs, QQuickItem* layer, const char* layout) {
    QQmlComponent component(&host.engine(), QUrl(QString::fromLatin1(layout)));
    QObject* made = component.beginCreate(host.engine().rootContext());
    if (!made) {
        Log::Error(std::string("The board scene ") + layout + " did not load: " + component.errorString().toStdString());
        return nullptr;
    }
    // The context before the root completes: the dialog makes its key menu from it then.
    made->setProperty("dialogContext", QVariant::fromValue<QObject*>(&dialogs));
    component.completeCreate();
    auto* root = qobject_cast<SceneRoot*>(made);
    if (!root) {
        Log::Error(std::string("The board scene ") + layout + " is not a scene");
        delete made;
        return nullptr;
    }
    root->setParentItem(layer);
    root->setParent(layer);
    FitToLayer(root, layer);
    host.routines().Start(root, root->SceneInit(), "board scene start");
    return root;
}

}  // namespace

struct GameTable::Parts {
    Parts(QuickHost& host, Theme& theme, DialogContext& dialogs, const std::filesystem::path& source)
        : catalogues(source / "assets/bundles"), kit(host, theme, source, &dialogs) {
        // The decision dialogs' own texts, asked for through the dialog context; the others as
        // before. Shared, so the context may outlive the table.
        auto own = std::make_shared<CardTexts>(CardTexts::Load({source / "assets/ui/dialog_texts.en.json"}));
        dialogs.localise = [own, before = dialogs.localise](const QString& key) {
            const std::string text = own->Get(key.toStdString());
            if (!text.starts_with("[*")) return QString::fromStdString(text);
            return before ? before(key) : key;
        };
        // The pause menu and the manual are the program's; the developer's cheat dialog is not
        // in the game.
        kit.loader->LeaveOut({BoardScene::Cheat});
        kit.loader->AddMadeScene(BoardScene::Pause, [&host, &dialogs](QQuickItem* layer) {
            return MakeProgramScene(host, dialogs, layer, "qrc:/kt/app/KTPauseDialog.qml");
        });
        kit.loader->AddMadeScene(BoardScene::Manual, [&host, &dialogs](QQuickItem* layer) {
            return MakeProgramScene(host, dialogs, layer, "qrc:/kt/app/KTManualDialogGame.qml");
        });
    }
    CardCatalogues catalogues;
    board_tools::BoardViewKit kit;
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
IBoardSceneLoader& GameTable::Loader() const { return *_parts->kit.loader; }
const CardViewServices& GameTable::Cards() const { return _parts->kit.cards; }
QQuickItem* GameTable::Canvas() const { return _parts->kit.canvas; }
QQuickItem* GameTable::DialogLayer() const { return _parts->kit.dialogs; }
void GameTable::ReleasePictures() { _parts->kit.ReleasePictures(); }
QQuickItem* GameTable::Page() const { return Canvas() ? Canvas()->parentItem() : nullptr; }

}  // namespace kt
