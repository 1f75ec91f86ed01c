// BOARD.PCX, CITYNITE.PCX, SAILING.PCX, CANYON2.PCX, WATERFAL.PCX.
//
// The squares are coloured by the game's own point-to-square test on the
// grid written to GRID.TXT, pixel by pixel, so a click anywhere inside a
// painted square lands on that square.
#include "boards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets.h"
#include "camera.h"
#include "glyphs.h"
#include "modules.h"
#include "noise.h"
#include "premium.h"

namespace assets {

namespace {

constexpr int kW = 640, kH = 480;
constexpr double kBorder = 0.42;      // frame around the squares, in squares
constexpr double kBoardDepth = 0.30;  // thickness of the board

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Rgb RampColour(const Ramp& r, float t) { return Entry(r.At(t)); }

// ---------------------------------------------------------------------------
// Scenes, in screen space.

Rgb Table(int x, int y) {
    // Planks running across, 48 pixels apart, with long grain.
    const int plank = (y + 7) / 48;
    const double gy = y + 7 - plank * 48;
    const float grain = Noise(x / 90.0 + plank * 13, gy / 3.5, 11 + plank);
    const float streak = Noise(x / 240.0, gy / 9.0 + plank * 5, 23);
    Rgb c = Mix(Rgb{150, 96, 50}, Rgb{112, 66, 32}, 0.45f * grain + 0.35f * streak);
    if (gy < 2)
        c = Rgb{66, 36, 16};  // the seam
    else if (gy < 4)
        c = Scale(c, 1.12f);  // its lit edge
    const float dx = (x - 320) / 360.0f, dy = (y - 240) / 300.0f;
    return Scale(c, 1.0f - 0.35f * std::min(1.0f, dx * dx + dy * dy));
}

Rgb CityNight(int x, int y) {
    Rgb c = Mix(RampColour(kNight, 0.05f), RampColour(kNight, 0.55f), Smooth(0, 480, y));
    // Stars.
    if (y < 300 && Hash01(x, y, 5) > 0.9975f) c = Mix(c, Rgb{255, 250, 220}, 0.8f);
    // The moon, upper right.
    const double mx = x - 590, my = y - 62;
    if (mx * mx + my * my < 22 * 22) {
        const double sx = x - 598, sy = y - 56;
        c = (sx * sx + sy * sy < 20 * 20) ? Mix(c, Rgb{60, 56, 100}, 0.5f) : Rgb{250, 240, 200};
    }
    // Skyline: blocks of towers with lit windows.
    const int block = x / 22;
    const int top = 250 + static_cast<int>(Hash01(block, 1, 9) * 150);
    if (y >= top) {
        c = Mix(Rgb{14, 12, 30}, Rgb{26, 24, 50}, Hash01(block, 2, 9));
        const int wx = x % 22, wy = (y - top) % 10;
        if (wx >= 4 && wx < 18 && (wx % 5) < 3 && wy >= 3 && wy < 7 &&
            Hash01(x / 5, (y - top) / 10, block) > 0.55f)
            c = Hash01(x / 5, (y - top) / 10, 77) > 0.3f ? Rgb{250, 214, 110} : Rgb{200, 220, 250};
    }
    return c;
}

Rgb Sailing(int x, int y) {
    const int horizon = 210;
    Rgb c;
    if (y < horizon) {
        c = Mix(RampColour(kWater, 0.62f), RampColour(kWater, 0.95f), Smooth(0, horizon, y));
        const double sx = x - 70, sy = y - 70;  // the sun
        const double d = std::sqrt(sx * sx + sy * sy);
        if (d < 26)
            c = Rgb{255, 246, 190};
        else if (d < 40)
            c = Mix(Rgb{255, 240, 180}, c, static_cast<float>((d - 26) / 14));
        // Soft clouds.
        const float cl = Noise(x / 70.0, y / 18.0, 3);
        if (cl > 0.62f && y < 160) c = Mix(c, Rgb{250, 252, 255}, std::min(1.0f, (cl - 0.62f) * 5));
    } else {
        const float t = Smooth(horizon, 480, y);
        c = Mix(RampColour(kWater, 0.45f), RampColour(kWater, 0.12f), t);
        const float wave = Noise(x / (30.0 + 40 * t), (y - horizon) / (2.0 + 6 * t), 8);
        if (wave > 0.7f) c = Mix(c, RampColour(kWater, 0.8f), 0.7f);
    }
    // Two sailing boats in the margins.
    auto boat = [&](int bx, int by, int size) {
        const int dx = x - bx, dy = y - by;
        // Sail: a triangle above the hull.
        if (dy > -size * 2 && dy <= 0 && dx >= 0 && dx < (size * 2 + dy) * 0.55) c = Rgb{248, 246, 236};
        if (dy > -size * 2 + 6 && dy <= -4 && dx < 0 && -dx < (size * 2 + dy) * 0.35)
            c = Rgb{222, 92, 70};
        if (dy > 0 && dy <= size / 3 && std::abs(dx) < size - dy) c = Rgb{92, 52, 30};
    };
    boat(48, 300, 22);
    boat(588, 240, 16);
    return c;
}

Rgb Canyon(int x, int y) {
    // An evening sky over three ridges of flat-topped buttes, far to near,
    // each with cliffs where its height steps and strata across its face.
    Rgb c = y < 150 ? Mix(Rgb{118, 150, 200}, Rgb{250, 196, 128}, Smooth(0, 150, y))
                    : Mix(Rgb{250, 196, 128}, Rgb{226, 120, 70}, Smooth(150, 300, y));
    const float layers[3][4] = {{150, 70, 0.78f, 53}, {225, 90, 0.55f, 31}, {310, 110, 0.3f, 19}};
    for (int l = 0; l < 3; ++l) {
        const float base = layers[l][0];
        const float step = Smooth(0.45f, 0.55f, Noise(x / (60.0 + 25 * l), l * 7.0, 41 + l));
        const float h = layers[l][1] * (0.25f + 0.75f * step);
        if (y > base - h) {
            const float band = 0.5f + 0.5f * std::sin((y + l * 13) / 6.0f);
            // Cliff faces (where the top steps) lie in shade.
            const float slope = std::fabs(
                Smooth(0.45f, 0.55f, Noise((x + 2) / (60.0 + 25 * l), l * 7.0, 41 + l)) - step);
            c = RampColour(kRock, layers[l][2] + 0.10f * band - (slope > 0.02f ? 0.18f : 0.0f));
        }
    }
    return c;
}

Rgb Waterfall(int x, int y) {
    // Mossy cliffs, a fall on either side, a pool below.
    const float rock = Noise(x / 26.0, y / 40.0, 61);
    Rgb c = Mix(Rgb{70, 92, 70}, Rgb{40, 56, 44}, rock);
    const float leaf = Noise(x / 14.0, y / 12.0, 62);
    if (leaf > 0.55f) c = RampColour(kLeaf, 0.35f + 0.4f * (leaf - 0.55f) * 2);
    auto fall = [&](int cx, int halfWidth) {
        const int dx = x - cx;
        if (std::abs(dx) < halfWidth + 4 * std::sin(y / 37.0)) {
            const float streak = Noise(dx / 3.0, y / 60.0, 63);
            c = Mix(RampColour(kWater, 0.7f), Rgb{244, 250, 255}, streak);
        }
    };
    fall(52, 24);
    fall(590, 22);
    if (y > 420) {
        const float t = Smooth(420, 480, y);
        c = Mix(RampColour(kWater, 0.55f), RampColour(kWater, 0.25f), t);
        if (Noise(x / 30.0, y / 3.0, 64) > 0.72f) c = Rgb{220, 238, 250};
    }
    return c;
}

Rgb Scene(int which, int x, int y) {
    switch (which) {
        case 1: return CityNight(x, y);
        case 2: return Sailing(x, y);
        case 3: return Canyon(x, y);
        case 4: return Waterfall(x, y);
        default: return Table(x, y);
    }
}

// ---------------------------------------------------------------------------
// The board.

struct Look {
    Rgb fill;
    Rgb ink;
    const char* label;
};

Look LookOf(Premium p) {
    switch (p) {
        case Premium::DoubleLetter: return {{150, 206, 238}, {18, 50, 110}, "2L"};
        case Premium::TripleLetter: return {{36, 84, 186}, {236, 242, 255}, "3L"};
        case Premium::DoubleWord: return {{236, 150, 168}, {110, 20, 40}, "2W"};
        case Premium::TripleWord: return {{204, 40, 34}, {255, 240, 230}, "3W"};
        case Premium::Centre: return {{236, 150, 168}, {255, 214, 60}, ""};
        default: return {{60, 132, 98}, {0, 0, 0}, ""};
    }
}

// Label and star coverage over a square's face (0..1 both ways).
const Coverage& LabelArt(Premium p) {
    static Coverage art[6];
    static bool made = false;
    if (!made) {
        made = true;
        const Font font("DejaVuSansCondensed-Bold.ttf");
        constexpr int kSize = 128;
        for (Premium q :
             {Premium::DoubleLetter, Premium::TripleLetter, Premium::DoubleWord, Premium::TripleWord}) {
            Coverage c(kSize, kSize);
            const std::string text = LookOf(q).label;
            const int size = 70;
            const int w = font.Measure(text, size);
            font.Draw(&c, text, size, (kSize - w) / 2, kSize / 2 + 25);
            art[static_cast<int>(q)] = c;
        }
        // A five-pointed star: ten corners alternating between the outer
        // and the inner radius, filled by the even-odd rule, supersampled.
        double sx[10], sy[10];
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = (k % 2 ? 0.19 : 0.46);
            sx[k] = 0.5 + r * std::cos(a);
            sy[k] = 0.53 + r * std::sin(a);
        }
        Coverage star(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float cov = 0;
                for (int s = 0; s < 16; ++s) {
                    const double px = (x + (s % 4 + 0.5) / 4) / kSize;
                    const double py = (y + (s / 4 + 0.5) / 4) / kSize;
                    bool inside = false;
                    for (int i = 0, j = 9; i < 10; j = i++)
                        if ((sy[i] > py) != (sy[j] > py) &&
                            px < (sx[j] - sx[i]) * (py - sy[i]) / (sy[j] - sy[i]) + sx[i])
                            inside = !inside;
                    cov += inside ? 1 : 0;
                }
                star.v[static_cast<size_t>(y) * kSize + x] = cov / 16;
            }
        art[static_cast<int>(Premium::Centre)] = star;
    }
    return art[static_cast<int>(p)];
}

// Where a ray meets the board's top plane, false when it does not.
bool OnBoardPlane(double sx, double sy, Vec3* hit) {
    Vec3 o, d;
    BoardCamera().Ray(sx, sy, &o, &d);
    if (d.y >= 0) return false;
    *hit = o + d * (-o.y / d.y);
    return true;
}

constexpr double kEdge = 7.5 + kBorder;

// Colour of the board at a point of its top plane outside the squares (the
// frame), with a rounded lit edge.
Rgb Frame(Vec3 p) {
    const double inX = kEdge - std::fabs(p.x), inZ = kEdge - std::fabs(p.z);
    const double toEdge = std::min(inX, inZ);
    const float grain = Noise(p.x * 1.5, p.z * 14, 71);
    Rgb c = Mix(Rgb{110, 60, 28}, Rgb{84, 44, 20}, grain);
    if (toEdge < 0.09) {
        // The outer round: lit on the far and left edges, dark near and right.
        const bool lit = (inZ < inX) ? p.z > 0 : p.x < 0;
        c = Scale(c, lit ? 1.35f : 0.7f);
    } else if (std::min(std::fabs(p.x), std::fabs(p.z)) > 7.5 - 0.001 && toEdge > kBorder - 0.07) {
        // A thin dark inlay where the frame meets the squares.
        c = Rgb{40, 22, 10};
    }
    return c;
}

}  // namespace

