#include "ui/kit/art/card_art_painter.h"

#include "ui/kit/art/paint_cache.h"

#include <QPainterPath>
#include <QImage>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>


namespace kt {
namespace {

constexpr double kPi = std::numbers::pi;

QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor Alpha(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

// A colour ramp, as a gradient's stops give it: the colour at t, mixed in premultiplied form as Qt
// mixes a gradient's colours; t outside [0, 1] takes the end's colour. By t squared (for radial
// light, with no square root per pixel) it is looked up in a table made on first use.
class Ramp {
public:
    Ramp(std::initializer_list<std::pair<double, QColor>> stops) {
        for (const auto& [t, c] : stops) {
            const float a = c.alphaF();
            _stops.push_back({static_cast<float>(t), {c.redF() * a, c.greenF() * a, c.blueF() * a, a}});
        }
    }
    uint32_t At(double t) const {
        std::size_t k = 0;
        while (k + 1 < _stops.size() && _stops[k + 1].t <= t) ++k;
        const Stop& a = _stops[k];
        if (k + 1 >= _stops.size() || t <= a.t) return Pack(a.c, a.c, 0);
        const Stop& b = _stops[k + 1];
        return Pack(a.c, b.c, static_cast<float>((t - a.t) / std::max(1e-6f, b.t - a.t)));
    }
    // The table by t squared: entry i is the colour at t * t = i / (kSquaredSteps - 1).
    const uint32_t* Squared() const {
        if (_squared.empty()) {
            _squared.resize(kSquaredSteps);
            for (std::size_t i = 0; i < kSquaredSteps; ++i) _squared[i] = At(std::sqrt(static_cast<double>(i) / (kSquaredSteps - 1)));
        }
        return _squared.data();
    }
    static int SquaredIndex(float t2) {
        return t2 >= 1 ? static_cast<int>(kSquaredSteps - 1) : static_cast<int>(t2 * (kSquaredSteps - 1) + 0.5f);  // t2 is never negative
    }

private:
    static constexpr std::size_t kSquaredSteps = 1024;

    struct Stop {
        float t;
        std::array<float, 4> c;  // premultiplied red, green, blue, and alpha
    };
    static uint32_t Pack(const std::array<float, 4>& a, const std::array<float, 4>& b, float f) {
        auto q = [&](int i) { return static_cast<uint32_t>(std::clamp((a[i] + (b[i] - a[i]) * f) * 255.f + 0.5f, 0.f, 255.f)); };
        return q(3) << 24 | q(0) << 16 | q(1) << 8 | q(2);
    }
    std::vector<Stop> _stops;
    mutable std::vector<uint32_t> _squared;
};

// Every channel of a premultiplied pixel times a / 255 (a from 0 to 255), rounded.
inline uint32_t Times(uint32_t c, uint32_t a) {
    uint32_t rb = (c & 0x00ff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((c >> 8) & 0x00ff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return rb | ag;
}

// `src` (premultiplied) over `dst`, at a coverage of `cover` / 256: over an opaque pixel the
// result stays opaque.
inline uint32_t Over(uint32_t dst, uint32_t src, uint32_t cover) {
    const uint32_t s = cover >= 256 ? src : Times(src, (cover * 255 + 128) >> 8);
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    return s + Times(dst, 255 - a);
}

// The art's own picture, premultiplied ARGB in rows, and the map from the scene's units to its
// pixels (a scale and a shift). Shapes are filled here by a small rasterizer that adds up, for
// every pixel, the exact area of it that the shape covers: each of the scene's fills is small, and
// Qt's raster engine spent several times as long setting up and filling each one.
class ArtCanvas {
public:
    ArtCanvas(QImage& image, const QTransform& toPixels)
        : _bits(image.bits()), _stride(image.bytesPerLine()), _w(image.width()), _h(image.height()), _toPixels(toPixels),
          _sx(toPixels.m11()), _sy(toPixels.m22()), _dx(toPixels.dx()), _dy(toPixels.dy()) {
        for (int x = 0; x < _w; ++x) _sceneX.push_back((x + 0.5 - _dx) / _sx);
        for (int y = 0; y < _h; ++y) _sceneY.push_back((y + 0.5 - _dy) / _sy);
    }

    int Width() const { return _w; }
    int Height() const { return _h; }
    double PixelX(double x) const { return x * _sx + _dx; }
    double PixelY(double y) const { return y * _sy + _dy; }
    uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(_bits + static_cast<std::ptrdiff_t>(y) * _stride); }
    // The scene point at the centre of pixel (x, y).
    double SceneX(int x) const { return _sceneX[static_cast<std::size_t>(x)]; }
    double SceneXAt(double pixelX) const { return (pixelX - _dx) / _sx; }  // at any point, not only a centre
    double SceneYAt(double pixelY) const { return (pixelY - _dy) / _sy; }
    double SceneY(int y) const { return _sceneY[static_cast<std::size_t>(y)]; }

    // Fills `path` (in the scene's units; `unit` maps it there first when it is drawn in a space of
    // its own) with `shade`: its Row(y) is called before the pixels of row y, then At(x) gives the
    // premultiplied colour of pixel (x, y).
    template <class Shade>
    void FillShaded(const QPainterPath& path, Shade&& shade, const QTransform& unit = QTransform()) {
        const QList<QPolygonF> outlines = path.toSubpathPolygons(unit * _toPixels);
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
        for (const auto& outline : outlines)
            for (const QPointF& pt : outline) {
                left = std::min(left, pt.x());
                right = std::max(right, pt.x());
                top = std::min(top, pt.y());
                bottom = std::max(bottom, pt.y());
            }
        if (!(left <= right && top <= bottom)) return;  // nothing, or not a number
        const int x0 = std::max(0, static_cast<int>(std::floor(std::max(left, -1.0)))), y0 = std::max(0, static_cast<int>(std::floor(std::max(top, -1.0))));
        const int x1 = std::min(_w, static_cast<int>(std::ceil(std::min(right, _w + 1.0)))), y1 = std::min(_h, static_cast<int>(std::ceil(std::min(bottom, _h + 1.0))));
        if (x0 >= x1 || y0 >= y1) return;
        const int bw = x1 - x0, bh = y1 - y0, stride = bw + 2;
        _cover.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(bh), 0.f);
        _first.assign(static_cast<std::size_t>(bh), stride);
        _last.assign(static_cast<std::size_t>(bh), -1);
        for (const auto& outline : outlines) {
            const auto n = outline.size();
            for (qsizetype i = 0; i < n; ++i) {
                const QPointF& a = outline[i];
                const QPointF& b = outline[(i + 1) % n];
                AddEdge(bw, bh, stride, a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
            }
        }
        const bool oddEven = path.fillRule() == Qt::OddEvenFill;
        for (int y = 0; y < bh; ++y) {
            // Left of the first cell an edge touched nothing is covered, and right of the last the
            // row's changes have summed to nothing again.
            const int from = _first[static_cast<std::size_t>(y)], to = std::min(bw, _last[static_cast<std::size_t>(y)] + 1);
            if (from >= to) continue;
            const float* cover = _cover.data() + static_cast<std::ptrdiff_t>(y) * stride;
            uint32_t* row = Row(y0 + y) + x0;
            shade.Row(y0 + y);
            float sum = 0;
            for (int x = from; x < to; ++x) {
                sum += cover[x];
                float c = std::abs(sum);
                if (oddEven && c > 1) {
                    c = std::fmod(c, 2.f);
                    if (c > 1) c = 2 - c;
                }
                if (c < 0.002f) continue;
                row[x] = Over(row[x], shade.At(x0 + x), c >= 0.998f ? 256u : static_cast<uint32_t>(c * 256 + 0.5f));
            }
        }
    }
    void Fill(const QPainterPath& path, const QColor& colour, const QTransform& unit = QTransform()) {
        struct {
            uint32_t c;
            void Row(int) {}
            uint32_t At(int) const { return c; }
        } solid{qPremultiply(colour.rgba())};
        FillShaded(path, solid, unit);
    }
    // Filled with a gradient down from `top` to `bottom` (scene units).
    void FillDown(const QPainterPath& path, double top, double bottom, const Ramp& ramp) {
        struct {
            const ArtCanvas& canvas;
            const Ramp& ramp;
            double top, span;
            uint32_t c = 0;
            void Row(int y) { c = ramp.At((canvas.SceneY(y) - top) / span); }
            uint32_t At(int) const { return c; }
        } down{*this, ramp, top, bottom - top};
        FillShaded(path, down);
    }
    // Filled with a gradient across from `left` to `right`.
    void FillAcross(const QPainterPath& path, double left, double right, const Ramp& ramp) {
        std::vector<uint32_t> columns(static_cast<std::size_t>(_w));
        for (int x = 0; x < _w; ++x) columns[static_cast<std::size_t>(x)] = ramp.At((SceneX(x) - left) / (right - left));
        struct {
            const std::vector<uint32_t>& columns;
            void Row(int) {}
            uint32_t At(int x) const { return columns[static_cast<std::size_t>(x)]; }
        } across{columns};
        FillShaded(path, across);
    }
    // Filled with a gradient out from `centre` to `radius`.
    void FillRadial(const QPainterPath& path, QPointF centre, double radius, const Ramp& ramp) {
        struct {
            const ArtCanvas& canvas;
            const uint32_t* table;
            QPointF centre;
            double scale, dy2 = 0;
            void Row(int y) {
                const double dy = canvas.SceneY(y) - centre.y();
                dy2 = dy * dy * scale;
            }
            uint32_t At(int x) const {
                const double dx = canvas.SceneX(x) - centre.x();
                return table[Ramp::SquaredIndex(static_cast<float>(dx * dx * scale + dy2))];
            }
        } radial{*this, ramp.Squared(), centre, 1 / (radius * radius)};
        FillShaded(path, radial);
    }
    // A small round dot: its pixels' coverage comes from their distance to its centre, and a dot
    // smaller than a pixel keeps no more than its own area.
    void Dot(QPointF centre, double radius, const QColor& colour) {
        const double cx = PixelX(centre.x()), cy = PixelY(centre.y()), rad = radius * 0.5 * (std::abs(_sx) + std::abs(_sy));
        if (!(rad > 0) || !std::isfinite(cx + cy)) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(cx - rad - 0.5))), x1 = std::min(_w - 1, static_cast<int>(std::floor(cx + rad + 0.5)));
        const int y0 = std::max(0, static_cast<int>(std::floor(cy - rad - 0.5))), y1 = std::min(_h - 1, static_cast<int>(std::floor(cy + rad + 0.5)));
        auto cover = [&](int x, int y) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            return std::clamp(rad + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
        };
        double total = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) total += cover(x, y);
        if (total <= 0) return;
        const double keep = std::min(1.0, std::numbers::pi * rad * rad / total) * 256;
        const uint32_t c = qPremultiply(colour.rgba());
        for (int y = y0; y <= y1; ++y) {
            uint32_t* row = Row(y);
            for (int x = x0; x <= x1; ++x)
                if (const auto a = static_cast<uint32_t>(cover(x, y) * keep + 0.5)) row[x] = Over(row[x], c, a);
        }
    }
    void FillEllipse(QPointF centre, double rx, double ry, const QColor& colour) {
        QPainterPath e;
        e.addEllipse(centre, rx, ry);
        Fill(e, colour);
    }

private:
    // One edge of an outline, in the box's pixels: adds to each cell the change in coverage it
    // brings, so that a running sum along a row gives every pixel's covered area.
    void AddEdge(int w, int h, int stride, double xa, double ya, double xb, double yb) {
        if (ya == yb || !std::isfinite(ya + yb + xa + xb)) return;
        float dir = 1;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
            dir = -1;
        }
        const double dxdy = (xb - xa) / (yb - ya);
        double x = xa;
        int y = static_cast<int>(std::floor(ya));
        if (ya < 0) {
            x -= ya * dxdy;
            y = 0;
        }
        const int last = std::min(h, static_cast<int>(std::ceil(yb)));
        for (; y < last; ++y) {
            const double dy = std::min(y + 1.0, yb) - std::max(static_cast<double>(y), ya);
            const double xnext = x + dxdy * dy;
            const float d = static_cast<float>(dy) * dir;
            const double lo = std::clamp(std::min(x, xnext), 0.0, static_cast<double>(w));
            const double hi = std::clamp(std::max(x, xnext), 0.0, static_cast<double>(w));
            x = xnext;
            float* cell = _cover.data() + static_cast<std::ptrdiff_t>(y) * stride;
            const double loFloor = std::floor(lo);
            const int i0 = static_cast<int>(loFloor);
            const int i1 = static_cast<int>(std::ceil(hi));
            _first[static_cast<std::size_t>(y)] = std::min(_first[static_cast<std::size_t>(y)], i0);
            _last[static_cast<std::size_t>(y)] = std::max(_last[static_cast<std::size_t>(y)], i1 + 1);
            if (i1 <= i0 + 1) {  // within one pixel: split by the edge's mean position
                const auto m = static_cast<float>(0.5 * (lo + hi) - loFloor);
                cell[i0] += d - d * m;
                cell[i0 + 1] += d * m;
                continue;
            }
            const auto s = static_cast<float>(1.0 / (hi - lo));
            const auto f0 = static_cast<float>(lo - loFloor);
            const float a0 = 0.5f * s * (1 - f0) * (1 - f0);
            const auto f1 = static_cast<float>(hi - i1 + 1);
            const float a1 = 0.5f * s * f1 * f1;
            cell[i0] += d * a0;
            if (i1 == i0 + 2) {
                cell[i0 + 1] += d * (1 - a0 - a1);
            } else {
                const float b = s * (1.5f - f0);
                cell[i0 + 1] += d * (b - a0);
                for (int i = i0 + 2; i < i1 - 1; ++i) cell[i] += d * s;
                const float c = b + static_cast<float>(i1 - i0 - 3) * s;
                cell[i1 - 1] += d * (1 - c - a1);
            }
            cell[i1] += d * a1;
        }
    }

