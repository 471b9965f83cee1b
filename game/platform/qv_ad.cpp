#include "game/platform/qv_ad.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"

namespace {

void answer(const QvAd::Answer& action, bool granted) {
    if (action) action(granted);
}

/// A callback that shows `hint` and gives `granted` as the answer.
std::function<void()> answering(QvAd::Answer action, const char* hint, bool granted) {
    return [action = std::move(action), hint, granted] {
        QvAd::ShowHint(hint);
        answer(action, granted);
    };
}

/// The failure callback every advert shares: a hint, and no.
std::function<void(int, const std::string&)> failing(QvAd::Answer action) {
    return [action = std::move(action)](int, const std::string&) {
        QvAd::ShowHint("show video Ad Fail.");
        answer(action, false);
    };
}

/// The one listener of the non-channel flavour, for both kinds of advert.
std::shared_ptr<IekradGameListener> ekrad_listener(const std::shared_ptr<AdvertInbox>& inbox, const QvAd::Answer& action) {
    auto listener = IekradGameListener::create(inbox);
    listener->onAdCloseEvent.add(answering(action, "close Ad", true));
    listener->onAdFailEvent.add(failing(action));
    listener->onAdShowEvent.add([] { QvAd::ShowHint("show video Ad success."); });
    return listener;
}

}  // namespace

bool QvAd::plays_adverts() {
    const QvAd* bridge = ins.get();
    return bridge && bridge->shows_adverts();
}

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
    if (!bridge) {
        // No bridge, no scene whose log could keep the line: it goes where the log echoes to.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(info.size()), info.data());
        return;
    }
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
            if (!isKolm) return sdk->game_video_ad(ekrad_listener(inbox_.queue, action), info);
            auto listener = GameVideoListener::create(inbox_.queue);
            GameVideo = listener;
            listener->onGameVideoCloseEvent.add(answering(action, "close Ad", true));
            listener->onGameVideoFailEvent.add(failing(action));
            listener->onGameVideoStartEvent.add([] { ShowHint("show video Ad Start."); });
            sdk->game_video_ad(listener);
        },
        "ShowVideoAd", action);
}

void QvAd::request_reward(Answer action, const std::string& info) {
    call_sdk(
        [&] {
            if (!isKolm) return sdk->game_reward_ad(ekrad_listener(inbox_.queue, action), info);
            auto listener = GameRewardListener::create(inbox_.queue);
            gameReward = listener;
            listener->OnGameRewardClose.add(answering(action, "close Ad", true));
            listener->OnGameRewardFail.add(failing(action));
            listener->OnGameRewardShow.add([] { ShowHint("show video Ad success."); });
            listener->OnGameSkipClose.add(answering(action, "Get Ad reward Skip Close.", false));
            sdk->game_reward_ad(listener);
        },
        "GameRewardAd", action);
}

// The SDK never saw a request whose call into Java failed, so no answer will ever come from it:
// the bridge answers no itself, at once. Granting it would hand out a reward for an advert nobody
// was shown; not answering at all would leave a pause, a next day or a restart waiting for ever.
template <class Request>
void QvAd::call_sdk(Request request, std::string_view requested_hint, const Answer& action) {
    try {
        request();
        ShowHint(requested_hint);
    } catch (const std::exception& failure) {
        ShowHint(failure.what());
        answer(action, false);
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
    f("Hint", Hint)("Info", Info)("isKolm", isKolm)("isOpen", isOpen)("isOne", isOne)("isBigMeone", isBigMeone)("button", button)(
        "VideoAdbutton", VideoAdbutton);
}

void QvAd::reset_for_tests() {
    ins = nullptr;
    gameReward = nullptr;
    GameVideo = nullptr;
}
