#pragma once
// The hover tooltip: a panel with a title and a description that follows the pointer (the
// virtual cursor of a pad included) and keeps itself on screen, and its phone form, a panel in
// the middle of the screen over a dimming background that a tap dismisses.
//
// Screens that own a panel show texts in it directly (Show). Card widgets reach the panel of
// whatever screen is in front through the four slots of UITooltipSlots (show or hide an
// Advancement's tooltip, show or hide a vertical ability's); the screen that holds the focus
// installs its handlers there and puts back the ones it found when it lets go.
//
// The panel's layout is UITooltip.qml (+phone/); it names its parts "titleLabel",
// "descriptionLabel" and, on the phone, "panel" (the box inside the full-screen item) and
// "background" (the dimming layer). The labels bind their width to `labelWidth` when it is
// positive.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

#include "engine/routine.h"
#include "rules/card_refs.h"
#include "ui/cards/widgets/widget_slots.h"

namespace kt {

class AdvancementAbilityBehaviour;
class QuickHost;
class ValueTween;
class VerticalAdvancementAbilityBehaviour;

// The four tooltip slots of one set of screens.
struct UITooltipSlots {
    MulticastSlot<AdvancementRef, const AdvancementAbilityBehaviour*> DelegateShowAdvancementTooltip;
    MulticastSlot<> DelegateHideAdvancementTooltip;
    MulticastSlot<AdvancementRef, const VerticalAdvancementAbilityBehaviour*> DelegateShowVerticalAbilityTooltip;
    MulticastSlot<> DelegateHideVerticalAbilityTooltip;

    // Each runs its slot when a handler is installed and does nothing otherwise.
    void CheckedDelegateShowAdvancementTooltip(AdvancementRef advRef, const AdvancementAbilityBehaviour* tempAbility) const {
        DelegateShowAdvancementTooltip.Invoke(advRef, tempAbility);
    }
    void CheckedDelegateHideAdvancementTooltip() const { DelegateHideAdvancementTooltip.Invoke(); }
    void CheckedDelegateShowVerticalAbilityTooltip(AdvancementRef advRef,
                                                   const VerticalAdvancementAbilityBehaviour* tempAbility) const {
        DelegateShowVerticalAbilityTooltip.Invoke(advRef, tempAbility);
    }
    void CheckedDelegateHideVerticalAbilityTooltip() const { DelegateHideVerticalAbilityTooltip.Invoke(); }

    // What a screen found in the slots when it took them, to put back when it lets go.
    struct Saved {
        std::vector<decltype(DelegateShowAdvancementTooltip)::Entry> showAdvancement;
        std::vector<decltype(DelegateHideAdvancementTooltip)::Entry> hideAdvancement;
        std::vector<decltype(DelegateShowVerticalAbilityTooltip)::Entry> showVertical;
        std::vector<decltype(DelegateHideVerticalAbilityTooltip)::Entry> hideVertical;
    };
    Saved Save() const {
        return {DelegateShowAdvancementTooltip.Saved(), DelegateHideAdvancementTooltip.Saved(),
                DelegateShowVerticalAbilityTooltip.Saved(), DelegateHideVerticalAbilityTooltip.Saved()};
    }
    void Restore(const Saved& saved) {
        DelegateShowAdvancementTooltip.Restore(saved.showAdvancement);
        DelegateHideAdvancementTooltip.Restore(saved.hideAdvancement);
        DelegateShowVerticalAbilityTooltip.Restore(saved.showVertical);
        DelegateHideVerticalAbilityTooltip.Restore(saved.hideVertical);
    }
};

// Where the desktop panel goes for a pointer at `pointer` on a screen of `screen` size: its
// top-left corner, so that the panel hangs 10 px right of the pointer with its top 3 px above
// it. A panel that would leave the bottom is lifted onto the screen; one that would leave the
// right edge goes to the pointer's left side instead (1.5 px lower); it never leaves the top or
// the left edge either. A panel larger than the screen keeps its top-left corner on it.
QPointF PlaceTooltip(QPointF pointer, QSizeF panel, QSizeF screen);

class UITooltip : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString title READ Title NOTIFY textsChanged)
    Q_PROPERTY(QString description READ Description NOTIFY textsChanged)
    Q_PROPERTY(double labelWidth READ LabelWidth NOTIFY labelWidthChanged)
    Q_PROPERTY(double maxWidth READ MaxWidth WRITE SetMaxWidth NOTIFY labelWidthChanged)
