/*
 * Reaches the host activity's static methods through JNI. JNI_OnLoad stores the VM, tries to cache
 * the activity class and installs the single JniHost. After that, each call gets the current
 * thread's JNIEnv, looks the method up, calls it and clears whatever Java threw. Text arguments
 * are decoded from UTF-8 here and handed over as UTF-16.
 */
#include "game/host/jni/jni_host.h"

#include <string>

#include "engine/base/log.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0x80-0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms of ASCII,
    // and leads from 0xF5 up would pass U+10FFFF; all of them get 0.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// Decodes the character at `at` and moves past it; U+FFFD for bytes that are not UTF-8.
char32_t decodeUtf8(const unsigned char* bytes, size_t& at) {
    int length = sequenceLength(bytes[at]);
    if (length == 0) return ++at, 0xFFFD;
    // The shift leaves the lead's payload bits: for length 3 the mask is 0x0F, so E2 82 AC goes
    // 0x2, 0x82, 0x20AC.
    char32_t code = length == 1 ? bytes[at] : bytes[at] & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // The terminating zero fails this test too, so a sequence cut short by the end of the text
        // is never read past it. Only the bytes before the offending one are skipped, and that one
        // is decoded afresh.
        if ((bytes[at + k] & 0xC0) != 0x80) return at += k, 0xFFFD;
        code = (code << 6) | (bytes[at + k] & 0x3F);
    }
    at += length;
    // A lead of F4 can still exceed the limit: F4 90 80 80 decodes to 0x110000.
    return code > 0x10FFFF ? 0xFFFD : code;
}

// The game's text as the host's UTF-16: the VM's own UTF-8 flavour would abort on some bytes.
std::u16string utf16(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::u16string out;
    for (size_t at = 0; bytes[at];) {
        char32_t code = decodeUtf8(bytes, at);
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // A surrogate pair: for U+1F600 the remainder is 0xF600, whose upper bits 0x3D give
            // D83D and lower ten bits 0x200 give DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

}  // namespace

bool clearJavaException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // prints it and clears it
    env->ExceptionClear();
    engine::log("jni: a Java exception in %s was cleared", during);
    return true;
}

JniHost& jniHost() {
    static JniHost host;
    return host;
}

void JniHost::attach(JavaVM* vm, JNIEnv* env) {
    vm_ = vm;
    // The result is not needed here: if the class is not found, class_ stays null and each later
    // lookup tries again.
    hostClass(env);
}

void JniHost::detach(JNIEnv* env) {
    if (class_) env->DeleteGlobalRef(class_);
    class_ = nullptr;
    vm_ = nullptr;
}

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
    // The reference from FindClass is local and ends with the native call that made it, so only a
    // global one can be cached.
    class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return class_;
}

jmethodID JniHost::lookUp(JNIEnv* env, const char* name, const char* signature) {
    // No JNI call may be made while an exception is pending: one left by someone else goes first.
    clearJavaException(env, "an earlier call");
    // A non-null class here also means class_ is set, which callVoid and callBool rely on after a
    // successful lookup.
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

bool JniHost::hasMethod(const char* name, const char* signature) {
    JNIEnv* env = this->env();
    return env && lookUp(env, name, signature);
}

void JniHost::callVoid(const char* name, const char* signature, const char* argument) {
    JNIEnv* env = this->env();
    jmethodID method = env ? lookUp(env, name, signature) : nullptr;
    if (!method) return;
    if (!argument) {
        env->CallStaticVoidMethod(class_, method);
        clearJavaException(env, name);
        return;
    }
    std::u16string text = utf16(argument);
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (clearJavaException(env, "NewString") || !string) return;
    env->CallStaticVoidMethod(class_, method, string);
    clearJavaException(env, name);
    // Released by hand because a thread attached from native code may not return to Java, which
    // would otherwise free its local references.
    env->DeleteLocalRef(string);
}

bool JniHost::callBool(const char* name, const char* signature) {
    JNIEnv* env = this->env();
    jmethodID method = env ? lookUp(env, name, signature) : nullptr;
    if (!method) return false;
    jboolean answer = env->CallStaticBooleanMethod(class_, method);
    // After a throw the returned value means nothing, so an exception answers false whatever
    // `answer` holds.
    return !clearJavaException(env, name) && answer == JNI_TRUE;
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jniHost().attach(vm, env);
    setHost(&jniHost());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    // Another host installed since loading is left in place.
    if (currentHost() == &jniHost()) setHost(nullptr);
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) jniHost().detach(env);
}

}  // extern "C"
