// SIGINT and SIGTERM become a request the GUI thread answers, and the old handlers come back.
#include "ui/host/termination.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <csignal>

#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

void (*HandlerOf(int number))(int) {
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

TEST(TerminationSignals, InterruptAndTerminateAskTheProgramToEndThenTheOldHandlersReturn) {
    testing::EnsureApplication();
    for (int number : {SIGINT, SIGTERM}) {
        auto* before = HandlerOf(number);
        {
            TerminationSignals watch;
            ASSERT_TRUE(watch.Active());
            QSignalSpy requested(&watch, &TerminationSignals::requested);
            ASSERT_EQ(::raise(number), 0);  // the process survives it
            ASSERT_TRUE(requested.wait(2000));
            EXPECT_EQ(requested.takeFirst().at(0).toInt(), number);

            TerminationSignals second;  // one per process: the second stays out of the way
            EXPECT_FALSE(second.Active());
        }
        EXPECT_EQ(HandlerOf(number), before);
    }
}

}  // namespace
}  // namespace kt
