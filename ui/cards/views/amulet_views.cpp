#include "ui/cards/views/amulet_views.h"

#include "rules/card_data.h"

namespace kt {

void AmuletUI::DrawFace(const kt::Amulet& amulet, bool active) {
    _amulet = &amulet;
    _activeFace = active;
    const AmuletData& d = amulet.Data();
    // A face's sprite is a picture id of the image provider ("art/…"); a bare sprite name of the
    // data is drawn from the design's own art.
    _picture = QString::fromStdString(active ? d.ActiveSprite : d.UsedSprite);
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
    _vpText = QString::number(b.NegativeVP < 0 ? b.NegativeVP : b.FinalVP);
    _vpStyle = _vpText.toInt() < 0 ? KTFontType::HUDInfo_White : KTFontType::HUDInfo;
    emit changed();
}

void AmuletUI::InitForDeckBrowser(const kt::Amulet& amulet) {
    _state = amulet.State;
    DrawFace(amulet, amulet.Active());
}

void AmuletUI::Init(const kt::Amulet& amulet) {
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
    if (_flip) _flip->Kill();
}

void SelectAmuletEntry::InitGlow() {
    if (!_amulet) return;
    _selectedGlow->Init(_amulet->ID, QString::fromStdString(_amulet->Data().GlowSprite));
    _selectedGlow->FadeTo(0, 0);
}

TweenPtr SelectAmuletEntry::FlipAmulet() {
    if (!_amulet || !_services->tweens) return nullptr;
    if (_flip) _flip->Kill(true);
    _state = _state == Amulet::AmuletState::Active ? Amulet::AmuletState::Used : Amulet::AmuletState::Active;
    _flip = FlipOver(*_services->tweens, this, 0.025, [this] { DrawFace(*_amulet, _state == Amulet::AmuletState::Active); });
    return _flip;
}

}  // namespace kt
