#include "foundation/launch_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt {
namespace {

TEST(LaunchLinks, DesktopLinkFromTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "kessatarn://"},
        {{"/noaudio"}, "kessatarn://"},
        {{"invitekey=ABC123"}, "kessatarn://invite/ABC123"},
        {{"invitekey=first", "x", "invitekey=second"}, "kessatarn://invite/second"},
        {{"invitekey=first", "-invitekey=ignored", " invitekey=ignored"},
         "kessatarn://invite/first"},
        {{"invitekey="}, "kessatarn://invite/"},
        {{"INVITEKEY=upper"}, "kessatarn://"},
        {{"kessatarn://invite/R00M_1"}, "kessatarn://invite/R00M_1"},
        {{"invitekey=first", "kessatarn://invite/link"}, "kessatarn://invite/link"},
        {{"kessatarn://invite/link", "invitekey=last"}, "kessatarn://invite/last"},
        {{"otherscheme://invite/x"}, "kessatarn://"},
    };
    for (const Case& c : cases) {
        StandaloneLaunchURLService service("kessatarn", c.args);
        EXPECT_EQ(service.LaunchURL(), c.expected) << c.expected;
    }
}

TEST(LaunchLinks, AndroidReportsEachNewLinkOnceOnResume) {
    std::string intent = "kessatarn://invite/start";
    AndroidLaunchURLService service([&intent] { return intent; });
    EXPECT_EQ(service.LaunchURL(), "kessatarn://invite/start");

    std::vector<std::string> reported;
    service.SetOpenURLCallback([&](const std::string& url) { reported.push_back(url); });
    service.OnResume();  // the start link is never reported
    EXPECT_TRUE(reported.empty());

    intent = "kessatarn://invite/A";
    service.OnResume();
    service.OnResume();
    EXPECT_EQ(reported, (std::vector<std::string>{"kessatarn://invite/A"}));

    // A link that arrives with no callback only updates LaunchURL, and is reported at the first
    // resume once a callback is set.
    service.SetOpenURLCallback({});
    intent = "kessatarn://invite/B";
    service.OnResume();
    EXPECT_EQ(service.LaunchURL(), "kessatarn://invite/B");
    service.SetOpenURLCallback([&](const std::string& url) { reported.push_back(url); });
    service.OnResume();
    EXPECT_EQ(reported.back(), "kessatarn://invite/B");

    intent.clear();  // no link: nothing reported
    service.OnResume();
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(service.LaunchURL(), "");

    AndroidLaunchURLService noLink([] { return std::string(); });
    EXPECT_EQ(noLink.LaunchURL(), "");
}

TEST(LaunchLinks, IOSAndNull) {
    IOSLaunchURLService ios("kessatarn://invite/X");
    ios.OnOpenURL("kessatarn://invite/Y");  // no callback: only updates the link
    EXPECT_EQ(ios.LaunchURL(), "kessatarn://invite/Y");
    std::string got;
    ios.SetOpenURLCallback([&](const std::string& url) { got = url; });
    ios.OnOpenURL("kessatarn://invite/Z");
    EXPECT_EQ(got, "kessatarn://invite/Z");

    NullLaunchURLService null;
    null.SetOpenURLCallback([&](const std::string& url) { got = url; });
    null.OnOpenURL("kessatarn://invite/W");
    EXPECT_EQ(null.LaunchURL(), "");
    EXPECT_EQ(got, "kessatarn://invite/Z");
}

}  // namespace
}  // namespace kt
