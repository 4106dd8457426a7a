/*
 * Turns an amulet's data into the picture, texts and point counter that a QML face binds to, and
 * animates that face turning over or flying across the screen. The Init variants pick a side and
 * pass it to DrawFace, which keeps a pointer to the amulet, so the amulet has to live as long as
 * the view uses it. In AmuletInfo, Show hides a source and takes its place, and Hide returns along
 * the pose that Show stored.
 */
#include "ui/cards/views/amulet_views.h"

#include <cmath>

#include "rules/card_data.h"

namespace kt {

void AmuletUI::DrawFace(const kt::Amulet& amulet, bool active) {
    _amulet = &amulet;
    _activeFace = active;
    const AmuletData& d = amulet.Data();
    // A face's sprite is a picture id of the image provider ("art/…"); a bare sprite name of the
    // data is drawn from the design's own art.
    _picture = QString::fromStdString(active ? d.ActiveSprite : d.UsedSprite);
    // A sprite name without a slash, an empty one included, gives way to the object name: "Moon"
    // becomes "art/Moon".
    if (!_picture.contains(QLatin1Char('/'))) _picture = QStringLiteral("art/") + QString::fromStdString(d.ObjectName);
    _title = _services->Text(d.NameKey(), d.Name);
    _trigger = active ? _services->Text("amulet_trigger_evoke", "Evoke") : _services->Text("amulet_trigger_spoil", "Spoil");
    const AmuletAbilityBehaviour& b = active ? static_cast<const AmuletAbilityBehaviour&>(d.ActiveBehaviour())
                                             : static_cast<const AmuletAbilityBehaviour&>(d.UsedBehaviour());
    const QString iconSize = QString::number(DescriptionIconSize);
    _preShown = !b.PreDescription.empty();
    _pre = _preShown ? CardRichText(_services->Text(b.PreDescriptionKey(), b.PreDescription).replace(QLatin1String("{n}"), iconSize))
                     : QString();
    _descShown = !b.Description.empty();
    _desc = _descShown ? CardRichText(_services->Text(b.DescriptionKey(), b.Description).replace(QLatin1String("{n}"), iconSize))
                       : QString();
    _vpNegative = b.NegativeVP < 0;
    // A negative NegativeVP wins over FinalVP: -2 and 5 print "-2", while 0 and 5 print "5". The
    // style follows the printed number.
    _vpText = QString::number(b.NegativeVP < 0 ? b.NegativeVP : b.FinalVP);
    _vpStyle = _vpText.toInt() < 0 ? KTFontType::HUDInfo_White : KTFontType::HUDInfo;
    emit changed();
}

void AmuletUI::InitForDeckBrowser(const kt::Amulet& amulet) {
    _state = amulet.State;
    DrawFace(amulet, amulet.Active());
}

void AmuletUI::Init(const kt::Amulet& amulet) {
    // This call is virtual: for an AmuletInfo it reaches the override that puts the glow out, so
    // AmuletInfo::Init must set the glow after this returns.
    InitForDeckBrowser(amulet);
    _shown = true;
    emit changed();
}

void AmuletUI::InitAsState(const kt::Amulet& amulet, bool isActive) {
    _state = isActive ? Amulet::AmuletState::Active : Amulet::AmuletState::Used;
    DrawFace(amulet, isActive);
    _shown = true;
    emit changed();
}

void ActiveAmulet::Init(const kt::Amulet& amulet) {
    AmuletUI::Init(amulet);
    _glow->Init(amulet.ID, QString::fromStdString(amulet.Data().GlowSprite));
    _glow->FadeTo(1, 0);
}

SelectAmuletEntry::~SelectAmuletEntry() {
    // The flip's callback holds a bare this, so the tween must not outlive the entry.
    if (_flip) _flip->Kill();
}

// Needs a face drawn before, since seed and sprite come from the amulet. The glow starts at
// opacity 0 and SetSelected fades it in.
void SelectAmuletEntry::InitGlow() {
    if (!_amulet) return;
    _selectedGlow->Init(_amulet->ID, QString::fromStdString(_amulet->Data().GlowSprite));
    _selectedGlow->FadeTo(0, 0);
}

TweenPtr SelectAmuletEntry::FlipAmulet() {
    if (!_amulet || !_services->tweens) return nullptr;
    if (_flip) _flip->Kill(true);
    // The state changes at once, while the old face stays until the callback runs. The callback
    // reads _state then, so it draws the side chosen here.
    _state = _state == Amulet::AmuletState::Active ? Amulet::AmuletState::Used : Amulet::AmuletState::Active;
    _flip = FlipOver(*_services->tweens, this, 0.025, [this] { DrawFace(*_amulet, _state == Amulet::AmuletState::Active); });
    return _flip;
}

namespace {

// The same turn the shortest way round: within (-180, 180].
double Shortest(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90 and -180 becomes 180.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

AmuletInfo::~AmuletInfo() {
    // A dialog torn down mid-flight must not leave the mana token or amulet hidden for good.
    StopFlight();
    ReleaseSource();
}

void AmuletInfo::Init(const kt::Amulet& amulet) {
    AmuletUI::Init(amulet);
    _glow->Init(amulet.ID, QString::fromStdString(amulet.Data().GlowSprite));
    _glow->FadeTo(amulet.Active() ? 1 : 0, 0);
}

void AmuletInfo::InitForDeckBrowser(const kt::Amulet& amulet) {
    AmuletUI::InitForDeckBrowser(amulet);
    _glow->FadeTo(0, 0);
}

void AmuletInfo::StopFlight() {
    for (auto& t : _flight)
        if (t) t->Kill();
    _flight.clear();
}

void AmuletInfo::ReleaseSource() {
    // Source() gives null for a QObject source that was destroyed meanwhile, so the stale pointer
    // is not called.
    if (IAmuletFlightSource* source = Source()) source->SetStoodIn(false);
    _source = nullptr;
    _sourceObject.clear();
    _sourceIsObject = false;
}

TweenPtr AmuletInfo::Show(IAmuletFlightSource& source, const AmuletFlightPose& from, double duration) {
    StopFlight();
    if (_source && _source != &source) ReleaseSource();
    _source = &source;
    // The QPointer watches a source that is a QObject, and the flag tells a destroyed one from a
    // source that never was one. The latter cannot be watched and has to live until it is
    // released.
    _sourceObject = dynamic_cast<QObject*>(&source);
    _sourceIsObject = !_sourceObject.isNull();
    _pose = from;
    // A source turned by 270 degrees starts at -90, so the info makes a quarter turn here and
    // again in Hide.
    _pose.rotation = Shortest(from.rotation);
    source.SetStoodIn(true);
    _shown = true;
    emit changed();
    // Put over the source, then to the middle.
    _offset = _pose.offset;
    _scale = _pose.scale;
    _rotation = _pose.rotation;
    // An earlier Hide may have left this at 0. The four fields are set directly so that one signal
    // covers them.
    _opacity = 1;
    emit flightChanged();
    if (!_services->tweens || duration <= 0) {
        setFlightOffset({});
        setFlightScale({1, 1});
        setFlightRotation(0);
        return nullptr;
    }
    TweenRunner& tweens = *_services->tweens;
    auto move = tweens.Property(this, "flightOffset", QPointF(), duration);
    move->SetEase(Ease::OutSine);
    _flight = {move, tweens.Property(this, "flightScale", QPointF(1, 1), duration)->SetEase(Ease::OutSine),
               tweens.Property(this, "flightRotation", 0.0, duration * kTurnIn)->SetEase(Ease::OutSine)};
    return move;
}

TweenPtr AmuletInfo::Hide(double duration) {
    if (!_source) return nullptr;
    StopFlight();
    if (!_shown || !_services->tweens || duration <= 0) {
        // Already hidden (or no time to fly): only the source shows again.
        if (_shown) {
            _shown = false;
            emit changed();
        }
        ReleaseSource();
        return nullptr;
    }
    TweenRunner& tweens = *_services->tweens;
    // Landing and fading are two tweens, the second made only when the first completes, so the
    // caller gets a separate wait that `end` finishes.
    auto held = HeldWait(tweens);
    TweenPtr wait = held.first;
    std::function<void()> end = held.second;
    QPointer<AmuletInfo> self(this);
    auto move = tweens.Property(this, "flightOffset", _pose.offset, duration);
    move->SetEase(Ease::OutSine);
    // A flight cut short (the info destroyed or flown again) ends the wait too.
    auto landed = std::make_shared<bool>(false);
    // After landing the fade is what ends the wait; the flag keeps a later kill of the move from
    // ending it early.
    move->OnKill([landed, end] {
            if (!*landed) end();
        })
        ->OnComplete([self, landed, end] {
            *landed = true;
            if (!self) return end();
            if (IAmuletFlightSource* source = self->Source()) source->SetStoodIn(false);
            auto fade = self->_services->tweens->Property(self, "flightOpacity", 0.0, kFadeOut);
            fade->OnKill(end)->OnComplete([self] {
                if (!self) return;
                self->_shown = false;
                emit self->changed();
                self->_source = nullptr;  // shown again already: forgotten
                self->_sourceObject.clear();
                self->_sourceIsObject = false;
            });
            // Kept with the flight so that StopFlight reaches it; otherwise the fade would pull
            // down the opacity of a new Show and then forget its source.
            self->_flight.push_back(fade);
        });
    _flight = {move, tweens.Property(this, "flightScale", _pose.scale, duration)->SetEase(Ease::OutSine),
               tweens.Property(this, "flightRotation", _pose.rotation, duration * kTurnBack)->SetEase(Ease::OutSine)};
    return wait;
}

}  // namespace kt
