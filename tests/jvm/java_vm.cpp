/*
 * Runs a single Java virtual machine inside the test process and wraps the JNI calls the tests
 * need. The first use of the VM starts it, and every later call gets its environment through
 * env(). Each helper that opens a Frame does its Java work there and checks for exceptions through
 * it, so a Java exception becomes a test failure and what leaves the function is plain C++ text or
 * a global reference. What the VM prints is gathered in one buffer under a mutex until vm_output()
 * takes it.
 */
#include "jvm/java_vm.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace java_test {

namespace {

std::mutex output_mutex;
std::string output;

jint JNICALL capture_output(FILE* stream, const char* format, va_list arguments) {
    // Formatting consumes a va_list, and the arguments are needed again for the real stream below,
    // so the buffer is filled from a copy.
    va_list copy;
    va_copy(copy, arguments);
    char line[2048];
    // At most 2047 characters of a message reach the buffer, while the stream gets it whole; the
    // length returned is that of the full text.
    const int length = std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    {
        // The VM may print from threads of its own, so the append is locked; the lock is gone
        // before the slower write to the stream.
        std::lock_guard lock(output_mutex);
        output += line;
    }
    return std::vfprintf(stream, format, arguments) < 0 ? -1 : length;
}

JavaVM* start() {
    // An option holds just a pointer to its text, so this string has to outlive the call that
    // creates the VM.
    std::string class_path = std::string("-Djava.class.path=") + test_paths::bridge_classes;
    std::vector<JavaVMOption> options{
        {class_path.data(), nullptr},
        // JNI misuse is reported, and fails the test that did it (see the fixture).
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&capture_output)},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    // An option the VM doesn't know makes the start fail instead of being skipped, which leaves
    // vm() null.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* started = nullptr;
    JNIEnv* attached = nullptr;
    // Creation also attaches the calling thread. Its environment isn't kept here, because env()
    // asks the VM for it each time.
    if (JNI_CreateJavaVM(&started, reinterpret_cast<void**>(&attached), &arguments) != JNI_OK) return nullptr;
    return started;
}

