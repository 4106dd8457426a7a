#pragma once
// Shared set-up of the board tests: games of chosen seats and sets (local, hot seat, online as
// a player or a spectator), and a scene loader that hands in the player area from its layout
// and a plain object for every other scene, counting what was asked for.

#include <gtest/gtest.h>

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "controller/tests/controller_test_support.h"
#include "controller/testing/in_memory_room.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/tests/controller_test_support.h"
#include "controller/testing/in_memory_room.h"
#include "engine/scheduler.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/delegate/board_menus.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/theme/theme.h"

namespace kt::test {

struct Seat {
    ePlayerType type = ePlayerType::Human;
    std::string onlineId;  // online games only
};

inline std::shared_ptr<GameConfig> BoardConfig(std::vector<Seat> seats, eGameType type = eGameType::Local,
                                               Expansions sets = Expansions::None,
                                               Expansions leaders = Expansions::None,
                                               Expansions amulets = Expansions::None, bool soak = false) {
    PlayerConfigs players;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        std::optional<std::string> id;
        if (!seats[i].onlineId.empty()) id = seats[i].onlineId;
        players.push_back(std::make_shared<GamePlayerConfig>(static_cast<int32_t>(i), seats[i].type,
                                                             "Seat" + std::to_string(i), AIDifficulty::Easy, id,
                                                             false));
    }
    auto config = std::make_shared<GameConfig>(players, type, 7, eVPScalar::Standard, 1, sets, leaders, amulets,
                                               soak ? std::make_shared<SoakConfig>(false, false, false) : nullptr);
    config->GameID = "board-test";
    return config;
}

// An online game as seen from `localId`'s peer; a spectator is a member of the room with no seat.
struct OnlineGame {
    InMemoryRoomHub hub;
    InMemoryRoom* room = nullptr;
    std::unique_ptr<InMemoryNetService> net;
    Game game;

    OnlineGame(std::vector<Seat> seats, const std::string& localId, bool spectator) {
        for (const Seat& s : seats)
            if (s.type == ePlayerType::Human && s.onlineId != localId) hub.Join(s.onlineId);
        room = &hub.Join(localId);
        if (spectator)
            for (KTNetRoomMember& m : room->CurrentState().Members)
                if (m.Id == localId) m.Type = NetMemberType::Spectator;
        net = std::make_unique<InMemoryNetService>(room);
        game = NewGame(BoardConfig(std::move(seats), eGameType::Network), nullptr, nullptr, net.get());
    }
};

// Hands the player area in from its real layout and a plain object for every other scene, all
// at once or when Deliver is called.
// The pause menu and the manual as the board sees them: open from their opening until the test
// (or the board) closes them.
class FakePauseMenu final : public QObject, public IBoardPauseMenu {
public:
    void MountMenu(PauseMenuHooks h) override { hooks = std::move(h); }
    void OpenMenu() override { open = true; }
    void CloseMenu() override { open = false; }
    bool IsPaused() const override { return open; }
    bool open = false;
    PauseMenuHooks hooks;
};

class FakeManual final : public QObject, public IBoardManual {
public:
    void OpenManual() override { open = true; }
    void CloseManual() override { open = false; }
    bool ManualOpen() const override { return open; }
    bool open = false;
};

class FakeSceneLoader final : public IBoardSceneLoader {
public:
    explicit FakeSceneLoader(bool immediate = true) : _immediate(immediate) {
        testing::EnsureApplication();
        RegisterBoardAreaTypes();
        engine = std::make_unique<QQmlEngine>();
        // The layouts take their colours and sizes from the theme, as on the game's own engine.
        engine->rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
    }
    ~FakeSceneLoader() override {
        for (auto& o : _made) delete o.data();
    }
    void Load(BoardScene scene, Delivered delivered) override {
        requested.push_back(scene);
        _pending.push_back({scene, std::move(delivered)});
        if (_immediate) DeliverAll();
    }
    bool AllDelivered() const override { return _pending.empty(); }
    // `reversed`: the last asked for arrives first, as loads of different lengths may.
    void DeliverAll(bool reversed = false) {
        auto pending = std::move(_pending);
        _pending.clear();
        if (reversed) std::reverse(pending.begin(), pending.end());
        for (auto& [scene, delivered] : pending) {
            QObject* root = Make(scene);
            if (onDelivered) onDelivered(scene, root);
            delivered(root);
        }
    }

    std::vector<BoardScene> requested;
    std::function<void(BoardScene, QObject*)> onDelivered;
    Theme theme;  // before the engine, whose bindings read it to the end
    // Makes a scene instead of the plain object (null: the plain object after all).
    std::function<QObject*(BoardScene)> make;
    std::unique_ptr<QQmlEngine> engine;

private:
    QObject* Make(BoardScene scene) {
        QObject* root = make ? make(scene) : nullptr;
        if (root) {
        } else if (scene == BoardScene::Pause) {
            root = new FakePauseMenu;
        } else if (scene == BoardScene::Manual) {
            root = new FakeManual;
        } else if (scene == BoardScene::PlayerArea) {
            QQmlComponent c(engine.get(), QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml"));
            root = c.create();
            EXPECT_NE(root, nullptr) << c.errorString().toStdString();
        } else {
            root = new QQuickItem;
            root->setObjectName(QString::fromUtf8(SceneRootType(scene).data()));
        }
        _made.emplace_back(root);
        return root;
    }
    bool _immediate;
    std::vector<std::pair<BoardScene, Delivered>> _pending;
    std::vector<QPointer<QObject>> _made;
};

// Runs `routine` on its own scheduler, a frame at a time, until it ends; false when it had not
// ended after `frames`.
inline bool RunFrames(Routine routine, int frames = 60) {
    RoutineScheduler s;
    auto job = s.Start(std::move(routine));
    for (int i = 0; i < frames && job->Running(); ++i) s.Tick();
    return !job->Running();
}

// Plays cards from the seat's deck into its field until it has spoiled.
inline void Spoil(Player& p) {
    while (!p.HasSpoiled() && !p.Deck.empty()) {
        p.Field.push_back(p.Deck.back());
        p.Deck.pop_back();
    }
    ASSERT_TRUE(p.HasSpoiled());
}

}  // namespace kt::test
