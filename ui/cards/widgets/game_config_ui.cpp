/*
 * Keeps one options record and routes edits through it: a widget's call changes the record, then
 * signals make QML read the properties again. In a room a leader's edit also raises
 * _optionsChanged, and a routine that wakes about once a second sends the record and clears the
 * flag. SetOptions takes a record over unless the local player leads, while the JSON functions
 * convert and check the same record. Setup has to come first, because it fills the list in which
 * the set switches look up their flags.
 */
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

int32_t Bit(Expansions set) { return static_cast<int32_t>(set); }

// The mask drops anything above the low 24 bits and the zero padding keeps six digits, so 0x00ff08
// gives "#00ff08".
QString Rgb(uint32_t rgb) { return QStringLiteral("#%1").arg(rgb & 0xffffffu, 6, 16, QLatin1Char('0')); }

void SetBit(int32_t& flags, int32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

}  // namespace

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
    // A missing field, a non-integer and a value out of range all come back as none. The value is
    // read as 64 bits and checked before narrowing, so 2147483648 is refused as a time limit
    // instead of wrapping to a negative one.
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
    _sets.clear();
    for (const CardSetDescriptor* set : _services.sets)
        if (set && !set->IsBase()) _sets.push_back(set);
    emit setsChanged();
    // Only the time limit is reset here; the other options keep their values through a repeated
    // Setup.
    _options.TurnTimeLimit = services.onlineTurnTimeLimit;
    // Setup may run again: the earlier routine is stopped first, or two loops would share the one
    // changed flag.
    if (_syncJob && _services.host) _services.host->scheduler().Stop(_syncJob);
    // The sending lives as long as the panel, shown or not: a set-up screen that hides the panel
    // for a while must still get the leader's last edits to the room.
    if (!_syncOwner) _syncOwner = new QObject(this);
    if (_services.host) _syncJob = _services.host->routines().Start(_syncOwner, SyncOptionsRoutine(), "game options sync");
    UpdateOptionsUI();
}

