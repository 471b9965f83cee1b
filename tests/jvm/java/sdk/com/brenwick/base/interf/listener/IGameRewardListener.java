package com.brenwick.base.interf.listener;

/** The channel SDK's rewarded-advert listener, as the game is handed it. */
public interface IGameRewardListener {
    void onGameRewardShow();

    void onGameRewardClose();

    void onGameSkipClose();

    void onGameRewardFail(int code, String msg);
}
