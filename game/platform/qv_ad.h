// `QvAd`: the advert bridge. The game asks for a video or a rewarded advert and gets one yes/no
// answer back: yes, the caller may grant what the advert was for; no, it may not.
//
// Adverts are shown only through an attached advert SDK (`sdk`: the Android app attaches its
// Java bridge) while `isOpen` is set. Otherwise, as on every desktop build, each request is
// answered yes at once, so the whole game plays without the SDK.
//
// The SDK answers later, maybe from one of its own threads; its answers are queued and reach the
// caller on the main thread, at the bridge's next frame. A request whose call into the SDK fails
// (a class or method missing, a Java exception) is answered no at once, the failure becoming the
// hint: the caller goes on without the reward.
//
//     QvAd::ShowGameRewardAd([](bool granted) { if (granted) grant_reward(); }, "双倍收入");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/platform/advert_sdk.h"

namespace engine {
class Fields;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class QvAd final : public engine::Component {
    ENGINE_COMPONENT(QvAd, engine::Component)

    /// Takes the answer: true grants, false withholds. May be empty.
    using Answer = std::function<void(bool)>;

    /// The bridge that answers requests; the latest one created. Empty: requests are granted.
    static inline engine::Ref<QvAd> ins;
    /// The listener of the latest channel rewarded advert, kept while the SDK may call it.
    static inline std::shared_ptr<GameRewardListener> gameReward;
    /// The listener of the latest channel video advert.
    static inline std::shared_ptr<GameVideoListener> GameVideo;

    /// Optional: shows the latest hint.
    engine::Ref<engine::ui::Text> Hint;
    /// The latest hint.
    std::string Info;
    /// The SDK's channel flavour; scene data.
    bool isKolm = false;
    /// Adverts are enabled.
    bool isOpen = true;
    /// The one-time advert of `ShowVideoAdOne` has been asked for.
    bool isOne = false;
    /// A new game starts with a million coins; read by the progress record. Scene data.
    bool isBigMeone = false;
    /// Scene references that no logic uses.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Button> VideoAdbutton;
    /// The Java side; none off Android. Shared by copies of the component, like any asset.
    std::shared_ptr<AdvertSdk> sdk;

    /// Asks for a video advert. `info` travels to the SDK and into the hint.
    static void ShowVideoAd(Answer action, std::string info);
    /// Asks for a rewarded advert.
    static void ShowGameRewardAd(Answer action, std::string info);
    /// The same with no action and no info, for scene buttons.
    void ShowVideoAd();
    void ShowGameRewardAd();
    void ShowGameRewardAd120();
    /// `ShowVideoAd()` the first time only.
    void ShowVideoAdOne();
    /// Whether a request would show an advert now: a bridge with an SDK attached and adverts
    /// enabled. Otherwise every request is granted at once, and a button that promises an advert
    /// must not say so.
    static bool plays_adverts();
    /// Puts `info` into `Info` and `Hint` and writes it to the debug log, in every case: without a
    /// bridge there is no scene whose log could keep it, and the line goes to standard error.
    static void ShowHint(std::string_view info);
    /// Reloads the scene that is loaded now.
    void RestartGame();

    /// Claims `ins`.
    void awake() override;
    /// Opens the banner of the non-channel flavour.
    void start() override;
    /// Hands the SDK's answers to the game.
    void update() override;
    void fields(engine::Fields& f) override;

    /// For tests only: forgets the bridge and the listeners of a previous test.
    static void reset_for_tests();

private:
    bool shows_adverts() const { return sdk && isOpen; }
    void request_video(Answer action, const std::string& info);
    void request_reward(Answer action, const std::string& info);
    /// Runs `request`, the call into the SDK; when it throws, hints the failure and answers no.
    template <class Request>
    void call_sdk(Request request, std::string_view requested_hint, const Answer& action);

    // A copy of the component starts with an inbox of its own: answers belong to the bridge that
    // asked.
    struct OwnInbox {
        OwnInbox() = default;
        OwnInbox(const OwnInbox&) {}
        OwnInbox& operator=(const OwnInbox&) { return *this; }
        std::shared_ptr<AdvertInbox> queue = std::make_shared<AdvertInbox>();
    };
    OwnInbox inbox_;
};
