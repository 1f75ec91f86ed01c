/*
 * Sets up the pinhole camera that looks at the board and turns its view into the pixel grid used
 * to find squares. The world has one unit per square, the board's centre at the origin, y up and z
 * away from the viewer. BoardCamera solves for its focal length and vertical centre once,
 * BoardGrid projects the line corners through it to whole pixels, and the lookups then work on
 * those integers alone.
 */
#include "camera.h"

#include <cmath>
#include <cstdio>

namespace assets {

// A zero vector comes back unchanged instead of being divided by zero.
Vec3 Normalize(Vec3 a) {
    const double l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1.0 / l) : a;
}

Vec3 LightDirection() { return Normalize({-0.55, 0.78, 0.30}); }

// Pitch 0 looks along +z and positive pitch tilts down. The three axes stay perpendicular and of
// unit length, so plain dot products give camera coordinates.
Camera::Camera(Vec3 eye, double pitchDegrees, double focal, double cx, double cy)
    : eye_(eye), focal_(focal), cx_(cx), cy_(cy) {
    const double t = pitchDegrees * M_PI / 180.0;
    right_ = {1, 0, 0};
    forward_ = {0, -std::sin(t), std::cos(t)};
    up_ = {0, std::cos(t), std::sin(t)};
}

// The point must lie in front of the eye, since its depth zc is the divisor. Screen y grows
// downwards, hence the minus.
ScreenPoint Camera::Project(Vec3 p) const {
    const Vec3 d = p - eye_;
    const double zc = Dot(d, forward_);
    return {cx_ + focal_ * Dot(d, right_) / zc, cy_ - focal_ * Dot(d, up_) / zc, zc};
}

void Camera::Ray(double sx, double sy, Vec3* origin, Vec3* direction) const {
    *origin = eye_;
    *direction = Normalize(forward_ * focal_ + right_ * (sx - cx_) - up_ * (sy - cy_));
}

const Camera& BoardCamera() {
    // Looking down 57 degrees at the board's centre from 26 squares away;
    // the board fills y 64..404 and is 444 pixels wide at its near edge.
    static const Camera camera = [] {
        const double pitch = 57.0, distance = 26.0;
        const double t = pitch * M_PI / 180.0;
        const Vec3 eye{0, distance * std::sin(t), -distance * std::cos(t)};
        // Projected size is proportional to focal length, so one trial at focal 1 is enough: the
        // near edge spans about 0.684, and 444 / 0.684 gives about 649.
        Camera probe(eye, pitch, 1.0, 0, 0);
        const double nearWidth = probe.Project({7.5, 0, -7.5}).x - probe.Project({-7.5, 0, -7.5}).x;
        const double focal = 444.0 / nearWidth;
        // With cy 0 the edges fall near -136 and 186, averaging 25; moving that middle to 234
        // makes cy about 209.
        Camera scaled(eye, pitch, focal, 320, 0);
        const double top = scaled.Project({0, 0, 7.5}).y;
        const double bottom = scaled.Project({0, 0, -7.5}).y;
        // Centre the board between the message line and the rack.
        const double cy = (64.0 + 404.0) / 2 - (top + bottom) / 2;
        return Camera(eye, pitch, focal, 320, cy);
    }();
    return camera;
}

Vec3 GridCorner(int i, int j) { return {i - 7.5, 0, 7.5 - j}; }

Vec3 SquareCentre(int boardX, int boardY) { return {boardX - 7.0, 0, 7.0 - boardY}; }

