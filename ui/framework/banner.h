#pragma once
// A banner whose label is bent along an arch.
//
// The label's characters are laid out in C++ (their places, their rise along the curve and
// their turn to its slope) and published as `glyphs`, which the banner's QML draws with a
// Repeater. A text change bends the label again in the next frame's late update, after the
// label's font and layout have settled (two frames), or in the same frame when asked; never
// more than once per frame.

#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

#include <memory>

#include "ui/framework/ui_utils.h"

namespace kt {

class FrameDriver;
class TweenRunner;
class ValueTween;

class UIBanner : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ Font WRITE SetFont NOTIFY textChanged)
    Q_PROPERTY(double curveScale READ CurveScale WRITE SetCurveScale NOTIFY textChanged)
    Q_PROPERTY(QVariantList glyphs READ Glyphs NOTIFY glyphsChanged)
public:
    static constexpr double kDefaultCurveScale = 18;
    // Rises from 0 to 1 at the middle and falls back to 0 at the end.
    static AnimationCurve DefaultCurve();

    explicit UIBanner(QQuickItem* parent = nullptr);
    ~UIBanner() override;

    // The frames that run the late update (without them every update bends at once).
    void SetFrames(FrameDriver* frames);
    void SetCurve(AnimationCurve curve) { _curve = std::move(curve); }

    QString Text() const { return _text; }
    // A null text shows an empty label; bent in this frame's late update.
    void SetText(const QString& text);
    QFont Font() const { return _font; }
    void SetFont(const QFont& font);
    double CurveScale() const { return _curveScale; }
    // 0 (or not a number): the label stays flat.
    void SetCurveScale(double scale);
    QVariantList Glyphs() const { return _glyphs; }
    int BendCount() const { return _bends; }
    bool TextUpdated() const { return _textUpdated; }

    void UpdateText(bool sameFrame);
    // The screen size changed.
    void DoLayout() { UpdateText(false); }
    void OnLanguageChanged() { UpdateText(true); }
    std::shared_ptr<ValueTween> FadeIn(TweenRunner& tweens, double duration);
    std::shared_ptr<ValueTween> FadeOut(TweenRunner& tweens, double duration);
    // The late update: bends the label when its text changed.
    void LateUpdate();

signals:
    void textChanged();
    void glyphsChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void Bend();
    QPointer<FrameDriver> _frames;
    int _hook = 0;
    AnimationCurve _curve = DefaultCurve();
    double _curveScale = kDefaultCurveScale;
    QString _text;
    QFont _font;
    QVariantList _glyphs;
    bool _textUpdated = false;
    int _settleFrames = 0;
    int _bends = 0;
};

}  // namespace kt
