/*
 * Ray-traces a rounded block into a grid of samples, and prints a letter and value on it in a
 * separate step. SampleTile takes a pose, turns each camera ray into the block's own frame,
 * marches it to the surface and stores the lit colour, the light factor and the top-face
 * coordinates. ComposeTile then mixes the maps from TileFace and the inks from TileInks into those
 * samples and averages them per pixel, so one sampling can serve several letters. The two steps
 * must agree on the sample order and on u = -1 meaning "no print here". Finished faces stay in a
 * cache behind a mutex.
 */
#include "tilemodel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "noise.h"

namespace assets {

namespace {

struct Local {
    Vec3 p, d;
};

// World to the tile's own frame (x across, y up out of the face, z away).
Vec3 ToLocal(const TilePose& t, Vec3 w) {
    const Vec3 q = w - t.centre;
    const double c = std::cos(t.tilt), s = std::sin(t.tilt);
    return {q.x, q.y * c - q.z * s, q.y * s + q.z * c};
}

// Directions are only turned, not shifted by the centre as in ToLocal. Turning keeps lengths, so a
// distance t along a ray means the same in both frames.
Vec3 DirToLocal(const TilePose& t, Vec3 w) {
    const double c = std::cos(t.tilt), s = std::sin(t.tilt);
    return {w.x, w.y * c - w.z * s, w.y * s + w.z * c};
}

// The inverse turn of DirToLocal. Local up becomes (0, cos tilt, -sin tilt), so a positive tilt
// leans the face towards negative z. Callers add the centre themselves to get a point.
Vec3 DirToWorld(const TilePose& t, Vec3 l) {
    const double c = std::cos(t.tilt), s = std::sin(t.tilt);
    return {l.x, l.y * c + l.z * s, -l.y * s + l.z * c};
}

// A rectangle of half sides ha, hb with corners rounded by r, in a plane.
double RoundedRect(double a, double b, double ha, double hb, double r) {
    // Measured from an inner rectangle that is r smaller on each side; taking off r at the end
    // moves the zero line out to the rounded outline. Inside, the result is negative.
    const double qa = std::fabs(a) - (ha - r), qb = std::fabs(b) - (hb - r);
    const double oa = std::max(qa, 0.0), ob = std::max(qb, 0.0);
    return std::sqrt(oa * oa + ob * ob) + std::min(std::max(qa, qb), 0.0) - r;
}

// Signed distance from the local point p to the surface. For squareFoot the larger of two
// distances keeps only what both prisms share and never exceeds the true distance, so the marching
// in SampleTile cannot step through the surface.
double RoundedBox(const TilePose& t, Vec3 p) {
    // Two prisms, rounded across and along: straight upright edges.
    if (t.squareFoot)
        return std::max(RoundedRect(p.x, p.y, t.halfX, t.halfY, t.radius),
                        RoundedRect(p.z, p.y, t.halfZ, t.halfY, t.radius));
    const double qx = std::fabs(p.x) - (t.halfX - t.radius);
    const double qy = std::fabs(p.y) - (t.halfY - t.radius);
    const double qz = std::fabs(p.z) - (t.halfZ - t.radius);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0), oz = std::max(qz, 0.0);
    return std::sqrt(ox * ox + oy * oy + oz * oz) + std::min(std::max({qx, qy, qz}), 0.0) - t.radius;
}

// The gradient of the distance field by central differences. It needs no division by 2e, because
// Normalize removes the scale.
Vec3 BoxNormal(const TilePose& t, Vec3 p) {
    const double e = 1e-4;
    return Normalize({RoundedBox(t, {p.x + e, p.y, p.z}) - RoundedBox(t, {p.x - e, p.y, p.z}),
                      RoundedBox(t, {p.x, p.y + e, p.z}) - RoundedBox(t, {p.x, p.y - e, p.z}),
                      RoundedBox(t, {p.x, p.y, p.z + e}) - RoundedBox(t, {p.x, p.y, p.z - e})});
}

// Entry and exit of a ray through the box's bounds, false when it misses.
bool Slabs(const TilePose& t, Vec3 o, Vec3 d, double* t0, double* t1) {
    // Starting lo at 0 drops what lies behind the ray's origin; an origin inside the box gives t0
    // = 0.
    double lo = 0, hi = 1e9;
    const double o3[3] = {o.x, o.y, o.z}, d3[3] = {d.x, d.y, d.z};
    const double h3[3] = {t.halfX, t.halfY, t.halfZ};
    for (int k = 0; k < 3; ++k) {
        // Parallel to this pair of faces, the ray either misses outright or leaves the interval
        // unchanged; dividing by d3[k] would blow up.
        if (std::fabs(d3[k]) < 1e-12) {
            if (std::fabs(o3[k]) > h3[k]) return false;
            continue;
        }
        double a = (-h3[k] - o3[k]) / d3[k], b = (h3[k] - o3[k]) / d3[k];
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    }
    *t0 = lo;
    *t1 = hi;
    return lo <= hi;
}

Rgb SurfaceColour(Material m, Vec3 lp, uint32_t seed, float grain) {
    if (m == Material::Wood) {
        // Grain runs across the tile; rings bend with a slow wobble.
        const double w = lp.z * 9.0 + 1.6 * Noise(lp.x * 2.2, lp.z * 1.3, seed) +
                         0.35 * Noise(lp.x * 9.0, lp.z * 3.0, seed + 7);
        const double ring = 0.5 + 0.5 * std::sin(w * 2 * M_PI);
        // The cube narrows the dark rings: a ring of 0.5 counts as 0.125. With grain 0 only the
        // light wood remains.
        const float g = static_cast<float>(std::pow(ring, 3.0)) * grain;
        const Rgb light{232, 186, 118}, dark{184, 124, 62};
        return Mix(light, dark, 0.55f * g + 0.12f * grain * Noise(lp.x * 5, lp.z * 5, seed + 3));
    }
    const float m1 = Noise(lp.x * 4.0, lp.z * 4.0, seed) * 0.6f +
                     Noise(lp.x * 11.0, lp.z * 11.0, seed + 5) * 0.4f;
    const Rgb light{236, 228, 210}, dark{188, 178, 160};
    // Mottle below 0.35 adds nothing. At grain 1 an m1 of 0.75 mixes in 0.36 of the dark.
    return Mix(light, dark, grain * std::max(0.0f, m1 - 0.35f) * 0.9f);
}

}  // namespace

