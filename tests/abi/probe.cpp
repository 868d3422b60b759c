// Calls the two entries whose conventions the link checks flip: built
// against a flipped copy of engine.hpp and the unchanged import library,
// it must fail to link.
#include "engine.hpp"

int main() {
    std::int32_t t = 2, arc = 1, ni = 0, nf = 0;
    cGetLinkNodes(&arc, &ni, &nf);
    return GetNbObjects(&t) + ni + nf;
}
