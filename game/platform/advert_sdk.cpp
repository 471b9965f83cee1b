/*
 * Carries advert callbacks from the SDK's threads to the thread that drains the inbox. A
 * listener's method packs its log line and a call of its Multicast into a task, deliver posts the
 * task if the inbox still exists, and drain runs it later.
 */
#include "game/platform/advert_sdk.h"

#include "engine/core/log.h"

void AdvertInbox::post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void AdvertInbox::drain(engine::Log& log) {
    std::vector<Task> tasks;
    {
        std::lock_guard lock(mutex_);
        // The loop below then runs over a vector no other thread can reach, and a post made
        // meanwhile cannot invalidate it.
        tasks.swap(tasks_);
    }
    // Outside the lock: a task may ask for another advert, whose answer posts here again.
    for (Task& task : tasks) task(log);
}

// A snapshot: another thread may post as soon as the lock is released.
bool AdvertInbox::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

void AdvertListener::deliver(std::string log_line, std::function<void()> run) {
    // Holds the inbox through the post, even if its owner lets go of it on another thread
    // meanwhile.
    std::shared_ptr<AdvertInbox> inbox = inbox_.lock();
    if (!inbox) return;
    // The task keeps the listener alive until it has run, whatever the SDK does with it meanwhile.
    inbox->post([self = shared_from_this(), log_line = std::move(log_line), run = std::move(run)](engine::Log& log) {
        log.debug(log_line);
        run();
    });
}

std::shared_ptr<GameRewardListener> GameRewardListener::create(std::weak_ptr<AdvertInbox> inbox) {
    // The constructor is not public, so std::make_shared cannot call it. The shared pointer is
    // required: deliver calls shared_from_this.
    return std::shared_ptr<GameRewardListener>(new GameRewardListener(std::move(inbox)));
}

void GameRewardListener::onGameRewardShow() {
    // Capturing a bare this is enough, since deliver's task owns the listener while this runs.
    deliver("-video-onGameRewardShow-", [this] { OnGameRewardShow(); });
}

void GameRewardListener::onGameRewardClose() {
    deliver("-video-onGameRewardClose-", [this] { OnGameRewardClose(); });
}

void GameRewardListener::onGameSkipClose() {
    deliver("-video-onGameSkipClose-", [this] { OnGameSkipClose(); });
}

// Code 5 logs "-video-onGameRewardFail-code=5"; the message goes to the callbacks and is not
// logged.
void GameRewardListener::onGameRewardFail(int code, std::string msg) {
    deliver("-video-onGameRewardFail-code=" + std::to_string(code),
            [this, code, msg = std::move(msg)] { OnGameRewardFail(code, msg); });
}

std::shared_ptr<GameVideoListener> GameVideoListener::create(std::weak_ptr<AdvertInbox> inbox) {
    return std::shared_ptr<GameVideoListener>(new GameVideoListener(std::move(inbox)));
}

void GameVideoListener::onGameVideoStart() {
    // The log texts of this listener differ from its method names, so search logs for the text.
    deliver("-video-onAdReward-Start", [this] { onGameVideoStartEvent(); });
}

void GameVideoListener::onGameVideoClose() {
    deliver("-video-onAdClose-", [this] { onGameVideoCloseEvent(); });
}

void GameVideoListener::onGameVideoFail(int code, std::string msg) {
    deliver("-video-onAdShowFailed-code=" + std::to_string(code),
            [this, code, msg = std::move(msg)] { onGameVideoFailEvent(code, msg); });
}

std::shared_ptr<IekradGameListener> IekradGameListener::create(std::weak_ptr<AdvertInbox> inbox) {
    return std::shared_ptr<IekradGameListener>(new IekradGameListener(std::move(inbox)));
}

void IekradGameListener::onAdShow() {
    deliver("-onAdShow-", [this] { onAdShowEvent(); });
}

void IekradGameListener::onAdClose() {
    deliver("-onAdClose-", [this] { onAdCloseEvent(); });
}

void IekradGameListener::onAdFail(int code, std::string msg) {
    deliver("-onAdFailEvent-code=" + std::to_string(code), [this, code, msg = std::move(msg)] { onAdFailEvent(code, msg); });
}
