#include "board/TileArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "board/FieldGeometry.h"
#include "content/TileTypes.h"

using platform::Color;
using platform::Polygon;
using platform::Sprite;
using platform::SpritePtr;
using platform::Vec2;

namespace TileArt {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const Vec2 LIGHT_DIRECTION{-0.70710678f, 0.70710678f}; // towards the light

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Normalized(Vec2 v) {
    float len = v.length();
    return len > 0 ? Vec2{v.x / len, v.y / len} : Vec2{};
}
// Outward normal of an edge of a counter-clockwise polygon.
Vec2 OutwardNormal(Vec2 a, Vec2 b) { return Normalized({b.y - a.y, -(b.x - a.x)}); }
bool Near(Vec2 a, Vec2 b) { return (a - b).length() < 1e-5f; }

// Moves every edge of a convex counter-clockwise polygon inward by d.
std::vector<Vec2> Inset(const std::vector<Vec2>& poly, float d) {
    const size_t n = poly.size();
    std::vector<Vec2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
        Vec2 n1 = OutwardNormal(prev, cur), n2 = OutwardNormal(cur, next);
        // Point at distance d inside both edge lines: cur - d * (n1 + n2) / (1 + n1·n2).
        float denom = 1 + Dot(n1, n2);
        Vec2 shift = denom > 1e-6f ? (n1 + n2) * (d / denom) : n1 * d;
        out.push_back(cur - shift);
    }
    return out;
}

std::vector<Vec2> Mirrored(const std::vector<Vec2>& poly, bool flipH, bool flipV) {
    std::vector<Vec2> out;
    out.reserve(poly.size());
    for (Vec2 p : poly) out.push_back({flipH ? -p.x : p.x, flipV ? -p.y : p.y});
    if (flipH != flipV) std::reverse(out.begin(), out.end());
    return out;
}

// Mirrors a picture, keeping every polygon counter-clockwise and its seams in place.
std::vector<Polygon> Mirrored(const std::vector<Polygon>& polys, bool flipH, bool flipV) {
    std::vector<Polygon> out;
    for (const Polygon& src : polys) {
        Polygon p;
        p.color = src.color;
        p.points = Mirrored(src.points, flipH, flipV);
        const int n = static_cast<int>(src.points.size());
        for (int e : src.hardEdges) p.hardEdges.push_back(flipH != flipV ? ((n - 2 - e) % n + n) % n : e);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<Vec2> Translated(const std::vector<Vec2>& poly, Vec2 by) {
    std::vector<Vec2> out;
    for (Vec2 p : poly) out.push_back(p + by);
    return out;
}

// Keeps the part of a convex polygon where dot(p, normal) >= offset.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 normal, float offset) {
    std::vector<Vec2> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        float da = Dot(a, normal) - offset, db = Dot(b, normal) - offset;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// A rounded convex shape and, vertex for vertex, its outline moved inward by the bevel
// width: the two rims of the bevel bands.
struct RoundedShape {
    std::vector<Vec2> outer;
    std::vector<Vec2> inner;
};

RoundedShape Rounded(const std::vector<Vec2>& sharp, float radius, float bevel) {
    RoundedShape shape;
    const size_t n = sharp.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = sharp[(i + n - 1) % n], cur = sharp[i], next = sharp[(i + 1) % n];
        Vec2 e1 = Normalized(cur - prev), e2 = Normalized(next - cur);
        Vec2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};
        float turn = std::acos(std::clamp(Dot(e1, e2), -1.0f, 1.0f));
        float interior = PI - turn;
        // Narrow corners get a smaller radius so a half triangle keeps its point.
        float r = radius * std::min(1.0f, interior / (PI / 3));
        Vec2 inward = Normalized((n1 + n2) * -1.0f);
        float sinHalf = std::sin(interior / 2);
        Vec2 centre = cur + inward * (r / sinHalf);
        Vec2 innerCorner = cur + inward * (bevel / sinHalf);
        float a1 = std::atan2(n1.y, n1.x);
        int segments = std::max(1, static_cast<int>(std::ceil(turn / (PI / 6) - 0.01f)));
        for (int k = 0; k <= segments; ++k) {
            float a = a1 + turn * static_cast<float>(k) / static_cast<float>(segments);
            Vec2 dir{std::cos(a), std::sin(a)};
            shape.outer.push_back(centre + dir * r);
            shape.inner.push_back(r > bevel ? centre + dir * (r - bevel) : innerCorner);
        }
    }
    return shape;
}

