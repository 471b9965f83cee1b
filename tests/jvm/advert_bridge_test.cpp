// The advert bridge over JNI, against a real Java VM: the host activity and the SDK behind it are
// Java test doubles (java/host: records each call and plays the SDK's callbacks from a thread of
// its own; java/old_host: an activity without the other flavour's methods).
#include <gtest/gtest.h>

#include <jni.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/world.h"
#include "game/platform/jni/java_advert_sdk.h"
#include "game/platform/qv_ad.h"
#include "jvm/java_vm.h"
#include "support/advert_bridge_fixture.h"
#include "support/test_paths.h"

using engine::World;

namespace {

constexpr const char* kActivity = "com.qvboot.boot.QvActivity";
// The listener type tells the two flavours apart in the recorded calls: the channel flavour passes
// a reward or a video listener, the other passes the same ad listener for both kinds of request.
constexpr const char* kRewardInterface = "com.brenwick.base.interf.listener.IGameRewardListener";
constexpr const char* kVideoInterface = "com.brenwick.base.interf.listener.IGameVideoListener";
constexpr const char* kEkradInterface = "com.brenwick.core.ekr.interf.IEKRADListener";

/// The bridge with the Java SDK over the host doubles attached.
class JavaBridgeTest : public AdvertBridgeFixture {
protected:
    void SetUp() override {
        AdvertBridgeFixture::SetUp();
        ASSERT_NE(java_test::vm(), nullptr) << "the Java VM did not start";
        // Reads and drops what the VM has printed so far, so that TearDown judges this test's
        // output alone.
        java_test::vm_output();
        host = java_test::loader_over(test_paths::host_classes);
        ASSERT_NE(host, nullptr);
        // The activity double keeps its record in static state, which would otherwise carry over
        // between tests. True gives it an activity to hand out; false leaves it without one.
        java_test::call_static(host, kActivity, "reset", true);
        sdk = std::make_shared<JavaAdvertSdk>(java_test::vm(), host);
    }
    void TearDown() override {
        // The VM's complaints about the JNI calls made (-Xcheck:jni) fail the test that made them.
        const std::string said = java_test::vm_output();
        EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
        EXPECT_EQ(said.find("FATAL"), std::string::npos) << said;
    }

    // Without an SDK of its own a test gets the fixture's. The channel flag picks the flavour,
    // which decides the listener types and whether a banner is opened at start.
    QvAd& make_bridge(bool channel, std::shared_ptr<AdvertSdk> with = nullptr) {
        return make_bridge_with(with ? std::move(with) : sdk, channel);
    }
    // One line per recorded call, led by how often the activity was fetched, as in "get x1"
    // followed by "openBanner()".
    std::string calls() const { return java_test::call_static(host, kActivity, "calls", "()Ljava/lang/String;"); }
    // Takes callbacks separated by semicolons, each a method name followed by its arguments. They
    // only reach the inbox; a frame or a drain is needed before the game sees them.
    void play(std::string_view callbacks) const {
        java_test::call_static(host, kActivity, "play", "(Ljava/lang/String;)V", callbacks);
    }

    // The class loader the activity is found through, not the activity itself.
    jobject host = nullptr;
    std::shared_ptr<JavaAdvertSdk> sdk;
};

}  // namespace

