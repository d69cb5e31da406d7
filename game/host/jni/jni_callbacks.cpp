// The three native methods of the host activity class, under the JNI names of the configured
// class path (jni_names.h, generated). The host calls them on the game's main thread.
#include <jni.h>

#include <optional>
#include <string>

#include "game/host/host_bridge.h"
#include "jni_names.h"

namespace {

// nullopt for a null string, or when the VM cannot give its text.
std::optional<std::string> text(JNIEnv* env, jstring string) {
    if (!string) return std::nullopt;
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory: read as null
        return std::nullopt;
    }
    std::string copy = chars;
    env->ReleaseStringUTFChars(string, chars);
    return copy;
}

const char* orNull(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL VINTARO_JNI_BUY_ITEM_OK(JNIEnv* env, jclass, jstring id) {
    hostcallback::buyItemOk(orNull(text(env, id)));
}

JNIEXPORT void JNICALL VINTARO_JNI_BUY_ITEM_FAIL(JNIEnv* env, jclass, jstring id) {
    hostcallback::buyItemFail(orNull(text(env, id)));
}

JNIEXPORT void JNICALL VINTARO_JNI_VIDEO_COMPLETE(JNIEnv*, jclass, jint result) {
    hostcallback::onVideoCompleteCallBack(result);
}

}  // extern "C"