// One quad (or triangle) of a bevel rim, with its two mitre seams marked hard.
Polygon BevelBand(Vec2 o0, Vec2 o1, Vec2 i1, Vec2 i0, Color color) {
    Polygon p;
    p.color = color;
    if (Near(i0, i1)) {
        p.points = {o0, o1, i0};
        p.hardEdges = {1, 2};
    } else {
        p.points = {o0, o1, i1, i0};
        p.hardEdges = {1, 3};
    }
    return p;
}

RoundedShape VisibleShape(const std::string& tileType) {
    return Rounded(TouchOutline(tileType), CORNER_RADIUS, BEVEL_WIDTH);
}

// The light or shadow picture of a shape as the screen shows it after the flips, drawn
// back into the tile's unflipped space.
std::vector<Polygon> Overlay(const std::string& tileType, bool flipH, bool flipV, bool light) {
    const RoundedShape local = VisibleShape(tileType);
    const std::vector<Vec2> outer = Mirrored(local.outer, flipH, flipV);
    const std::vector<Vec2> inner = Mirrored(local.inner, flipH, flipV);
    std::vector<Polygon> polys;
    const size_t n = outer.size();
    for (size_t j = 0; j < n; ++j) {
        const size_t k = (j + 1) % n;
        if (Near(outer[j], outer[k])) continue;
        float facing = Dot(OutwardNormal(outer[j], outer[k]), LIGHT_DIRECTION);
        float strength = light ? facing : -facing;
        if (strength <= 0.05f) continue;
        // A rim turned straight to the light is at full strength; it fades round the sides.
        float alpha = std::pow(std::min(1.0f, strength), 0.8f);
        polys.push_back(BevelBand(outer[j], outer[k], inner[k], inner[j], Color(1, 1, 1, alpha)));
    }
    // A soft sheen over the lit half of the face, in three overlapping steps.
    // The face inside the rims, with sharp corners: they stay within the rounded outline
    // and keep the sheen to a handful of vertices.
    const std::vector<Vec2> face = Mirrored(Inset(TouchOutline(tileType), BEVEL_WIDTH), flipH, flipV);
    if (face.size() >= 3) {
        Vec2 c = FieldGeometry::ShapeInnerCentre(tileType);
        c = {flipH ? -c.x : c.x, flipV ? -c.y : c.y};
        const float reach = FieldGeometry::ShapeInnerRadius(tileType);
        const float sign = light ? 1.0f : -1.0f;
        const Vec2 towards = LIGHT_DIRECTION * sign;
        const float steps[] = {-0.15f, 0.2f, 0.55f};
        for (float s : steps) {
            std::vector<Vec2> part = ClipHalfPlane(face, towards, Dot(c, towards) + s * reach);
            if (part.size() < 3) continue;
            polys.push_back(Polygon{part, Color(1, 1, 1, light ? 0.12f : 0.22f), {}});
        }
    }
    return Mirrored(polys, flipH, flipV);
}

bool IsHard(const Polygon& p, int edge) {
    return std::find(p.hardEdges.begin(), p.hardEdges.end(), edge) != p.hardEdges.end();
}

// Whether edge a0->a1 and edge b0->b1 run along the same line in opposite directions and
// share a stretch of positive length: the two polygons lie side by side across it.
bool Abut(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    constexpr float EPS = 2e-4f;
    const Vec2 d = a1 - a0;
    const float len = d.length();
    if (len < 1e-6f || (b1 - b0).length() < 1e-6f) return false;
    const Vec2 u{d.x / len, d.y / len};
    auto off = [&](Vec2 p) { return std::fabs((p.x - a0.x) * u.y - (p.y - a0.y) * u.x); };
    if (off(b0) > EPS || off(b1) > EPS || Dot(d, b1 - b0) >= 0) return false;
    const float t0 = Dot(b0 - a0, u), t1 = Dot(b1 - a0, u);
    return std::min(len, std::max(t0, t1)) - std::max(0.0f, std::min(t0, t1)) > EPS;
}

