#pragma once
// The card art's own drawing surface and its pieces, shared by the scene and the motif painters:
// colour mixing, colour ramps, a small exact-coverage rasterizer over the art's layer, and the
// landscape's ridges and bands. Only the art painters include it.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ui/kit/art/card_art_painter.h"

namespace kt::art {

constexpr double kPi = std::numbers::pi;

inline QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

inline QColor Alpha(QColor c, int a) {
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


// The ridge of a hill or mountain range across [x0, x1]: midpoint displacement, smoothed.
inline std::vector<QPointF> Ridge(ArtRandom& rnd, double x0, double x1, double y, double rough, int depth) {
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

inline double RidgeY(const std::vector<QPointF>& ridge, double x) {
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
inline void PaintBands(ArtCanvas& c, const std::vector<BandEdge>& edges) {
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

}  // namespace kt::art
