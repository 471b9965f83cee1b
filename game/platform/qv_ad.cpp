#include "game/platform/qv_ad.h"

#include <exception>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

void answer(const QvAd::Answer& action, bool granted) {
    if (action) action(granted);
}

}  // namespace

void QvAd::ShowVideoAd(Answer action, std::string info) {
    if (QvAd* bridge = ins.get(); bridge && bridge->shows_adverts()) {
        bridge->request_video(std::move(action), info);
        return;
    }
    answer(action, true);
    ShowHint("ShowVideoAd  " + info);
}

void QvAd::ShowGameRewardAd(Answer action, std::string info) {
    if (QvAd* bridge = ins.get(); bridge && bridge->shows_adverts()) {
        bridge->request_reward(std::move(action), info);
        return;
    }
    answer(action, true);
    ShowHint("ShowGameRewardAd  " + info);
}

void QvAd::ShowVideoAd() { ShowVideoAd(nullptr, ""); }

void QvAd::ShowGameRewardAd() { ShowGameRewardAd(nullptr, ""); }

void QvAd::ShowGameRewardAd120() { ShowGameRewardAd(nullptr, ""); }

void QvAd::ShowVideoAdOne() {
    if (isOne) return;
    ShowVideoAd();
    isOne = true;
}

void QvAd::ShowHint(std::string_view info) {
    QvAd* bridge = ins.get();
    if (!bridge) return;
    if (engine::ui::Text* hint = bridge->Hint.get()) hint->text = info;
    bridge->Info = info;
    bridge->world().log().debug(info);
}

void QvAd::RestartGame() { world().load_scene(world().active_scene()); }

// The listener's callbacks run on the main thread (see advert_sdk.h), so they may hint and answer
// directly.
void QvAd::request_video(Answer action, const std::string& info) {
    call_sdk(
        [&] {
            if (isKolm) {
                auto listener = GameVideoListener::create(inbox_.queue);
                GameVideo = listener;
                listener->onGameVideoCloseEvent.add([action] {
                    ShowHint("close Ad");
                    answer(action, true);
                });
                listener->onGameVideoFailEvent.add([action](int, const std::string&) {
                    ShowHint("show video Ad Fail.");
                    answer(action, false);
                });
                listener->onGameVideoStartEvent.add([] { ShowHint("show video Ad Start."); });
                sdk->game_video_ad(listener);
            } else {
                auto listener = IekradGameListener::create(inbox_.queue);
                listener->onAdCloseEvent.add([action] {
                    ShowHint("close Ad");
                    answer(action, true);
                });
                listener->onAdFailEvent.add([action](int, const std::string&) {
                    ShowHint("show video Ad Fail.");
                    answer(action, false);
                });
                listener->onAdShowEvent.add([] { ShowHint("show video Ad success."); });
                sdk->game_video_ad(listener, info);
            }
        },
        "ShowVideoAd");
}

void QvAd::request_reward(Answer action, const std::string& info) {
    call_sdk(
        [&] {
            if (isKolm) {
                auto listener = GameRewardListener::create(inbox_.queue);
                gameReward = listener;
                listener->OnGameRewardClose.add([action] {
                    ShowHint("close Ad");
                    answer(action, true);
                });
                listener->OnGameRewardFail.add([action](int, const std::string&) {
                    ShowHint("show video Ad Fail.");
                    answer(action, false);
                });
                listener->OnGameRewardShow.add([] { ShowHint("show video Ad success."); });
                listener->OnGameSkipClose.add([action] {
                    ShowHint("Get Ad reward Skip Close.");
                    answer(action, false);
                });
                sdk->game_reward_ad(listener);
            } else {
                auto listener = IekradGameListener::create(inbox_.queue);
                listener->onAdCloseEvent.add([action] {
                    ShowHint("close Ad");
                    answer(action, true);
                });
                listener->onAdFailEvent.add([action](int, const std::string&) {
                    ShowHint("show video Ad Fail.");
                    answer(action, false);
                });
                listener->onAdShowEvent.add([] { ShowHint("show video Ad success."); });
                sdk->game_reward_ad(listener, info);
            }
        },
        "GameRewardAd");
}

// A failed call into Java leaves the request unanswered on purpose: the SDK never saw it, so no
// answer can come, and granting it would hand out the reward for an advert nobody was shown.
template <class Request>
void QvAd::call_sdk(Request request, std::string_view requested_hint) {
    try {
        request();
        ShowHint(requested_hint);
    } catch (const std::exception& failure) {
        ShowHint(failure.what());
    }
}

void QvAd::awake() { ins = this; }

void QvAd::start() {
    if (!sdk || isKolm) return;
    try {
        sdk->open_banner();
    } catch (const std::exception& failure) {
        ShowHint(failure.what());
    }
}

void QvAd::update() { inbox_.queue->drain(world().log()); }

void QvAd::fields(engine::Fields& f) {
    f("Hint", Hint)("Info", Info)("isKolm", isKolm)("isOpen", isOpen)("isOne", isOne)("isBigMeone", isBigMeone)(
        "button", button)("VideoAdbutton", VideoAdbutton);
}

void QvAd::reset_for_tests() {
    ins = nullptr;
    gameReward = nullptr;
    GameVideo = nullptr;
}