// Two opaque polygons of one picture that meet along an edge would each fade out across
// it, and what lies beneath shows through as a faint line: such seams are drawn hard on
// both sides. Translucent pieces keep their fades, which add up to the blend of the two.
void HardenOpaqueSeams(std::vector<Polygon>& polys) {
    for (size_t i = 0; i < polys.size(); ++i)
        for (size_t j = i + 1; j < polys.size(); ++j) {
            Polygon& a = polys[i];
            Polygon& b = polys[j];
            if (a.color.a < 1 || b.color.a < 1) continue;
            const int na = static_cast<int>(a.points.size()), nb = static_cast<int>(b.points.size());
            for (int ea = 0; ea < na; ++ea)
                for (int eb = 0; eb < nb; ++eb) {
                    if (!Abut(a.points[ea], a.points[(ea + 1) % na], b.points[eb], b.points[(eb + 1) % nb])) continue;
                    if (!IsHard(a, ea)) a.hardEdges.push_back(ea);
                    if (!IsHard(b, eb)) b.hardEdges.push_back(eb);
                }
        }
}

SpritePtr Cached(const std::string& key, const std::function<std::vector<Polygon>()>& draw) {
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::vector<Polygon> polys = draw();
    HardenOpaqueSeams(polys);
    SpritePtr sprite = Sprite::make(key, std::move(polys));
    cache.emplace(key, sprite);
    return sprite;
}

std::vector<Polygon> Scaled(std::vector<Polygon> polys, float k) {
    for (Polygon& p : polys)
        for (Vec2& v : p.points) v = v * k;
    return polys;
}

std::string FlipKey(bool flipH, bool flipV) {
    if (flipH && flipV) return "FlipHorVer";
    if (flipH) return "FlipHor";
    if (flipV) return "FlipVer";
    return "";
}

Color Shade(Color base, float factor) {
    auto ch = [&](float v) {
        // Above 1 the shade lightens towards white instead of clipping.
        return factor <= 1 ? v * factor : v + (1 - v) * (factor - 1);
    };
    return Color(std::clamp(ch(base.r), 0.0f, 1.0f), std::clamp(ch(base.g), 0.0f, 1.0f),
                 std::clamp(ch(base.b), 0.0f, 1.0f), 1);
}

bool GemBaseColor(const std::string& name, Color& out) {
    static const std::map<std::string, Color> colors = {
        {"red", Color(0.88f, 0.12f, 0.20f)},   {"blue", Color(0.16f, 0.46f, 0.96f)},
        {"green", Color(0.10f, 0.76f, 0.36f)}, {"orange", Color(1.00f, 0.56f, 0.08f)},
        {"purple", Color(0.62f, 0.26f, 0.92f)},
    };
    auto it = colors.find(name);
    if (it == colors.end()) return false;
    out = it->second;
    return true;
}

// A round brilliant seen from above: a dark girdle, eight crown facets split in two
// shades, a bright table and a white glint, lit from the upper left.
std::vector<Polygon> Gem(Color base) {
    constexpr int N = 8;
    auto ring = [](float r) {
        std::vector<Vec2> pts;
        for (int k = 0; k < N; ++k) {
            float a = PI / 8 + static_cast<float>(k) * 2 * PI / N;
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return pts;
    };
    const std::vector<Vec2> girdle = ring(1.0f);
    const std::vector<Vec2> crown = ring(0.86f);
    const std::vector<Vec2> table = ring(0.48f);
    std::vector<Polygon> polys;
    polys.push_back(Polygon{girdle, Shade(base, 0.42f), {}});
    for (int k = 0; k < N; ++k) {
        const int m = (k + 1) % N;
        Vec2 mid = Normalized(crown[k] + crown[m]);
        float facing = Dot(mid, LIGHT_DIRECTION);
        float f = 0.95f + 0.45f * facing;
        // Each facet is split along its diagonal into a brighter and a darker half.
        polys.push_back(Polygon{{crown[k], crown[m], table[k]}, Shade(base, f + 0.12f), {1}});
        polys.push_back(Polygon{{crown[m], table[m], table[k]}, Shade(base, f - 0.1f), {2}});
    }
    polys.push_back(Polygon{table, Shade(base, 1.18f), {}});
    // Table shading: the lower-right half a touch deeper.
    std::vector<Vec2> lower = ClipHalfPlane(table, LIGHT_DIRECTION * -1.0f, 0.05f);
    if (lower.size() >= 3) polys.push_back(Polygon{lower, Shade(base, 1.02f), {}});
    // Glint: a small bright kite on the upper-left of the table and a tiny spark by it.
    const Vec2 g{-0.2f, 0.2f};
    polys.push_back(Polygon{{g + Vec2{0, -0.2f}, g + Vec2{0.07f, 0}, g + Vec2{0, 0.2f}, g + Vec2{-0.07f, 0}},
                            Color(1, 1, 1, 0.85f),
                            {}});
    polys.push_back(Polygon{{g + Vec2{-0.2f, 0}, g + Vec2{0, -0.06f}, g + Vec2{0.2f, 0}, g + Vec2{0, 0.06f}},
                            Color(1, 1, 1, 0.85f),
                            {}});
    const Vec2 s{0.3f, -0.36f};
    polys.push_back(Polygon{{s + Vec2{0, -0.06f}, s + Vec2{0.06f, 0}, s + Vec2{0, 0.06f}, s + Vec2{-0.06f, 0}},
                            Color(1, 1, 1, 0.55f),
                            {}});
    return polys;
}

} // namespace

