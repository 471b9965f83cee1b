// An advert bridge in a world of its own, whatever SDK stands behind it (the fake, or the Java
// one over a real VM), and a record of the answers it gives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/world/world.h"
#include "game/platform/advert_sdk.h"
#include "game/platform/qv_ad.h"

class AdvertBridgeFixture : public ::testing::Test {
protected:
    void SetUp() override { QvAd::reset_for_tests(); }

    /// A new bridge, the current one, with `sdk` attached (none: the desktop's way).
    QvAd& make_bridge_with(std::shared_ptr<AdvertSdk> sdk, bool channel) {
        engine::World::ConstructionScope scope(world);
        auto& ad = world.create_object("ad").add_component<QvAd>();
        ad.isKolm = channel;
        ad.sdk = std::move(sdk);
        return ad;
    }
    /// Records each answer and the thread it arrived on.
    QvAd::Answer recorder() {
        return [this](bool granted) {
            answers.push_back(granted);
            answer_thread = std::this_thread::get_id();
        };
    }
    void frame() { world.step(1 / 90.0f); }

    engine::World world{engine::World::Options{.seed = 1, .data_dir = "", .echo_log = false}};
    std::vector<bool> answers;
    std::thread::id answer_thread;
};