    uchar* _bits;
    qsizetype _stride;
    int _w, _h;
    QTransform _toPixels;
    double _sx, _sy, _dx, _dy;
    std::vector<double> _sceneX, _sceneY;
    std::vector<float> _cover;
    std::vector<int> _first, _last;  // per row of the box: the first and last cell an edge touched
};

struct Palette {
    QColor skyTop, skyHorizon, sun, far, near, ground, accent;
    bool night = false;
};

Palette PaletteFor(const QString& mood) {
    if (mood == "mana") return {QColor(0x1b, 0x2a, 0x5c), QColor(0x7d, 0xb8, 0xe0), QColor(0xf4, 0xf1, 0xd8), QColor(0x4a, 0x6f, 0xa8), QColor(0x24, 0x44, 0x6e), QColor(0x16, 0x2c, 0x40), QColor(0x9f, 0xe3, 0xff)};
    if (mood == "growth") return {QColor(0x5b, 0x9b, 0xd5), QColor(0xe8, 0xf2, 0xc8), QColor(0xff, 0xf4, 0xc4), QColor(0x8f, 0xb8, 0x7a), QColor(0x4d, 0x8a, 0x45), QColor(0x2c, 0x5a, 0x2a), QColor(0xf6, 0xd8, 0x5a)};
    if (mood == "decay") return {QColor(0x2a, 0x1b, 0x3d), QColor(0xd9, 0x8a, 0x6a), QColor(0xff, 0xc8, 0x8a), QColor(0x6a, 0x4a, 0x6e), QColor(0x4a, 0x2e, 0x40), QColor(0x2e, 0x1c, 0x24), QColor(0xc8, 0x7a, 0xe0)};
    if (mood == "sky") return {QColor(0x6a, 0x8c, 0xd8), QColor(0xfc, 0xd9, 0xb8), QColor(0xff, 0xfa, 0xe8), QColor(0xa8, 0xa8, 0xc8), QColor(0x70, 0x7c, 0xa8), QColor(0x4a, 0x52, 0x78), QColor(0xff, 0xff, 0xff)};
    if (mood == "forest") return {QColor(0x3c, 0x6e, 0x8a), QColor(0xd8, 0xe8, 0xc0), QColor(0xff, 0xf0, 0xb8), QColor(0x5a, 0x86, 0x62), QColor(0x2c, 0x5a, 0x3c), QColor(0x16, 0x36, 0x22), QColor(0xc8, 0xe8, 0x78)};
    if (mood == "animal") return {QColor(0x5a, 0x3c, 0x6e), QColor(0xf8, 0xb8, 0x6a), QColor(0xff, 0xe0, 0x9a), QColor(0xa8, 0x6a, 0x5a), QColor(0x6e, 0x40, 0x30), QColor(0x3a, 0x22, 0x1a), QColor(0xff, 0xb0, 0x4a)};
    if (mood == "vp") return {QColor(0x3a, 0x2a, 0x6a), QColor(0xff, 0xc8, 0x6a), QColor(0xff, 0xf0, 0xb0), QColor(0xb0, 0x78, 0x68), QColor(0x6a, 0x46, 0x48), QColor(0x38, 0x24, 0x2a), QColor(0xff, 0xd8, 0x6a)};
    if (mood == "guardian") return {QColor(0x5a, 0x72, 0x90), QColor(0xd8, 0xe0, 0xe8), QColor(0xf8, 0xf8, 0xf0), QColor(0x8a, 0x96, 0xa8), QColor(0x5a, 0x66, 0x78), QColor(0x38, 0x40, 0x4c), QColor(0xe0, 0xe8, 0xf0)};
    // spirit night
    return {QColor(0x0c, 0x10, 0x2a), QColor(0x2a, 0x4a, 0x6a), QColor(0xe8, 0xf0, 0xff), QColor(0x1e, 0x34, 0x4a), QColor(0x14, 0x24, 0x34), QColor(0x0a, 0x14, 0x1c), QColor(0x8a, 0xff, 0xd8), true};
}

