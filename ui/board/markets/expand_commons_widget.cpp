// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "ui/board/markets/expand_commons_widget.h"

#include "audio/kt_sfx_event.h"
#include "engine/log.h"
#include "foundation/audio_service.h"
#include "foundation/pubsub.h"
#include "telemetry/analytics_messages.h"
#include "ui/host/frame_driver.h"

namespace kt {

// Turns presses, input actions and board calls on three mutually exclusive toggles into expand
// calls, clicks and analytics messages. After Setup, changes go through SetIsOn, which updates the
// shared _on array and then reports; a report may call SetIsOn again, so the code is re-entrant.
// The collapsed toggle is the state the reports fall back to when both markets are off. Until
// Setup the services are null and reports reach nobody.
ExpandCommonsWidget::ExpandCommonsWidget(QQuickItem* parent) : QQuickItem(parent) {}

ExpandCommonsWidget::~ExpandCommonsWidget() {
    // The hook captures this, so it must not outlive the widget; the frame driver must still exist
    // here.
    if (_hook >= 0 && _services.frames) _services.frames->RemoveHook(_hook);
}

void ExpandCommonsWidget::Setup(const Services& services) {
    // The hook belongs to the old frame driver, so it goes before _services is replaced; a
    // repeated Setup thus never leaves two hooks flipping a toggle twice.
    if (_hook >= 0 && _services.frames) _services.frames->RemoveHook(_hook);
    _hook = -1;
    _services = services;
    // The widget starts collapsed; nothing was open, so there is nothing to report.
    if (!TarnsOn() && !AdvancementsOn() && !UnexpandOn()) {
        _on[static_cast<int>(Toggle::Unexpand)] = true;
        emit togglesChanged();
    }
    if (_services.frames && _services.buttonReleased) {
        _hook = _services.frames->AddHook(FrameDriver::Phase::Update, [this] {
            if (_services.buttonReleased(QString::fromLatin1(INPUT_ACTION_EXPAND_TARNS))) ToggleTarns();
            if (_services.buttonReleased(QString::fromLatin1(INPUT_ACTION_EXPAND_ADVANCEMENTS))) ToggleAdvancements();
        });
    }
}

void ExpandCommonsWidget::press(int toggle) {
    if (toggle < 0 || toggle > 2) return;
    const auto t = static_cast<Toggle>(toggle);
    // With allowSwitchOff false, press(1) while Tarns is on does nothing; the input actions call
    // Flip and skip this test.
    if (IsOn(t) && !allowSwitchOff) return;
    Flip(t);
}

void ExpandCommonsWidget::SetIsOn(Toggle t, bool on) {
    if (IsOn(t) == on) return;
    // Set before the others go off: moving from Tarns to Advancements, the Tarns report then finds
    // a market on and sends its close call instead of falling back to collapsed.
    _on[static_cast<int>(t)] = on;
    emit togglesChanged();
    if (on) {
        for (Toggle other : {Toggle::Unexpand, Toggle::Tarns, Toggle::Advancements}) {
            if (other == t || !IsOn(other)) continue;
            _on[static_cast<int>(other)] = false;
            emit togglesChanged();
            Report(other);
        }
    }
    Report(t);
}

void ExpandCommonsWidget::Report(Toggle t) {
    switch (t) {
        case Toggle::Unexpand: OnUnexpandToggled(IsOn(t)); break;
        case Toggle::Tarns: OnExpandTarnsToggled(IsOn(t)); break;
        case Toggle::Advancements: OnExpandAdvancementsToggled(IsOn(t)); break;
    }
}

void ExpandCommonsWidget::Click() {
    if (_services.audio) _services.audio->TriggerEventValue(static_cast<int32_t>(KTSFXEvent::Click), 0, nullptr);
}

void ExpandCommonsWidget::MarketToggled(bool on, void (IMarketInput::*expand)(bool, bool), bool tarns) {
    if (!TarnsOn() && !AdvancementsOn()) {
        // Both markets closed: back to the collapsed toggle, whose report closes the markets. When
        // it is on already (the player pressed it), it has closed them itself.
        SetIsOn(Toggle::Unexpand, true);
        return;
    }
    // The flag silences one report only: the first to get here with a market on clears it.
    if (_preventMessageSend) {
        _preventMessageSend = false;
        return;
    }
    Click();
    if (_services.pubSub) {
        std::shared_ptr<const IPubSubMessage> message;
        if (tarns)
            message = std::make_shared<analytics_messages::ExpandTarnCommonsMessage>();
        else
            message = std::make_shared<analytics_messages::ExpandCommonsMessage>();
        _services.pubSub->Publish(KessaTarnChannels::KTC_UXEvent, message);
    }
    if (_services.input) (_services.input->*expand)(on, false);
}

void ExpandCommonsWidget::OnExpandTarnsToggled(bool on) { MarketToggled(on, &IMarketInput::ExpandTarnCommons, true); }

void ExpandCommonsWidget::OnExpandAdvancementsToggled(bool on) {
    MarketToggled(on, &IMarketInput::ExpandAdvancementCommons, false);
}

void ExpandCommonsWidget::OnUnexpandToggled(bool on) {
    if (!on) {
        if (!TarnsOn() && !AdvancementsOn()) SetIsOn(Toggle::Unexpand, true);
        return;
    }
    Click();
    if (_services.pubSub)
        _services.pubSub->Publish(KessaTarnChannels::KTC_UXEvent,
                                  std::make_shared<analytics_messages::UnexpandCommonsMessage>());
    // Both are closed here because the market toggle that went off returned early in MarketToggled
    // without its own expand call.
    if (_services.input) {
        _services.input->ExpandAdvancementCommons(false, false);
        _services.input->ExpandTarnCommons(false, false);
    }
}

void ExpandCommonsWidget::TurnOnAdvancementsToggle() {
    // Set first, since SetIsOn reports before it returns.
    _preventMessageSend = true;
    SetIsOn(Toggle::Advancements, true);
    SetIsOn(Toggle::Tarns, false);
}

void ExpandCommonsWidget::TurnOnTarnsToggle() {
    _preventMessageSend = true;
    SetIsOn(Toggle::Tarns, true);
    SetIsOn(Toggle::Advancements, false);
}

void MarketAutoExpand::ExpandTarnsUI() {
    Log::Info("Expanding tarns UI");
    // Leaves the toggles alone; the second true marks a command, on which the board moves the
    // phone widget's toggle.
    if (_input) _input->ExpandTarnCommons(true, true);
}

void MarketAutoExpand::ExpandCommonsUI() {
    Log::Info("Expanding commons UI");
    if (_input) _input->ExpandAdvancementCommons(true, true);
}

}  // namespace kt
