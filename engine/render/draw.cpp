#include "engine/render/draw.h"

namespace engine {

std::uint64_t Image::next_id() {
    static std::uint64_t next = 1;  // identities only; never reset
    return next++;
}

}  // namespace engine