public:
    static constexpr double kDesktopMaxWidth = 250;
    static constexpr double kFadeSeconds = 0.15;

    explicit UITooltip(QQuickItem* parent = nullptr);
    ~UITooltip() override;

    // The host that runs the panel and where the pointer of player 0 is (scene coordinates;
    // none: the origin). Hides the panel: it is never visible before Show.
    virtual void Setup(QuickHost& host, std::function<QPointF()> pointerPosition);
    // The natural width of a label's text, for tests without a font; by default the label's
    // own implicit width.
    void SetTextMeasure(std::function<double(const QString& label, const QString& text)> measure) {
        _measure = std::move(measure);
    }

    Q_INVOKABLE void Show(const QString& title, const QString& description);
    Q_INVOKABLE void Hide();

    const QString& Title() const { return _title; }
    const QString& Description() const { return _description; }
    // Positive while the labels are held to the widest allowed.
    double LabelWidth() const { return _labelWidth; }
    double MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(double w);
    bool IsShowing() const { return _showing; }
    // The labels shown (a label with an empty text is hidden).
    bool TitleShown() const { return !_title.isEmpty(); }
    bool DescriptionShown() const { return !_description.isEmpty(); }
    // The panel's box in the scene: what is kept on screen.
    virtual QRectF PanelSceneRect() const;

signals:
    void textsChanged();
    void labelWidthChanged();

protected:
    Routine ShowRoutine();
    // The phone form lays its panel out before it measures the labels.
    virtual bool LayoutBeforeFit() const { return false; }
    virtual Routine FadeInTooltip();
    virtual void OnHide();
    // Once per frame while shown: the desktop panel follows the pointer.
    virtual void PerFrame();
    Routine HideRoutine();
    void SetTexts(const QString& title, const QString& description);
    // Holds both labels to the widest allowed when either is wider; true when it did.
    bool FitLabels();
    double Measure(const char* label, const QString& text) const;
    QQuickItem* Panel() const;
    QSizeF ScreenSize() const;

    QuickHost* _host = nullptr;
    std::function<QPointF()> _pointer;
    std::function<double(const QString&, const QString&)> _measure;
    QString _title, _description;
    QString _pendingTitle, _pendingDescription;
    double _maxWidth = kDesktopMaxWidth;
    double _labelWidth = -1;
    bool _showing = false;
    std::shared_ptr<ValueTween> _fade;
    int _frameHook = 0;
};

// The phone form: centred over a dimming background, wider labels, no pointer following.
class UITooltipMobile : public UITooltip {
    Q_OBJECT
    Q_PROPERTY(double backgroundOpacity READ BackgroundOpacity NOTIFY backgroundOpacityChanged)
public:
    static constexpr double kPhoneMaxWidth = 400;
    explicit UITooltipMobile(QQuickItem* parent = nullptr);

    void Setup(QuickHost& host, std::function<QPointF()> pointerPosition) override;
    // The slots whose hide-Advancement handler a tap on the background runs.
    void SetTooltipSlots(const UITooltipSlots* tooltipSlots) { _slots = tooltipSlots; }
    // Bound to a tap on the background.
    Q_INVOKABLE void DismissTooltip();
    double BackgroundOpacity() const { return _backgroundOpacity; }
    QRectF PanelSceneRect() const override;

signals:
    void backgroundOpacityChanged();

protected:
    bool LayoutBeforeFit() const override { return true; }
    Routine FadeInTooltip() override;
    void OnHide() override;
    void PerFrame() override {}

private:
    void FadeBackground(double to);
    const UITooltipSlots* _slots = nullptr;
    double _backgroundOpacity = 0;
    std::shared_ptr<ValueTween> _backgroundFade;
};

}  // namespace kt
