#pragma once
// The settings of the title screen: the menu of pages (audio, game, graphics, social, support and
// the credits) and the pages themselves.
//
// The menu slides in from the right edge over the title; each entry loads its page the first
// time it is pressed and keeps it for the life of the title. A page slides in over the menu,
// which stays behind a light veil. The controls on a page are the settings panels: a page fills
// them from the stored values each time it opens, and every change is stored (and takes effect)
// at once, so closing a page has nothing left to save. Cancel closes the page on top first, then
// the menu.

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "engine/routine.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/layout/resolution.h"
#include "ui/framework/settings/settings.h"

namespace kt {

class KTCreditsDialogRoot;
class TooltipSettingsPanel;

// A title page: its panel (the item named "panel") slides in from the right, over a veil (the item
// named "veil", where it has one), and back out; its settings panel (the child named "settingsUI",
// where it has one) is filled from the stored values at every opening.
class KTSettingsPageRoot : public TitleOverlayDialog {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool shown READ IsShown NOTIFY shownChanged)
public:
    static constexpr double kVeilOpacity = 0.3;
    using TitleOverlayDialog::TitleOverlayDialog;

    // Shows the page (the menu calls it) and closes it (the back button and cancel).
    void Open();
    Q_INVOKABLE void HideDialog();
    bool IsShown() const { return _shown; }
    bool Busy() const { return _busy; }
    SettingsUI* Panel() const { return _settingsUI; }

signals:
    void shownChanged();

protected:
    void componentComplete() override;
    void PreGo() override;
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override { HideDialog(); }
    void FocusGained() override;
    void FocusLost() override;
    // Gives the panel its services and the stored values; called at every opening.
    virtual void InitPanel();
    // The panel's tooltips while the page holds the focus (none: no tooltips of its own).
    virtual TooltipSettingsPanel* Tooltips() { return nullptr; }

    QPointer<SettingsUI> _settingsUI;

private:
    void SetShown(bool shown);
    QPointer<QQuickItem> _panel, _veil;
    bool _shown = false;
    bool _busy = false;
};

class KTAudioSettingsDialogRoot : public KTSettingsPageRoot {
    Q_OBJECT
public:
    using KTSettingsPageRoot::KTSettingsPageRoot;

protected:
    void InitPanel() override;
};

// The game's prompts and play aids, the language and resetting the achievements (asked first).
class KTGameSettingsDialogRoot : public KTSettingsPageRoot {
    Q_OBJECT
    Q_PROPERTY(bool achievementsResettable READ AchievementsResettable CONSTANT)
public:
    using KTSettingsPageRoot::KTSettingsPageRoot;
    bool AchievementsResettable() const;

protected:
    void InitPanel() override;
    TooltipSettingsPanel* Tooltips() override;
};

// Screen mode and resolution, fast mode, particles and the performance mode.
class KTGraphicsSettingsDialogRoot : public KTSettingsPageRoot {
    Q_OBJECT
    Q_PROPERTY(QStringList resolutionOptions READ ResolutionOptions NOTIFY displayChanged)
    Q_PROPERTY(int selectedResolution READ SelectedResolution NOTIFY displayChanged)
    Q_PROPERTY(bool windowed READ Windowed NOTIFY displayChanged)
    Q_PROPERTY(bool displayInteractable READ DisplayInteractable NOTIFY displayChanged)
public:
    using KTSettingsPageRoot::KTSettingsPageRoot;
    ~KTGraphicsSettingsDialogRoot() override;

    QStringList ResolutionOptions() const;
    int SelectedResolution() const;
    bool Windowed() const;
    bool DisplayInteractable() const;
    Q_INVOKABLE void SelectResolution(int index);
    Q_INVOKABLE void SetWindowed(bool windowed);
    // The toggles and the slider store their value when they change.
    Q_INVOKABLE void CommitFastMode();
    Q_INVOKABLE void CommitParticles();
    Q_INVOKABLE void CommitPerformance();

signals:
    void displayChanged();

protected:
    void InitPanel() override;

private:
    // The window's state on the toggle and the list.
    void ShowDisplay();
    std::unique_ptr<DisplayResolutionController> _display;
    std::unique_ptr<FastModeController> _fastMode;
    std::unique_ptr<ParticlesController> _particles;
    std::unique_ptr<PerformanceModeController> _performance;
};

