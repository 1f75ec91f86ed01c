// The one perspective camera of the play screen and the board geometry it
// gives: the grid lines written to GRID.TXT, the square test the game runs
// on them, and the world positions every tile, highlight and cursor image
// is rendered at.
//
// World units: one board square is 1 by 1. X grows to the right, Y up (off
// the board), Z away from the player. The board lies in Y = 0 with its
// centre at the origin: square (boardX, boardY) spans X from boardX - 7.5 to
// boardX - 6.5 and Z from 6.5 - boardY to 7.5 - boardY (row 0 is farthest).
// Screen: game coordinates, x 0..639 to the right, y 0..479 down.
#pragma once

#include <array>
#include <string>

namespace assets {

struct Vec3 {
    double x, y, z;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalize(Vec3 a);

// Where the single light of every picture comes from (towards the light):
// above, from the left and a little from beyond the board, so that on the
// screen everything is lit from the upper left.
Vec3 LightDirection();

struct ScreenPoint {
    double x, y;   // game coordinates (pixel centres at .5)
    double depth;  // distance along the view axis
};

class Camera {
public:
    Camera(Vec3 eye, double pitchDegrees, double focal, double cx, double cy);
    ScreenPoint Project(Vec3 p) const;
    // The ray through a screen point: origin at the eye, unit direction.
    void Ray(double sx, double sy, Vec3* origin, Vec3* direction) const;
    Vec3 Eye() const { return eye_; }

private:
    Vec3 eye_;
    Vec3 right_, up_, forward_;
    double focal_, cx_, cy_;
};

// The play screen's camera.
const Camera& BoardCamera();

// World point of the crossing of vertical grid line i and horizontal line j
// (0..15 each) on the board plane.
Vec3 GridCorner(int i, int j);
// World centre of a square on the board plane.
Vec3 SquareCentre(int boardX, int boardY);

// The grid as the game reads it from GRID.TXT: horizontal line i through
// gridH[i].y, vertical line i from gridVTop[i] to gridVBottom[i].
struct GridPoint {
    int x, y;
};
struct Grid {
    std::array<GridPoint, 16> h, vTop, vBottom;
    int left, top, right, bottom;   // gridRect (right and bottom inclusive)
    int approxWidth, approxHeight;  // the game's first guesses of a cell
};

// The grid of the board camera, rounded to whole pixels.
const Grid& BoardGrid();
// GRID.TXT: one line per record, each starting with its capital G.
std::string GridText(const Grid& grid);

// The game's square test on a grid: column and row of a screen point, -1
// where there is none (the same half-space test and walks as the game's).
int GridColumn(const Grid& grid, int px, int py);
int GridRow(const Grid& grid, int px, int py);
// True when a screen point lies between vertical lines column and
// column + 1 (on the left line or right of it, strictly left of the other),
// wherever it is up or down: the strip a column's tiles are kept inside, so
// that tiles side by side never overlap.
bool InColumnStrip(const Grid& grid, int column, int px, int py);
// Both, with the bounding-rectangle test first; true when both are valid.
bool GridSquare(const Grid& grid, int px, int py, int* boardX, int* boardY);

}  // namespace assets
