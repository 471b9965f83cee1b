package com.qvboot.boot;

import com.brenwick.base.interf.listener.IGameRewardListener;
import com.brenwick.base.interf.listener.IGameVideoListener;
import com.brenwick.core.ekr.interf.IEKRADListener;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in for the host activity and the advert SDK behind it, for the bridge's tests: it
 * records each call it is given and keeps the last listener, which the test then plays the SDK's
 * callbacks on, from a thread of the SDK's own.
 */
public class QvActivity {
    private static QvActivity current = new QvActivity();
    private static final List<String> calls = new ArrayList<>();
    private static int gets;
    private static String refusal;
    private static Object listener;

    private final Object applicationContext = new Object() {
        @Override
        public String toString() {
            return "the application context";
        }
    };

    public static QvActivity get() {
        ++gets;
        return current;
    }

    public Object getApplicationContext() {
        record("getApplicationContext()");
        return applicationContext;
    }

    public void gameVideoAd(IGameVideoListener l) {
        take("gameVideoAd", l, null);
    }

    public void gameVideoAd(IEKRADListener l, String info) {
        take("gameVideoAd", l, info);
    }

    public void gameRewardAd(IGameRewardListener l) {
        take("gameRewardAd", l, null);
    }

    public void gameRewardAd(IEKRADListener l, String info) {
        take("gameRewardAd", l, info);
    }

    public void openBanner() {
        refuseIfAsked();
        record("openBanner()");
    }

    // ---- for the tests ----

    /** Every call since the last reset, one a line, and how often "get" was asked first. */
    public static synchronized String calls() {
        return "get x" + gets + "\n" + String.join("\n", calls);
    }

    /** Forgets the calls and the listener; the activity is there (or not) and takes calls. */
    public static synchronized void reset(boolean activityThere) {
        calls.clear();
        gets = 0;
        refusal = null;
        listener = null;
        current = activityThere ? new QvActivity() : null;
    }

    /** From now on every advert method throws, with this message. */
    public static synchronized void refuse(String message) {
        refusal = message;
    }

    /**
     * Calls the last listener's methods on a thread of the SDK's own and waits for it. Each entry
     * of {@code callbacks} (separated by ";") is a method name, then for a failure its code and
     * message: "onAdShow;onAdClose", "onAdFail 7 no fill".
     */
    public static void play(String callbacks) throws Throwable {
        final Object target;
        synchronized (QvActivity.class) {
            target = listener;
        }
        final Throwable[] failure = new Throwable[1];
        Thread sdk = new Thread(() -> {
            try {
                for (String callback : callbacks.split(";")) {
                    String[] parts = callback.split(" ", 3);
                    Class<?> implemented = target.getClass().getInterfaces()[0];
                    if (parts.length == 1) {
                        implemented.getMethod(parts[0]).invoke(target);
                    } else {
                        implemented.getMethod(parts[0], int.class, String.class)
                                .invoke(target, Integer.parseInt(parts[1]), parts.length > 2 ? parts[2] : null);
                    }
                }
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "advert-sdk");
        sdk.start();
        sdk.join();
        if (failure[0] != null) throw failure[0];
    }

    /** What the SDK does with a listener it keeps: looks it up in a map, prints it. */
    public static synchronized String describeListener() {
        java.util.HashMap<Object, String> kept = new java.util.HashMap<>();
        kept.put(listener, "kept");
        return kept.get(listener) + " " + listener.equals(listener) + " " + (listener.toString() != null);
    }

    private void take(String method, Object l, String info) {
        refuseIfAsked();
        synchronized (QvActivity.class) {
            listener = l;
        }
        String interfaces = "";
        for (Class<?> c : l.getClass().getInterfaces()) interfaces += c.getName();
        record(method + "(" + interfaces + (info == null ? "" : ", " + info) + ")");
    }

    private static synchronized void refuseIfAsked() {
        if (refusal != null) throw new IllegalStateException(refusal);
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }
}
