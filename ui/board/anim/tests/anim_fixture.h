#pragma once
// Shared set-up of the animation layers' tests: the HUD tests' services on a hand-stepped clock,
// a seeded four-seat mid-game with one HUD and switch button per seat, and a board whose widget
// places come from a table the test fills.

#include <gtest/gtest.h>

#include "ui/board/hud/tests/hud_fixture.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/anim_board.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kt::test {

// Places by widget; the HUDs and buttons the test made.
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

}  // namespace kt::test
