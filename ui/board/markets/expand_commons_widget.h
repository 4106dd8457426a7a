#pragma once
// The market toggles: three toggles in one group (collapsed, Tarn market, Advancement market), so
// at most one market is open at a time, and the two commands that open a market.
//
// A toggle reports only a real change. Switching one on switches the others of the group off
// first (each reporting), then reports itself. The reports:
//
//   Tarn or Advancement toggle   when both market toggles end up off, the collapsed toggle goes
//                                back on (its report collapses the markets) and this one says
//                                nothing more; else, unless the board set the toggle itself
//                                (the one-shot silence), a click, the analytics message and the
//                                board's expand call for that market with the toggle's state
//   collapsed toggle             on: a click, the analytics message and both markets closed;
//                                off while both market toggles are off: back on
//
// The board sets a toggle itself after a swipe opened a market on the phone
// (TurnOnTarnsToggle / TurnOnAdvancementsToggle): the widget then follows without calling back.
// The input actions "UIExpandTarns" and "UIExpandAdvancements" flip the market toggles.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QQuickItem>
#include <QString>

#include <functional>

#include "ui/board/markets/market_input.h"

namespace kt {

class FrameDriver;
class IAudioService;
class PubSubService;

class ExpandCommonsWidget : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool unexpandOn READ UnexpandOn NOTIFY togglesChanged)
    Q_PROPERTY(bool tarnsOn READ TarnsOn NOTIFY togglesChanged)
    Q_PROPERTY(bool advancementsOn READ AdvancementsOn NOTIFY togglesChanged)
    Q_PROPERTY(bool unexpandShown READ UnexpandShown NOTIFY togglesChanged)
    Q_PROPERTY(bool placeholderShown READ PlaceholderShown NOTIFY togglesChanged)
public:
    static constexpr const char* INPUT_ACTION_EXPAND_TARNS = "UIExpandTarns";
    static constexpr const char* INPUT_ACTION_EXPAND_ADVANCEMENTS = "UIExpandAdvancements";
    enum class Toggle { Unexpand = 0, Tarns = 1, Advancements = 2 };

    struct Services {
        IMarketInput* input = nullptr;    // none: the toggles move and call nobody
        IAudioService* audio = nullptr;   // none: silent
        PubSubService* pubSub = nullptr;  // none: no analytics
        FrameDriver* frames = nullptr;    // none: the input actions are not watched
        // Whether the named input action's button was released this frame.
        std::function<bool(const QString&)> buttonReleased;
    };

    explicit ExpandCommonsWidget(QQuickItem* parent = nullptr);
    ~ExpandCommonsWidget() override;

    // The first-run set-up: the collapsed toggle on, the input actions watched every frame.
    virtual void Setup(const Services& services);

    // The layout's press on a toggle: an off toggle goes on; an on toggle goes off only where the
    // group allows every toggle off.
    Q_INVOKABLE void press(int toggle);

    virtual void OnExpandTarnsToggled(bool on);
    virtual void OnExpandAdvancementsToggled(bool on);
    virtual void OnUnexpandToggled(bool on);
    // The board's swipe expansion on the phone: the toggle follows without the widget reporting.
    virtual void TurnOnAdvancementsToggle();
    virtual void TurnOnTarnsToggle();
    // The input actions: flip that toggle.
    void ToggleTarns() { Flip(Toggle::Tarns); }
    void ToggleAdvancements() { Flip(Toggle::Advancements); }

    bool IsOn(Toggle t) const { return _on[static_cast<int>(t)]; }
    bool UnexpandOn() const { return IsOn(Toggle::Unexpand); }
    bool TarnsOn() const { return IsOn(Toggle::Tarns); }
    bool AdvancementsOn() const { return IsOn(Toggle::Advancements); }
    // The closing toggle shows only while a market is open: at rest there is nothing to close.
    virtual bool UnexpandShown() const { return !UnexpandOn(); }
    virtual bool PlaceholderShown() const { return false; }
    bool PreventMessageSend() const { return _preventMessageSend; }

signals:
    void togglesChanged();

protected:
    // Whether the group lets its last toggle go off.
    bool allowSwitchOff = false;
    const Services& Svc() const { return _services; }

private:
    // Sets a toggle as a press or the code would: switching one on switches the others off
    // first; every real change reports.
    void SetIsOn(Toggle t, bool on);
    void Flip(Toggle t) { SetIsOn(t, !IsOn(t)); }
    void Report(Toggle t);
    // The common part of the two market toggles' reports.
    void MarketToggled(bool on, void (IMarketInput::*expand)(bool, bool), bool tarns);
    void Click();

    Services _services;
    bool _on[3] = {false, false, false};
    bool _preventMessageSend = false;
    int _hook = -1;
};

// The phone's form: on a tablet every toggle may be off and the collapsed toggle shows while a
// market is open; on a phone a placeholder stands where it would be and one market is always open.
class ExpandCommonsWidgetMobile : public ExpandCommonsWidget {
    Q_OBJECT
    Q_PROPERTY(bool tablet READ IsTablet WRITE SetTablet NOTIFY togglesChanged)
public:
    using ExpandCommonsWidget::ExpandCommonsWidget;
    void SetTablet(bool tablet) {
        _tablet = tablet;
        allowSwitchOff = tablet;
        emit togglesChanged();
    }
    bool IsTablet() const { return _tablet; }
    bool UnexpandShown() const override { return _tablet && ExpandCommonsWidget::UnexpandShown(); }
    bool PlaceholderShown() const override { return !_tablet; }

private:
    bool _tablet = false;
};

// Two commands a layout or the tutorial binds to open a market.
class MarketAutoExpand : public QObject {
    Q_OBJECT
public:
    explicit MarketAutoExpand(IMarketInput* input = nullptr, QObject* parent = nullptr) : QObject(parent), _input(input) {}
    Q_INVOKABLE void ExpandTarnsUI();
    Q_INVOKABLE void ExpandCommonsUI();

private:
    IMarketInput* _input;
};

}  // namespace kt
