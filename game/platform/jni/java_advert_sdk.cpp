#include "game/platform/jni/java_advert_sdk.h"

// A leak checker sees no pointer the Java heap holds: the listeners Java keeps are shown to it.
#if defined(__SANITIZE_ADDRESS__)
#define UNDEAD_WRAPS_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define UNDEAD_WRAPS_LEAK_CHECKED 1
#endif
#endif
#ifdef UNDEAD_WRAPS_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// ---- text: Java strings are UTF-16, ours UTF-8 ----
// JNI's own "UTF" functions speak modified UTF-8, which differs from UTF-8 for NUL and for every
// character beyond the BMP (an emoji in an info text), and which Android's checked JNI refuses
// when it is not exact; so strings cross as UTF-16.

std::u16string utf16_from_utf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    constexpr char32_t kReplacement = 0xFFFD;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= kShortest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!valid) c = kReplacement;
        i += valid ? length : 1;
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string utf8_from_utf16(const jchar* units, jsize count) {
    std::string out;
    out.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;  // a lone half of a pair
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

jstring java_string(JNIEnv* env, std::string_view text) {
    const std::u16string units = utf16_from_utf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string string_from_java(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize count = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return {};
    std::string out = utf8_from_utf16(units, count);
    env->ReleaseStringChars(text, units);
    return out;
}

// ---- failures ----

/// The pending Java exception as Java prints it ("java.lang.ClassNotFoundException: ..."), cleared.
std::string take_exception(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text;
    if (thrown) {
        jclass object_class = env->FindClass("java/lang/Object");
        jmethodID to_string = object_class ? env->GetMethodID(object_class, "toString", "()Ljava/lang/String;") : nullptr;
        jobject printed = to_string ? env->CallObjectMethod(thrown, to_string) : nullptr;
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else
            text = string_from_java(env, static_cast<jstring>(printed));
    }
    return text.empty() ? "a call into Java failed" : text;
}

/// Turns a pending Java exception into an `AdvertSdkError`.
void rethrow_java_exception(JNIEnv* env) {
    if (env->ExceptionCheck()) throw AdvertSdkError(take_exception(env));
}

// ---- the thread's environment ----

/// The calling thread's JNI environment, with a frame of local references that ends with the
/// scope (a long-lived attached thread, such as the game's, would otherwise keep every one). A
/// thread the VM does not know is attached for the scope.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        const jint status = vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
        if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
            const jint attached = vm->AttachCurrentThread(&env_, nullptr);
#else
            const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr);
#endif
            if (attached != JNI_OK) throw AdvertSdkError("this thread could not be attached to the Java VM");
            attached_ = true;
        } else if (status != JNI_OK) {
            throw AdvertSdkError("the Java VM gives this thread no JNI environment");
        }
        if (env_->PushLocalFrame(kLocalReferences) != 0) {
            std::string why = take_exception(env_);
            detach();
            throw AdvertSdkError(why);
        }
    }
    ~ThreadEnv() {
        env_->PopLocalFrame(nullptr);
        detach();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* operator->() const { return env_; }
    JNIEnv* get() const { return env_; }

private:
    static constexpr jint kLocalReferences = 64;
    void detach() {
        if (attached_) vm_->DetachCurrentThread();
        attached_ = false;
    }

    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// ---- methods found by name and parameter types ----
// What the game relies on of the host is each method's name and parameters; what a method
// returns is the host's own business (its activity class, Android's Context), so methods are
// found the way Java finds them, through reflection, and their return is checked only for kind.

enum class Kind { Static, Instance };
enum class Returns { Nothing, Object };

jmethodID find_method(JNIEnv* env, jclass owner, const char* name, std::initializer_list<jclass> parameters, Kind kind,
                      Returns returns) {
    // Every call is checked before the next: a JNI call with an exception pending is an error.
    auto checked = [env](auto result) {
        rethrow_java_exception(env);
        return result;
    };
    jclass class_class = checked(env->FindClass("java/lang/Class"));
    jobjectArray types = checked(env->NewObjectArray(static_cast<jsize>(parameters.size()), class_class, nullptr));
    jsize index = 0;
    for (jclass parameter : parameters) env->SetObjectArrayElement(types, index++, parameter);
    jmethodID get_method =
        checked(env->GetMethodID(class_class, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;"));
    jstring method_name = checked(env->NewStringUTF(name));
    jobject method = checked(env->CallObjectMethod(owner, get_method, method_name, types));

    jclass method_class = env->GetObjectClass(method);
    jmethodID get_modifiers = checked(env->GetMethodID(method_class, "getModifiers", "()I"));
    jmethodID get_return_type = checked(env->GetMethodID(method_class, "getReturnType", "()Ljava/lang/Class;"));
    jmethodID is_primitive = checked(env->GetMethodID(class_class, "isPrimitive", "()Z"));
    const jint modifiers = checked(env->CallIntMethod(method, get_modifiers));
    jobject return_type = checked(env->CallObjectMethod(method, get_return_type));
    const bool returns_primitive = checked(env->CallBooleanMethod(return_type, is_primitive));
    jclass void_class = checked(env->FindClass("java/lang/Void"));
    jfieldID void_type_field = checked(env->GetStaticFieldID(void_class, "TYPE", "Ljava/lang/Class;"));
    jobject void_type = checked(env->GetStaticObjectField(void_class, void_type_field));

    constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC
    const bool is_static = (modifiers & kStaticModifier) != 0;
    const bool returns_nothing = env->IsSameObject(return_type, void_type);
    const bool returns_fit = returns == Returns::Nothing ? returns_nothing : !returns_primitive;
    if (is_static != (kind == Kind::Static) || !returns_fit) {
        jmethodID to_string = checked(env->GetMethodID(method_class, "toString", "()Ljava/lang/String;"));
        auto printed = static_cast<jstring>(checked(env->CallObjectMethod(method, to_string)));
        const std::string wanted = std::string(kind == Kind::Static ? "a static method" : "a method") +
                                   (returns == Returns::Nothing ? " returning nothing" : " returning an object");
        throw AdvertSdkError(string_from_java(env, printed) + " is not " + wanted);
    }
    return env->FromReflectedMethod(method);
}

// ---- the listeners' native half ----

/// One call of a listener's Java method: its name, and the failure's code and message for the
/// methods that report one.
struct JavaCall {
    std::string method;
    int code = 0;
    std::string message;
};

/// A listener's Java method and the C++ method it calls: one taking nothing, or a failure's
/// code and message.
template <class Listener>
struct JavaMethod {
    std::string_view name;
    void (Listener::*plain)() = nullptr;
    void (Listener::*failure)(int, std::string) = nullptr;
};

template <class Listener>
std::span<const JavaMethod<Listener>> java_methods();

template <>
std::span<const JavaMethod<GameRewardListener>> java_methods() {
    using L = GameRewardListener;
    static constexpr JavaMethod<L> methods[] = {{"onGameRewardShow", &L::onGameRewardShow},
                                                {"onGameRewardClose", &L::onGameRewardClose},
                                                {"onGameSkipClose", &L::onGameSkipClose},
                                                {"onGameRewardFail", nullptr, &L::onGameRewardFail}};
    return methods;
}

template <>
std::span<const JavaMethod<GameVideoListener>> java_methods() {
    using L = GameVideoListener;
    static constexpr JavaMethod<L> methods[] = {{"onGameVideoStart", &L::onGameVideoStart},
                                                {"onGameVideoClose", &L::onGameVideoClose},
                                                {"onGameVideoFail", nullptr, &L::onGameVideoFail}};
    return methods;
}

template <>
std::span<const JavaMethod<IekradGameListener>> java_methods() {
    using L = IekradGameListener;
    static constexpr JavaMethod<L> methods[] = {
        {"onAdShow", &L::onAdShow}, {"onAdClose", &L::onAdClose}, {"onAdFail", nullptr, &L::onAdFail}};
    return methods;
}

/// Calls the listener's method of the Java method's name. A method it does not know (one a later
/// SDK added) does nothing.
template <class Listener>
void dispatch(AdvertListener& listener, const JavaCall& call) {
    auto& target = static_cast<Listener&>(listener);
    for (const JavaMethod<Listener>& method : java_methods<Listener>()) {
        if (method.name != call.method) continue;
        if (method.plain)
            (target.*method.plain)();
        else
            (target.*method.failure)(call.code, call.message);
        return;
    }
}

/// What a proxy's handler holds (as a Java long): the listener, kept alive while Java holds the
/// proxy, and how to call it.
struct ListenerPeer {
    std::shared_ptr<AdvertListener> listener;
    void (*call)(AdvertListener&, const JavaCall&);
};

// NativeListener.call, on whichever thread the SDK calls from. The listener only queues the
// callback for the game's thread (advert_sdk.h), so nothing here touches the game.
void JNICALL native_call(JNIEnv* env, jclass, jlong peer, jstring method, jobjectArray arguments) {
    try {
        auto checked = [env](auto result) {
            rethrow_java_exception(env);
            return result;
        };
        JavaCall call;
        call.method = string_from_java(env, method);
        const jsize count = arguments ? env->GetArrayLength(arguments) : 0;
        if (count >= 1) {
            jclass integer_class = checked(env->FindClass("java/lang/Integer"));
            jobject code = checked(env->GetObjectArrayElement(arguments, 0));
            if (code && env->IsInstanceOf(code, integer_class)) {
                jmethodID int_value = checked(env->GetMethodID(integer_class, "intValue", "()I"));
                call.code = checked(env->CallIntMethod(code, int_value));
            }
        }
        if (count >= 2) {
            jclass string_class = checked(env->FindClass("java/lang/String"));
            jobject message = checked(env->GetObjectArrayElement(arguments, 1));
            if (message && env->IsInstanceOf(message, string_class))
                call.message = string_from_java(env, static_cast<jstring>(message));
        }
        auto* target = reinterpret_cast<ListenerPeer*>(static_cast<std::intptr_t>(peer));
        target->call(*target->listener, call);
    } catch (...) {
        // Nothing may unwind into the VM: a callback whose arguments cannot be read is dropped.
    }
}

// NativeListener.release, on the game's thread (see NativeListener.java).
void JNICALL native_release(JNIEnv*, jclass, jlong peer) {
    delete reinterpret_cast<ListenerPeer*>(static_cast<std::intptr_t>(peer));
}

}  // namespace

// ---- JavaGlobalRef ----

JavaGlobalRef::JavaGlobalRef(JavaVM* vm, JNIEnv* env, jobject object)
    : vm_(vm), object_(object ? env->NewGlobalRef(object) : nullptr) {}

JavaGlobalRef::JavaGlobalRef(JavaGlobalRef&& other) noexcept : vm_(other.vm_), object_(std::exchange(other.object_, nullptr)) {}

JavaGlobalRef& JavaGlobalRef::operator=(JavaGlobalRef&& other) noexcept {
    if (this != &other) {
        reset();
        vm_ = other.vm_;
        object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
}

JavaGlobalRef::~JavaGlobalRef() { reset(); }

void JavaGlobalRef::reset() {
    if (!object_) return;
    try {
        ThreadEnv env(vm_);
        env->DeleteGlobalRef(object_);
    } catch (const AdvertSdkError&) {
        // A thread that cannot reach the VM cannot let go of the reference either.
    }
    object_ = nullptr;
}

// ---- one call into Java ----

class JavaAdvertSdk::Call {
public:
    explicit Call(const JavaAdvertSdk& sdk) : sdk_(sdk), env_(sdk.vm_) {}

    JNIEnv* env() const { return env_.get(); }

    /// The class of that binary name ("com.qvboot.boot.QvActivity"), through the bridge's loader.
    jclass load_class(std::string_view name) {
        jobject found = env_->CallObjectMethod(sdk_.class_loader_.get(), sdk_.load_class_, java_string(env_.get(), name));
        rethrow_java_exception(env_.get());
        return static_cast<jclass>(found);
    }

    /// The host activity, found anew: the static "get" of its class.
    jobject activity() {
        jclass activity_class = load_class(AdvertSdk::activity_class);
        jmethodID get = find_method(env_.get(), activity_class, "get", {}, Kind::Static, Returns::Object);
        jobject activity = env_->CallStaticObjectMethod(activity_class, get);
        rethrow_java_exception(env_.get());
        env_->DeleteLocalRef(activity_class);
        if (!activity) throw AdvertSdkError(std::string(AdvertSdk::activity_class) + ".get() gave no activity");
        return activity;
    }

    struct Proxy {
        jobject object;
        jclass listener_interface;
    };
    /// `listener` as a Java object implementing its interface. Java keeps the listener from here on.
    template <class Listener>
    Proxy listener_proxy(const std::shared_ptr<Listener>& listener) {
        jclass listener_interface = load_class(Listener::java_interface);
        auto peer = std::make_unique<ListenerPeer>(ListenerPeer{listener, &dispatch<Listener>});
        jobject proxy =
            env_->CallStaticObjectMethod(static_cast<jclass>(sdk_.listener_class_.get()), sdk_.create_listener_,
                                         listener_interface, static_cast<jlong>(reinterpret_cast<std::intptr_t>(peer.get())));
        rethrow_java_exception(env_.get());
#ifdef UNDEAD_WRAPS_LEAK_CHECKED
        __lsan_ignore_object(peer.get());
#endif
        peer.release();  // NativeListener lets it go
        return {proxy, listener_interface};
    }

    /// The activity's advert method `name` with the listener and, when given, the info text.
    template <class Listener>
    void advert(const char* name, const std::shared_ptr<Listener>& listener,
                std::optional<std::string_view> info = std::nullopt) {
        jobject host = activity();
        jclass host_class = env_->GetObjectClass(host);
        const Proxy proxy = listener_proxy(listener);
        if (info) {
            jclass string_class = env_->FindClass("java/lang/String");
            jmethodID method = find_method(env_.get(), host_class, name, {proxy.listener_interface, string_class}, Kind::Instance,
                                           Returns::Nothing);
            env_->CallVoidMethod(host, method, proxy.object, java_string(env_.get(), *info));
        } else {
            jmethodID method =
                find_method(env_.get(), host_class, name, {proxy.listener_interface}, Kind::Instance, Returns::Nothing);
            env_->CallVoidMethod(host, method, proxy.object);
        }
        rethrow_java_exception(env_.get());
    }

private:
    const JavaAdvertSdk& sdk_;
    ThreadEnv env_;
};

// ---- JavaAdvertSdk ----

JavaAdvertSdk::JavaAdvertSdk(JavaVM* vm, jobject class_loader) : vm_(vm) {
    if (!vm || !class_loader) throw AdvertSdkError("the advert bridge needs a Java VM and a class loader");
    ThreadEnv env(vm);
    class_loader_ = JavaGlobalRef(vm, env.get(), class_loader);
    jclass loader_class = env->FindClass("java/lang/ClassLoader");
    rethrow_java_exception(env.get());
    load_class_ = env->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    rethrow_java_exception(env.get());

    jobject found = env->CallObjectMethod(class_loader, load_class_, java_string(env.get(), listener_class));
    rethrow_java_exception(env.get());
    listener_class_ = JavaGlobalRef(vm, env.get(), found);
    auto listeners = static_cast<jclass>(listener_class_.get());
    create_listener_ = env->GetStaticMethodID(listeners, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
    rethrow_java_exception(env.get());
    // The casts: OpenJDK's JNINativeMethod takes non-const names, Android's const ones.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("call"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&native_call)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&native_release)},
    };
    if (env->RegisterNatives(listeners, natives, 2) != 0) throw AdvertSdkError(take_exception(env.get()));
}

void JavaAdvertSdk::game_video_ad(std::shared_ptr<GameVideoListener> listener) {
    Call call(*this);
    call.advert("gameVideoAd", listener);
}

void JavaAdvertSdk::game_video_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) {
    Call call(*this);
    call.advert("gameVideoAd", listener, info);
}

void JavaAdvertSdk::game_reward_ad(std::shared_ptr<GameRewardListener> listener) {
    Call call(*this);
    call.advert("gameRewardAd", listener);
}

void JavaAdvertSdk::game_reward_ad(std::shared_ptr<IekradGameListener> listener, const std::string& info) {
    Call call(*this);
    call.advert("gameRewardAd", listener, info);
}

void JavaAdvertSdk::open_banner() {
    Call call(*this);
    jobject host = call.activity();
    jmethodID method =
        find_method(call.env(), call.env()->GetObjectClass(host), "openBanner", {}, Kind::Instance, Returns::Nothing);
    call.env()->CallVoidMethod(host, method);
    rethrow_java_exception(call.env());
}

JavaGlobalRef JavaAdvertSdk::application_context() {
    Call call(*this);
    jobject host = call.activity();
    jmethodID method =
        find_method(call.env(), call.env()->GetObjectClass(host), "getApplicationContext", {}, Kind::Instance, Returns::Object);
    jobject context = call.env()->CallObjectMethod(host, method);
    rethrow_java_exception(call.env());
    return JavaGlobalRef(vm_, call.env(), context);
}
