// The test process's Java virtual machine, and the few Java calls the tests make on the test
// doubles (java/: the host activity and the SDK's listener interfaces).
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace java_test {

/// The process's VM (the invocation API gives a process one), started on first use with the
/// bridge's own class on its class path and JNI's checks on; the calling thread is attached.
JavaVM* vm();
/// The calling (main) thread's environment.
JNIEnv* env();
/// What the VM printed since the last call (JNI's checks print their complaints).
std::string vm_output();

/// A new class loader over the classes in `folder`, whose parent is the VM's own loader (which
/// knows the bridge's class but no host), or with `with_vm_classes` cleared the VM's boot loader
/// (which knows Java's own classes alone). A global reference, the process's for good.
jobject loader_over(const char* folder, bool with_vm_classes = true);
/// The VM's own class loader: one without any host.
jobject system_loader();

/// The static method `name` of `class_name` (through `loader`) taking and returning strings or
/// nothing, as its JNI `signature` says; a Java exception fails the test and returns "".
std::string call_static(jobject loader, const char* class_name, const char* name, const char* signature,
                        std::string_view argument = {});
/// The same for a method taking a boolean and returning nothing.
void call_static(jobject loader, const char* class_name, const char* name, bool argument);

/// Java's text of `object` (its toString), as UTF-8.
std::string text_of(jobject object);

}  // namespace java_test
