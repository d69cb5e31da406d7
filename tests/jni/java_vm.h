#pragma once

#include <jni.h>

#include <string>

// The test's Java VM, made on first use over the host classes of this program (VINTARO_TEST_CLASSES),
// with the Android library loaded through the host class as the app loads it. A process has one.
JNIEnv* javaEnv();
// The host activity class (global reference).
jclass hostActivity();

// Calls of the host class's static helpers.
std::string takeHostCalls();
void setVideoAvailable(bool available);
// The host method that throws once, when it is called next.
void makeHostMethodThrow(const char* method);
// The host answers from Java, through the native callbacks; a null id is passed as null.
void answerPurchase(bool approved, const char* id);
// Any UTF-16 text, lone surrogates too.
void answerPurchase(bool approved, const std::u16string& id);
void answerVideo(int result);
// Loads a library through a class's static load(String).
void loadLibraryThrough(const char* classPath, const char* library);