const char* BoardPictureName(int which) {
    static const char* const kNames[kBoardPictures] = {"BOARD.PCX", "CITYNITE.PCX", "SAILING.PCX",
                                                       "CANYON2.PCX", "WATERFAL.PCX"};
    return kNames[std::clamp(which, 0, kBoardPictures - 1)];
}

IndexImage BoardPicture(int which) {
    const Grid& grid = BoardGrid();
    const Camera& cam = BoardCamera();
    // The board's outline on the screen, for the shadow it casts.
    auto onBoard = [&](double sx, double sy) {
        Vec3 p;
        return OnBoardPlane(sx, sy, &p) && std::fabs(p.x) < kEdge && std::fabs(p.z) < kEdge;
    };
    const double nearY = cam.Project({0, 0, -kEdge}).y;
    IndexImage out(kW, kH);
    const Rgb shadowTint{20, 14, 10};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgb c;
            int bx = -1, by = -1;
            const bool square = GridSquare(grid, x, y, &bx, &by);
            if (square) {
                const Look look = LookOf(PremiumAt(bx, by));
                int nx, ny, rx, ry;
                // A grid line on the last pixel of a square towards its
                // right and lower neighbour, and along the board's edge.
                const bool rightLine = !GridSquare(grid, x + 1, y, &nx, &ny) || nx != bx;
                const bool downLine = !GridSquare(grid, x, y + 1, &rx, &ry) || ry != by;
                const bool leftEdge = !GridSquare(grid, x - 1, y, &nx, &ny);
                const bool topEdge = !GridSquare(grid, x, y - 1, &rx, &ry);
                // Supersampled fill with the label printed in perspective.
                float r = 0, g = 0, b = 0;
                for (int s = 0; s < 9; ++s) {
                    Vec3 p;
                    Rgb sc = look.fill;
                    if (OnBoardPlane(x + (s % 3 + 0.5) / 3, y + (s / 3 + 0.5) / 3, &p)) {
                        const double u = p.x + 7.5 - bx, v = 7.5 - p.z - by;
                        // Raised square: lit far-left bevel, shaded near-right.
                        const double bevel = 0.07;
                        if (u < bevel || v < bevel)
                            sc = Scale(sc, 1.14f);
                        else if (u > 1 - bevel || v > 1 - bevel)
                            sc = Scale(sc, 0.84f);
                        const Premium pr = PremiumAt(bx, by);
                        if (pr != Premium::None) {
                            const Coverage& art = LabelArt(pr);
                            const float cov = art.Sample(static_cast<float>(u * art.width),
                                                         static_cast<float>(v * art.height));
                            if (cov > 0) sc = Mix(sc, look.ink, cov);
                        }
                    }
                    r += sc.r;
                    g += sc.g;
                    b += sc.b;
                }
                c = {r / 9, g / 9, b / 9};
                if (rightLine || downLine) c = Rgb{222, 214, 176};
                if (leftEdge || topEdge) c = Rgb{40, 22, 10};
            } else {
                // Frame, the board's front side, or the scene with the
                // board's shadow thrown down and to the right.
                float r = 0, g = 0, b = 0;
                for (int s = 0; s < 4; ++s) {
                    const double sx = x + (s % 2 + 0.5) / 2, sy = y + (s / 2 + 0.5) / 2;
                    Vec3 p;
                    Rgb sc;
                    if (onBoard(sx, sy) && OnBoardPlane(sx, sy, &p)) {
                        sc = Frame(p);
                    } else {
                        // The front side: below the near edge, as deep as the
                        // board is thick.
                        Vec3 o, d;
                        cam.Ray(sx, sy, &o, &d);
                        const double t = (-kEdge - o.z) / d.z;
                        const Vec3 f = o + d * t;
                        if (t > 0 && std::fabs(f.x) < kEdge && f.y < 0 && f.y > -kBoardDepth &&
                            sy > nearY) {
                            sc = Mix(Rgb{70, 38, 18}, Rgb{46, 24, 10},
                                     static_cast<float>(-f.y / kBoardDepth));
                        } else {
                            sc = Scene(which, x, y);
                            int shade = 0;
                            for (int k = 0; k < 4; ++k)
                                shade += onBoard(sx - 6 - 3 * (k % 2), sy - 10 - 3 * (k / 2)) ? 1 : 0;
                            if (shade) sc = Mix(sc, shadowTint, 0.14f * shade);
                        }
                    }
                    r += sc.r;
                    g += sc.g;
                    b += sc.b;
                }
                c = {r / 4, g / 4, b / 4};
            }
            out.at(x, y) = Quantize(c);
        }
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ConsolePixel(x, y, &out.at(x, y));
    return out;
}

