// The title's settings: the support page's consent and links, and the crash reporter that the
// composition root hands the captured errors to.

#include "app/tests/front_end_fixture.h"

#include <fstream>
#include <string>
#include <vector>

#include "app/settings_dialogs.h"
#include "engine/log.h"
#include "telemetry/analytics.h"
#include "telemetry/crash_report.h"

namespace kt::testing {
namespace {

TEST(SupportPage, TheFeedbackMailsSubjectHasItsSpacesEscapedAndOnlyAPlainAddressIsTaken) {
    struct Case {
        const char* text;
        const char* escaped;
    } escapes[] = {{"Kessa Tarn Feedback", "Kessa%20Tarn%20Feedback"},
                   {"a+b c", "a%2Bb%20c"},
                   {"ça & co?", "%C3%A7a%20%26%20co%3F"},
                   {"", ""}};
    for (const Case& c : escapes)
        EXPECT_EQ(KTSupportSettingsDialogRoot::EscapeText(QString::fromUtf8(c.text)).toStdString(), c.escaped) << c.text;

    EXPECT_EQ(KTSupportSettingsDialogRoot::FeedbackLink(" help@kessatarn.example ").toStdString(),
              "mailto:help@kessatarn.example?subject=Kessa%20Tarn%20Feedback");
    // Anything that would bend the mail (more addressees, a body of its own) or is no address.
    for (const char* bad : {"", "help", "help@kessatarn.example?cc=all@example.org", "a@b.org&body=x",
                            "a@b.org, c@d.org", "mailto:a@b.org"}) {
        ScopedLogCapture log;
        EXPECT_TRUE(KTSupportSettingsDialogRoot::FeedbackLink(bad).isEmpty()) << bad;
    }
}

class RecordingAnalytics final : public IAnalytics {
public:
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const AnalyticsProps&, const AnalyticsProps&) override {}
    bool EnableUserID() const override { return userId; }
    void SetUserIdEnabled(bool on) override { calls.push_back(std::string("user id ") + (on ? "on" : "off")), userId = on; }
    void SetIPAddressEnabled(bool on) override { calls.push_back(std::string("address ") + (on ? "on" : "off")); }
    std::vector<std::string> calls;
    bool userId = false;
};

class RecordingReporter final : public IIssueReporter {
public:
    void ReportInternalError(const std::string&) override {}
    void SetUserDataEnabled(bool on) override { calls.push_back(on); }
    std::vector<bool> calls;
};

class SettingsTest : public FrontEndTest {
protected:
    SettingsTest() {
        onBound = [this](const std::string& step, AppContext& c) {
            if (step != "FrontEnd") return;
            c.frontEnd->analytics = &analytics;
            c.frontEnd->issueReporter = &reporter;
            c.frontEnd->openUrl = [this](const QString& url) { opened.push_back(url.toStdString()); };
        };
    }
    // The settings menu open over the title, then its support page.
    KTSupportSettingsDialogRoot* OpenSupportPage() {
        KTTitleDialogRoot* title = BootToTitle();
        if (!title) return nullptr;
        title->SettingsButtonPressed();
        EXPECT_TRUE(host.StepUntil([&] { return title->Settings() && title->Settings()->IsShown(); }, 900));
        if (!title->Settings()) return nullptr;
        title->Settings()->ShowSupportDialog();
        auto page = [&] { return qobject_cast<KTSupportSettingsDialogRoot*>(title->Settings()->Page("KTSupportSettingsDialogRoot")); };
        EXPECT_TRUE(host.StepUntil([&] { return page() && page()->IsShown(); }, 900));
        return page();
    }
    RecordingAnalytics analytics;
    RecordingReporter reporter;
    std::vector<std::string> opened;
};

TEST_F(SettingsTest, TheConsentTogglesSwitchTheBackEndsUserDataAndAreStored) {
    KTSupportSettingsDialogRoot* page = OpenSupportPage();
    ASSERT_TRUE(page);
    // Nothing stored: both toggles show off.
    for (const char* toggle : {"analyticsToggle", "bugReportsToggle"}) {
        QQuickItem* item = FindItem(page, QString::fromLatin1(toggle));
        ASSERT_TRUE(item) << toggle;
        EXPECT_FALSE(item->property("checked").toBool()) << toggle;
    }
    page->OnAnalyticsToggled(true);
    page->OnBugReportsToggled(true);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"user id on", "address on"}));
    EXPECT_EQ(reporter.calls, std::vector<bool>{true});
    EXPECT_TRUE(context->prefs->GetBool(AnalyticsSettings::PrefsKeySendUserData, false));
    EXPECT_TRUE(context->prefs->GetBool(IssueReportingSettings::PrefsKeySendUserData, false));
    page->OnAnalyticsToggled(false);
    page->OnBugReportsToggled(false);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"user id on", "address on", "user id off", "address off"}));
    EXPECT_EQ(reporter.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(context->prefs->GetBool(AnalyticsSettings::PrefsKeySendUserData, true));
    EXPECT_FALSE(context->prefs->GetBool(IssueReportingSettings::PrefsKeySendUserData, true));
    // No deployment names a support address or a policy: there are no links to open.
    EXPECT_FALSE(page->FeedbackLinked());
    EXPECT_FALSE(page->PrivacyLinked());
    page->ShowFeebackDialog();
    page->OnPrivacyPolicyPressed();
    EXPECT_TRUE(opened.empty());
}

// Every switch of a page stands inside its row at every size: at 1024x768 a row was lower than
// its switch, which then stood above the row, outside its list's view.
TEST_F(SettingsTest, EachSwitchStandsInsideItsRowAtEverySize) {
    KTSupportSettingsDialogRoot* page = OpenSupportPage();
    ASSERT_TRUE(page);
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080), QSize(1366, 1024)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        host->window()->resize(size);
        host->container()->setSize(QSizeF(size));
        host.Steps(5);
        for (const char* toggle : {"analyticsToggle", "bugReportsToggle"}) {
            QQuickItem* item = FindItem(page, QString::fromLatin1(toggle));
            ASSERT_TRUE(item && item->parentItem() && item->parentItem()->parentItem()) << toggle;
            QQuickItem* row = item->parentItem()->parentItem();
            const QRectF inRow = item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(inRow.top(), 0) << toggle << " stands above its row";
            EXPECT_LE(inRow.bottom(), row->height()) << toggle << " stands below its row";
        }
    }
}

TEST_F(FrontEndTest, AnErrorCapturedInTheProgramReachesTheCrashReporter) {
    const auto settings = std::filesystem::temp_directory_path() / ("kt_crash_settings_" + std::to_string(::getpid()) + ".json");
    // A reporter that is configured, on a loopback port that nothing answers.
    std::ofstream(settings) << R"({"crashReportUri": "http://127.0.0.1:9/reports", "crashReportKey": "test"})";
    platform.settingsFile = settings;
    BootToTitle();
    std::filesystem::remove(settings);
    ASSERT_TRUE(context->issueReporting.Rest);
    const std::size_t before = context->issueReporting.Rest->CachedCount();
    Log::Error("A card's question found no answer");
    host.Step();
    // Kept for posting (and for the next run, should this one end before it is sent).
    EXPECT_EQ(context->issueReporting.Rest->CachedCount(), before + 1);
}

}  // namespace
}  // namespace kt::testing
