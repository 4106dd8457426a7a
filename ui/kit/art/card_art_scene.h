#pragma once
// One picture being painted, as the motif painters see it: its colours, its ground and light, and
// fills in the picture's unit space, where the picture is 1 tall, x = 0.5 is its middle and y = 0
// its top (a wide picture reaches x below 0 and above 1). Shapes drawn in that space keep their
// proportions in every picture's aspect.

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <initializer_list>
#include <map>

#include "ui/kit/art/card_art_canvas.h"
#include "ui/kit/art/card_art_catalogue.h"

namespace kt::art {

struct SceneColours {
    QColor skyTop, skyHorizon, light;  // light: the sun's or the moon's colour
    QColor far, near, ground, accent, subject;
};

class Scene {
public:
    Scene(ArtCanvas& canvas, QPainter& painter, const QRectF& rect, ArtRandom& rnd, const SceneColours& colours, const ArtLook& look);

    ArtCanvas& canvas;
    QPainter& painter;
    const QRectF rect;
    ArtRandom& rnd;
    const SceneColours col;
    const ArtLook& look;
    QTransform unit;          // the unit space to the scene's
    double left = 0, right = 1;  // the unit x of the picture's sides
    std::vector<QPointF> hill;   // the near ground's ridge, in the scene's units
    QPointF lightAt{0.2, 0.2};   // where the sun or moon stands, in units
    bool night = false;          // stars and no sun

    const QString& Variant() const { return look.variant; }
    bool Is(const char* variant) const { return look.variant == QLatin1String(variant); }
    double Ground(double x) const;  // the unit y of the near ground at unit x

    // Fills in units; `local` maps the path into units first (a creature's own space).
    void Fill(const QPainterPath& path, const QColor& colour, const QTransform& local = QTransform());
    void FillDown(const QPainterPath& path, double top, double bottom, const QColor& upper, const QColor& lower, const QTransform& local = QTransform());
    void FillRadial(const QPainterPath& path, QPointF centre, double radius, const QColor& inner, const QColor& outer);
    void Stroke(const QPainterPath& path, double width, const QColor& colour, const QTransform& local = QTransform());
    void Dot(QPointF at, double radius, const QColor& colour);
    // A soft light around `centre`, fading out at `radius` (by Qt: large and soft).
    void Glow(QPointF centre, double radius, const QColor& colour, int alpha = 150);
    // Glints of light scattered in `box` (units).
    void Sparkles(const QRectF& box, const QColor& colour, int count);
};

// Shapes in units.
QPainterPath Ellipse(double cx, double cy, double rx, double ry);
QPainterPath Poly(std::initializer_list<QPointF> points);
QPainterPath Box(double x, double y, double w, double h, double round = 0);
// A creature's own space onto units: standing on `base`, `size` units to its own 1, facing right
// unless `left`.
QTransform Placed(QPointF base, double size, bool left = false);

using MotifPainter = void (*)(Scene&);
// Pieces that several motifs share.
enum class TreeKind { Round, Pine, Birch, Willow, Bare };
void PaintTree(Scene& s, QPointF base, double height, TreeKind kind, const QColor& leaf);
void PaintWater(Scene& s, double top, const QColor& colour);  // still water from `top` down
void PaintSowers(Scene& s);
void AddCreatureMotifs(std::map<QString, MotifPainter>& motifs);
void AddFigureMotifs(std::map<QString, MotifPainter>& motifs);
void AddPlaceMotifs(std::map<QString, MotifPainter>& motifs);
void AddThingMotifs(std::map<QString, MotifPainter>& motifs);
// Every motif's painter by the motif's name (nullptr for a name with none).
MotifPainter FindMotif(const QString& motif);
bool IsCreatureMotif(const QString& motif);

}  // namespace kt::art
