#include "engine/platform/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()), deadline_(last_) {}

void FramePacer::restart() { last_ = deadline_ = SDL_GetPerformanceCounter(); }

double FramePacer::take_still_time() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double still = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    // Far behind the rhythm: the next frame comes at once, as the event that woke the loop asks.
    deadline_ = now - frequency_;
    return still;
}

float FramePacer::wait(int frames_per_second) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (frames_per_second > 0) {
        const std::uint64_t period = frequency_ / static_cast<std::uint64_t>(frames_per_second);
        deadline_ += period;
        // Far behind (a slow frame): start the rhythm again from now rather than racing to catch up.
        if (now > deadline_ + period) deadline_ = now;
        if (now < deadline_) {
            const std::uint64_t ms = (deadline_ - now) * 1000 / frequency_;
            if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
            now = SDL_GetPerformanceCounter();
        }
    }
    const float delta = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
    last_ = now;
    return std::min(delta, kMaxDelta);
}

}  // namespace engine