Routine KTGameConfigUI::SyncOptionsRoutine() {
    for (;;) {
        // The wait comes before the test, so edits made during it are gathered and only the latest
        // values go out.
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
    // Offline there is no leader, so offline edits never raise the flag.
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
    // The room is set before the marking, because IsLeader asks it; a leader's current options are
    // thus queued on entry. The refresh comes last, when the panel is already in online mode. With
    // a null room onSyncComplete is not called.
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

const CardSetDescriptor* KTGameConfigUI::Offered(Expansions set) const {
    // Callers take null as "ignore this flag", which covers None as well as a set that was not
    // offered.
    return set == Expansions::None ? nullptr : FindCardSetByFlag(_sets, set);
}

QVariantList KTGameConfigUI::Sets() const {
    QVariantList out;
    for (const CardSetDescriptor* set : _sets) {
        // Without a text key the set goes by its command-line name; without texts, by its key.
        const std::string key = *set->DisplayKey ? set->DisplayKey : set->Name;
        QVariantMap entry;
        entry[QStringLiteral("name")] = QString::fromUtf8(set->Name);
        entry[QStringLiteral("title")] =
            QString::fromStdString(_services.localisation ? _services.localisation->GetText(key) : key);
        entry[QStringLiteral("flag")] = Bit(set->Flag);
        entry[QStringLiteral("colour")] = Rgb(set->Colours.Mid);
        entry[QStringLiteral("edge")] = Rgb(set->Colours.Dark);
        entry[QStringLiteral("hasOptions")] = set->HasSetUpOptions();
        out.push_back(entry);
    }
    return out;
}

void KTGameConfigUI::UpdateDialogToggles() {
    // A closed dialog can be skipped because OpenSetOptions fills the switches again before
    // showing it.
    if (!_dialog || !_dialog->IsOpen()) return;
    if (const CardSetDescriptor* set = Offered(_dialog->ShownExpansion())) SetDialogToggles(*set);
}

void KTGameConfigUI::SetDialogToggles(const CardSetDescriptor& set) {
    // Needs a dialog; both callers check for one. A switch that does not follow the game's is left
    // untouched.
    const int32_t bit = Bit(set.Flag);
    if (set.LeadersFollowSwitch) _dialog->SetLeadersToggle(_options.EnableLeaderPerExpansion & bit);
    if (set.AmuletsFollowSwitch) _dialog->SetAmuletsToggle(_options.EnableAmuletsPerExpansion & bit);
}

void KTGameConfigUI::UpdateOptionsUI() {
    // Offline an options button changes only when its set's switch is flipped; in a room it
    // follows the set's flag.
    if (IsOnline()) {
        // Rebuilt from zero, so a set the room has switched off loses its button too.
        _optionsShown = 0;
        for (const CardSetDescriptor* set : _sets)
            if (set->HasSetUpOptions()) SetBit(_optionsShown, Bit(set->Flag), _options.EnabledExpansions & Bit(set->Flag));
    }
    UpdateDialogToggles();
    // Off has a single stored form: a limit of 0 or any negative one becomes -1 before the widgets
    // read it.
    if (_options.TurnTimeLimit <= 0) _options.TurnTimeLimit = -1;
    if (_dialog) _dialog->SetTogglesInteractable(MayEdit());
    emit optionsChanged();
    emit modeChanged();
}

// The flags argument refers to one of the per-set fields of _options, so the change lands directly
// in the record that is sent.
void KTGameConfigUI::PerSetOptionToggled(int32_t& flags, Expansions set, bool enabled) {
    if (!Offered(set)) return;
    SetBit(flags, Bit(set), enabled);
    if (!IsOnline())
        UpdateDialogToggles();
    else
        MarkChangedIfLeader();
    emit optionsChanged();
}

void KTGameConfigUI::LeadersOptionToggled(Expansions set, bool enabled) {
    PerSetOptionToggled(_options.EnableLeaderPerExpansion, set, enabled);
}

void KTGameConfigUI::AmuletsOptionToggled(Expansions set, bool enabled) {
    PerSetOptionToggled(_options.EnableAmuletsPerExpansion, set, enabled);
}

void KTGameConfigUI::UpdateVPScalar(double sliderValue) {
    // Truncation drops the fraction, so 1.9 selects 1; the range check then keeps the cast within
    // the enum's three values.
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
    // Counting up from off starts at 0, so the first step gives 30. With a maximum of 120, 90 goes
    // to 120, and the next step would be 150 and turns the timer off instead.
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
    // From 30 the result is 0, which UpdateTurnTimer stores as -1. From -1 it would be -31, so the
    // limit wraps round to the maximum.
    limit = next >= -1 ? next : _services.maxOnlineTurnTimeLimit;
    UpdateTurnTimer();
}

void KTGameConfigUI::ToggleTurnTimer(bool on) {
    // Offline IsLeader is false, so this switch works only for a room's leader, unlike the two
    // step buttons.
    if (!IsLeader()) return;
    Click();
    int32_t& limit = _options.TurnTimeLimit;
    // Switching on always starts at the maximum, not at the limit used before. A switch already in
    // the wanted state returns without marking or signalling a change.
    if (on && limit <= 0)
        limit = _services.maxOnlineTurnTimeLimit;
    else if (!on && limit > 0)
        limit = -1;
    else
        return;
    UpdateTurnTimer();
}

void KTGameConfigUI::ToggleSet(Expansions flag, bool on) {
    const CardSetDescriptor* set = Offered(flag);
    if (!set) return;
    Click();
    const int32_t bit = Bit(set->Flag);
    SetBit(_options.EnabledExpansions, bit, on);
    // The set's switch overwrites the separate choices: with leaders turned off in the dialog,
    // switching the set off and on again turns them back on.
    if (set->LeadersFollowSwitch) SetBit(_options.EnableLeaderPerExpansion, bit, on);
    if (set->AmuletsFollowSwitch) SetBit(_options.EnableAmuletsPerExpansion, bit, on);
    MarkChangedIfLeader();
    if (set->HasSetUpOptions()) SetBit(_optionsShown, bit, on);
    emit optionsChanged();
}

void KTGameConfigUI::OpenSetOptions(Expansions flag) {
    const CardSetDescriptor* set = Offered(flag);
    if (!_dialog || !set || !set->HasSetUpOptions()) return;
    // The dialog may still hold another set's values, so its switches are filled before it is
    // shown.
    SetDialogToggles(*set);
    _dialog->Show(*set);
}

}  // namespace kt
