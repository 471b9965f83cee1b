/*
 * Runs the advert bridge against a fake SDK that keeps the requests it accepts, so a test can fire
 * a stored listener itself and choose the moment. A request goes out through QvAd's static calls;
 * the SDK's callback is held until the next frame, and only then do the hint, the log line and the
 * answer appear. Without an SDK, with adverts switched off or when the call into the SDK fails,
 * the answer comes inside the request call instead. Answers land in the fixture's list through
 * recorder(), and make_bridge() has to run before a request that should reach the fake.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/platform/fake_advert_sdk.h"
#include "game/platform/qv_ad.h"
#include "support/advert_bridge_fixture.h"

using engine::World;

namespace {

/// The bridge with the fake SDK attached (the Android path) or not.
class AdTest : public AdvertBridgeFixture {
protected:
    // Passing null in place of the fake puts the bridge on its no-SDK path. The channel flag
    // decides which listeners a request carries: reward or video by kind, or the single ekr for
    // both kinds.
    QvAd& make_bridge(bool with_sdk, bool channel = false) { return make_bridge_with(with_sdk ? sdk : nullptr, channel); }

    // The test keeps its own pointer, so the requests can still be read after a bridge has been
    // given the fake.
    std::shared_ptr<FakeAdvertSdk> sdk = std::make_shared<FakeAdvertSdk>();
};

}  // namespace

TEST_F(AdTest, WithoutTheSdkEveryRequestIsGrantedAtOnce) {
    struct Case {
        const char* what;
        bool with_sdk;
        bool open;
        bool reward;
        const char* hint;
    };
    for (Case c : {Case{"desktop video", false, true, false, "ShowVideoAd  下一关"},
                   Case{"desktop reward", false, true, true, "ShowGameRewardAd  下一关"},
                   Case{"adverts switched off", true, false, false, "ShowVideoAd  下一关"}}) {
        SCOPED_TRACE(c.what);
        // The list is shared by the cases; starting it empty lets the exact comparison below prove
        // one answer per request.
        answers.clear();
        QvAd& ad = make_bridge(c.with_sdk);
        // Only the third case has an SDK attached and isOpen false, so its grant can come from
        // nothing but the switch.
        ad.isOpen = c.open;
        if (c.reward)
            QvAd::ShowGameRewardAd(recorder(), "下一关");
        else
            QvAd::ShowVideoAd(recorder(), "下一关");
        EXPECT_EQ(answers, std::vector<bool>{true});  // before any frame
        EXPECT_EQ(ad.Info, c.hint);
        EXPECT_TRUE(world.log().contains(c.hint));
    }
    // This is about the third case: the fake was attached, yet the request must not get as far as
    // the SDK.
    EXPECT_TRUE(sdk->requests.empty());

    QvAd::reset_for_tests();  // no bridge at all: still granted, and still hinted
    answers.clear();
    ::testing::internal::CaptureStderr();
    // With no bridge there is no Info or world log to write to, so the hint goes to stderr with a
    // newline after it.
    QvAd::ShowVideoAd(recorder(), "暂停");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ShowVideoAd  暂停\n");
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdTest, SdkCallbacksHintLogAndAnswerAtTheNextFrame) {
    using Kind = FakeAdvertSdk::Request::Kind;
    using Request = FakeAdvertSdk::Request;
    struct Case {
        const char* what;
        bool channel;
        Kind kind;
        std::function<void(const Request&)> callback;
        // Empty for callbacks that only report progress (shown, started): the caller must go on
        // waiting.
        std::optional<bool> answer;
        const char* hint;
        const char* log_line;
    };
    // A close answers yes for either kind of advert, while a skipped reward or a failure answers
    // no.
    const std::vector<Case> cases{
        {"channel reward skipped", true, Kind::Reward, [](const Request& r) { r.reward->onGameSkipClose(); }, false,
         "Get Ad reward Skip Close.", "-video-onGameSkipClose-"},
        {"channel reward closed", true, Kind::Reward, [](const Request& r) { r.reward->onGameRewardClose(); }, true, "close Ad",
         "-video-onGameRewardClose-"},
        {"channel reward failed", true, Kind::Reward, [](const Request& r) { r.reward->onGameRewardFail(7, "no fill"); }, false,
         "show video Ad Fail.", "-video-onGameRewardFail-code=7"},
        {"channel reward shown", true, Kind::Reward, [](const Request& r) { r.reward->onGameRewardShow(); }, std::nullopt,
         "show video Ad success.", "-video-onGameRewardShow-"},
        {"channel video started", true, Kind::Video, [](const Request& r) { r.video->onGameVideoStart(); }, std::nullopt,
         "show video Ad Start.", "-video-onAdReward-Start"},
        {"channel video closed", true, Kind::Video, [](const Request& r) { r.video->onGameVideoClose(); }, true, "close Ad",
         "-video-onAdClose-"},
        {"channel video failed", true, Kind::Video, [](const Request& r) { r.video->onGameVideoFail(3, "timeout"); }, false,
         "show video Ad Fail.", "-video-onAdShowFailed-code=3"},
        {"video shown", false, Kind::Video, [](const Request& r) { r.ekr->onAdShow(); }, std::nullopt, "show video Ad success.",
         "-onAdShow-"},
        {"reward closed", false, Kind::Reward, [](const Request& r) { r.ekr->onAdClose(); }, true, "close Ad", "-onAdClose-"},
        {"video failed", false, Kind::Video, [](const Request& r) { r.ekr->onAdFail(-1, "x"); }, false, "show video Ad Fail.",
         "-onAdFailEvent-code=-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests are made through statics, so the previous row's bridge has to be dropped before
        // a new one is made.
        QvAd::reset_for_tests();
        sdk->requests.clear();
        answers.clear();
        QvAd& ad = make_bridge(true, c.channel);
        if (c.kind == Kind::Reward)
            QvAd::ShowGameRewardAd(recorder(), "双倍收入");
        else
            QvAd::ShowVideoAd(recorder(), "双倍收入");
        ASSERT_EQ(sdk->requests.size(), 1u);
        const Request& request = sdk->requests[0];
        EXPECT_EQ(request.kind, c.kind);
        // The channel flavour sends no info text; the other passes the caller's text through.
        EXPECT_EQ(request.info, c.channel ? "" : "双倍收入");
        // Right after a request Info names the kind asked for; the callback's own hint replaces it
        // at the frame below.
        EXPECT_EQ(ad.Info, c.kind == Kind::Reward ? "GameRewardAd" : "ShowVideoAd");
        if (c.channel) {  // the channel flavour keeps the latest listener of each kind
            if (c.kind == Kind::Reward) {
                EXPECT_EQ(QvAd::gameReward, request.reward);
            } else {
                EXPECT_EQ(QvAd::GameVideo, request.video);
            }
        }

        c.callback(request);
        EXPECT_TRUE(answers.empty());  // nothing happens where the SDK calls
        // The line must not be there yet, so that finding it after the frame shows the frame wrote
        // it.
        EXPECT_FALSE(world.log().contains(c.log_line));
        frame();
        EXPECT_TRUE(world.log().contains(c.log_line));
        EXPECT_EQ(ad.Info, c.hint);
        EXPECT_EQ(answers, c.answer ? std::vector<bool>{*c.answer} : std::vector<bool>{});
        world.destroy(ad.game_object());
        frame();
    }
}

TEST_F(AdTest, AnswerFromAnSdkThreadArrivesOnTheMainThread) {
    make_bridge(true);
    QvAd::ShowGameRewardAd(recorder(), "增加时间");
    ASSERT_EQ(sdk->requests.size(), 1u);
    std::thread sdk_thread([listener = sdk->requests[0].ekr] { listener->onAdClose(); });
    // Joining first rules out a race: the callback has returned, and the list is still empty
    // because only a frame delivers the answer.
    sdk_thread.join();
    EXPECT_TRUE(answers.empty());
    frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(answer_thread, std::this_thread::get_id());
    // A further frame must not deliver the same answer again.
    frame();
    EXPECT_EQ(answers.size(), 1u);

    // Closed twice, answered twice: the SDK's word is taken as it comes.
    sdk->requests[0].ekr->onAdClose();
    frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(AdTest, OneTimeVideoIsRequestedOnceAndItsCallbacksOnlyHint) {
    QvAd& ad = make_bridge(true);
    ad.ShowVideoAdOne();
    // The second call finds isOne set and sends nothing, so a single request stands for both
    // calls.
    ad.ShowVideoAdOne();
    EXPECT_TRUE(ad.isOne);
    ASSERT_EQ(sdk->requests.size(), 1u);
    EXPECT_EQ(sdk->requests[0].info, "");
    sdk->requests[0].ekr->onAdClose();
    frame();
    EXPECT_EQ(ad.Info, "close Ad");
}

TEST_F(AdTest, HintsReachInfoTheLogAndTheHintTextWhenThereIsOne) {
    QvAd& ad = make_bridge(false);
    // Hint is not set yet, so the call has to manage without a Text.
    QvAd::ShowHint("first");
    EXPECT_EQ(ad.Info, "first");
    EXPECT_TRUE(world.log().contains("first"));

    auto& hint = world.create_object("hint").add_component<engine::ui::Text>();
    ad.Hint = hint;
    QvAd::ShowHint("second");
    EXPECT_EQ(hint.text, "second");
    EXPECT_EQ(ad.Info, "second");
}

// The SDK never saw the request, so it will never answer: the bridge answers no itself, at once,
// and the caller goes on without the reward (a pause still pauses).
TEST_F(AdTest, FailedCallIntoTheSdkIsHintedAndAnsweredNo) {
    sdk->fail_with = "QvActivity not found";
    for (bool channel : {false, true}) {
        SCOPED_TRACE(channel ? "channel" : "other flavour");
        answers.clear();
        QvAd& ad = make_bridge(true, channel);
        QvAd::ShowVideoAd(recorder(), "暂停");
        QvAd::ShowGameRewardAd(recorder(), "双倍收入");
        // One no for each of the two requests; the frame below must not add a third answer.
        EXPECT_EQ(answers, (std::vector<bool>{false, false}));  // before any frame
        EXPECT_EQ(ad.Info, "QvActivity not found");
        EXPECT_TRUE(world.log().contains("QvActivity not found"));
        frame();
        EXPECT_EQ(answers.size(), 2u);
        EXPECT_TRUE(sdk->requests.empty());
        QvAd::ShowVideoAd(nullptr, "下一关");  // no action to answer: only the hint
        EXPECT_EQ(ad.Info, "QvActivity not found");
    }
}

TEST_F(AdTest, BannerOpensAtStartForTheNonChannelFlavourOnly) {
    // The count lives in the fake both bridges share, so 0 and then 1 pins the opening on the
    // second bridge.
    make_bridge(true, true);
    frame();
    EXPECT_EQ(sdk->banners_opened, 0);
    make_bridge(true, false);
    frame();
    EXPECT_EQ(sdk->banners_opened, 1);
}

TEST_F(AdTest, AnswerAfterTheBridgeHasGoneIsDropped) {
    QvAd& ad = make_bridge(true);
    QvAd::ShowVideoAd(recorder(), "下一关");
    auto listener = sdk->requests.at(0).ekr;
    world.destroy(ad.game_object());
    frame();
    listener->onAdClose();  // the SDK still holds its listener
    // Gives a late callback its chance to be delivered, so an empty list means dropped and not
    // merely waiting.
    frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(world.log().contains("-onAdClose-"));
}