bool ConsolePixel(int x, int y, uint8_t* index) {
    // A wooden ledge from under the Shuffle button to under the Play button
    // (x 80..158 and 484..562, y 420..454), the rack's seven slots (x 174 +
    // 42 i, y 418) in the middle.
    constexpr int kLeft = 72, kRight = 570, kTop = 410, kBottom = 466;
    if (x < kLeft || x >= kRight || y < kTop || y >= kBottom) return false;
    const int dx = std::min(x - kLeft, kRight - 1 - x), dy = std::min(y - kTop, kBottom - 1 - y);
    if (dx + dy < 4) return false;  // rounded corners
    const float grain = Noise(x / 40.0, y / 2.5, 81);
    Rgb c = Mix(Rgb{150, 92, 44}, Rgb{116, 66, 28}, grain);
    if (y < kTop + 3 || x < kLeft + 3)
        c = Scale(c, 1.3f);
    else if (y > kBottom - 4 || x > kRight - 4)
        c = Scale(c, 0.6f);
    else if (y >= 452 && y < 456 && x >= 167 && x < 473)
        c = Scale(c, 0.7f);  // the tiles' groove
    *index = Quantize(c);
    return true;
}

void BuildBoards(DataFolder& out) {
    const std::vector<uint8_t> palette = PaletteBytes();
    for (int i = 0; i < kBoardPictures; ++i) {
        const std::vector<uint8_t> bytes = PcxBytes(BoardPicture(i));
        const std::string name = BoardPictureName(i);
        if (bytes.size() > 307200)
            out.Fail(name + ": " + std::to_string(bytes.size()) +
                     " bytes, more than the 307,200 the game reads a picture into");
        if (!std::equal(palette.begin(), palette.end(), bytes.end() - 768))
            out.Fail(name + ": not the master palette");
        out.Write(name, bytes);
        out.Note(name + ": " + std::to_string(bytes.size()) + " bytes");
    }
}

}  // namespace assets
