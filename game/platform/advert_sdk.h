// The advert SDK's Java side, as the game sees it: the host activity's advert methods
// (`AdvertSdk`) and the three listener classes the SDK calls back.
//
// The SDK may call a listener from any of its own threads, but what a callback does (a hint, the
// game's reward) touches game state that lives on the main thread. So a listener's Java method
// does no work where it is called: it posts its log line and its callback field to an
// `AdvertInbox`, and the owner of the inbox runs them on the main thread at its next frame.
//
// On Android the bridge behind `AdvertSdk` is JNI: the host activity is found through the static
// method "get" of `AdvertSdk::activity_class`, and each listener is handed to Java as a proxy of
// its `java_interface`. Elsewhere no bridge is attached and adverts are never shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Log;
}

/// Work handed from the SDK's threads to the main thread. Thread-safe.
class AdvertInbox {
public:
    using Task = std::function<void(engine::Log&)>;

    /// Any thread. The task runs at the next `drain`.
    void post(Task task);
    /// Main thread: runs the tasks posted before the call, oldest first. Tasks that they post
    /// wait for the next call.
    void drain(engine::Log& log);
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

/// A list of callbacks that any thread may add to, remove from or call. Empty, a call does nothing.
template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;
    /// Names one added callback, for `remove`.
    using Token = std::uint64_t;

    Token add(Callback callback) {
        std::lock_guard lock(mutex_);
        callbacks_.push_back({next_token_, std::move(callback)});
        return next_token_++;
    }
    void remove(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(callbacks_, [token](const Entry& e) { return e.token == token; });
    }
    /// Calls the callbacks added before the call, in the order they were added.
    void operator()(Args... args) const {
        std::vector<Entry> callbacks;
        {
            std::lock_guard lock(mutex_);
            callbacks = callbacks_;
        }
        for (const Entry& e : callbacks) e.callback(args...);
    }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> callbacks_;
    Token next_token_ = 1;
};

/// What the listeners share: the inbox their Java methods post to. Listeners are made with
/// `create` and held by shared pointer, since the SDK keeps them for as long as it likes.
class AdvertListener : public std::enable_shared_from_this<AdvertListener> {
public:
    AdvertListener(const AdvertListener&) = delete;
    AdvertListener& operator=(const AdvertListener&) = delete;
    virtual ~AdvertListener() = default;

protected:
    explicit AdvertListener(std::weak_ptr<AdvertInbox> inbox) : inbox_(std::move(inbox)) {}
    /// Posts: write `log_line` to the debug log, then `run`. Dropped when the inbox is gone (its
    /// owner left with its scene).
    void deliver(std::string log_line, std::function<void()> run);

private:
    std::weak_ptr<AdvertInbox> inbox_;
};

/// The channel flavour's rewarded advert.
class GameRewardListener final : public AdvertListener {
public:
    static constexpr std::string_view java_interface = "com.brenwick.base.interf.listener.IGameRewardListener";
    static std::shared_ptr<GameRewardListener> create(std::weak_ptr<AdvertInbox> inbox);

    Multicast<> OnGameRewardShow;
    Multicast<> OnGameRewardClose;
    Multicast<> OnGameSkipClose;
    /// Failure code and message, as the SDK gives them.
    Multicast<int, const std::string&> OnGameRewardFail;

    // Called by the SDK, from any thread.
    void onGameRewardShow();
    void onGameRewardClose();
    void onGameSkipClose();
    void onGameRewardFail(int code, std::string msg);

private:
    using AdvertListener::AdvertListener;
};

/// The channel flavour's video advert.
class GameVideoListener final : public AdvertListener {
public:
    static constexpr std::string_view java_interface = "com.brenwick.base.interf.listener.IGameVideoListener";
    static std::shared_ptr<GameVideoListener> create(std::weak_ptr<AdvertInbox> inbox);

    Multicast<> onGameVideoStartEvent;
    Multicast<> onGameVideoCloseEvent;
    Multicast<int, const std::string&> onGameVideoFailEvent;

    // Called by the SDK, from any thread.
    void onGameVideoStart();
    void onGameVideoClose();
    void onGameVideoFail(int code, std::string msg);

private:
    using AdvertListener::AdvertListener;
};

/// The other flavour's one listener, for video and rewarded adverts alike.
class IekradGameListener final : public AdvertListener {
public:
    static constexpr std::string_view java_interface = "com.brenwick.core.ekr.interf.IEKRADListener";
    static std::shared_ptr<IekradGameListener> create(std::weak_ptr<AdvertInbox> inbox);

    Multicast<> onAdShowEvent;
    Multicast<> onAdCloseEvent;
    Multicast<int, const std::string&> onAdFailEvent;

    // Called by the SDK, from any thread.
    void onAdShow();
    void onAdClose();
    void onAdFail(int code, std::string msg);

private:
    using AdvertListener::AdvertListener;
};

/// A call into the Java side that failed (class or method missing, bridge error).
class AdvertSdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The host activity's advert methods. Each call may throw (an `AdvertSdkError` or any other
/// `std::exception`) when the call into Java fails; the advert is then not shown.
class AdvertSdk {
public:
    static constexpr std::string_view activity_class = "com.qvboot.boot.QvActivity";

    virtual ~AdvertSdk() = default;
    /// "gameVideoAd" with the listener alone (channel flavour).
    virtual void game_video_ad(std::shared_ptr<GameVideoListener> listener) = 0;
    /// "gameVideoAd" with the listener and the info text.
    virtual void game_video_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) = 0;
    /// "gameRewardAd" with the listener alone (channel flavour).
    virtual void game_reward_ad(std::shared_ptr<GameRewardListener> listener) = 0;
    /// "gameRewardAd" with the listener and the info text.
    virtual void game_reward_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) = 0;
    /// "openBanner".
    virtual void open_banner() = 0;
};