const std::vector<std::string>& GemColorNames() {
    static const std::vector<std::string> names = {"red", "blue", "green", "orange", "purple"};
    return names;
}

std::vector<Vec2> TouchOutline(const std::string& tileType) {
    return Inset(FieldGeometry::ShapeOutline(tileType), TILE_GAP / 2);
}

std::vector<Vec2> VisibleOutline(const std::string& tileType) { return VisibleShape(tileType).outer; }

SpritePtr FrameSprite(const std::string& tileType) {
    return Cached("Frame_" + tileType, [&] {
        return Scaled({Polygon{FieldGeometry::ShapeOutline(tileType), Color::white(), {}}}, ArtScale(tileType));
    });
}

SpritePtr FillSprite(const std::string& tileType) {
    return Cached("Fill_" + tileType, [&] {
        Vec2 c = FieldGeometry::ShapeInnerCentre(tileType);
        return Scaled({Polygon{Translated(VisibleOutline(tileType), c * -1.0f), Color::white(), {}}}, ArtScale(tileType));
    });
}

SpritePtr MaskSprite(const std::string& tileType) {
    return Cached("Mask_" + tileType,
                  [&] { return Scaled({Polygon{VisibleOutline(tileType), Color::white(), {}}}, ArtScale(tileType)); });
}

SpritePtr LightSprite(const std::string& tileType, bool flipH, bool flipV) {
    return Cached("Light" + FlipKey(flipH, flipV) + "_" + tileType,
                  [&] { return Scaled(Overlay(tileType, flipH, flipV, true), ArtScale(tileType)); });
}

SpritePtr ShadowSprite(const std::string& tileType, bool flipH, bool flipV) {
    return Cached("Shadow" + FlipKey(flipH, flipV) + "_" + tileType,
                  [&] { return Scaled(Overlay(tileType, flipH, flipV, false), ArtScale(tileType)); });
}

SpritePtr MarkerSprite(const std::string& tileType) {
    return Cached("Marker_" + tileType, [&] {
        const Vec2 c = GemCentre(tileType);
        const float r = GemRadius(tileType) * 0.95f;
        const float w = std::max(0.035f, r * 0.22f);
        constexpr int N = 32;
        std::vector<Polygon> ring;
        for (int k = 0; k < N; ++k) {
            float a0 = static_cast<float>(k) * 2 * PI / N, a1 = static_cast<float>(k + 1) * 2 * PI / N;
            Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            ring.push_back(Polygon{{c + d0 * r, c + d1 * r, c + d1 * (r - w), c + d0 * (r - w)}, Color::white(), {1, 3}});
        }
        // A dot in the middle: a given cell reads as pinned.
        std::vector<Vec2> dot;
        for (int k = 0; k < 16; ++k) {
            float a = static_cast<float>(k) * 2 * PI / 16;
            dot.push_back(c + Vec2{std::cos(a), std::sin(a)} * (w * 1.1f));
        }
        ring.push_back(Polygon{dot, Color::white(), {}});
        return Scaled(std::move(ring), ArtScale(tileType));
    });
}

SpritePtr GemSprite(const std::string& colorName, bool flipH, bool flipV) {
    Color base;
    if (!GemBaseColor(colorName, base)) return nullptr;
    return Cached("Gem_" + colorName + FlipKey(flipH, flipV), [&] { return Mirrored(Gem(base), flipH, flipV); });
}

float ArtScale(const std::string& tileType) {
    return TileTypes::IsHexagon(tileType) ? HEXAGON_ART_SCALE : 1.0f;
}

Vec2 GemCentre(const std::string& tileType) { return FieldGeometry::ShapeInnerCentre(tileType); }

float GemRadius(const std::string& tileType) {
    const float room = FieldGeometry::ShapeInnerRadius(tileType) - TILE_GAP / 2 - BEVEL_WIDTH * 0.5f;
    return std::clamp(room * 0.85f, 0.05f, 0.24f);
}

} // namespace TileArt
