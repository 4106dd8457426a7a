#include "setup/game_setup.h"  // first: the rules headers before Qt's
#include "ui/dialogs/reorder_dialog.h"  // the dialogs' own item types

#include "app/game_table.h"

#include "engine/log.h"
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
QQuickItem* GameTable::Page() const { return Canvas() ? Canvas()->parentItem() : nullptr; }

}  // namespace kt