// A link to the players' community.
class KTSocialSettingsDialogRoot : public KTSettingsPageRoot {
    Q_OBJECT
    Q_PROPERTY(bool communityLinked READ CommunityLinked CONSTANT)
public:
    using KTSettingsPageRoot::KTSettingsPageRoot;
    Q_INVOKABLE void OnCommunityPressed();
    bool CommunityLinked() const;
};

// Consent to personal data in analytics and crash reports, the privacy policy and feedback by mail.
class KTSupportSettingsDialogRoot : public KTSettingsPageRoot {
    Q_OBJECT
    Q_PROPERTY(bool feedbackLinked READ FeedbackLinked CONSTANT)
    Q_PROPERTY(bool privacyLinked READ PrivacyLinked CONSTANT)
public:
    static constexpr const char* kFeedbackSubject = "Kessa Tarn Feedback";
    using KTSettingsPageRoot::KTSettingsPageRoot;

    Q_INVOKABLE void OnAnalyticsToggled(bool on);
    Q_INVOKABLE void OnBugReportsToggled(bool on);
    Q_INVOKABLE void OnPrivacyPolicyPressed();
    Q_INVOKABLE void ShowFeebackDialog();
    void SendFeedbackViaEmailClient();
    // Form-style escaping with every space as "%20" (a mail program shows "+" as it is).
    static QString EscapeText(const QString& text);
    // The feedback mail's address: mailto with the subject; empty without a support address.
    static QString FeedbackLink(const std::string& supportEmail);
    bool FeedbackLinked() const;
    bool PrivacyLinked() const;

protected:
    void PreGo() override;
};

// The menu of settings pages: slides in like a page, without a veil, where the title's menu stands.
class KTSettingsDialogRoot : public KTSettingsPageRoot {
    Q_OBJECT
    Q_PROPERTY(QString buildVersion READ BuildVersion CONSTANT)
    Q_PROPERTY(bool communityLinked READ CommunityLinked CONSTANT)
public:
    using KTSettingsPageRoot::KTSettingsPageRoot;
    // The social page has a link to offer only where the deployment names one.
    bool CommunityLinked() const { return App() && !App()->communityUrl.empty(); }

    // The pages: the root type each entry loads.
    static const std::vector<QString>& PageTypes();

    Q_INVOKABLE void ShowAudioSettingsDialog() { OpenPage(QStringLiteral("KTAudioSettingsDialogRoot")); }
    Q_INVOKABLE void ShowGameSettingsDialog() { OpenPage(QStringLiteral("KTGameSettingsDialogRoot")); }
    Q_INVOKABLE void ShowGraphicsSettingsDialog() { OpenPage(QStringLiteral("KTGraphicsSettingsDialogRoot")); }
    Q_INVOKABLE void ShowSocialMediaDialog() { OpenPage(QStringLiteral("KTSocialSettingsDialogRoot")); }
    Q_INVOKABLE void ShowSupportDialog() { OpenPage(QStringLiteral("KTSupportSettingsDialogRoot")); }
    Q_INVOKABLE void ShowCreditsDialog();

    // A page once loaded (null before, or for a type that is no page).
    KTSettingsPageRoot* Page(const QString& rootType) const;
    KTCreditsDialogRoot* Credits() const { return _credits; }
    QString BuildVersion() const;

signals:
    // The menu starts to slide away (the title's menu comes back meanwhile).
    void hiding();

protected:
    Routine HideRoutine() override;

private:
    void OpenPage(const QString& rootType);
    Routine LoadPage(QString rootType);
    Routine LoadCredits();
    std::map<QString, QPointer<KTSettingsPageRoot>> _pages;
    std::set<QString> _loading;
    QPointer<KTCreditsDialogRoot> _credits;
    bool _creditsLoading = false;
};

}  // namespace kt