TEST_F(JavaBridgeTest, EachRequestCallsTheActivityFoundAnewWithItsListener) {
    struct Case {
        const char* what;
        bool channel;
        bool reward;
        std::string call;
        const char* hint;
    };
    // The info text goes to Java as it is, characters beyond the BMP too.
    const std::string info = "双倍收入 🎁";
    // The expected calls also show that the info text is passed on in one flavour alone; the
    // channel methods take just a listener.
    const std::vector<Case> cases{
        {"channel video", true, false, std::string("gameVideoAd(") + kVideoInterface + ")", "ShowVideoAd"},
        {"channel reward", true, true, std::string("gameRewardAd(") + kRewardInterface + ")", "GameRewardAd"},
        {"video", false, false, std::string("gameVideoAd(") + kEkradInterface + ", " + info + ")", "ShowVideoAd"},
        {"reward", false, true, std::string("gameRewardAd(") + kEkradInterface + ", " + info + ")", "GameRewardAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridge keeps static state, so each case starts from a reset of both the bridge and
        // the Java record.
        QvAd::reset_for_tests();
        java_test::call_static(host, kActivity, "reset", true);
        QvAd& ad = make_bridge(c.channel);
        frame();  // the other flavour opens its banner at start
        const std::string banner = c.channel ? "" : "\nopenBanner()";
        if (c.reward)
            QvAd::ShowGameRewardAd(recorder(), info);
        else
            QvAd::ShowVideoAd(recorder(), info);
        // The activity is fetched for each call and not kept. In the channel flavour the request
        // makes the first fetch; in the other the banner has already made one, so the count is 2.
        EXPECT_EQ(calls(), "get x" + std::to_string(c.channel ? 1 : 2) + banner + "\n" + c.call);
        EXPECT_EQ(ad.Info, c.hint);
        QvAd::ShowVideoAd(nullptr, "");  // a second call finds the activity again
        EXPECT_TRUE(calls().starts_with("get x" + std::to_string(c.channel ? 2 : 3)));
        frame();
        // No callback has been played, so a request alone must not produce an answer.
        EXPECT_TRUE(answers.empty());
        world.destroy(ad.game_object());
        frame();
    }
}

TEST_F(JavaBridgeTest, ApplicationContextIsTheActivitysOwn) {
    JavaGlobalRef context = sdk->application_context();
    // Held as a global reference, which in JNI stays valid after the call that obtained it, unlike
    // a local one.
    ASSERT_TRUE(context);
    EXPECT_EQ(java_test::text_of(context.get()), "the application context");
    EXPECT_EQ(calls(), "get x1\ngetApplicationContext()");
}

TEST_F(JavaBridgeTest, JavaCallbacksLogHintAndAnswerOnTheGameThread) {
    struct Case {
        const char* what;
        bool channel;
        bool reward;
        const char* callbacks;  // as the SDK double plays them
        // Empty when the callback is progress and not an outcome, so the game must hear nothing.
        std::optional<bool> answer;
        const char* hint;
        const char* log_line;
    };
    // A close means yes, a skip or a failure means no, and shown or started gives no answer. In a
    // failure the first word is the code and the rest the message, so "7 no fill" is code 7 with
    // "no fill".
    const std::vector<Case> cases{
        {"channel reward shown", true, true, "onGameRewardShow", std::nullopt, "show video Ad success.",
         "-video-onGameRewardShow-"},
        {"channel reward closed", true, true, "onGameRewardClose", true, "close Ad", "-video-onGameRewardClose-"},
        {"channel reward skipped", true, true, "onGameSkipClose", false, "Get Ad reward Skip Close.", "-video-onGameSkipClose-"},
        {"channel reward failed", true, true, "onGameRewardFail 7 no fill", false, "show video Ad Fail.",
         "-video-onGameRewardFail-code=7"},
        {"channel video started", true, false, "onGameVideoStart", std::nullopt, "show video Ad Start.",
         "-video-onAdReward-Start"},
        {"channel video closed", true, false, "onGameVideoClose", true, "close Ad", "-video-onAdClose-"},
        {"channel video failed", true, false, "onGameVideoFail 3 timeout", false, "show video Ad Fail.",
         "-video-onAdShowFailed-code=3"},
        {"video shown", false, false, "onAdShow", std::nullopt, "show video Ad success.", "-onAdShow-"},
        {"video closed", false, false, "onAdClose", true, "close Ad", "-onAdClose-"},
        {"reward failed", false, true, "onAdFail -1 x", false, "show video Ad Fail.", "-onAdFailEvent-code=-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvAd::reset_for_tests();
        // The answers belong to the fixture and would otherwise pile up from case to case.
        answers.clear();
        QvAd& ad = make_bridge(c.channel);
        if (c.reward)
            QvAd::ShowGameRewardAd(recorder(), "增加时间");
        else
            QvAd::ShowVideoAd(recorder(), "增加时间");

        play(c.callbacks);  // from the SDK's thread, which has finished when this returns
        // The callback has already happened, yet nothing may show before the next frame: game code
        // must not run on the SDK's thread.
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(world.log().contains(c.log_line));
        frame();
        EXPECT_TRUE(world.log().contains(c.log_line));
        EXPECT_EQ(ad.Info, c.hint);
        EXPECT_EQ(answers, c.answer ? std::vector<bool>{*c.answer} : std::vector<bool>{});
        if (!answers.empty()) {
            // The answer has to arrive on the thread that steps the world, which is the test's
            // own.
            EXPECT_EQ(answer_thread, std::this_thread::get_id());
        }
        world.destroy(ad.game_object());
        frame();
    }
}

TEST_F(JavaBridgeTest, AFailureReportsItsCodeAndMessageAsTheSdkGaveThem) {
    // Works without a bridge: the test owns the inbox and drains it itself, so the raw code and
    // message can be seen before they become a hint.
    auto inbox = std::make_shared<AdvertInbox>();
    auto listener = IekradGameListener::create(inbox);
    std::vector<std::pair<int, std::string>> failures;
    listener->onAdFailEvent.add([&](int code, const std::string& msg) { failures.emplace_back(code, msg); });
    sdk->game_video_ad(listener, "");
    // With the test's reference gone, the callbacks below arrive only if the Java side keeps the
    // native listener alive.
    listener.reset();  // Java holds it now, as an SDK would

    // The emoji matters because JNI's own string functions use modified UTF-8, which writes such a
    // character as two surrogates instead of four bytes. The second failure has no message and
    // must come through as an empty string.
    play("onAdFail -3 网络错误 🎁;onAdFail 0");
    engine::Log log;
    inbox->drain(log);
    EXPECT_EQ(failures, (std::vector<std::pair<int, std::string>>{{-3, "网络错误 🎁"}, {0, ""}}));
    EXPECT_TRUE(log.contains("-onAdFailEvent-code=-3"));
}

TEST_F(JavaBridgeTest, ACloseReportedTwiceIsAnsweredTwice) {
    make_bridge(false);
    QvAd::ShowGameRewardAd(recorder(), "双倍收入");
    frame();
    // Two callbacks, one answer: the show is progress, the close is the outcome.
    play("onAdShow;onAdClose");
    frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // No new request is made in between. The repeated close goes to the same callback again, so a
    // caller must expect more than one answer per request.
    play("onAdClose");
    frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(JavaBridgeTest, TheSdkMayKeepListenersInMapsAndPrintThem) {
    make_bridge(false);
    // Made just so that the activity has a listener to describe.
    QvAd::ShowVideoAd(recorder(), "");
    EXPECT_EQ(java_test::call_static(host, kActivity, "describeListener", "()Ljava/lang/String;"), "kept true true");
}

TEST_F(JavaBridgeTest, OneTimeVideoIsRequestedOnce) {
    QvAd& ad = make_bridge(true);
    // The record shows a single fetch as well as a single request, so the second call stops before
    // it reaches Java. The channel flavour is used because it adds no banner to the record.
    ad.ShowVideoAdOne();
    ad.ShowVideoAdOne();
    EXPECT_EQ(calls(), std::string("get x1\ngameVideoAd(") + kVideoInterface + ")");
}

TEST_F(JavaBridgeTest, AThreadTheVmDoesNotKnowIsAttachedForItsCall) {
    // JNI gives a native thread no environment until it is attached to the VM, so a call from a
    // fresh thread works only if the SDK attaches it first.
    std::thread native_thread([this] { sdk->open_banner(); });
    native_thread.join();
    EXPECT_EQ(calls(), "get x1\nopenBanner()");
}

// The SDK never saw the request and will never answer it: the bridge answers no at once, so that a
// pause, a next day or a restart goes on and only a reward is withheld.
TEST_F(JavaBridgeTest, AFailedCallIntoJavaIsTheHintAndIsAnsweredNo) {
    struct Case {
        const char* what;
        // A function and not a ready SDK, because two of the cases change the activity's state
        // while making theirs. That has to happen after the loop has reset it.
        std::function<std::shared_ptr<AdvertSdk>()> sdk;
        bool channel;
        bool reward;
        std::string hint;
    };
    // The failures go from early to late: the class is not found, the method is not found, the
    // method throws, and no activity exists to call. The first case still gets an SDK, since
    // making one does not look for the activity.
    const std::vector<Case> cases{
        {"no activity class", [] { return std::make_shared<JavaAdvertSdk>(java_test::vm(), java_test::system_loader()); }, true,
         true, "java.lang.ClassNotFoundException: com.qvboot.boot.QvActivity"},
        {"no such method",
         [] { return std::make_shared<JavaAdvertSdk>(java_test::vm(), java_test::loader_over(test_paths::old_host_classes)); },
         false, true,
         std::string("java.lang.NoSuchMethodException: com.qvboot.boot.QvActivity.gameRewardAd(") + kEkradInterface +
             ",java.lang.String)"},
        {"the method throws",
         [this] {
             java_test::call_static(host, kActivity, "refuse", "(Ljava/lang/String;)V", "no advert loaded");
             return sdk;
         },
         true, false, "java.lang.IllegalStateException: no advert loaded"},
        {"no activity yet",
         [this] {
             java_test::call_static(host, kActivity, "reset", false);
             return sdk;
         },
         false, false, "com.qvboot.boot.QvActivity.get() gave no activity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvAd::reset_for_tests();
        answers.clear();
        // Must come before c.sdk() below, or it would undo the refusal or the missing activity
        // that the case sets up.
        java_test::call_static(host, kActivity, "reset", true);
        QvAd& ad = make_bridge(c.channel, c.sdk());
        if (c.reward)
            QvAd::ShowGameRewardAd(recorder(), "双倍收入");
        else
            QvAd::ShowVideoAd(recorder(), "暂停");
        // Read before any frame runs. In the flavour with a banner the first frame makes a request
        // of its own, whose failure would replace this hint.
        EXPECT_EQ(ad.Info, c.hint);
        EXPECT_TRUE(world.log().contains(c.hint));
        // Already answered without a frame, unlike the callbacks from Java, which wait for the
        // next one.
        EXPECT_EQ(answers, std::vector<bool>{false});
        frame();
        frame();
        // Two more frames must not bring a second answer for the same request.
        EXPECT_EQ(answers, std::vector<bool>{false});
        world.destroy(ad.game_object());
        frame();
    }
}

TEST_F(JavaBridgeTest, ABannerTheActivityLacksIsTheHint) {
    auto old_host = std::make_shared<JavaAdvertSdk>(java_test::vm(), java_test::loader_over(test_paths::old_host_classes));
    QvAd& ad = make_bridge(false, old_host);
    // No advert is requested; the banner opened at start is what fails and sets the hint.
    frame();
    EXPECT_EQ(ad.Info, "java.lang.NoSuchMethodException: com.qvboot.boot.QvActivity.openBanner()");
}

TEST_F(JavaBridgeTest, ABridgeWhoseLoaderCannotSeeItsJavaClassIsNotMade) {
    struct Case {
        const char* what;
        jobject loader;
        const char* error;
    };
    // False leaves the bridge's own Java class out of the loader. Without that class no listener
    // could be handed to Java, so making the SDK fails at once, whereas a missing activity becomes
    // a hint at the first request.
    for (Case c : {Case{"a loader of the host alone", java_test::loader_over(test_paths::host_classes, false),
                        "java.lang.ClassNotFoundException: org.undeadwraps.bridge.NativeListener"},
                   Case{"no loader", nullptr, "the advert bridge needs a Java VM and a class loader"}}) {
        SCOPED_TRACE(c.what);
        try {
            JavaAdvertSdk made(java_test::vm(), c.loader);
            // Reached only if the constructor did not throw, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "made";
        } catch (const AdvertSdkError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}
