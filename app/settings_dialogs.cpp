/*
 * Runs the settings menu of the title screen and its pages: a page is loaded at its first press,
 * filled from the stored values, slid in and slid out again. A press goes through OpenPage to
 * LoadPage the first time and later straight to Open, whose routine calls the virtual InitPanel
 * before the content becomes visible. InitPanel hands the page's panel its services and callbacks,
 * and the controls write back through those or through the page's own handlers. The _shown flag
 * and IsTransitioning together decide whether Open and HideDialog act. Handlers test the FrontEnd
 * services they use for null and skip the part that needs a missing one.
 */
#include "app/settings_dialogs.h"

#include <QRegularExpression>
#include <QUrl>

#include "app/game_mode.h"
#include "app/general_dialogs.h"
#include "app/kessa_tarn_settings.h"
#include "engine/log.h"
#include "foundation/player_prefs.h"
#include "telemetry/analytics.h"
#include "telemetry/crash_report.h"
#include "ui/cards/widgets/button_tooltip.h"
#include "ui/cards/widgets/tooltip.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/layout/resolution.h"
#include "ui/framework/scene_director.h"
#include "ui/framework/settings/settings.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/host/tween.h"

namespace kt {

namespace {

// The overlays come and go by their contents: hiding the root itself would stop its routines.
void ShowContent(QQuickItem* root, bool shown) {
    for (QQuickItem* child : root->childItems()) child->setVisible(shown);
}

SettingsUI::Services PanelServices(const FrontEnd& app) {
    return {app.audio, app.fps, app.localisation, app.prefs};
}

}  // namespace

// ---- a page ------------------------------------------------------------------------------------

void KTSettingsPageRoot::componentComplete() {
    // The base runs first; then the items are looked up once and held in guarded pointers, which
    // turn null if an item is destroyed. A page without a veil or a settings panel is valid, hence
    // the null tests further down.
    TitleOverlayDialog::componentComplete();
    _panel = FindItem(this, QStringLiteral("panel"));
    _veil = FindItem(this, QStringLiteral("veil"));
    _settingsUI = findChild<SettingsUI*>();
    ShowContent(this, false);
}

// Puts the panel and the veil in their hidden state, so that the first opening has a defined start
// to slide and fade from.
void KTSettingsPageRoot::PreGo() {
    TitleOverlayDialog::PreGo();
    if (_panel) {
        _panel->setProperty("offset", SlidingPanelRoot::kHiddenX);
        _panel->setOpacity(0);
    }
    if (_veil) _veil->setOpacity(0);
}

// Emits only on a real change, so bindings on "shown" are not evaluated again for nothing.
void KTSettingsPageRoot::SetShown(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    emit shownChanged();
}

void KTSettingsPageRoot::Open() {
    // A press during a slide is dropped, not queued: a second routine would start rival tweens on
    // the same offset and opacity.
    if (!Context() || _shown || IsTransitioning()) return;
    Context()->host->routines().Start(this, Show(), "SettingsPage.Show");
}

void KTSettingsPageRoot::HideDialog() {
    // The click sounds before the test below, so a press that comes too early to close the page is
    // still heard.
    if (App()) App()->Play(KTSFXEvent::Click);
    if (!Context() || !_shown || IsTransitioning()) return;
    Context()->host->routines().Start(this, Hide(), "SettingsPage.Hide");
}

// Called at each opening, so it has to bear being repeated. Overrides add their own controls and
// call this version for the shared part; whether they do so before or after their own work
// matters, as the game and graphics pages show.
void KTSettingsPageRoot::InitPanel() {
    if (!_settingsUI || !App()) return;
    // Services go in ahead of both Init calls, which read the stored values through them.
    _settingsUI->SetServices(PanelServices(*App()));
    // The language of every panel, then the panel's own controls.
    _settingsUI->SettingsUI::Init();
    // The qualified call above is bound to the base version; this one goes to the override of the
    // actual panel.
    _settingsUI->Init();
}

Routine KTSettingsPageRoot::ShowRoutine() {
    // Filling comes before showing, so the controls never appear with the values of the previous
    // opening.
    InitPanel();
    ShowContent(this, true);
    TweenRunner& tweens = Context()->host->tweens();
    // These tweens are started without being awaited and therefore run side by side; the wait
    // below has the same length and covers them all.
    if (_panel) {
        tweens.Property(_panel, "offset", SlidingPanelRoot::kShownX, SlidingPanelRoot::kSlideSeconds)->SetEase(Ease::InOutCubic);
        tweens.Fade(_panel, 1, SlidingPanelRoot::kSlideSeconds);
    }
    if (_veil) tweens.Fade(_veil, kVeilOpacity, SlidingPanelRoot::kSlideSeconds);
    co_await WaitSeconds(SlidingPanelRoot::kSlideSeconds);
    // Set only once the slide is over. Until then HideDialog sees a page that is not shown and
    // does nothing but click.
    SetShown(true);
}

// Mirrors ShowRoutine with the flag at the other end: "shown" turns false as the slide begins, so
// listeners can react while the page is still leaving.
Routine KTSettingsPageRoot::HideRoutine() {
    SetShown(false);
    TweenRunner& tweens = Context()->host->tweens();
    if (_veil) tweens.Fade(_veil, 0, SlidingPanelRoot::kSlideSeconds);
    if (_panel) {
        tweens.Fade(_panel, 0, SlidingPanelRoot::kSlideSeconds);
        // Awaiting the slide keeps the content visible until the panel is off the screen; hiding
        // it earlier would cut the animation short.
        co_await tweens.Property(_panel, "offset", SlidingPanelRoot::kHiddenX, SlidingPanelRoot::kSlideSeconds)->SetEase(Ease::InOutCubic);
    }
    ShowContent(this, false);
    co_await NextFrame{};
}

void KTSettingsPageRoot::FocusGained() {
    TitleOverlayDialog::FocusGained();
    // Registration follows the focus and is undone in FocusLost, so a page lying underneath does
    // not answer for tooltips. Pages that leave Tooltips() at its default skip both.
    if (TooltipSettingsPanel* tips = Tooltips()) tips->RegisterUIDelegates();
}

void KTSettingsPageRoot::FocusLost() {
    TitleOverlayDialog::FocusLost();
    if (TooltipSettingsPanel* tips = Tooltips()) tips->UnregisterUIDelegates();
}

// ---- the pages ---------------------------------------------------------------------------------

void KTAudioSettingsDialogRoot::InitPanel() { KTSettingsPageRoot::InitPanel(); }

// The accessors and the reset handler are installed before the base call at the end, because that
// call runs the panel's Init, which fills the controls from them.
void KTGameSettingsDialogRoot::InitPanel() {
    auto* panel = qobject_cast<KTGameSettingsUI*>(_settingsUI.data());
    FrontEnd* app = App();
    if (panel && app && app->settings) {
        KessaTarnGlobalSettings* s = app->settings;
        // The panel names the settings; each is stored at once by the game's settings.
        panel->SetGameSettings(
            {[s](const std::string& name) {
                 // These names are a contract with the panel, and the setter below repeats the
                 // list. A new setting needs a line in both; a name found in neither is logged,
                 // reads as false and stores nothing.
                 if (name == "UsableCardPromptsEnabled") return s->UsableCardPromptsEnabled();
                 if (name == "PurchasableCardsPromptEnabled") return s->PurchasableCardsPromptEnabled();
                 if (name == "PurchasableCardsPromptFertileSoil") return s->PurchasableCardsPromptFertileSoil();
                 if (name == "CannotUndoPurchaseWarningPromptEnabled") return s->CannotUndoPurchaseWarningPromptEnabled();
                 if (name == "AutomaticPlayerSwitching") return s->AutomaticPlayerSwitching();
                 if (name == "EnableChatFilter") return s->EnableChatFilter();
                 Log::Error("The game settings have no setting " + name);
                 return false;
             },
             [s](const std::string& name, bool on) {
                 if (name == "UsableCardPromptsEnabled") s->SetUsableCardPromptsEnabled(on);
                 else if (name == "PurchasableCardsPromptEnabled") s->SetPurchasableCardsPromptEnabled(on);
                 else if (name == "PurchasableCardsPromptFertileSoil") s->SetPurchasableCardsPromptFertileSoil(on);
                 else if (name == "CannotUndoPurchaseWarningPromptEnabled") s->SetCannotUndoPurchaseWarningPromptEnabled(on);
                 else if (name == "AutomaticPlayerSwitching") s->SetAutomaticPlayerSwitching(on);
                 else if (name == "EnableChatFilter") s->SetEnableChatFilter(on);
                 else Log::Error("The game settings have no setting " + name);
             }},
            // No platform in this build restricts chat.
            [] { return false; });
        // The panel keeps the callback beyond this call, so it holds a guarded pointer and checks
        // it before use instead of capturing the page itself.
        QPointer<KTGameSettingsDialogRoot> self(this);
        panel->SetAchievementReset(
            [self](std::function<void(bool)> answer) {
                FrontEnd* front = self ? self->App() : nullptr;
                if (!front || !front->dialogs || !front->host) return;
                auto asked = front->dialogs->RunChoiceDialog(self, front->Text(QStringLiteral("ui_button_reset")),
                                                             front->Text(QStringLiteral("settings_reset_achievements_confirm")));
                // The lambda captures nothing and takes its data as parameters on purpose:
                // parameters are copied into the coroutine's frame, while captures would vanish
                // with the temporary lambda at the first suspension.
                front->host->routines().Start(self, [](auto asked, std::function<void(bool)> answer) -> Routine {
                    co_await *asked;
                    // Cancelling counts as "no", and the result is read only when the dialog was
                    // not cancelled.
                    answer(!asked->Cancelled() && asked->Result());
                }(asked, std::move(answer)), "ResetAchievementsConfirm");
            },
            app->resetAchievements);
    }
    KTSettingsPageRoot::InitPanel();
}

// Exposed as a CONSTANT property, so QML gets no signal if the handler is set later; it has to be
// there before the page's bindings are evaluated.
bool KTGameSettingsDialogRoot::AchievementsResettable() const { return App() && App()->resetAchievements; }

TooltipSettingsPanel* KTGameSettingsDialogRoot::Tooltips() { return qobject_cast<KTGameSettingsUI*>(_settingsUI.data()); }

KTGraphicsSettingsDialogRoot::~KTGraphicsSettingsDialogRoot() = default;

// Here the base goes first, since the controllers below work on items of the page and not through
// the panel. They are built anew at each opening, and assigning the new one destroys the one from
// the opening before.
void KTGraphicsSettingsDialogRoot::InitPanel() {
    KTSettingsPageRoot::InitPanel();
    FrontEnd* app = App();
    // Without stored preferences no controller is made, and the handlers below then find null
    // pointers and change nothing.
    if (!app || !app->prefs) return;
    if (app->resolutions && app->display)
        _display = std::make_unique<DisplayResolutionController>(*app->resolutions, *app->prefs, *app->display,
                                                                 [app](const QString& key) { return app->Text(key); },
                                                                 /*hasModeList=*/false);
    _fastMode = std::make_unique<FastModeController>(*app->prefs, FindItem(this, QStringLiteral("fastModeToggle")));
    _particles = std::make_unique<ParticlesController>(*app->prefs, FindItem(this, QStringLiteral("particlesToggle")));
    // The toggles are started after construction, each with its item already bound to it.
    _fastMode->Start();
    _particles->Start();
    if (app->fps) {
        _performance = std::make_unique<PerformanceModeController>(*app->fps, FindItem(this, QStringLiteral("performanceSlider")));
        _performance->Start();
    }
    ShowDisplay();
}

// Copies the controller's state to the controls, then announces it for the bound properties. With
// no controller the toggle is off and the index is -1, meaning no selection.
void KTGraphicsSettingsDialogRoot::ShowDisplay() {
    if (QQuickItem* toggle = FindItem(this, QStringLiteral("windowedToggle"))) toggle->setProperty("checked", Windowed());
    if (QQuickItem* combo = FindItem(this, QStringLiteral("resolutionCombo")))
        combo->setProperty("currentIndex", SelectedResolution());
    emit displayChanged();
}

QStringList KTGraphicsSettingsDialogRoot::ResolutionOptions() const { return _display ? _display->ResolutionOptions() : QStringList(); }
int KTGraphicsSettingsDialogRoot::SelectedResolution() const { return _display ? _display->SelectedResolution() : -1; }
bool KTGraphicsSettingsDialogRoot::Windowed() const { return _display && _display->Windowed(); }
// A phone's game always fills its screen: no window to choose there.
bool KTGraphicsSettingsDialogRoot::DisplayInteractable() const {
    // Needs a controller that allows changes and a host of the desktop variant; a single missing
    // link in the chain makes the controls inactive.
    return _display && _display->Interactable() && App() && App()->host && App()->host->variant() == PlatformVariant::Desktop;
}

void KTGraphicsSettingsDialogRoot::SelectResolution(int index) {
    // The index already in force is dropped. A list that reports back the value ShowDisplay has
    // just written thus causes neither a click nor a second change of mode.
    if (!_display || index == _display->SelectedResolution()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    _display->SelectScreenResOption(index);
    // Reads the state back from the controller, so the controls show what it settled on and not
    // merely what was asked for.
    ShowDisplay();
}

void KTGraphicsSettingsDialogRoot::SetWindowed(bool windowed) {
    // Same guard as in SelectResolution, against the echo of the toggle that ShowDisplay writes.
    if (!_display || windowed == _display->Windowed()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    _display->SetWindowedToggle(windowed);
    ShowDisplay();
}

void KTGraphicsSettingsDialogRoot::CommitFastMode() {
    if (App()) App()->Play(KTSFXEvent::Click);
    if (_fastMode) _fastMode->Commit();
}

void KTGraphicsSettingsDialogRoot::CommitParticles() {
    if (App()) App()->Play(KTSFXEvent::Click);
    if (_particles) _particles->Commit();
}

void KTGraphicsSettingsDialogRoot::CommitPerformance() {
    // Unlike the two toggles this makes no click. The controller exists only where there is a
    // frame rate service.
    if (_performance) _performance->OnPerformanceSliderChanged();
}

bool KTSocialSettingsDialogRoot::CommunityLinked() const { return App() && !App()->communityUrl.empty(); }

void KTSocialSettingsDialogRoot::OnCommunityPressed() {
    FrontEnd* app = App();
    if (!app) return;
    app->Play(KTSFXEvent::Click);
    if (!app->communityUrl.empty() && app->openUrl) app->openUrl(QString::fromStdString(app->communityUrl));
}

// ---- support -----------------------------------------------------------------------------------

void KTSupportSettingsDialogRoot::PreGo() {
    KTSettingsPageRoot::PreGo();
    // The stored consent, once: the toggles then follow the player's presses.
    FrontEnd* app = App();
    // A value never stored reads as false: without an explicit yes there is no consent.
    const bool analytics = app && app->prefs && app->prefs->GetBool(AnalyticsSettings::PrefsKeySendUserData, false);
    const bool reports = app && app->prefs && app->prefs->GetBool(IssueReportingSettings::PrefsKeySendUserData, false);
    if (QQuickItem* toggle = FindItem(this, QStringLiteral("analyticsToggle"))) toggle->setProperty("checked", analytics);
    if (QQuickItem* toggle = FindItem(this, QStringLiteral("bugReportsToggle"))) toggle->setProperty("checked", reports);
}

// Applies the choice to the running service first and then stores it, so it holds at once and
// after a restart. User id and IP address go together under the one consent, and the choice is
// stored even where no analytics service runs.
void KTSupportSettingsDialogRoot::OnAnalyticsToggled(bool on) {
    FrontEnd* app = App();
    if (!app) return;
    app->Play(KTSFXEvent::Click);
    if (app->analytics) {
        app->analytics->SetUserIdEnabled(on);
        app->analytics->SetIPAddressEnabled(on);
    }
    if (app->prefs) {
        app->prefs->SetBool(AnalyticsSettings::PrefsKeySendUserData, on);
        // Saved at once, so the choice does not depend on a later save.
        app->prefs->Save();
    }
}

// The same order as for analytics, with the consent kept under its own key, so one can be given
// without the other.
void KTSupportSettingsDialogRoot::OnBugReportsToggled(bool on) {
    FrontEnd* app = App();
    if (!app) return;
    app->Play(KTSFXEvent::Click);
    if (app->issueReporter) app->issueReporter->SetUserDataEnabled(on);
    if (app->prefs) {
        app->prefs->SetBool(IssueReportingSettings::PrefsKeySendUserData, on);
        app->prefs->Save();
    }
}

bool KTSupportSettingsDialogRoot::PrivacyLinked() const { return App() && !App()->privacyPolicyUrl.empty(); }
bool KTSupportSettingsDialogRoot::FeedbackLinked() const { return App() && !App()->supportEmail.empty(); }

void KTSupportSettingsDialogRoot::OnPrivacyPolicyPressed() {
    FrontEnd* app = App();
    if (!app) return;
    app->Play(KTSFXEvent::Click);
    if (!app->privacyPolicyUrl.empty() && app->openUrl) app->openUrl(QString::fromStdString(app->privacyPolicyUrl));
}

void KTSupportSettingsDialogRoot::ShowFeebackDialog() {
    if (App()) App()->Play(KTSFXEvent::Click);
    Log::Debug("Requesting feedback");
    SendFeedbackViaEmailClient();
}

void KTSupportSettingsDialogRoot::SendFeedbackViaEmailClient() {
    FrontEnd* app = App();
    if (!app || !app->openUrl) return;
    // An empty link means no usable address; nothing is opened then.
    const QString link = FeedbackLink(app->supportEmail);
    if (!link.isEmpty()) app->openUrl(link);
}

// Example: "a+b c" becomes "a%2Bb c", then "a%2Bb+c" and at last "a%2Bb%20c". A plus in the text
// is already "%2B" before the replacements, so each "+" they meet stands for a space.
QString KTSupportSettingsDialogRoot::EscapeText(const QString& text) {
    // Form escaping writes a space as "+"; the mail programs want "%20".
    QString escaped = QString::fromUtf8(QUrl::toPercentEncoding(text, " "));
    escaped.replace(QLatin1Char(' '), QLatin1Char('+'));
    escaped.replace(QStringLiteral("+"), QStringLiteral("%20"));
    return escaped;
}

QString KTSupportSettingsDialogRoot::FeedbackLink(const std::string& supportEmail) {
    // Only a plain address: anything that would bend the link (a query, a second address) is refused.
    const QString address = QString::fromStdString(supportEmail).trimmed();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    if (!plain.match(address).hasMatch()) {
        // An empty address just means that none is configured and passes silently; only a
        // malformed one is worth a warning.
        if (!address.isEmpty()) Log::Warning("The support address " + supportEmail + " is not a mail address");
        return {};
    }
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + EscapeText(QString::fromUtf8(kFeedbackSubject));
}

// ---- the menu ----------------------------------------------------------------------------------

const std::vector<QString>& KTSettingsDialogRoot::PageTypes() {
    static const std::vector<QString> types = {
        "KTAudioSettingsDialogRoot",  "KTGameSettingsDialogRoot",    "KTGraphicsSettingsDialogRoot",
        "KTSocialSettingsDialogRoot", "KTSupportSettingsDialogRoot"};
    // The same strings are passed to OpenPage by the Show methods in the header and serve as keys
    // in _pages, so a renamed root type has to change in both places.
    return types;
}

QString KTSettingsDialogRoot::BuildVersion() const { return QStringLiteral("v") + QString::fromUtf8(kProgramVersion); }

Routine KTSettingsDialogRoot::HideRoutine() {
    // Sent before the slide, so that the title can bring its own menu back while this one leaves.
    emit hiding();
    // A page left open goes with the menu.
    for (auto& [type, page] : _pages)
        if (page && page->IsShown()) page->HideDialog();
    // The credits are not kept in _pages; whether they are open is judged by the visibility of
    // their "body" item.
    if (QQuickItem* body = _credits ? FindItem(_credits, QStringLiteral("body")) : nullptr; body && body->isVisible())
        _credits->Close();
    co_await KTSettingsPageRoot::HideRoutine();
}

KTSettingsPageRoot* KTSettingsDialogRoot::Page(const QString& rootType) const {
    // Uses find, not operator[], so asking for an unknown type adds no entry. A page destroyed
    // since loading comes back as null too, through its QPointer.
    const auto it = _pages.find(rootType);
    return it == _pages.end() ? nullptr : it->second.data();
}

void KTSettingsDialogRoot::OpenPage(const QString& rootType) {
    FrontEnd* app = App();
    if (!app || !app->host) return;
    app->Play(KTSFXEvent::Click);
    if (KTSettingsPageRoot* page = Page(rootType)) {
        page->Open();
        return;
    }
    // A second press while the page still loads is dropped.
    if (_loading.contains(rootType)) return;
    // Marked before the routine starts, so the guard holds from the first press on.
    _loading.insert(rootType);
    app->host->routines().Start(this, LoadPage(rootType), "SettingsMenu.LoadPage");
}

// The type is taken by value because the routine outlives the caller's string, a temporary in the
// Show methods.
Routine KTSettingsDialogRoot::LoadPage(QString rootType) {
    FrontEnd* app = App();
    auto op = app->director->AddNewScene(rootType);
    co_await op;
    auto* page = op->RootAs<KTSettingsPageRoot>();
    // Cleared before the null test, so that a failed load can be tried again by another press.
    _loading.erase(rootType);
    if (!page) {
        Log::Error("The settings page " + rootType.toStdString() + " did not load");
        co_return;
    }
    // Nothing suspends between the erase and this line, so a press finds the type either loading
    // or loaded and cannot start a second load.
    _pages[rootType] = page;
    // Open returns silently when the page has no context, so the page must be ready before it is
    // called.
    co_await page->Ready();
    page->Open();
}

void KTSettingsDialogRoot::ShowCreditsDialog() {
    FrontEnd* app = App();
    if (!app || !app->host) return;
    app->Play(KTSFXEvent::Click);
    // Same three cases as OpenPage: loaded, still loading, or to be loaded. As _credits is a
    // guarded pointer, a destroyed dialog is simply loaded again.
    if (_credits) {
        _credits->Open();
        return;
    }
    if (_creditsLoading) return;
    _creditsLoading = true;
    app->host->routines().Start(this, LoadCredits(), "SettingsMenu.LoadCredits");
}

Routine KTSettingsDialogRoot::LoadCredits() {
    auto op = App()->director->AddNewScene(QStringLiteral("KTCreditsDialogRoot"));
    co_await op;
    _credits = op->RootAs<KTCreditsDialogRoot>();
    // Released before the null test, so a failed load does not block the next press.
    _creditsLoading = false;
    if (!_credits) co_return;
    co_await _credits->Ready();
    _credits->Open();
}

}  // namespace kt