/// The helpers' local references go with their frame: the main thread stays attached for the
/// whole run, and would otherwise keep every one.
class Frame {
public:
    // Asks for room for 64 local references. Those made by java_string, utf8_of and load belong to
    // the caller's frame, since they are handed it and open none.
    Frame() : env_(env()) { env_->PushLocalFrame(64); }
    // Passing null carries no reference out of the frame, so an object that must outlive it needs
    // a global reference made first.
    ~Frame() { env_->PopLocalFrame(nullptr); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    JNIEnv* operator->() const { return env_; }
    JNIEnv* get() const { return env_; }

    /// False, failing the test with the Java exception's text, when a call threw. JNI wants every
    /// call that may throw checked before the next.
    bool ok(std::string_view what) {
        if (!env_->ExceptionCheck()) return true;
        jthrowable thrown = env_->ExceptionOccurred();
        // Cleared before text_of runs, because few JNI calls are allowed while an exception is
        // pending; `thrown` keeps the object reachable.
        env_->ExceptionClear();
        ADD_FAILURE() << what << ": " << text_of(thrown);
        return false;
    }

private:
    JNIEnv* env_;
};

/// A string as Java holds it, from UTF-8 through Java's own decoder (not the bridge's).
jstring java_string(Frame& f, std::string_view text) {
    // NewStringUTF would not do for the text: it expects modified UTF-8, in which a character of
    // four UTF-8 bytes is written as two surrogates of three bytes each. The byte array also takes
    // its length from the view, so no terminating zero is needed.
    jbyteArray bytes = f->NewByteArray(static_cast<jsize>(text.size()));
    if (!f.ok("a byte array")) return nullptr;
    f->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    jclass string_class = f->FindClass("java/lang/String");
    jmethodID make = f->GetMethodID(string_class, "<init>", "([BLjava/lang/String;)V");
    jstring charset = f->NewStringUTF("UTF-8");
    auto made = static_cast<jstring>(f->NewObject(string_class, make, bytes, charset));
    return f.ok("a string") ? made : nullptr;
}

/// A Java string as UTF-8, through Java's own encoder.
std::string utf8_of(Frame& f, jstring text) {
    // A null Java string comes back as empty text, the same as an empty one.
    if (!text) return {};
    jclass string_class = f->FindClass("java/lang/String");
    jmethodID get_bytes = f->GetMethodID(string_class, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = f->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(f->CallObjectMethod(text, get_bytes, charset));
    if (!f.ok("a string's bytes")) return {};
    std::string out(static_cast<std::size_t>(f->GetArrayLength(bytes)), '\0');
    f->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// Goes through the given loader because FindClass can't be told which loader to use. loadClass
// wants the name with dots, where FindClass wants slashes.
jclass load(Frame& f, jobject loader, const char* class_name) {
    jclass loader_class = f->FindClass("java/lang/ClassLoader");
    jmethodID load_class = f->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = f->NewStringUTF(class_name);
    auto found = static_cast<jclass>(f->CallObjectMethod(loader, load_class, name));
    return f.ok(class_name) ? found : nullptr;
}

}  // namespace

JavaVM* vm() {
    // The static makes the start happen once, even with several threads calling. A failed start is
    // remembered as null too and isn't tried again.
    static JavaVM* const started = start();
    return started;
}

JNIEnv* env() {
    JNIEnv* e = nullptr;
    // The result stays null when there is no VM or the calling thread isn't attached to it.
    if (JavaVM* v = vm()) v->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    return e;
}

std::string vm_output() {
    std::lock_guard lock(output_mutex);
    // Taking the text and emptying the buffer happen under one lock, so a message printed
    // meanwhile lands in the next call's result.
    return std::exchange(output, {});
}

jobject loader_over(const char* folder, bool with_vm_classes) {
    Frame f;
    jclass file_class = f->FindClass("java/io/File");
    jstring path = f->NewStringUTF(folder);
    jobject file = f->NewObject(file_class, f->GetMethodID(file_class, "<init>", "(Ljava/lang/String;)V"), path);
    if (!f.ok(folder)) return nullptr;
    // File.toURI ends the address with a slash only if the folder exists at this moment, and
    // URLClassLoader reads an address without that slash as a JAR file.
    jobject uri = f->CallObjectMethod(file, f->GetMethodID(file_class, "toURI", "()Ljava/net/URI;"));
    if (!f.ok(folder)) return nullptr;
    jclass uri_class = f->FindClass("java/net/URI");
    jobject url = f->CallObjectMethod(uri, f->GetMethodID(uri_class, "toURL", "()Ljava/net/URL;"));
    if (!f.ok(folder)) return nullptr;
    jclass url_class = f->FindClass("java/net/URL");
    jobjectArray urls = f->NewObjectArray(1, url_class, url);
    jclass loader_class = f->FindClass("java/net/URLClassLoader");
    jmethodID make = f->GetMethodID(loader_class, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
    // A null parent means the boot loader to URLClassLoader.
    jobject parent = with_vm_classes ? system_loader() : nullptr;
    jobject loader = f->NewObject(loader_class, make, urls, parent);
    // The global reference is made before the frame's destructor drops the local one.
    return f.ok(folder) ? f->NewGlobalRef(loader) : nullptr;
}

jobject system_loader() {
    Frame f;
    jclass loader_class = f->FindClass("java/lang/ClassLoader");
    jmethodID get = f->GetStaticMethodID(loader_class, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = f->CallStaticObjectMethod(loader_class, get);
    return f.ok("the system class loader") ? f->NewGlobalRef(loader) : nullptr;
}

std::string call_static(jobject loader, const char* class_name, const char* name, const char* signature,
                        std::string_view argument) {
    Frame f;
    jclass owner = load(f, loader, class_name);
    if (!owner) return {};
    // Looking up the method also initialises the class, so an exception from its static
    // initialiser shows up in the check below, as does a missing method.
    jmethodID method = f->GetStaticMethodID(owner, name, signature);
    if (!f.ok(name)) return {};
    const std::string_view shape(signature);
    const bool takes_string = shape.starts_with("(Ljava/lang/String;)");
    // The closing bracket ties the match to the return type. "(Ljava/lang/String;)V" takes a
    // string and gives none, so it ends in the void call with `given`; "()Ljava/lang/String;" is
    // the reverse, and `argument` is ignored.
    const bool gives_string = shape.ends_with(")Ljava/lang/String;");
    jstring given = takes_string ? java_string(f, argument) : nullptr;
    if (gives_string) {
        auto text = static_cast<jstring>(takes_string ? f->CallStaticObjectMethod(owner, method, given)
                                                      : f->CallStaticObjectMethod(owner, method));
        return f.ok(name) ? utf8_of(f, text) : std::string();
    }
    if (takes_string)
        f->CallStaticVoidMethod(owner, method, given);
    else
        f->CallStaticVoidMethod(owner, method);
    // Called for its effect: it reports and clears an exception, which would otherwise still be
    // pending at the next JNI call.
    f.ok(name);
    return {};
}

void call_static(jobject loader, const char* class_name, const char* name, bool argument) {
    Frame f;
    jclass owner = load(f, loader, class_name);
    if (!owner) return;
    jmethodID method = f->GetStaticMethodID(owner, name, "(Z)V");
    if (!f.ok(name)) return;
    f->CallStaticVoidMethod(owner, method, static_cast<jboolean>(argument));
    f.ok(name);
}

std::string text_of(jobject object) {
    if (!object) return "null";
    Frame f;
    jclass object_class = f->FindClass("java/lang/Object");
    jmethodID to_string = f->GetMethodID(object_class, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(f->CallObjectMethod(object, to_string));
    // Checked by hand and not with ok(), which calls this function for the exception's text and
    // could recurse without end if toString kept throwing.
    if (f->ExceptionCheck()) {
        f->ExceptionClear();
        return "(toString threw)";
    }
    return utf8_of(f, text);
}

}  // namespace java_test