QString DominantResource(const CardDesign& d) {
    const auto& m = d.kind == CardKind::TarnCard ? d.spiritCost : d.yields;
    QString best;
    int amount = 0;
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (it.value() > amount || (it.value() == amount && it.key() < best)) {
            best = it.key();
            amount = it.value();
        }
    }
    if (best == "turnvp" || best == "finalvp") return "vp";
    if (best == "wild") return "sky";
    return best;
}

bool NameHas(const QString& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

// The ridge of a hill or mountain range across [x0, x1]: midpoint displacement, smoothed.
std::vector<QPointF> Ridge(ArtRandom& rnd, double x0, double x1, double y, double rough, int depth) {
    std::vector<double> h = {0, 0};
    double amp = rough;
    for (int d = 0; d < depth; ++d) {
        std::vector<double> next;
        for (std::size_t i = 0; i + 1 < h.size(); ++i) {
            next.push_back(h[i]);
            next.push_back((h[i] + h[i + 1]) / 2 + rnd.Range(-amp, amp));
        }
        next.push_back(h.back());
        h = std::move(next);
        amp *= 0.55;
    }
    std::vector<QPointF> pts;
    for (std::size_t i = 0; i < h.size(); ++i)
        pts.emplace_back(x0 + (x1 - x0) * static_cast<double>(i) / static_cast<double>(h.size() - 1), y + h[i]);
    return pts;
}

double RidgeY(const std::vector<QPointF>& ridge, double x) {
    for (std::size_t i = 1; i < ridge.size(); ++i) {
        if (ridge[i].x() >= x) {
            const double t = (x - ridge[i - 1].x()) / std::max(1e-9, ridge[i].x() - ridge[i - 1].x());
            return ridge[i - 1].y() + (ridge[i].y() - ridge[i - 1].y()) * t;
        }
    }
    return ridge.back().y();
}

// The height at x of a ridge's outline, smoothed: straight to the first midpoint, then from each
// midpoint to the next a quadratic about the point between (the points are evenly spaced, so it
// is a quadratic in x too), and straight on to the last point. Each piece is kept as a quadratic
// in the position along the ridge.
class RidgeCurve {
public:
    explicit RidgeCurve(const std::vector<QPointF>& ridge) : _n(ridge.size()) {
        if (_n < 3) return;
        _x0 = ridge.front().x();
        _perPoint = static_cast<double>(_n - 1) / (ridge.back().x() - ridge.front().x());
        for (std::size_t i = 0; i < _n; ++i) {
            // y = a + b u + c u^2, with u counted in points from the first
            if (i == 0 || i == _n - 1) {
                const std::size_t j = i == 0 ? 0 : _n - 2;
                const double slope = ridge[j + 1].y() - ridge[j].y();
                _pieces.push_back({ridge[j].y() - slope * static_cast<double>(j), slope, 0});
                continue;
            }
            const double m0 = (ridge[i - 1].y() + ridge[i].y()) / 2, m1 = (ridge[i].y() + ridge[i + 1].y()) / 2, p = ridge[i].y();
            // t = u - (i - 0.5): y = m0 + 2 (p - m0) t + (m0 - 2 p + m1) t^2
            const double s = static_cast<double>(i) - 0.5, b = 2 * (p - m0), c = m0 - 2 * p + m1;
            _pieces.push_back({m0 - b * s + c * s * s, b - 2 * c * s, c});
        }
        _flat = ridge.front().y();
    }
    double At(double x) const {
        if (_n < 3) return _flat;
        const double u = std::clamp((x - _x0) * _perPoint, 0.0, static_cast<double>(_n - 1));
        const std::size_t i = u <= 0.5 ? 0 : u >= static_cast<double>(_n) - 1.5 ? _n - 1 : static_cast<std::size_t>(u + 0.5);
        const auto& [a, b, c] = _pieces[i];
        return a + u * (b + u * c);
    }

private:
    std::size_t _n;
    double _x0 = 0, _perPoint = 1, _flat = 0;
    std::vector<std::array<double, 3>> _pieces;
};

// A band of the landscape: everything below a ridge (or below a flat line when it has none),
// in a gradient down the picture from `top` to `bottom`.
struct Band {
    std::vector<QPointF> ridge;
    double flat = 0;
    double top = 0, bottom = 1;
    Ramp ramp;
};

// Where a band's edge crosses each column of pixels: its height at four points across the
// column, and the first row it touches and the first it covers whole.
struct BandEdge {
    std::vector<float> heights;
    std::vector<int> touches, covers;
    std::vector<uint32_t> colours;  // the band's colour on each row

    BandEdge(const ArtCanvas& c, const Band& band) : heights(static_cast<std::size_t>(c.Width()) * 4), touches(static_cast<std::size_t>(c.Width())),
                                                      covers(static_cast<std::size_t>(c.Width())), colours(static_cast<std::size_t>(c.Height())) {
        const RidgeCurve curve(band.ridge);
        // The edge is read at each column's sides and taken as straight across the column.
        auto side = [&](int x) { return c.PixelY(band.ridge.empty() ? band.flat : curve.At(c.SceneXAt(x))); };
        double left = side(0);
        for (int x = 0; x < c.Width(); ++x) {
            const double right = side(x + 1);
            float lo = 1e30f, hi = -1e30f;
            for (int k = 0; k < 4; ++k) {
                const double y = left + (right - left) * (k + 0.5) / 4;
                const auto h = static_cast<float>(std::clamp(y, -2.0, c.Height() + 2.0));
                heights[static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(k)] = h;
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
            left = right;
            touches[static_cast<std::size_t>(x)] = static_cast<int>(std::floor(lo));
            covers[static_cast<std::size_t>(x)] = static_cast<int>(std::ceil(hi));
        }
        for (int y = 0; y < c.Height(); ++y) colours[static_cast<std::size_t>(y)] = band.ramp.At((c.SceneY(y) - band.top) / (band.bottom - band.top));
    }
    // The share of pixel (x, y) below the edge, from 0 to 256.
    uint32_t Cover(int x, int y) const {
        const float* h = heights.data() + static_cast<std::ptrdiff_t>(x) * 4;
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += std::clamp(static_cast<float>(y + 1) - h[k], 0.f, 1.f);
        return static_cast<uint32_t>(sum * 64 + 0.5f);
    }
};

// The bands one over the other, in order, as if each were filled in turn, but with every pixel
// written about once: down each column, each band's colours from where it covers the column whole
// to where a later band does, then the pixels its edge crosses, over what lies below them. The
// bands cover most of the picture several times over, and filled one by one they were a good
// part of the scene's cost.
void PaintBands(ArtCanvas& c, const std::vector<BandEdge>& edges) {
    const int h = c.Height();
    const std::ptrdiff_t stride = h > 1 ? c.Row(1) - c.Row(0) : 0;
    uint32_t* const top = c.Row(0);
    for (int x = 0; x < c.Width(); ++x) {
        const auto column = static_cast<std::size_t>(x);
        int limit = h;
        for (auto k = edges.size(); k-- > 0;) {
            const int from = std::max(0, edges[k].covers[column]);
            if (from >= limit) continue;
            const uint32_t* colours = edges[k].colours.data();
            uint32_t* px = top + x + from * stride;
            for (int y = from; y < limit; ++y, px += stride) *px = colours[y];
            limit = from;
        }
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const int from = std::max(0, edges[k].touches[column]), to = std::min(h, edges[k].covers[column]);
            for (int y = from; y < to; ++y) {
                // Under a later band whole, this edge does not show.
                bool hidden = false;
                for (std::size_t j = k + 1; j < edges.size() && !hidden; ++j) hidden = edges[j].covers[column] <= y;
                if (hidden) continue;
                uint32_t& px = top[x + y * stride];
                px = Over(px, edges[k].colours[static_cast<std::size_t>(y)], edges[k].Cover(x, y));
            }
        }
    }
}

// The sky: its gradient, the sun with its halo, and stars by night or clouds by day. Planned
// first (the scene's choices come in a fixed order), painted once the land is known.
struct SkyPlan {
    QPointF sun;
    double sunR = 0;
    struct Puff {
        QPointF at;
        double rx, ry;
        QColor colour;
    };
    std::vector<Puff> puffs;  // clouds' puffs, or stars (round)
};

SkyPlan PlanSky(const QRectF& r, const Palette& pal, ArtRandom& rnd, double horizon) {
    SkyPlan sky;
    sky.sun = QPointF(r.left() + r.width() * rnd.Range(0.22, 0.78), r.top() + (horizon - r.top()) * rnd.Range(0.3, 0.62));
    sky.sunR = r.width() * (pal.night ? 0.07 : 0.09);
    if (pal.night) {
        for (int i = 0; i < 40; ++i) {
            const QPointF s(r.left() + rnd.Unit() * r.width(), r.top() + rnd.Unit() * (horizon - r.top()) * 0.9);
            const QColor star = Alpha(QColor(255, 255, 255), static_cast<int>(rnd.Range(60, 220)));
            const double sz = r.width() * rnd.Range(0.002, 0.006);
            sky.puffs.push_back({s, sz, sz, star});
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            const QPointF centre(r.left() + rnd.Unit() * r.width(), r.top() + (horizon - r.top()) * rnd.Range(0.1, 0.7));
            const double w = r.width() * rnd.Range(0.12, 0.28);
            for (int k = 0; k < 4; ++k)
                sky.puffs.push_back({centre + QPointF((k - 1.5) * w * 0.35, rnd.Range(-0.08, 0.08) * w), w * 0.42, w * 0.16,
                                     Alpha(Mix(pal.skyHorizon, QColor(255, 255, 255), 0.6), 46)});
        }
    }
    return sky;
}

// Paints the sky, on the canvas and (for the halo) its painter; below `skyBottom` the land covers
// it whole.
void PaintSky(ArtCanvas& c, QPainter& p, const QRectF& r, const Palette& pal, const SkyPlan& sky, double horizon, double skyBottom) {
    const Ramp gradient({{0, pal.skyTop}, {0.65, Mix(pal.skyTop, pal.skyHorizon, 0.6)}, {1, pal.skyHorizon}});
    for (int y = 0; y < c.Height(); ++y) {
        uint32_t* row = c.Row(y);
        std::fill(row, row + c.Width(), gradient.At((c.SceneY(y) - r.top()) / (horizon - r.top())));
    }
    // The halo, by Qt: its gradient fill is faster than the canvas's over so many pixels.
    const double reach = sky.sunR * 5;
    QRadialGradient halo(sky.sun, reach);
    halo.setColorAt(0, Alpha(pal.sun, 170));
    halo.setColorAt(0.25, Alpha(pal.sun, 60));
    halo.setColorAt(1, Alpha(pal.sun, 0));
    p.save();
    p.setClipRect(QRectF(r.left(), r.top(), r.width(), skyBottom - r.top()), Qt::IntersectClip);
    p.setBrush(halo);
    p.drawEllipse(sky.sun, reach, reach);
    p.restore();
    c.FillEllipse(sky.sun, sky.sunR, sky.sunR, pal.sun);
    for (const auto& puff : sky.puffs) {
        if (puff.rx == puff.ry) {
            c.Dot(puff.at, puff.rx, puff.colour);
        } else {
            c.FillEllipse(puff.at, puff.rx, puff.ry, puff.colour);
        }
    }
}

// A pine's outline: three tiers and a trunk, all turning the same way (the union is filled).
void AddPine(QPainterPath& wood, QPointF base, double h) {
    for (int i = 0; i < 3; ++i) {
        const double top = base.y() - h + i * h * 0.24, w = h * (0.16 + i * 0.08);
        wood.moveTo(base.x(), top);
        wood.lineTo(base.x() + w, top + h * 0.38);
        wood.lineTo(base.x() - w, top + h * 0.38);
        wood.closeSubpath();
    }
    wood.addRect(QRectF(base.x() - h * 0.03, base.y() - h * 0.12, h * 0.06, h * 0.14));
}

// A round tree's trunk (filled before any crown, so that crowns lie over their neighbours' trunks).
void AddTrunk(QPainterPath& trunks, QPointF base, double h) {
    trunks.addRect(QRectF(base.x() - h * 0.04, base.y() - h * 0.45, h * 0.08, h * 0.45));
}

// A round tree's crown: three lobes, one opaque shape in one light.
void PaintCrown(ArtCanvas& c, QPointF base, double h, const Ramp& light) {
    QPainterPath crown;
    crown.setFillRule(Qt::WindingFill);
    crown.addEllipse(base + QPointF(0, -h * 0.62), h * 0.3, h * 0.34);
    crown.addEllipse(base + QPointF(-h * 0.18, -h * 0.48), h * 0.2, h * 0.2);
    crown.addEllipse(base + QPointF(h * 0.18, -h * 0.5), h * 0.22, h * 0.2);
    c.FillRadial(crown, base + QPointF(-h * 0.1, -h * 0.75), h * 0.45, light);
}

enum class Creature { Fox, Owl, Stag, Bird, Bear, Badger };

// A creature's outline in a unit space: standing on the origin, one unit tall, facing right.
QPainterPath CreatureOutline(Creature kind) {
    QPainterPath s;
    switch (kind) {
        case Creature::Fox: {
            s.moveTo(-0.05, 0);
            s.cubicTo(-0.3, -0.05, -0.32, -0.45, -0.12, -0.62);  // back
            s.cubicTo(-0.05, -0.68, 0.02, -0.72, 0.06, -0.8);    // neck
            s.lineTo(0.04, -1.0);                                   // ear
            s.lineTo(0.14, -0.86);
            s.lineTo(0.22, -0.98);                                  // ear
            s.lineTo(0.22, -0.82);
            s.cubicTo(0.3, -0.76, 0.4, -0.72, 0.42, -0.68);       // snout
            s.cubicTo(0.3, -0.62, 0.2, -0.6, 0.16, -0.5);
            s.cubicTo(0.2, -0.3, 0.16, -0.1, 0.12, 0);
            s.closeSubpath();
            QPainterPath tail;
            tail.moveTo(-0.12, -0.05);
            tail.cubicTo(-0.6, 0.0, -0.7, -0.25, -0.55, -0.38);
            tail.cubicTo(-0.5, -0.2, -0.3, -0.12, -0.05, -0.12);
            tail.closeSubpath();
            s.addPath(tail);
            break;
        }
        case Creature::Owl: {
            s.addEllipse(QPointF(0, -0.42), 0.28, 0.42);
            s.moveTo(-0.22, -0.72);
            s.lineTo(-0.2, -0.98);
            s.lineTo(-0.06, -0.8);
            s.lineTo(0.06, -0.8);
            s.lineTo(0.2, -0.98);
            s.lineTo(0.22, -0.72);
            s.closeSubpath();
            break;
        }
        case Creature::Stag: {
            s.moveTo(-0.4, -0.55);
            s.cubicTo(-0.3, -0.62, 0.05, -0.62, 0.15, -0.58);
            s.lineTo(0.22, -0.82);
            s.lineTo(0.36, -0.78);
            s.lineTo(0.3, -0.66);
            s.lineTo(0.24, -0.5);
            s.lineTo(0.14, -0.38);
            for (double x : {0.12, 0.04, -0.3, -0.38}) {
                s.lineTo(x, -0.34);
                s.lineTo(x, 0);
                s.lineTo(x - 0.04, 0);
                s.lineTo(x - 0.04, -0.32);
            }
            s.lineTo(-0.46, -0.4);
            s.closeSubpath();
            QPainterPath antlers;
            QPen pen(Qt::black, 0.035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            antlers.moveTo(0.24, -0.8);
            antlers.cubicTo(0.16, -0.98, 0.1, -1.08, 0.0, -1.14);
            antlers.moveTo(0.16, -0.96);
            antlers.lineTo(0.24, -1.08);
            antlers.moveTo(0.1, -1.06);
            antlers.lineTo(0.12, -1.2);
            antlers.moveTo(0.28, -0.8);
            antlers.cubicTo(0.34, -0.98, 0.44, -1.04, 0.52, -1.12);
            antlers.moveTo(0.38, -0.98);
            antlers.lineTo(0.36, -1.12);
            QPainterPathStroker stroker(pen);
            s.addPath(stroker.createStroke(antlers));
            break;
        }
        case Creature::Bird: {
            s.moveTo(-0.5, -0.6);
            s.cubicTo(-0.3, -0.8, -0.1, -0.72, 0, -0.55);
            s.cubicTo(0.1, -0.72, 0.3, -0.8, 0.5, -0.6);
            s.cubicTo(0.3, -0.66, 0.1, -0.58, 0.02, -0.45);
            s.lineTo(-0.02, -0.45);
            s.cubicTo(-0.1, -0.58, -0.3, -0.66, -0.5, -0.6);
            break;
        }
        case Creature::Bear: {
            // On all fours, side on: a heavy body, a shoulder hump, a round head with small ears.
            s.addEllipse(QPointF(-0.1, -0.34), 0.36, 0.22);
            s.addEllipse(QPointF(0.1, -0.44), 0.16, 0.14);  // the hump
            s.addEllipse(QPointF(0.33, -0.4), 0.13, 0.11);  // the head
            s.addEllipse(QPointF(0.44, -0.36), 0.07, 0.05);  // the snout
            s.addEllipse(QPointF(0.29, -0.52), 0.04, 0.04);
            for (double x : {-0.36, -0.22, 0.08, 0.2}) s.addRoundedRect(QRectF(x, -0.3, 0.1, 0.3), 0.04, 0.04);
            break;
        }
        case Creature::Badger: {
            // Low and long, with a pointed head and short legs.
            s.addEllipse(QPointF(-0.05, -0.2), 0.34, 0.14);
            QPainterPath head;
            head.moveTo(0.2, -0.3);
            head.cubicTo(0.32, -0.32, 0.42, -0.22, 0.52, -0.14);
            head.lineTo(0.24, -0.08);
            head.closeSubpath();
            s.addPath(head);
            s.addEllipse(QPointF(0.24, -0.3), 0.035, 0.035);
            for (double x : {-0.3, -0.18, 0.06, 0.16}) s.addRoundedRect(QRectF(x, -0.12, 0.08, 0.12), 0.03, 0.03);
            QPainterPath tail;
            tail.moveTo(-0.36, -0.24);
            tail.lineTo(-0.5, -0.18);
            tail.lineTo(-0.37, -0.16);
            tail.closeSubpath();
            s.addPath(tail);
            break;
        }
    }
    return s;
}

// What a creature is made of, in its unit space: its outline merged into one shape, the light
// along its back (the outline moved down and back, stroked, and kept inside the outline) and the
// badger's stripe. They are the same shapes on every card, so they are worked out once: merging
// and clipping them afresh cost more than the rest of a creature card's scene.
struct CreatureShape {
    QPainterPath body, rim, mark;
};

const CreatureShape& ShapeOf(Creature kind) {
    static const auto shapes = [] {
        std::array<CreatureShape, 6> all;
        for (std::size_t k = 0; k < all.size(); ++k) {
            auto& shape = all[k];
            shape.body = CreatureOutline(static_cast<Creature>(k)).simplified();
            QPainterPathStroker stroker;
            stroker.setWidth(0.04);
            // The boolean operation works at a thousand times the unit, where its tolerances are
            // well below a pixel of any card.
            const QTransform up = QTransform::fromScale(1000, 1000), down = QTransform::fromScale(0.001, 0.001);
            const QPainterPath light = stroker.createStroke(shape.body.translated(0.02, 0.025));
            shape.rim = down.map(up.map(shape.body).intersected(up.map(light)));
            if (static_cast<Creature>(k) == Creature::Badger) {  // the white stripe that tells a badger at a glance
                shape.mark.moveTo(0.2, -0.29);
                shape.mark.cubicTo(0.32, -0.29, 0.42, -0.2, 0.5, -0.145);
                shape.mark.lineTo(0.44, -0.15);
                shape.mark.cubicTo(0.36, -0.2, 0.3, -0.25, 0.2, -0.26);
                shape.mark.closeSubpath();
            }
        }
        return all;
    }();
    return shapes[static_cast<std::size_t>(kind)];
}

// A creature in silhouette, standing on `base`, `h` tall, with light along its back.
void PaintCreature(ArtCanvas& c, Creature kind, QPointF base, double h, const QColor& body, const QColor& rim, bool facingLeft) {
    const QTransform toScene = QTransform::fromTranslate(base.x(), base.y()).scale(facingLeft ? -h : h, h);
    const CreatureShape& shape = ShapeOf(kind);
    c.Fill(shape.body, body, toScene);
    c.Fill(shape.rim, rim, toScene);
    if (!shape.mark.isEmpty()) c.Fill(shape.mark, QColor(0xf0, 0xec, 0xe0), toScene);
}

Creature CreatureFor(const QString& name, ArtRandom& rnd) {
    if (NameHas(name, {"Owl", "Mindful"})) return Creature::Owl;
    if (NameHas(name, {"Skylark", "Dawnsinger", "Talon", "Aerie", "Wind", "Lark"})) return Creature::Bird;
    if (NameHas(name, {"Antler", "Stag", "Chieftain", "Feral", "Gaia"})) return Creature::Stag;
    if (NameHas(name, {"Badger", "Beaver", "Sett", "Dam"})) return Creature::Badger;
    if (NameHas(name, {"Bear", "Warden", "Ents"})) return Creature::Bear;
    if (NameHas(name, {"Fox"})) return Creature::Fox;
    return static_cast<Creature>(rnd.Below(6));
}

void PaintWisps(QPainter& p, ArtCanvas& c, const QRectF& r, const Palette& pal, ArtRandom& rnd) {
    p.setPen(Qt::NoPen);
    const QPointF centre(r.left() + r.width() * rnd.Range(0.35, 0.65), r.top() + r.height() * rnd.Range(0.35, 0.5));
    const double turns = rnd.Range(1.5, 2.6);
    // One soft mote, painted once and stamped along the spiral: a gradient per mote costs ten
    // times as much for the same picture.
    const int moteSize = std::max(8, static_cast<int>(r.width() * 0.2));
    QImage mote(moteSize, moteSize, QImage::Format_ARGB32_Premultiplied);
    mote.fill(Qt::transparent);
    {
        QPainter mp(&mote);
        QRadialGradient g(QPointF(moteSize / 2.0, moteSize / 2.0), moteSize / 2.0);
        g.setColorAt(0, Alpha(pal.accent, 220));
        g.setColorAt(1, Alpha(pal.accent, 0));
        mp.setPen(Qt::NoPen);
        mp.setBrush(g);
        mp.drawEllipse(QRectF(0, 0, moteSize, moteSize));
    }
    // The motes come in a few sizes, each scaled once: stamping a picture unscaled costs a
    // fraction of stamping it scaled, and soft motes a little larger or smaller look the same.
    std::map<int, QImage> sized;
    auto stamp = [&](double size) -> const QImage& {
        const int step = std::max(0, static_cast<int>(std::lround(std::log(size * 2 / 4.0) / std::log(1.25))));
        auto it = sized.find(step);
        if (it == sized.end()) {
            const int px = std::max(2, static_cast<int>(std::lround(4.0 * std::pow(1.25, step))));
            it = sized.emplace(step, mote.scaled(px, px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)).first;
        }
        return it->second;
    };
    const int motes = 90;
    for (int i = 0; i < motes; ++i) {
        const double t = static_cast<double>(i) / motes;
        const double a = t * turns * 2 * kPi + rnd.Range(-0.1, 0.1);
        const double rad = r.width() * (0.04 + 0.34 * t);
        const QPointF at = centre + QPointF(std::cos(a) * rad, std::sin(a) * rad * 0.55 - t * r.height() * 0.1);
        const double size = r.width() * (0.012 + 0.02 * (1 - t)) * rnd.Range(0.5, 1.3) * 3;
        const QImage& m = stamp(size);
        p.setOpacity(1 - t * 0.7);
        p.drawImage(QPointF(std::round(at.x() - m.width() / 2.0), std::round(at.y() - m.height() / 2.0)), m);
    }
    p.setOpacity(1);
    QPainterPath core;
    core.addEllipse(centre, r.width() * 0.16, r.width() * 0.16);
    c.FillRadial(core, centre, r.width() * 0.16, Ramp({{0, QColor(255, 255, 255, 235)}, {0.25, Alpha(pal.accent, 200)}, {1, Alpha(pal.accent, 0)}}));
}

void PaintSparkles(ArtCanvas& canvas, const QRectF& r, const QColor& c, ArtRandom& rnd, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF at(r.left() + rnd.Unit() * r.width(), r.top() + rnd.Unit() * r.height());
        const double s = r.width() * rnd.Range(0.006, 0.018);
        QPainterPath star;
        star.moveTo(at + QPointF(0, -s * 2));
        star.quadTo(at, at + QPointF(s * 2, 0));
        star.quadTo(at, at + QPointF(0, s * 2));
        star.quadTo(at, at + QPointF(-s * 2, 0));
        star.quadTo(at, at + QPointF(0, -s * 2));
        canvas.Fill(star, Alpha(c, static_cast<int>(rnd.Range(120, 240))));
    }
}

}  // namespace

