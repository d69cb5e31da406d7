/*
 * Reaches the static methods of the Android host activity through JNI. JNI_OnLoad stores the VM,
 * looks up the activity class and makes the single JniHost the current host; JNI_OnUnload takes
 * that back. Each call gets the JNIEnv of its own thread, looks the method up and then calls it.
 * Java exceptions are cleared along the way, so a failure reads as a missing method or a false
 * answer.
 */
#include "game/host/jni/jni_host.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/utf8.h"

// True when an exception was pending, which tells the caller that the result of the JNI call
// before it cannot be used.
bool clearJavaException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // prints it and clears it
    env->ExceptionClear();
    engine::log("jni: a Java exception in %s was cleared", during);
    return true;
}

// One object for the whole process; JNI_OnUnload compares its address with the current host.
JniHost& jniHost() {
    static JniHost host;
    return host;
}

void JniHost::attach(JavaVM* vm, JNIEnv* env) {
    vm_ = vm;
    // Looked up while the library loads, when FindClass uses the class loader of the app; on a
    // thread attached from native code it would search the system loader and miss the activity. A
    // failure here is not final, as hostClass tries again at the next lookup.
    hostClass(env);
}

// Once vm_ is null, env() returns null and every later call does nothing.
void JniHost::detach(JNIEnv* env) {
    if (class_) env->DeleteGlobalRef(class_);
    class_ = nullptr;
    vm_ = nullptr;
}

// A JNIEnv is valid only on its own thread, so it is fetched for each call and never stored. A
// thread the VM does not know yet is attached first.
JNIEnv* JniHost::env() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED &&
        vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::log("jni: cannot attach this thread to the Java VM");
        return nullptr;
    }
    return env;
}

jclass JniHost::hostClass(JNIEnv* env) {
    if (class_) return class_;
    jclass found = env->FindClass(hostClassPath());
    if (clearJavaException(env, "FindClass") || !found) {
        engine::log("jni: no host class %s", hostClassPath());
        return nullptr;
    }
    // FindClass gives a local reference that ends with the current native call; only a global one
    // may be kept in class_.
    class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return class_;
}

jmethodID JniHost::lookUp(JNIEnv* env, const char* name, const char* signature) {
    // No JNI call may be made while an exception is pending: one left by someone else goes first.
    clearJavaException(env, "an earlier call");
    jclass host = hostClass(env);
    if (!host) return nullptr;
    jmethodID method = env->GetStaticMethodID(host, name, signature);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // NoSuchMethodError: the host has no such method
        method = nullptr;
    }
    if (!method) engine::log("jni: the host has no method %s%s", name, signature);
    return method;
}

// callVoid and callBool do the same lookup themselves, so they can be called without asking here
// first.
bool JniHost::hasMethod(const char* name, const char* signature) {
    JNIEnv* env = this->env();
    return env && lookUp(env, name, signature);
}

void JniHost::callVoid(const char* name, const char* signature, const char* argument) {
    JNIEnv* env = this->env();
    jmethodID method = env ? lookUp(env, name, signature) : nullptr;
    if (!method) return;
    if (!argument) {
        // class_ is set here: lookUp gives a method only after hostClass has found the class.
        env->CallStaticVoidMethod(class_, method);
        clearJavaException(env, name);
        return;
    }
    // The game's text as the host's UTF-16: the VM's own UTF-8 flavour would abort on some bytes.
    std::u16string text = engine::utf16FromUtf8(argument);
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    // Without a string the call is dropped, rather than handing the host a null.
    if (clearJavaException(env, "NewString") || !string) return;
    env->CallStaticVoidMethod(class_, method, string);
    clearJavaException(env, name);
    // Freed at once, since on a thread that does not return to Java local references would pile
    // up.
    env->DeleteLocalRef(string);
}

bool JniHost::callBool(const char* name, const char* signature) {
    JNIEnv* env = this->env();
    jmethodID method = env ? lookUp(env, name, signature) : nullptr;
    if (!method) return false;
    jboolean answer = env->CallStaticBooleanMethod(class_, method);
    // The exception check comes first so that it runs for either answer; after a throw the
    // returned value means nothing and counts as false.
    return !clearJavaException(env, name) && answer == JNI_TRUE;
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    // JNI_ERR makes the VM refuse to load the library.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jniHost().attach(vm, env);
    setHost(&jniHost());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    // A host set by someone else stays. Ours is withdrawn before detach releases its class.
    if (currentHost() == &jniHost()) setHost(nullptr);
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) jniHost().detach(env);
}

}  // extern "C"