TilePose BoardTilePose(int boardX, int boardY) {
    // With thickness 0.28 and radius 0.08 the centre lies at 0.10 and halfY is 0.18, so the block
    // spans -0.08 to 0.28.
    const Vec3 c = SquareCentre(boardX, boardY);
    // The block reaches a radius below the board, so its lower rounding is
    // hidden and its sides meet the board straight.
    TilePose p{{c.x, (kTileThickness - kTileRadius) / 2, c.z},
               0.5,
               (kTileThickness + kTileRadius) / 2,
               0.5,
               kTileRadius,
               0.0};
    p.squareFoot = true;
    return p;
}

TileSamples SampleTile(const Camera& camera, const TilePose& pose, Material material, uint32_t seed,
                       int subsamples, float grain) {
    // The screen box: the projections of the block's eight corners.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 8; ++k) {
        const Vec3 l{(k & 1) ? pose.halfX : -pose.halfX, (k & 2) ? pose.halfY : -pose.halfY,
                     (k & 4) ? pose.halfZ : -pose.halfZ};
        const Vec3 w = pose.centre + DirToWorld(pose, l);
        const ScreenPoint s = camera.Project(w);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    TileSamples out;
    // Rounding outwards leaves a spare pixel on each side: minX 10.3 and maxX 49.2 give x = 9 and
    // width 42, the pixels 9 to 50.
    out.x = static_cast<int>(std::floor(minX)) - 1;
    out.y = static_cast<int>(std::floor(minY)) - 1;
    out.width = static_cast<int>(std::ceil(maxX)) + 1 - out.x;
    out.height = static_cast<int>(std::ceil(maxY)) + 1 - out.y;
    out.perPixel = subsamples * subsamples;
    out.s.resize(static_cast<size_t>(out.width) * out.height * out.perPixel);
    const Vec3 light = LightDirection();
    const Vec3 eye = camera.Eye();
    for (int py = 0; py < out.height; ++py)
        for (int px = 0; px < out.width; ++px)
            for (int sy = 0; sy < subsamples; ++sy)
                for (int sx = 0; sx < subsamples; ++sx) {
                    // The samples of one pixel lie together, pixels row by row; ComposeTile reads
                    // them by the same rule.
                    TileSample& ts = out.s[(static_cast<size_t>(py) * out.width + px) * out.perPixel +
                                           sy * subsamples + sx];
                    // Set up as a miss first, so each continue below leaves a sample without a
                    // hit.
                    ts = TileSample{{0, 0, 0}, 0, -1, -1, false};
                    Vec3 o, d;
                    camera.Ray(out.x + px + (sx + 0.5) / subsamples,
                               out.y + py + (sy + 0.5) / subsamples, &o, &d);
                    const Vec3 lo = ToLocal(pose, o), ld = DirToLocal(pose, d);
                    double t0, t1;
                    if (!Slabs(pose, lo, ld, &t0, &t1)) continue;
                    double t = t0;
                    bool hit = false;
                    // Sphere tracing: dist is never more than the way to the surface, so t can
                    // advance by it, given a ray direction of unit length. A ray that passes t1 or
                    // uses up the 48 steps counts as a miss.
                    for (int step = 0; step < 48 && t <= t1 + 1e-6; ++step) {
                        const double dist = RoundedBox(pose, lo + ld * t);
                        if (dist < 1e-4) {
                            hit = true;
                            break;
                        }
                        t += dist;
                    }
                    if (!hit) continue;
                    const Vec3 lp = lo + ld * t;
                    // The board hides what lies below it.
                    if (pose.squareFoot && (pose.centre + DirToWorld(pose, lp)).y < -1e-6) continue;
                    const Vec3 ln = BoxNormal(pose, lp);
                    const Vec3 n = DirToWorld(pose, ln);
                    const double diffuse = std::max(0.0, Dot(n, light));
                    const Vec3 view = Normalize(eye - (pose.centre + DirToWorld(pose, lp)));
                    const Vec3 half = Normalize(light + view);
                    const double shine = std::pow(std::max(0.0, Dot(n, half)), 30.0);
                    // Darker towards the foot of the block.
                    const double foot =
                        0.78 + 0.22 * std::clamp((lp.y + pose.halfY) / (pose.halfY * 1.2), 0.0, 1.0);
                    // foot climbs from 0.78 at the lower face to 1 at lp.y = 0.2 halfY and stays
                    // there. The 0.40 keeps faces turned from the light visible.
                    const float lightF = static_cast<float>((0.40 + 0.70 * diffuse) * foot);
                    const Rgb base = SurfaceColour(material, lp, seed, grain);
                    const float sp = static_cast<float>(shine * (material == Material::Wood ? 40 : 60));
                    ts.colour = {base.r * lightF + sp, base.g * lightF + sp, base.b * lightF + sp};
                    // Kept without the shine, so that ComposeTile shades the ink like the surface
                    // but without the highlight.
                    ts.light = lightF;
                    ts.hit = true;
                    // Lets through normals within about 23 degrees of the tile's own up axis: the
                    // flat top and the start of its rounding, up to about u = 0.95 on a board
                    // tile.
                    if (ln.y > 0.92) {
                        ts.u = static_cast<float>((lp.x + pose.halfX) / (2 * pose.halfX));
                        ts.v = static_cast<float>((pose.halfZ - lp.z) / (2 * pose.halfZ));
                    }
                }
    return out;
}

