package com.brenwick.core.ekr.interf;

/** The other SDK's one listener, for video and rewarded adverts alike. */
public interface IEKRADListener {
    void onAdShow();

    void onAdClose();

    void onAdFail(int code, String msg);
}
