// The lesson's hooks on the full board (the player HUDs, the markets, the purchase flows): the
// sections it shows are shown, and the player's presses on the section keys reach the lesson.

#include <gtest/gtest.h>

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's
#include "ui/board/area/player_area.h"
#include "ui/delegate/purchase_flows.h"
#include "ui/tutorial/board_tutorial_ui.h"
#include "ui/tutorial/tutorial_overlay.h"

namespace kt {
namespace {

TEST(BoardTutorialUIOnTheBoard, ShowsTheSectionsTheLessonNamesAndHearsThePlayersPresses) {
    test::FullBoard b;
    TutorialOverlay overlay;
    std::vector<int32_t> heard;
    BoardTutorialUI::Services services;
    services.SectionShown = [&heard](int32_t section) { heard.push_back(section); };
    BoardTutorialUI lesson(overlay, *b.delegate, b.State(), services);
    lesson.WatchSections();
    KTPlayerAreaSceneRoot* area = b.delegate->GetPlayerAreaSceneRoot();
    ASSERT_NE(area, nullptr);
    const int32_t seat = area->GetCurrentViewedPlayer();
    PlayerHUD* hud = area->GetPlayerHUD(seat);
    ASSERT_NE(hud, nullptr);

    // The lesson's own switch shows the section, and a purchase's flight that ends afterwards
    // does not put back what the HUD showed before it.
    b.delegate->Purchases().SaveCurrentHUDView(seat);
    lesson.SwitchViewedPlayerHUDSection(PlayerHUDSection::TARNS);
    EXPECT_TRUE(hud->TarnsShown());
    b.delegate->Purchases().RevertToSavedHUDView();
    EXPECT_TRUE(hud->TarnsShown());

    // The player's press on the field key is heard, once.
    hud->ShowSectionFromButton(0);
    EXPECT_TRUE(hud->FieldShown());
    hud->ShowSectionFromButton(0);
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 0}));
}

}  // namespace
}  // namespace kt
