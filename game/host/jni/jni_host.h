#pragma once

#include <jni.h>

#include "game/host/host.h"

// The Android host activity behind the bridge: each call looks its static method up on the
// activity class by name and JNI signature, calls it and lets go of every local reference it
// made. A missing method does nothing (a query answers false); an exception the host throws is
// logged and cleared, so the game goes on.
//
// The class is found once, when the library is loaded (JNI_OnLoad runs with the app's class
// loader; a thread the app did not start would only see the system's classes), and kept as a
// global reference.
class JniHost : public Host {
public:
    void attach(JavaVM* vm, JNIEnv* env);
    void detach(JNIEnv* env);

    bool hasMethod(const char* name, const char* signature) override;
    void callVoid(const char* name, const char* signature, const char* argument) override;
    bool callBool(const char* name, const char* signature) override;

private:
    // The calling thread's JNIEnv, attaching the thread when it is new to the VM; nullptr when it
    // cannot be had.
    JNIEnv* env();
    jclass hostClass(JNIEnv* env);
    // nullptr when the class or the method is missing.
    jmethodID lookUp(JNIEnv* env, const char* name, const char* signature);

    JavaVM* vm_ = nullptr;
    jclass class_ = nullptr;  // global reference
};

// The one the library installs.
JniHost& jniHost();

// Logs and clears the exception pending in `env`, if any; true when there was one.
bool clearJavaException(JNIEnv* env, const char* during);