uint64_t ArtSeed(const QString& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across runs, builds and machines
    for (const QChar ch : name) {
        h ^= ch.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t ArtRandom::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

ArtMotif MotifFor(const CardDesign& d) {
    const QString& n = d.objectName;
    if (NameHas(n, {"Fox", "Badger", "Owl", "Beaver", "Skylark", "Chieftain", "Warden", "Stag", "Antler", "Talon",
                    "Aerie", "Bear", "Dawnsinger", "Ents", "Sett"}))
        return ArtMotif::Creature;
    if (NameHas(n, {"Spirit", "Aurora", "Chorus", "Chosen", "Light", "Radiant", "Magic", "Lifebringer", "Whisper",
                    "Earthchant", "Druid", "Peacekeeper", "Cleansing"}) ||
        d.kind == CardKind::Amulet)
        return ArtMotif::Spirit;
    return ArtMotif::Landscape;
}

namespace {

// The scene of design `d` in the scene rect `r`, onto `layer` (which `toPixels` maps `r` onto,
// upright): every pixel of the layer is painted.
void PaintScene(QImage& layer, const QTransform& toPixels, const QRectF& r, const CardDesign& d) {
    ArtCanvas c(layer, toPixels);
    QPainter p(&layer);  // for what Qt paints faster than the canvas: the spirits' motes, the light over the whole scene
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toPixels);
    ArtRandom rnd(ArtSeed(d.objectName));
    const ArtMotif motif = MotifFor(d);
    QString mood = motif == ArtMotif::Spirit ? QStringLiteral("spirit") : DominantResource(d);
    if (mood.isEmpty() || mood == "wild") mood = QStringList{"growth", "sky", "forest", "animal"}[static_cast<int>(rnd.Below(4))];
    if (NameHas(d.objectName, {"Lake", "Pool", "Spring", "Rain", "Stream", "Falls", "Dew"}) && motif == ArtMotif::Landscape) mood = "mana";
    const Palette pal = PaletteFor(mood);
    const QString& n = d.objectName;

    p.setPen(Qt::NoPen);
    const double horizon = r.top() + r.height() * rnd.Range(0.5, 0.6);
    const SkyPlan sky = PlanSky(r, pal, rnd, horizon);
    const QPointF sun = sky.sun;

    // Far mountains, with the haze of distance.
    const bool peaks = NameHas(n, {"Pinnacle", "Spire", "Stone", "Sentinel", "Aerie", "Falls", "Cascading"});
    const int layers = 3;
    std::vector<Band> land;
    for (int i = 0; i < layers; ++i) {
        const double y = horizon - r.height() * (peaks ? 0.2 : 0.1) + i * r.height() * 0.1;
        const double rough = r.height() * (peaks ? 0.2 : 0.09) * (1.0 - i * 0.25);
        auto ridge = Ridge(rnd, r.left() - 4, r.right() + 4, y, rough, 6);
        const QColor haze = Mix(Mix(pal.far, pal.near, i / 2.0), pal.skyHorizon, 0.55 - i * 0.25);
        land.push_back({std::move(ridge), 0, y - rough, r.bottom(), Ramp({{0, haze.lighter(112)}, {1, haze.darker(130)}})});
    }
    const std::vector<QPointF> nearRidge = land.back().ridge;
    // Water: a lake with the sun's road across it.
    const bool water = NameHas(n, {"Lake", "Pool", "Spring", "Stream", "Falls", "Willow", "Dam", "Rain", "Dew"});
    const double waterTop = r.top() + r.height() * 0.7;
    std::vector<std::pair<QRectF, QColor>> glints;
    double fallX = 0, fallTop = 0;
    const bool falls = water && NameHas(n, {"Falls", "Cascading", "Stream"});
    if (water) {
        land.push_back({{}, waterTop, waterTop, r.bottom(), Ramp({{0, Mix(pal.skyHorizon, pal.accent, 0.3)}, {1, pal.skyTop.darker(120)}})});
        for (int i = 0; i < 14; ++i) {
            const double y = waterTop + (r.bottom() - waterTop) * (i + 0.5) / 14;
            const double w = r.width() * rnd.Range(0.05, 0.16) * (1 + i * 0.08);
            glints.emplace_back(QRectF(sun.x() - w / 2 + rnd.Range(-6, 6), y, w, r.height() * 0.006), Alpha(pal.sun, static_cast<int>(150 - i * 8)));
        }
        if (falls) {
            fallX = r.left() + r.width() * rnd.Range(0.35, 0.6);
            fallTop = RidgeY(nearRidge, fallX) - r.height() * 0.02;
        }
    }
    // The near hill and what stands on it.
    auto hill = Ridge(rnd, r.left() - 4, r.right() + 4, r.top() + r.height() * (water ? 0.8 : 0.74), r.height() * 0.06, 5);
    if (water) {
        // Banks at the sides only, the lake open in the middle.
        for (auto& pt : hill) pt.setY(pt.y() + r.height() * 0.2 * std::pow(std::sin(kPi * (pt.x() - r.left()) / r.width()), 2));
    }
    Band near{hill, 0, r.top() + r.height() * 0.7, r.bottom(), Ramp({{0, pal.near}, {1, pal.ground}})};
    if (!water) land.push_back(std::move(near));  // nothing lies between the far land and the hill

    std::vector<BandEdge> edges;
    edges.reserve(land.size());
    for (const auto& band : land) edges.emplace_back(c, band);
    int covered = 0;  // the first row below which every column is covered whole by the land
    for (std::size_t x = 0; x < static_cast<std::size_t>(c.Width()); ++x) {
        int first = c.Height();
        for (const auto& edge : edges) first = std::min(first, edge.covers[x]);
        covered = std::max(covered, first);
    }
    PaintSky(c, p, r, pal, sky, horizon, c.SceneYAt(covered + 1));
    PaintBands(c, edges);
    if (water) {
        for (const auto& [glint, colour] : glints) {
            QPainterPath path;
            path.addRoundedRect(glint, 2, 2);
            c.Fill(path, colour);
        }
        if (falls) {
            QPainterPath fall;
            fall.addRect(QRectF(fallX, fallTop, r.width() * 0.08, waterTop - fallTop));
            c.FillAcross(fall, fallX, fallX + r.width() * 0.08, Ramp({{0, QColor(255, 255, 255, 60)}, {0.5, QColor(255, 255, 255, 220)}, {1, QColor(255, 255, 255, 60)}}));
            c.FillEllipse(QPointF(fallX + r.width() * 0.04, waterTop), r.width() * 0.1, r.height() * 0.025, QColor(255, 255, 255, 120));
        }
        PaintBands(c, {BandEdge(c, near)});
    }

    const QColor treeColour = Mix(pal.ground, pal.near, 0.3);
    const bool trees = NameHas(n, {"Grove", "Birch", "Oak", "Arbor", "Forest", "Thicket", "Bracken", "Fern", "Roots", "Hollow", "Willow", "Liferoots", "Tender"}) ||
                       mood == "forest" || (motif == ArtMotif::Spirit && rnd.Below(2) == 0);
    if (trees) {
        const bool round = NameHas(n, {"Oak", "Arbor", "Birch", "Willow", "Hollow", "Bloom"});
        const int count = 5 + static_cast<int>(rnd.Below(5));
        // Each tree is a fill of its own, over a box no larger than the tree.
        const QColor wood = round ? treeColour.darker(140) : treeColour.darker(110);
        std::vector<std::pair<QPointF, double>> crowns;
        for (int i = 0; i < count; ++i) {
            const double x = r.left() + r.width() * (static_cast<double>(i) + rnd.Range(0.1, 0.9)) / count;
            if (water && x > r.left() + r.width() * 0.3 && x < r.right() - r.width() * 0.3) continue;
            const double h = r.height() * rnd.Range(0.2, 0.38);
            const QPointF base(x, RidgeY(hill, x) + r.height() * 0.02);
            QPainterPath tree;
            tree.setFillRule(Qt::WindingFill);
            if (round) {
                AddTrunk(tree, base, h);
                crowns.emplace_back(base, h);
            } else {
                AddPine(tree, base, h);
            }
            c.Fill(tree, wood);
        }
        // Crowns after every trunk, so that they lie over their neighbours' trunks.
        const Ramp light({{0, Mix(treeColour, pal.accent, 0.35)}, {1, treeColour}});  // one light for every crown
        for (const auto& [base, h] : crowns) PaintCrown(c, base, h, light);
    }
    if (NameHas(n, {"Stone", "Sentinel", "Standing", "Spire"})) {
        const int count = NameHas(n, {"Standing"}) ? 5 : 1;
        for (int i = 0; i < count; ++i) {
            const double x = r.left() + r.width() * (count == 1 ? 0.5 : 0.18 + 0.16 * i);
            const double h = r.height() * (count == 1 ? 0.42 : rnd.Range(0.16, 0.24));
            const double w = h * (count == 1 ? 0.32 : 0.4);
            const double base = RidgeY(hill, x) + r.height() * 0.02;
            QPainterPath stone;
            stone.addRoundedRect(QRectF(x - w / 2, base - h, w, h + 4), w * 0.35, w * 0.35);
            c.FillAcross(stone, x - w / 2, x + w / 2, Ramp({{0, QColor(0x8a, 0x8e, 0x96)}, {1, QColor(0x4a, 0x4c, 0x56)}}));
            c.FillEllipse(QPointF(x, base - h * 0.6), w * 0.1, w * 0.1, Alpha(pal.accent, 120));  // a carved mark, lit
        }
    }
    // Meadow life in the foreground.
    if (NameHas(n, {"Meadow", "Bloom", "Grass", "Honey", "Feast", "Seed", "Soil", "Weather", "Cloud"}) || mood == "growth") {
        static const std::array<QColor, 4> kFlowers = {QColor(0xff, 0xe0, 0x6a), QColor(0xff, 0xff, 0xff), QColor(0xf7, 0x9a, 0xc0), QColor(0xb8, 0x9a, 0xff)};
        // The flowers are dots of a pixel or two, one colour after another.
        std::array<std::vector<std::pair<QPointF, double>>, 4> beds;
        for (int i = 0; i < 70; ++i) {
            const double x = r.left() + rnd.Unit() * r.width();
            const double y = RidgeY(hill, x) + rnd.Unit() * (r.bottom() - RidgeY(hill, x));
            const double s = r.width() * (0.004 + 0.01 * (y - r.top()) / r.height());
            beds[rnd.Below(kFlowers.size())].emplace_back(QPointF(x, y), s);
        }
        for (std::size_t i = 0; i < beds.size(); ++i)
            for (const auto& [at, size] : beds[i]) c.Dot(at, size, kFlowers[i]);
    }
    if (NameHas(n, {"Mushroom", "Rotting", "Log", "Decay", "Deadwood", "Tangled", "Moss"}) || mood == "decay") {
        const int count = NameHas(n, {"Ring"}) ? 9 : 5;
        for (int i = 0; i < count; ++i) {
            const double a = static_cast<double>(i) / count * 2 * kPi;
            const double x = r.left() + r.width() * (0.5 + 0.32 * std::cos(a));
            const double y = r.top() + r.height() * (0.88 + 0.06 * std::sin(a));
            const double s = r.width() * rnd.Range(0.03, 0.05);
            QPainterPath stalk, cap;
            stalk.addRect(QRectF(x - s * 0.2, y - s, s * 0.4, s));
            c.Fill(stalk, QColor(0xe8, 0xdc, 0xc8));
            const QRectF capBox(x - s, y - s * 1.6, s * 2, s * 1.4);
            cap.arcMoveTo(capBox, 0);
            cap.arcTo(capBox, 0, 180);
            cap.closeSubpath();
            c.FillRadial(cap, QPointF(x - s * 0.3, y - s * 1.3), s, Ramp({{0, Mix(pal.accent, QColor(255, 255, 255), 0.4)}, {1, pal.accent.darker(160)}}));
        }
    }
    if (motif == ArtMotif::Creature) {
        const Creature kind = CreatureFor(n, rnd);
        const double x = r.left() + r.width() * rnd.Range(0.42, 0.58);
        const double ground = kind == Creature::Bird ? r.top() + r.height() * 0.55 : RidgeY(hill, x) + r.height() * 0.05;
        const double h = r.height() * (kind == Creature::Bird ? 0.55 : (kind == Creature::Stag ? 0.5 : 0.46));
        PaintCreature(c, kind, QPointF(x, ground), h, pal.ground.darker(150), Alpha(pal.sun, 230), sun.x() < x);
    }
    if (motif == ArtMotif::Spirit) {
        PaintWisps(p, c, r, pal, rnd);
        PaintSparkles(c, r, pal.accent.lighter(130), rnd, 26);
    } else if (mood == "mana" || mood == "sky") {
        PaintSparkles(c, QRectF(r.left(), r.top(), r.width(), r.height() * 0.5), QColor(255, 255, 255), rnd, 6);
    }
    // Light from the sun over everything, and a vignette that holds the eye inside the frame. They
    // are filled by Qt, whose gradient fills over a large area are faster than the canvas's.
    QRadialGradient glow(sun, r.width() * 0.9);
    glow.setColorAt(0, Alpha(pal.sun, 46));
    glow.setColorAt(1, Alpha(pal.sun, 0));
    p.setBrush(glow);
    p.drawRect(r);
    const double reach = std::hypot(r.width(), r.height()) * 0.6, clear = reach * 0.55;
    QRadialGradient vignette(r.center(), reach);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    // Inside the clear circle the vignette adds nothing: only the ring outside it is filled.
    QPainterPath edge;  // odd-even: the circle is the hole
    edge.addRect(r);
    edge.addEllipse(r.center(), clear - 1, clear - 1);
    p.setBrush(vignette);
    p.drawPath(edge);
}

}  // namespace

void PaintCardArt(QPainter& p, const QRectF& r, const CardDesign& d) {
    // A rect at a NaN or infinite place has no pixels to paint, and its corners cannot be rounded
    // to pixel positions.
    if (!(r.width() > 0 && r.height() > 0) || !std::isfinite(r.left()) || !std::isfinite(r.top()) ||
        !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return;
    PaintUnsplit([&] {
        // The scene is painted on a layer of its own, in the device's pixels, and the layer is drawn
        // once: the scene's own rasterizer and pixel passes need pixels they own.
        constexpr double kLargest = 4096;  // a side in pixels; larger pictures are painted coarser
        const QTransform toDevice = p.deviceTransform();
        const QRectF inPixels = toDevice.mapRect(r);
        p.save();
        p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0 && inPixels.width() <= kLargest &&
            inPixels.height() <= kLargest) {
            const QPoint origin(static_cast<int>(std::floor(inPixels.left())), static_cast<int>(std::floor(inPixels.top())));
            QImage layer(static_cast<int>(std::ceil(inPixels.right())) - origin.x(), static_cast<int>(std::ceil(inPixels.bottom())) - origin.y(),
                         QImage::Format_ARGB32_Premultiplied);
            if (!layer.isNull()) {
                PaintScene(layer, toDevice * QTransform::fromTranslate(-origin.x(), -origin.y()), r, d);
                p.resetTransform();
                p.drawImage(origin, layer);
            }
        } else {
            // A painter that turns, shears or mirrors, or a picture too large: the scene is painted
            // upright at about the painter's resolution and drawn through its transform.
            const double scale = std::min(std::sqrt(std::abs(toDevice.determinant())), kLargest / std::max(r.width(), r.height()));
            const bool drawable = scale > 0 && std::isfinite(scale) && std::isfinite(r.left() + r.top());  // not a degenerate painter or an endless rect
            QImage layer;
            if (drawable)
                layer = QImage(std::max(1, static_cast<int>(std::ceil(r.width() * scale))), std::max(1, static_cast<int>(std::ceil(r.height() * scale))),
                               QImage::Format_ARGB32_Premultiplied);
            if (!layer.isNull()) {
                PaintScene(layer, QTransform(scale, 0, 0, scale, -r.left() * scale, -r.top() * scale), r, d);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRectF(r.topLeft(), QSizeF(layer.width() / scale, layer.height() / scale)), layer);
            }
        }
        p.restore();
    });
}

}  // namespace kt
