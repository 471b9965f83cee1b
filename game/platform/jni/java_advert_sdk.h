// The advert SDK's Java side reached through JNI: the Android app's bridge behind `AdvertSdk`.
//
// Each call finds the host activity anew, through the static method "get" of
// `AdvertSdk::activity_class`, and calls its advert method with the listener made into a Java
// object that implements the listener's `java_interface`. A failure on the way (a class or a
// method missing, a Java exception, no activity) is an `AdvertSdkError` carrying the Java
// exception's text, so `QvAd` hints it and leaves the request unanswered.
//
// Listeners reach Java as `java.lang.reflect.Proxy` objects whose invocation handler is the
// bridge's one Java class, org.undeadwraps.bridge.NativeListener (game/platform/java/), with a
// native method that calls the C++ listener by the Java method's name. The other way, a Java
// class per listener with native methods, would have to be compiled against the SDK's own
// interfaces and kept in step with them; the proxy takes the interface by name at run time, so
// the Java side is one class that knows no SDK and a new listener is a C++ class alone.
//
// Classes are looked up through the class loader given at construction, never through the
// calling thread's: on Android a thread that native code attached sees only the system's classes,
// while the activity's loader sees the app's. Any thread may call; one that is not attached to
// the VM is attached for the call.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "game/platform/advert_sdk.h"

/// A Java object held from C++: a JNI global reference, deleted with its owner.
class JavaGlobalRef {
public:
    JavaGlobalRef() = default;
    /// Takes a new global reference to `object` (null stays null).
    JavaGlobalRef(JavaVM* vm, JNIEnv* env, jobject object);
    JavaGlobalRef(JavaGlobalRef&& other) noexcept;
    JavaGlobalRef& operator=(JavaGlobalRef&& other) noexcept;
    JavaGlobalRef(const JavaGlobalRef&) = delete;
    JavaGlobalRef& operator=(const JavaGlobalRef&) = delete;
    ~JavaGlobalRef();

    jobject get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void reset();

    JavaVM* vm_ = nullptr;
    jobject object_ = nullptr;
};

class JavaAdvertSdk final : public AdvertSdk {
public:
    /// The class name of the listeners' Java half.
    static constexpr std::string_view listener_class = "org.undeadwraps.bridge.NativeListener";

    /// `class_loader` sees the host activity, the SDK's listener interfaces and `listener_class`
    /// (on Android: the activity's class loader). Throws `AdvertSdkError` when `listener_class`
    /// cannot be found or its native methods cannot be bound.
    JavaAdvertSdk(JavaVM* vm, jobject class_loader);

    void game_video_ad(std::shared_ptr<GameVideoListener> listener) override;
    void game_video_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) override;
    void game_reward_ad(std::shared_ptr<GameRewardListener> listener) override;
    void game_reward_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) override;
    void open_banner() override;

    /// "getApplicationContext" on the host activity. The SDK's set-up takes it; nothing in the game
    /// needs it.
    JavaGlobalRef application_context();

private:
    class Call;

    JavaVM* vm_;
    JavaGlobalRef class_loader_;
    JavaGlobalRef listener_class_;
    // Method IDs stay valid while their class is loaded: the loader's is the VM's own, and
    // `listener_class_` holds the listener class.
    jmethodID load_class_ = nullptr;
    jmethodID create_listener_ = nullptr;
};