const Grid& BoardGrid() {
    static const Grid grid = [] {
        Grid g{};
        const Camera& cam = BoardCamera();
        // Pixel centres sit at .5: a line through screen coordinate v lies
        // on pixel floor(v).
        auto px = [](double v) { return static_cast<int>(std::floor(v)); };
        const int top = px(cam.Project(GridCorner(0, 0)).y);
        const int bottom = px(cam.Project(GridCorner(0, 15)).y);
        for (int i = 0; i < 16; ++i) {
            // Rows are level on screen because the camera has no roll, so GridRow needs just the y
            // of these points.
            g.h[i] = {px(cam.Project(GridCorner(i, i)).x), px(cam.Project(GridCorner(0, i)).y)};
            g.vTop[i] = {px(cam.Project(GridCorner(i, 0)).x), top};
            g.vBottom[i] = {px(cam.Project(GridCorner(i, 15)).x), bottom};
        }
        // The near edge is the widest, so its ends bound the columns. The approximate sizes are
        // rounded down (444 / 15 gives 29) and serve as first guesses.
        g.left = g.vBottom[0].x;
        g.top = g.h[0].y;
        g.right = g.vBottom[15].x;
        g.bottom = g.h[15].y;
        g.approxWidth = (g.right - g.left) / 15;
        g.approxHeight = (g.bottom - g.top) / 15;
        return g;
    }();
    return grid;
}

std::string GridText(const Grid& grid) {
    std::string out = "; board lines, far to near and left to right: hx hy vtx vty vbx vby\n";
    char line[64];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(line, sizeof line, "G %3d %3d %3d %3d %3d %3d\n", grid.h[i].x, grid.h[i].y,
                      grid.vTop[i].x, grid.vTop[i].y, grid.vBottom[i].x, grid.vBottom[i].y);
        out += line;
    }
    return out;
}

namespace {

// 1 when the point lies on the line from a to b or to its right.
int HalfSpaceSign(GridPoint a, GridPoint b, int px, int py) {
    // Needs a above b on the screen; swapping them reverses the sides.
    const long long v = static_cast<long long>(px - a.x) * (b.y - a.y) +
                        static_cast<long long>(py - a.y) * (a.x - b.x);
    return v >= 0 ? 1 : 0;
}

int Clamp15(int i) { return i < 0 ? 0 : (i > 15 ? 15 : i); }

}  // namespace

// Guesses a column as if all were equally wide, then walks to the right one. A pixel on a line
// belongs to the column on its right; -1 means outside the outer lines.
int GridColumn(const Grid& g, int px, int py) {
    int i = Clamp15(g.approxWidth ? (px - g.left) / g.approxWidth : 0);
    for (;;) {
        if (HalfSpaceSign(g.vTop[i], g.vBottom[i], px, py)) {
            if (i == 15) return -1;
            if (!HalfSpaceSign(g.vTop[i + 1], g.vBottom[i + 1], px, py)) return i;
            ++i;
        } else {
            if (--i < 0) return -1;
        }
    }
}

// Both bounds are inclusive, so a pixel on a line between two rows goes to whichever the walk
// reaches first.
int GridRow(const Grid& g, int px, int py) {
    (void)px;
    int i = Clamp15(g.approxHeight ? (py - g.top) / g.approxHeight : 0);
    for (;;) {
        if (g.h[i].y > py) {
            if (--i < 0) return -1;
        } else {
            if (i == 15) return -1;
            if (g.h[i + 1].y >= py) return i;
            ++i;
        }
    }
}

// Reads line column + 1, so column must be 0 to 14. The lines extend past the board's far and near
// edges.
bool InColumnStrip(const Grid& g, int column, int px, int py) {
    return HalfSpaceSign(g.vTop[column], g.vBottom[column], px, py) &&
           !HalfSpaceSign(g.vTop[column + 1], g.vBottom[column + 1], px, py);
}

// Either output may be -1 while the other is valid, so use them as a pair only on true.
bool GridSquare(const Grid& g, int px, int py, int* boardX, int* boardY) {
    *boardX = (px >= g.left && px <= g.right) ? GridColumn(g, px, py) : -1;
    *boardY = (py >= g.top && py <= g.bottom) ? GridRow(g, px, py) : -1;
    return *boardX >= 0 && *boardY >= 0;
}

}  // namespace assets
