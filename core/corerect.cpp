// Rectangles, points and clamped arithmetic.
#include <algorithm>

#include "core.h"

void SetCoreRect(Rect* rc, int16_t l, int16_t t, int16_t r, int16_t b) {
    rc->left = l;
    rc->top = t;
    rc->right = r;
    rc->bottom = b;
}

// Left and top edges count as inside, right and bottom do not, so a rectangle of zero width or
// height holds no point.
int16_t PointInRect(const Ppoint* pt, const Rect* r) {
    return (pt->x >= r->left && pt->x < r->right && pt->y >= r->top && pt->y < r->bottom) ? 1 : 0;
}

// The result is built in a local, so dstR may be r1 or r2. Empty input is not special: 0,0,0,0
// joined with 10,10,20,20 gives 0,0,20,20.
void UnionCoreRect(const Rect* r1, const Rect* r2, Rect* dstR) {
    Rect u;
    u.left = std::min(r1->left, r2->left);
    u.top = std::min(r1->top, r2->top);
    u.right = std::max(r1->right, r2->right);
    u.bottom = std::max(r1->bottom, r2->bottom);
    *dstR = u;
}

void AdjustCoreRect(Rect* rc, int16_t xAdj, int16_t yAdj) {
    rc->left = static_cast<int16_t>(rc->left + xAdj);
    rc->right = static_cast<int16_t>(rc->right + xAdj);
    rc->top = static_cast<int16_t>(rc->top + yAdj);
    rc->bottom = static_cast<int16_t>(rc->bottom + yAdj);
}

// Moves inner but keeps its size: a width of 101 in an outer 0 to 640 gives left 269 and right
// 370.
void CenterRect(const Rect* outer, Rect* inner) {
    int w = inner->right - inner->left;
    int h = inner->bottom - inner->top;
    // Halved by an arithmetic shift: an odd negative sum rounds down.
    int left = (outer->left + outer->right - w) >> 1;
    int top = (outer->top + outer->bottom - h) >> 1;
    inner->left = static_cast<int16_t>(left);
    inner->top = static_cast<int16_t>(top);
    inner->right = static_cast<int16_t>(left + w);
    inner->bottom = static_cast<int16_t>(top + h);
}

namespace {

// Argument order matters: an r1 ending at r2's left or top edge still reaches it, one starting at
// r2's right or bottom edge does not.
bool Reaches(const Rect* r1, const Rect* r2) {
    return r1->right >= r2->left && r1->left < r2->right && r1->top < r2->bottom &&
           r1->bottom >= r2->top;
}

}  // namespace

// 0 means the two reach each other, 1 that they are apart.
int16_t CheckRectInRect(const Rect* r1, const Rect* r2) { return Reaches(r1, r2) ? 0 : 1; }

// Gives -1 when r does not reach bounds, 0 when it lies inside, else 1. A right or bottom edge
// equal to that of bounds already gives 1. Only fix 1 changes r.
int16_t FixRectInRect(Rect* r, const Rect* bounds, int16_t fix) {
    if (!Reaches(r, bounds)) return -1;
    if (r->left >= bounds->left && r->right < bounds->right && r->top >= bounds->top &&
        r->bottom < bounds->bottom)
        return 0;
    if (fix == 1) {
        r->left = std::max(r->left, bounds->left);
        r->top = std::max(r->top, bounds->top);
        r->right = std::min(r->right, bounds->right);
        r->bottom = std::min(r->bottom, bounds->bottom);
    }
    return 1;
}

int16_t minmax(int16_t val, int16_t min, int16_t max) {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

// The sum is an int, so 32000 + 1000 is clamped before it could wrap; min must not exceed max.
int16_t addminmax(int16_t val1, int16_t val2, int16_t min, int16_t max) {
    int v = val1 + val2;
    return static_cast<int16_t>(std::clamp<int>(v, min, max));
}

int16_t subminmax(int16_t val1, int16_t val2, int16_t min, int16_t max) {
    int v = val1 - val2;
    return static_cast<int16_t>(std::clamp<int>(v, min, max));
}