int TileValue(int tileSet) {
    static const int values[27] = {1, 3, 3,  2, 1, 4, 2, 4, 1, 8, 5, 1,  3, 1,
                                   1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10, 0};
    // Set 16 ('Q') gives 10; the blank and numbers outside the table give 0.
    return (tileSet >= 0 && tileSet < 27) ? values[tileSet] : 0;
}

namespace {

// Pixels of the 256-pixel face kept free between a letter and its value.
constexpr int kFaceClearance = 10;

// The pixels within gap of any covered pixel of c.
std::vector<uint8_t> Grown(const Coverage& c, int gap) {
    // Widens along the rows, then widens that result along the columns, so each covered pixel
    // grows to a square. With gap 9 a pixel at x = 100 marks 91 to 109, and 110 is the first free
    // column.
    const int w = c.width, h = c.height;
    std::vector<uint8_t> rows(size_t(w) * h, 0), out(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.at(x, y) > 0.05f)
                for (int dx = std::max(0, x - gap); dx <= std::min(w - 1, x + gap); ++dx)
                    rows[size_t(y) * w + dx] = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[size_t(y) * w + x])
                for (int dy = std::max(0, y - gap); dy <= std::min(h - 1, y + gap); ++dy)
                    out[size_t(dy) * w + x] = 1;
    return out;
}

void Place(Coverage* into, const Font::Glyph& g, int ox, int oy) {
    // Wipes the previous trial, as TileFace places the letter repeatedly in one map.
    std::fill(into->v.begin(), into->v.end(), 0.0f);
    for (int y = 0; y < g.bitmap.height; ++y)
        for (int x = 0; x < g.bitmap.width; ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx >= 0 && ty >= 0 && tx < into->width && ty < into->height)
                into->v[size_t(ty) * into->width + tx] = g.bitmap.at(x, y);
        }
}

// Both maps must have the same size, since they are compared index by index. An empty value mask
// lets the letter pass anywhere.
bool ClearOf(const Coverage& letter, const std::vector<uint8_t>& grownValue) {
    for (size_t i = 0; i < letter.v.size(); ++i)
        if (letter.v[i] > 0.05f && grownValue[i]) return false;
    return true;
}

}  // namespace

