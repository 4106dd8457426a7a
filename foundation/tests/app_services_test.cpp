// Services bound to a thread: what a test changes through the usual statics stays in its own
// services and never reaches the application's.

#include "foundation/app_services.h"

#include <gtest/gtest.h>

#include "foundation/clock.h"
#include "foundation/global_settings.h"
#include "foundation/user_service.h"

namespace kt {
namespace {

TEST(AppServices, BoundServicesKeepTheClockSettingsAndHandlersTheyAreGiven) {
    auto mine = std::make_shared<AppServices>();
    const std::string before = TamberTechGlobalSettings::inst().GameShortName;
    const std::size_t handlersBefore = AppServices::Process().UserChangedHandlers.size();
    {
        AppServices::Scope bound(mine);
        GameClock::Set(std::make_shared<FakeClock>());
        TamberTechGlobalSettings::inst().GameShortName = "mine";
        UserService::AddUserChangedHandler([] {});
        EXPECT_EQ(GameClock::Get().UtcNow(), FakeClock().UtcNow());
    }
    EXPECT_NE(mine->ClockOverride(), nullptr);
    ASSERT_TRUE(mine->Settings);
    EXPECT_EQ(mine->Settings->GameShortName, "mine");
    EXPECT_EQ(mine->UserChangedHandlers.size(), 1u);
    // The application's services saw none of it.
    EXPECT_EQ(TamberTechGlobalSettings::inst().GameShortName, before);
    EXPECT_EQ(AppServices::Process().UserChangedHandlers.size(), handlersBefore);
    EXPECT_NE(&GameClock::Get(), mine->ClockOverride());
}

}  // namespace
}  // namespace kt
