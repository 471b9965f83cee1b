package com.brenwick.base.interf.listener;

/** The channel SDK's video-advert listener. */
public interface IGameVideoListener {
    void onGameVideoStart();

    void onGameVideoClose();

    void onGameVideoFail(int code, String msg);
}
