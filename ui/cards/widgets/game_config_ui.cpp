#include "ui/cards/widgets/game_config_ui.h"

#include <climits>
#include <cmath>

#include "audio/kt_sfx_event.h"
#include "foundation/audio_service.h"
#include "foundation/localisation_service.h"
#include "ui/cards/widgets/widget_slots.h"
#include "ui/host/host.h"

namespace kt {

namespace {

constexpr const char* kTurnTimerOffKey = "ui_multiplayer_turntimeroff";

int32_t Bit(DLCs dlc) { return static_cast<int32_t>(ToGameConfigExpansion(dlc)); }

void SetBit(int32_t& flags, int32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

}  // namespace

Expansions ToGameConfigExpansion(DLCs dlc) {
    switch (dlc) {
        case DLCs::Starwick: return Expansions::Starwick;
        case DLCs::Briarmoor: return Expansions::Briarmoor;
        case DLCs::Skyloom: return Expansions::Skyloom;
        default: return Expansions::None;
    }
}

Json GameConfigOptionsToJson(const GameConfigOptions& o) {
    Json j = Json::object();
    j["VPScalar"] = static_cast<int32_t>(o.VPScalar);
    j["TurnTimeLimit"] = o.TurnTimeLimit;
    j["EnabledExpansions"] = o.EnabledExpansions;
    j["EnableLeaderPerExpansion"] = o.EnableLeaderPerExpansion;
    j["EnableAmuletsPerExpansion"] = o.EnableAmuletsPerExpansion;
    return j;
}

std::optional<GameConfigOptions> GameConfigOptionsFromJson(const Json& json, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<GameConfigOptions> {
        if (error) *error = "game options: " + std::move(why);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("not an object");
    auto field = [&json](const char* name, int64_t lo, int64_t hi) -> std::optional<int32_t> {
        auto it = json.find(name);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        const int64_t v = it->get<int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return static_cast<int32_t>(v);
    };
    GameConfigOptions o;
    const auto vp = field("VPScalar", 0, 2);
    if (!vp) return fail("VPScalar must be 0, 1 or 2");
    o.VPScalar = static_cast<eVPScalar>(*vp);
    // Any whole number of seconds: 0 or less means off, the panel's steps handle the rest.
    const auto limit = field("TurnTimeLimit", INT32_MIN, INT32_MAX);
    if (!limit) return fail("TurnTimeLimit must be a whole number of seconds");
    o.TurnTimeLimit = *limit;
    struct Flags {
        const char* name;
        int32_t* into;
    } flags[] = {{"EnabledExpansions", &o.EnabledExpansions},
                 {"EnableLeaderPerExpansion", &o.EnableLeaderPerExpansion},
                 {"EnableAmuletsPerExpansion", &o.EnableAmuletsPerExpansion}};
    for (const Flags& f : flags) {
        const auto v = field(f.name, 0, kAllExpansionBits);
        if (!v) return fail(std::string(f.name) + " must be flags of the three sets");
        *f.into = *v;
    }
    return o;
}

KTGameConfigUI::KTGameConfigUI(QQuickItem* parent) : QQuickItem(parent) {}

void KTGameConfigUI::Setup(Services services) {
    _services = services;
    _options.TurnTimeLimit = services.onlineTurnTimeLimit;
    if (_syncJob && _services.host) _services.host->scheduler().Stop(_syncJob);
    // The sending lives as long as the panel, shown or not: a set-up screen that hides the panel
    // for a while must still get the leader's last edits to the room.
    if (!_syncOwner) _syncOwner = new QObject(this);
    if (_services.host) _syncJob = _services.host->routines().Start(_syncOwner, SyncOptionsRoutine(), "game options sync");
    UpdateOptionsUI();
}

Routine KTGameConfigUI::SyncOptionsRoutine() {
    for (;;) {
        co_await WaitSeconds(_services.host->time(), kSyncSeconds);
        if (_optionsChanged && _room) {
            _room->SendGameConfigOptions(_options);
            _optionsChanged = false;
        }
    }
}

void KTGameConfigUI::Click() {
    if (_services.audio) _services.audio->TriggerEventValue(static_cast<int32_t>(KTSFXEvent::Click), 0, nullptr);
}

void KTGameConfigUI::MarkChangedIfLeader() {
    if (IsLeader()) _optionsChanged = true;
}

QString KTGameConfigUI::TurnTimerText() const {
    if (_options.TurnTimeLimit > 0) return QString::number(_options.TurnTimeLimit);
    if (_services.localisation) return QString::fromStdString(_services.localisation->GetText(kTurnTimerOffKey));
    return QString::fromLatin1(kTurnTimerOffKey);
}

void KTGameConfigUI::SetOptions(const GameConfigOptions& options) {
    // The leader's own edits are never overwritten by what the room echoes back.
    if (!IsLeader()) _options = options;
    UpdateOptionsUI();
}

void KTGameConfigUI::EnableOnlineMode(IGameConfigRoom* room, std::function<void()> onSyncComplete) {
    _room = room;
    MarkChangedIfLeader();
    emit modeChanged();
    UpdateOptionsUI();
    if (_room) _room->RefreshGameConfigOptions(std::move(onSyncComplete));
}

void KTGameConfigUI::DisableOnlineMode() {
    _room = nullptr;
    emit modeChanged();
    UpdateOptionsUI();
}

void KTGameConfigUI::SyncOptions() { MarkChangedIfLeader(); }

void KTGameConfigUI::UpdateDialogToggles() {
    if (!_dialog || !_dialog->IsOpen()) return;
    switch (_dialog->ShownExpansion()) {
        case DLCs::Briarmoor:
            _dialog->SetLeadersToggle(_options.EnableLeaderPerExpansion & Bit(DLCs::Briarmoor));
            break;
        case DLCs::Skyloom:
            _dialog->SetLeadersToggle(_options.EnableLeaderPerExpansion & Bit(DLCs::Skyloom));
            _dialog->SetAmuletsToggle(_options.EnableAmuletsPerExpansion & Bit(DLCs::Skyloom));
            break;
        default: break;
    }
}

void KTGameConfigUI::UpdateOptionsUI() {
    // Offline an options button changes only when its set's switch is flipped; in a room it
    // follows the set's flag.
    if (IsOnline()) {
        _briarmoorOptionsVisible = _options.EnabledExpansions & Bit(DLCs::Briarmoor);
        _skyloomOptionsVisible = _options.EnabledExpansions & Bit(DLCs::Skyloom);
    }
    UpdateDialogToggles();
    if (_options.TurnTimeLimit <= 0) _options.TurnTimeLimit = -1;
    if (_dialog) _dialog->SetTogglesInteractable(MayEdit());
    emit optionsChanged();
    emit modeChanged();
}

void KTGameConfigUI::PerSetOptionToggled(int32_t& flags, DLCs expansion, bool enabled) {
    SetBit(flags, Bit(expansion), enabled);
    if (!IsOnline())
        UpdateDialogToggles();
    else
        MarkChangedIfLeader();
    emit optionsChanged();
}

void KTGameConfigUI::LeadersOptionToggled(DLCs expansion, bool enabled) {
    PerSetOptionToggled(_options.EnableLeaderPerExpansion, expansion, enabled);
}

void KTGameConfigUI::AmuletsOptionToggled(DLCs expansion, bool enabled) {
    PerSetOptionToggled(_options.EnableAmuletsPerExpansion, expansion, enabled);
}

void KTGameConfigUI::UpdateVPScalar(double sliderValue) {
    const int v = static_cast<int>(std::trunc(sliderValue));
    if (v < 0 || v > 2) return;  // the slider covers the scalar's values only
    _options.VPScalar = static_cast<eVPScalar>(v);
    MarkChangedIfLeader();
    emit optionsChanged();
}

void KTGameConfigUI::UpdateTurnTimer() {
    if (_options.TurnTimeLimit <= 0) _options.TurnTimeLimit = -1;
    MarkChangedIfLeader();
    emit optionsChanged();
}

void KTGameConfigUI::AddTurnTime() {
    Click();
    int32_t& limit = _options.TurnTimeLimit;
    if (limit < 0) limit = 0;
    if (limit + kTurnTimeStep > _services.maxOnlineTurnTimeLimit)
        limit = -1;
    else
        limit += kTurnTimeStep;
    UpdateTurnTimer();
}

void KTGameConfigUI::SubtractTurnTime() {
    Click();
    int32_t& limit = _options.TurnTimeLimit;
    const int32_t next = limit - kTurnTimeStep;
    limit = next >= -1 ? next : _services.maxOnlineTurnTimeLimit;
    UpdateTurnTimer();
}

void KTGameConfigUI::ToggleTurnTimer(bool on) {
    if (!IsLeader()) return;
    Click();
    int32_t& limit = _options.TurnTimeLimit;
    if (on && limit <= 0)
        limit = _services.maxOnlineTurnTimeLimit;
    else if (!on && limit > 0)
        limit = -1;
    else
        return;
    UpdateTurnTimer();
}

void KTGameConfigUI::ToggleExpansionStwk(bool on) {
    Click();
    SetBit(_options.EnabledExpansions, Bit(DLCs::Starwick), on);
    MarkChangedIfLeader();
    emit optionsChanged();
}

void KTGameConfigUI::ToggleExpansionBrmr(bool on) {
    Click();
    const int32_t bit = Bit(DLCs::Briarmoor);
    SetBit(_options.EnabledExpansions, bit, on);
    SetBit(_options.EnableLeaderPerExpansion, bit, on);
    MarkChangedIfLeader();
    _briarmoorOptionsVisible = on;
    emit optionsChanged();
}

void KTGameConfigUI::ToggleExpansionSKLM(bool on) {
    Click();
    const int32_t bit = Bit(DLCs::Skyloom);
    SetBit(_options.EnabledExpansions, bit, on);
    SetBit(_options.EnableLeaderPerExpansion, bit, on);
    SetBit(_options.EnableAmuletsPerExpansion, bit, on);
    MarkChangedIfLeader();
    _skyloomOptionsVisible = on;
    emit optionsChanged();
}

void KTGameConfigUI::OpenExpansionOptionsBRMR() {
    if (!_dialog) return;
    _dialog->SetLeadersToggle(_options.EnableLeaderPerExpansion & Bit(DLCs::Briarmoor));
    _dialog->Show(DLCs::Briarmoor);
}

void KTGameConfigUI::OpenExpansionOptionsSKLM() {
    if (!_dialog) return;
    _dialog->SetLeadersToggle(_options.EnableLeaderPerExpansion & Bit(DLCs::Skyloom));
    _dialog->SetAmuletsToggle(_options.EnableAmuletsPerExpansion & Bit(DLCs::Skyloom));
    _dialog->Show(DLCs::Skyloom);
}

}  // namespace kt
