// The three native methods of the host activity class, under the JNI names of the configured
// class path (jni_names.h, generated). The host calls them on the game's main thread.
#include <jni.h>

#include <optional>
#include <string>

#include "engine/base/utf8.h"
#include "game/host/host_bridge.h"
#include "jni_names.h"

namespace {

// nullopt for a null string, or when the VM cannot give its text. Read as UTF-16, not as the VM's
// modified UTF-8, which writes a lone surrogate as bytes that are not UTF-8.
std::optional<std::string> text(JNIEnv* env, jstring string) {
    if (!string) return std::nullopt;
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory: read as null
        return std::nullopt;
    }
    std::u16string_view utf16(reinterpret_cast<const char16_t*>(chars),
                              static_cast<size_t>(env->GetStringLength(string)));
    std::string copy = engine::utf8FromUtf16(utf16);
    env->ReleaseStringChars(string, chars);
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
