package org.undeadwraps.bridge;

import java.lang.ref.PhantomReference;
import java.lang.ref.Reference;
import java.lang.ref.ReferenceQueue;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The Java face of an advert listener that lives in the game's native code: a proxy implementing
 * one of the advert SDK's listener interfaces, each call of which goes to the native listener by
 * the method's name (game/platform/jni/java_advert_sdk.cpp).
 *
 * The SDK keeps a listener for as long as it likes, so the proxy keeps its native listener: once
 * the proxy is unreachable, the next listener made (on the game's thread) lets the native one go.
 * Native code is never entered from the collector's threads, which would race the game.
 */
public final class NativeListener implements InvocationHandler {
    private static final ReferenceQueue<Object> unreachable = new ReferenceQueue<>();
    // Keeps each proxy's watch alive until its native listener has been let go.
    private static final Set<Watch> watched = ConcurrentHashMap.newKeySet();

    private static final class Watch extends PhantomReference<Object> {
        final long peer;

        Watch(Object proxy, long peer) {
            super(proxy, unreachable);
            this.peer = peer;
        }
    }

    private final long peer;

    private NativeListener(long peer) {
        this.peer = peer;
    }

    /** A proxy of {@code listenerInterface} whose calls reach the native listener {@code peer}. */
    public static Object create(Class<?> listenerInterface, long peer) {
        releaseUnreachable();
        Object proxy = Proxy.newProxyInstance(
                listenerInterface.getClassLoader(), new Class<?>[] {listenerInterface}, new NativeListener(peer));
        watched.add(new Watch(proxy, peer));
        return proxy;
    }

    /** Lets go of the native listeners whose proxies nobody holds any more. */
    public static void releaseUnreachable() {
        for (Reference<?> gone; (gone = unreachable.poll()) != null; ) {
            Watch watch = (Watch) gone;
            watched.remove(watch);
            release(watch.peer);
        }
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        // What an SDK may ask of any object (keeping listeners in a map, logging them) is answered
        // here, as for any object: by identity.
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals": return proxy == args[0];
                case "hashCode": return System.identityHashCode(proxy);
                default: return method.getDeclaringClass().getName() + "@" + Integer.toHexString(System.identityHashCode(proxy));
            }
        }
        call(peer, method.getName(), args == null ? new Object[0] : args);
        return defaultValue(method.getReturnType());
    }

    // The listener methods return nothing; a method of a later SDK that returns a value gets the
    // type's zero rather than a null the SDK could not take.
    private static Object defaultValue(Class<?> type) {
        if (type == boolean.class) return false;
        if (type == char.class) return '\0';
        if (type == byte.class) return (byte) 0;
        if (type == short.class) return (short) 0;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        if (type == double.class) return 0d;
        return null;
    }

    private static native void call(long peer, String method, Object[] args);

    private static native void release(long peer);
}
