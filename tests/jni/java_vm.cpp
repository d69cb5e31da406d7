/*
 * Starts a Java VM inside the test process and drives the host class through JNI. Each helper gets
 * its environment from javaEnv(), which creates the VM at the first call, and the host helpers
 * take their class from hostActivity(), which finds the class and loads the library through it.
 * Both results stay in function-local statics, so the order in which a test calls the helpers does
 * not matter. A JNI environment belongs to the thread that made the VM, so the helpers must run on
 * that thread.
 */
#include "java_vm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/host/host.h"

namespace {

JNIEnv* createVm() {
    // The options point into this string, so it has to live until JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + VINTARO_TEST_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    // The 2 is the number of entries in options and must grow with them. JNI_FALSE makes creation
    // fail on an option the VM does not know, rather than skip it.
    JavaVMInitArgs arguments{JNI_VERSION_1_6, 2, options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) return nullptr;
    return env;
}

jmethodID staticMethod(const char* name, const char* signature) {
    jmethodID method = javaEnv()->GetStaticMethodID(hostActivity(), name, signature);
    if (!method) std::abort();  // the test's own class lacks its helper
    return method;
}

void expectNoPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    // ExceptionDescribe prints the exception and also clears it, so the JNI calls that follow are
    // allowed again.
    env->ExceptionDescribe();
    ADD_FAILURE() << "a Java exception is pending";
}

}  // namespace

JNIEnv* javaEnv() {
    // A failed creation is kept as null as well, so it is not tried a second time: the check below
    // ends the process.
    static JNIEnv* env = createVm();
    if (!env) std::abort();
    return env;
}

jclass hostActivity() {
    static jclass activity = [] {
        JNIEnv* env = javaEnv();
        jclass found = env->FindClass(hostClassPath());
        if (!found) std::abort();
        // FindClass gives a local reference, which is good only for a while on this thread. The
        // global one keeps the class usable for the whole process.
        auto global = static_cast<jclass>(env->NewGlobalRef(found));
        env->DeleteLocalRef(found);
        // This passes the class path, not the class: a call of hostActivity() from here would
        // re-enter the initialization of its own static.
        loadLibraryThrough(hostClassPath(), VINTARO_ANDROID_LIBRARY);
        return global;
    }();
    return activity;
}

void loadLibraryThrough(const char* classPath, const char* library) {
    JNIEnv* env = javaEnv();
    jclass owner = env->FindClass(classPath);
    // The assertion leaves only this function, so a caller goes on without the library.
    ASSERT_TRUE(owner) << classPath;
    jstring path = env->NewStringUTF(library);
    env->CallStaticVoidMethod(owner, env->GetStaticMethodID(owner, "load", "(Ljava/lang/String;)V"), path);
    expectNoPendingException(env);
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(owner);
}

std::string takeHostCalls() {
    JNIEnv* env = javaEnv();
    auto calls = static_cast<jstring>(
        env->CallStaticObjectMethod(hostActivity(), staticMethod("takeCalls", "()Ljava/lang/String;")));
    expectNoPendingException(env);
    const char* chars = env->GetStringUTFChars(calls, nullptr);
    // The characters belong to the VM until they are released, so the copy has to come first.
    std::string text = chars;
    env->ReleaseStringUTFChars(calls, chars);
    env->DeleteLocalRef(calls);
    return text;
}

void setVideoAvailable(bool available) {
    JNIEnv* env = javaEnv();
    env->SetStaticBooleanField(hostActivity(), env->GetStaticFieldID(hostActivity(), "videoAvailable", "Z"),
                               available ? JNI_TRUE : JNI_FALSE);
}

void makeHostMethodThrow(const char* method) {
    JNIEnv* env = javaEnv();
    jstring name = env->NewStringUTF(method);
    env->SetStaticObjectField(hostActivity(),
                              env->GetStaticFieldID(hostActivity(), "throwing", "Ljava/lang/String;"), name);
    // The Java field holds its own reference to the string, so the local one can go.
    env->DeleteLocalRef(name);
}

namespace {

// Takes over the local reference in text and deletes it after the call. A null goes to Java as
// null.
void answerPurchaseWith(bool approved, jstring text) {
    JNIEnv* env = javaEnv();
    env->CallStaticVoidMethod(hostActivity(), staticMethod("answerPurchase", "(ZLjava/lang/String;)V"),
                              approved ? JNI_TRUE : JNI_FALSE, text);
    expectNoPendingException(env);
    if (text) env->DeleteLocalRef(text);
}

}  // namespace

void answerPurchase(bool approved, const char* id) {
    answerPurchaseWith(approved, id ? javaEnv()->NewStringUTF(id) : nullptr);
}

void answerPurchase(bool approved, const std::u16string& id) {
    // NewString takes UTF-16 units and their count, so lone surrogates and zero units get through.
    // NewStringUTF would need the VM's own UTF-8.
    answerPurchaseWith(approved, javaEnv()->NewString(reinterpret_cast<const jchar*>(id.data()),
                                                      static_cast<jsize>(id.size())));
}

void answerVideo(int result) {
    JNIEnv* env = javaEnv();
    env->CallStaticVoidMethod(hostActivity(), staticMethod("answerVideo", "(I)V"), result);
    expectNoPendingException(env);
}
