// What the Android shell calls: the library's load hook, which sets the bridge up while the
// shell's class loader is current, and the two banner notices, which run on the shell's own
// thread and only store one byte.

#include <jni.h>

#include <memory>

#include "platform/android/jni_bridge.h"
#include "services/global_var.h"

namespace {
std::unique_ptr<JniBridge> gBridge;
}

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    gBridge = std::make_unique<JniBridge>(vm, env);
    ShellBridge::install(gBridge.get());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tarvelo_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv*, jclass) {
    GlobalVar::bannerAdsLoaded = true;
}

JNIEXPORT void JNICALL Java_com_tarvelo_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv*, jclass) {
    GlobalVar::bannerAdsLoaded = false;
}

}  // extern "C"
