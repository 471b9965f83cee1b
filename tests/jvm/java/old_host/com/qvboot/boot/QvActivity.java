package com.qvboot.boot;

import com.brenwick.base.interf.listener.IGameRewardListener;
import com.brenwick.base.interf.listener.IGameVideoListener;

/**
 * A host activity built against the channel SDK alone: it has neither the two-argument advert
 * methods nor the banner, so the other flavour's calls find no method.
 */
public class QvActivity {
    private static final QvActivity current = new QvActivity();

    public static QvActivity get() {
        return current;
    }

    public void gameVideoAd(IGameVideoListener l) {}

    public void gameRewardAd(IGameRewardListener l) {}
}
