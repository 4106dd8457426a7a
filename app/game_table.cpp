#include "debug/game_setup.h"  // first: the rules headers before Qt's

#include "app/game_table.h"

#include "opponent/computer_opponent.h"
#include "ui/delegate/tools/board_view_kit.h"

namespace kt {

struct GameTable::Parts {
    Parts(QuickHost& host, Theme& theme, const std::filesystem::path& source)
        : catalogues(source / "assets/bundles"), kit(host, theme, source) {}
    CardCatalogues catalogues;
    board_tools::BoardViewKit kit;
};

GameTable::GameTable(QuickHost& host, Theme& theme, const std::filesystem::path& source)
    : _parts(std::make_unique<Parts>(host, theme, source)) {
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
QQuickItem* GameTable::Page() const { return Canvas() ? Canvas()->parentItem() : nullptr; }

}  // namespace kt
