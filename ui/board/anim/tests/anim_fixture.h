#pragma once
// Shared set-up of the animation layers' tests: the HUD tests' services on a hand-stepped clock
// (frames of 0.01 s), a copy of the seeded four-seat mid-game with one HUD and switch button per
// seat, and a board whose widget places come from a table: seat 0's field cards in a row along
// the bottom, its Tarn cards above them, the section buttons at the right and the switch buttons
// along the top.

#include <gtest/gtest.h>

#include "ui/board/hud/tests/hud_fixture.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/anim_board.h"
#include "ui/board/anim/anim_services.h"
#include "ui/cards/market/market_cards.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kt::test {

inline constexpr double kAnimFrame = 0.01;

class TableBoard final : public IAnimBoard {
public:
    std::vector<PlayerHUD*> huds;
    std::vector<SwitchPlayerButton*> buttons;
    std::map<const QObject*, AnimPlace> places;
    PlayerHUD* GetHUD(int seat) const override {
        return seat >= 0 && seat < static_cast<int>(huds.size()) ? huds[static_cast<std::size_t>(seat)] : nullptr;
    }
    SwitchPlayerButton* GetPlayerButton(int seat) const override {
        return seat >= 0 && seat < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(seat)] : nullptr;
    }
    std::optional<AnimPlace> PlaceOf(const QObject* widget) const override {
        const auto it = places.find(widget);
        if (it == places.end()) return std::nullopt;
        return it->second;
    }
};

class AnimTest : public HUDTest {
protected:
    static constexpr QPointF kCentre{960, 540};

    AnimTest() {
        gs = game->State().Clone();
        anim.cards = services;
        anim.time = &time;
        anim.fastMode = &fast;
        anim.audio = &audio;
        for (int seat = 0; seat < gs->NumPlayers(); ++seat) {
            buttons.push_back(std::make_unique<SwitchPlayerButton>(&tweens, services.Clans(), nullptr));
            huds.push_back(MakeHUD(*gs, seat, buttons.back().get()));
            huds.back()->SetShown(seat == 0);
            board.huds.push_back(huds.back().get());
            board.buttons.push_back(buttons.back().get());
            board.places[buttons.back().get()] = {QPointF(600 + 250 * seat, 60), QSizeF(250, 84)};
        }
        PlaceSeat(0);
        market = std::make_unique<CommonsAdvancementCard>(services, marketSlots, nullptr);
        market->Root()->ParentOrigin = QPointF(1000, 960);
        market->Root()->ParentScale = 0.5;
    }
    // Seat `seat`'s field and Tarn widgets, and its section buttons, where its HUD draws them.
    void PlaceSeat(int seat) {
        PlayerHUD& hud = *huds[static_cast<std::size_t>(seat)];
        int i = 0;
        for (DeckCardUI* w : hud.GetAllFieldCards()) board.places[w] = {QPointF(300 + 160 * i++, 700), QSizeF(110, 160)};
        i = 0;
        for (QObject* w : hud.TarnList()->ActiveViews()) board.places[w] = {QPointF(300 + 160 * i++, 400), QSizeF(110, 160)};
        board.places[hud.FieldButton()] = {QPointF(1800, 300), QSizeF(250, 62)};
        board.places[hud.TarnsButton()] = {QPointF(1800, 374), QSizeF(250, 62)};
    }
    // Shows seat 0's field (0), its Tarn section (1), or another seat's HUD instead (-1).
    void View(int section) {
        HUD(0).SetShown(section >= 0);
        if (section == 0) HUD(0).ShowField(false);
        if (section == 1) HUD(0).ShowTarns(false);
    }
    Player& P(int seat) { return gs->Players[static_cast<std::size_t>(seat)]; }
    PlayerHUD& HUD(int seat) { return *huds[static_cast<std::size_t>(seat)]; }
    // A fresh Advancement of the game, not yet anyone's.
    AdvancementRef NewAdvancement(const std::string& name = "AnimTestAdvancement") {
        Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*D(name, Currency{}), eSlot::Upper);
        return AdvancementRef(adv);
    }
    void Frame() {
        time.Advance(kAnimFrame);
        tweens.Step();
        scheduler.Tick();
    }
    // Runs to its end (at most `limit` s); the seconds it took, or -1 when it did not end.
    double RunTimed(Routine routine, double limit = 10, const std::function<void(double)>& each = {}) {
        const double start = time.time();
        RoutineJobPtr job = scheduler.Start(std::move(routine));
        while (job->Running() && time.time() - start < limit) {
            Frame();
            if (each) each(time.time() - start);
        }
        EXPECT_NE(job->Status(), RoutineJobStatus::Failed) << job->Error();
        return job->Running() ? -1 : time.time() - start;
    }
    static double Dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

    static void SetUpTestSuite() { game = MidGame().release(); }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    static inline SeededBoardGame* game = nullptr;

    std::unique_ptr<GameState> gs;
    FastMode fast;
    AnimServices anim;
    RoutineScheduler scheduler;
    std::vector<std::unique_ptr<SwitchPlayerButton>> buttons;
    std::vector<std::unique_ptr<PlayerHUD>> huds;
    TableBoard board;
    MarketSlots marketSlots;
    std::unique_ptr<CommonsAdvancementCard> market;
};

}  // namespace kt::test
