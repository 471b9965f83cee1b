// A stand-in for the advert SDK's Java side, for tests: it records every request and keeps its
// listener, so that a test can play the SDK's callbacks (from any thread) when it likes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/platform/advert_sdk.h"

class FakeAdvertSdk final : public AdvertSdk {
public:
    struct Request {
        enum class Kind { Video, Reward } kind;
        /// Empty for the channel flavour's calls, which pass no info.
        std::string info;
        /// Exactly one is set: the listener the call handed over.
        std::shared_ptr<GameVideoListener> video;
        std::shared_ptr<GameRewardListener> reward;
        std::shared_ptr<IekradGameListener> ekr;
    };

    std::vector<Request> requests;
    int banners_opened = 0;
    /// When set, every call fails as a broken Java bridge would, with this message.
    std::string fail_with;

    void game_video_ad(std::shared_ptr<GameVideoListener> listener) override {
        check();
        requests.push_back({Request::Kind::Video, "", std::move(listener), nullptr, nullptr});
    }
    void game_video_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) override {
        check();
        requests.push_back({Request::Kind::Video, info, nullptr, nullptr, std::move(listener)});
    }
    void game_reward_ad(std::shared_ptr<GameRewardListener> listener) override {
        check();
        requests.push_back({Request::Kind::Reward, "", nullptr, std::move(listener), nullptr});
    }
    void game_reward_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) override {
        check();
        requests.push_back({Request::Kind::Reward, info, nullptr, nullptr, std::move(listener)});
    }
    void open_banner() override {
        check();
        ++banners_opened;
    }

private:
    void check() const {
        if (!fail_with.empty()) throw AdvertSdkError(fail_with);
    }
};
