#include "joinart.h"

#include "ifacelayout.h"

namespace assets {

std::vector<IndexImage> RenderJoins(bool stone) {
    (void)stone;
    std::vector<IndexImage> out;
    for (int k = 0; k < layout::kJoinsPerKind; ++k) {
        out.push_back(IndexImage(1, 1));
    }
    return out;
}

}  // namespace assets