// Uses the same gap as the search in TileFace; the two must change together.
bool FaceClear(const FaceArt& art) { return ClearOf(art.letter, Grown(art.value, kFaceClearance - 1)); }

const FaceArt& TileFace(int tileSet, bool asBlank) {
    static std::mutex lock;
    // References handed out stay valid: a std::map does not move its entries as it grows, and none
    // are erased here.
    static std::map<int, FaceArt> cache;
    static const Font bold("DejaVuSans-Bold.ttf");
    static const Font condensed("DejaVuSansCondensed-Bold.ttf");
    const std::lock_guard<std::mutex> guard(lock);
    const int key = tileSet * 2 + (asBlank ? 1 : 0);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    constexpr int kSize = 256;
    FaceArt art{Coverage(kSize, kSize), Coverage(kSize, kSize)};
    if (tileSet >= 0 && tileSet < 26) {
        const char letter = static_cast<char>('A' + tileSet);
        // The value sits in the lower right corner of the flat top, inside
        // its rounded edges, which the joins between tiles cover.
        std::vector<uint8_t> grownValue(size_t(kSize) * kSize, 0);
        if (!asBlank) {
            const std::string value = std::to_string(TileValue(tileSet));
            const int vsize = value.size() > 1 ? 62 : 72;
            // edge is 225. The value ends there whatever its width: one measuring 40 starts at
            // 185.
            const int edge = static_cast<int>(0.88 * kSize);
            condensed.Draw(&art.value, value, vsize, edge - condensed.Measure(value, vsize), edge);
            grownValue = Grown(art.value, kFaceClearance - 1);
        }
        // Letter: cap height about 55% of the face, in the middle of a
        // blank; beside a value it moves up and to the left until it keeps
        // its distance (and shrinks should moving not do).
        for (int size = 164;; size -= 8) {
            // Sizes run from 164 down to 100 in steps of 8. A blank has no value to avoid and
            // takes the first try; at 100 the last position is kept even if it is not clear, which
            // FaceClear can tell.
            const Font::Glyph g = bold.Render(static_cast<unsigned char>(letter), size);
            const double cx = asBlank ? 0.5 : 0.46, cy = asBlank ? 0.5 : 0.47;
            int ox = static_cast<int>(cx * kSize - g.bitmap.width / 2.0);
            int oy = static_cast<int>(cy * kSize - g.bitmap.height / 2.0);
            bool clear = false;
            // Up to 13 tries, the last one 24 pixels up and left of the first.
            for (int step = 0; step <= 12 && !clear; ++step, ox -= 2, oy -= 2) {
                Place(&art.letter, g, ox, oy);
                clear = ClearOf(art.letter, grownValue);
            }
            if (clear || size <= 100) break;
        }
    }
    return cache.emplace(key, std::move(art)).first->second;
}

Inks TileInks(Material material, bool asBlank) {
    if (asBlank) return {{150, 40, 24}, {150, 40, 24}};
    if (material == Material::Wood) return {{46, 24, 10}, {70, 38, 16}};
    return {{40, 38, 44}, {64, 60, 66}};
}

ColourImage ComposeTile(const TileSamples& ts, const FaceArt* art, Inks inks) {
    ColourImage out(ts.width, ts.height);
    out.x = ts.x;
    out.y = ts.y;
    for (int i = 0; i < ts.width * ts.height; ++i) {
        float r = 0, g = 0, b = 0;
        int hits = 0;
        for (int k = 0; k < ts.perPixel; ++k) {
            const TileSample& s = ts.s[static_cast<size_t>(i) * ts.perPixel + k];
            if (!s.hit) continue;
            ++hits;
            Rgb c = s.colour;
            // A null art leaves the tile bare.
            if (art && s.u >= 0) {
                const float fx = s.u * art->letter.width, fy = s.v * art->letter.height;
                const float cl = art->letter.Sample(fx, fy);
                const float cv = art->value.Sample(fx, fy);
                if (cl > 0) c = Mix(c, Scale(inks.letter, s.light), cl);
                if (cv > 0) c = Mix(c, Scale(inks.value, s.light), cv);
            }
            r += c.r;
            g += c.g;
            b += c.b;
        }
        if (hits) {
            // Divided by the hits, not by perPixel, so misses do not darken the edges; the cover
            // carries their share. With 4 hits of 16 the colour is the mean of those 4 and the
            // cover 0.25.
            out.colour[static_cast<size_t>(i)] = {r / hits, g / hits, b / hits};
            out.cover[static_cast<size_t>(i)] = static_cast<float>(hits) / ts.perPixel;
        }
    }
    return out;
}

}  // namespace assets
