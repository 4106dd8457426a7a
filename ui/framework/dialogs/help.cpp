/*
 * Builds the questions and answers from localised texts and shows them in three sliding panels.
 * The help root hands the content to the carousel, which sets up its panels and then answers
 * messages sent up from inside them: a choice fills the next panel and slides to it, a back
 * message slides the other way. The chosen section is remembered, because a question message
 * carries only an index within it. Init has to come before any message, since it finds the panels.
 */
#include "ui/framework/dialogs/help.h"

#include <cstdlib>

#include "engine/log.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/host/tween.h"

namespace kt {

const NavigateBack NavigateBack::staticInstance{};

// Numbers count up from 0 and the first missing name or title ends its list, so keys must have no
// gaps: with faq_0_name and faq_2_name but no faq_1_name, only section 0 is read. A section
// without questions is kept with an empty list.
FAQAllData BuildFAQContent(const std::function<QString(const QString&)>& text,
                           const std::function<bool(const QString&)>& exists) {
    FAQAllData all;
    for (int s = 0;; ++s) {
        const QString section = QStringLiteral("faq_%1").arg(s);
        if (!exists(section + "_name")) break;
        FAQSectionData data{text(section + "_name"), {}};
        for (int q = 0;; ++q) {
            const QString key = QStringLiteral("%1_%2").arg(section).arg(q);
            if (!exists(key + "_title")) break;
            data.faqs.push_back({text(key + "_title"), text(key + "_content"),
                                 exists(key + "_image") ? text(key + "_image") : QString()});
        }
        all.sections.push_back(std::move(data));
    }
    return all;
}

std::optional<QString> SpriteList::GetSprite(const QString& part) const {
    // The collection's own lookup (and its warning), then the picture's source.
    const QString name = SpriteCollection(names).GetSprite(part);
    if (name.isEmpty()) return std::nullopt;
    return url ? url(name) : name;
}

// ---- panels --------------------------------------------------------------------------------------

void CarouselPanel::SetPositionIdx(int idx, double tweenTime) {
    // Offsets use the width given to Init: at width 800, idx -1 puts the panel at x -800, just
    // left of the view.
    _targetX = idx * _width;
    // A slide still running would keep writing x against the new one.
    if (_move) _move->Kill();
    if (tweenTime != 0 && _tweens) {
        QPointer<QQuickItem> self = this;
        _move = _tweens->To([self] { return TweenValue(self ? self->x() : 0.0); },
                            [self](const TweenValue& v) { if (self) self->setX(v.v[0]); }, TweenValue(_targetX),
                            kTweenSeconds);
        _move->SetEase(Ease::OutCubic)->SetLink(this);
        return;
    }
    setPosition({_targetX, 0});
}

void QuestionPanel::InitPrompt() {
    _wasThisHelpful = FindItem(this, QStringLiteral("wasThisHelpful"));
    _thankYou = FindItem(this, QStringLiteral("thankYou"));
    if (_wasThisHelpful) _wasThisHelpful->setVisible(true);
    if (_thankYou) _thankYou->setVisible(false);
}

void QuestionPanel::SetData(const FAQData& faq) {
    _faq = faq;
    // Cleared first, so a question without a picture does not keep the previous one's.
    _imageSource.clear();
    if (!faq.image.isEmpty()) _imageSource = _sprites.GetSprite(faq.image).value_or(QString());
    emit dataChanged();
    ResetThankYou();
}

// Undoes both fades: the prompt ends hidden and at opacity 0, so making it visible alone would not
// bring it back.
void QuestionPanel::ResetThankYou() {
    if (_wasThisHelpful) {
        _wasThisHelpful->setVisible(true);
        _wasThisHelpful->setOpacity(1);
    }
    if (_thankYou) {
        _thankYou->setVisible(false);
        _thankYou->setOpacity(0);
    }
}

void QuestionPanel::ShowThankYou() {
    if (!_tweens) return;
    if (_wasThisHelpful) {
        // The item may be destroyed before the fade ends, so the callback holds a QPointer and
        // checks it.
        QPointer<QQuickItem> prompt = _wasThisHelpful;
        _tweens->Fade(prompt, 0, kThankYouFadeSeconds)->OnComplete([prompt] {
            if (prompt) prompt->setVisible(false);
        });
    }
    if (_thankYou) {
        _thankYou->setOpacity(0);
        _thankYou->setVisible(true);
        _tweens->Fade(_thankYou, 1, kThankYouFadeSeconds);
    }
}

// ---- carousel ------------------------------------------------------------------------------------

void FAQCarousel::Init(const FAQAllData& data, TweenRunner* tweens) {
    _data = data;
    _mainPanel = nullptr;
    _sectionPanel = nullptr;
    _questionPanel = nullptr;
    for (QQuickItem* child : childItems()) {
        if (!_mainPanel) _mainPanel = qobject_cast<MainPanel*>(child);
        if (!_sectionPanel) _sectionPanel = qobject_cast<SectionPanel*>(child);
        if (!_questionPanel) _questionPanel = qobject_cast<QuestionPanel*>(child);
    }
    _panels.clear();
    if (!_mainPanel || !_sectionPanel || !_questionPanel) {
        Log::Error("The FAQ carousel lacks one of its three panels");
        return;
    }
    // The order is the panel index: 0 sections, 1 questions, 2 the answer. With a panel missing
    // the list stays empty, and position updates move nothing.
    _panels = {_mainPanel, _sectionPanel, _questionPanel};
    for (CarouselPanel* p : _panels) p->Init(width(), tweens);
    _mainPanel->InitList();
    _sectionPanel->InitList();
    _questionPanel->InitPrompt();
    _mainPanel->SetData(_data);
    SelectPanel(0);
}

void FAQCarousel::SelectPanel(int panelIdx) {
    _currentPanelIdx = panelIdx;
    for (CarouselPanel* p : _panels) p->SetVisible(true);
    UpdatePanelPositions(0);
    emit panelChanged();
}

void FAQCarousel::SwitchToPanel(int panelIdx) {
    if (panelIdx == _currentPanelIdx) return;
    const int old = _currentPanelIdx;
    _currentPanelIdx = panelIdx;
    // Only zero or not matters to the panels: one step gives 0.3 and two give 0.6, yet both slides
    // last equally long.
    UpdatePanelPositions(std::abs(panelIdx - old) * 0.3);
    emit panelChanged();
}

void FAQCarousel::UpdatePanelPositions(double tweenTime) {
    // With panel 1 current the indices are -1, 0 and 1: one panel to the left, one in view, one to
    // the right.
    for (int i = 0; i < static_cast<int>(_panels.size()); ++i) _panels[i]->SetPositionIdx(i - _currentPanelIdx, tweenTime);
}

bool FAQCarousel::HandleMessage(const IGameMessage& message) {
    if (auto* m = dynamic_cast<const SelectSection*>(&message)) {
        // An index out of range changes nothing, but the message still counts as handled.
        if (m->Index < 0 || m->Index >= static_cast<int>(_data.sections.size())) return true;
        _currentSectionIdx = m->Index;
        _sectionPanel->SetData(_data.sections[m->Index]);
        SwitchToPanel(_currentPanelIdx + 1);
        return true;
    }
    if (auto* m = dynamic_cast<const SelectFAQ*>(&message)) {
        const auto& faqs = _data.sections[_currentSectionIdx].faqs;
        if (m->Index < 0 || m->Index >= static_cast<int>(faqs.size())) return true;
        _currentFAQIdx = m->Index;
        _questionPanel->SetData(faqs[m->Index]);
        SwitchToPanel(_currentPanelIdx + 1);
        return true;
    }
    if (dynamic_cast<const NavigateBack*>(&message)) {
        SwitchToPanel(_currentPanelIdx - 1);
        return true;
    }
    return false;
}

void HelpRoot::Go() {
    _carousel = qobject_cast<FAQCarousel*>(FindItem(this, QStringLiteral("carousel")));
    if (!_carousel) {
        Log::Error("The help scene has no carousel");
        return;
    }
    // Without a context each key stands for itself, so the check below rejects it and the content
    // comes out empty.
    auto text = [this](const QString& key) { return _context ? _context->Text(key) : key; };
    // A key the bundle lacks comes back marked between asterisks (or as itself without texts).
    auto exists = [text](const QString& key) {
        const QString t = text(key);
        return !t.isEmpty() && t != key && t != "*" + key + "*";
    };
    _data = BuildFAQContent(text, exists);
    _carousel->Init(_data, _context ? &_context->host->tweens() : nullptr);
    // Setting the pictures after Init is early enough, as they are looked up only when a question
    // is chosen.
    if (auto* q = _carousel->Question()) q->SetSprites(_sprites);
}

}  // namespace kt
