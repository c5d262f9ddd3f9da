// The Android shell bridge against a real JVM: one JVM per test process, the shell stood in for
// by a Java class of the shell's name that records every call it receives.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>

#include "platform/android/jni_bridge.h"
#include "services/global_var.h"
#include "services/shell_bridge.h"

#if defined(__SANITIZE_ADDRESS__)
// The JVM catches its own SIGSEGVs (null checks, safepoints): AddressSanitizer must leave them be.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
#endif

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;
jclass gShell = nullptr;

class Jvm : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + VELMIRA_TEST_JAR;
        std::string library = std::string("-Dvelmira.bridge=") + VELMIRA_BRIDGE_LIBRARY;
        JavaVMOption options[3] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                   {const_cast<char*>(library.c_str()), nullptr},
                                   {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{JNI_VERSION_10, 3, options, JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);
        jclass local = gEnv->FindClass("com/tarvelo/wrapper/CreativeWrapper");
        ASSERT_NE(local, nullptr);
        gShell = static_cast<jclass>(gEnv->NewGlobalRef(local));
        gEnv->DeleteLocalRef(local);
        takeCalls();  // initialises the class: it loads the bridge library, whose JNI_OnLoad installs the
                      // bridge
    }
    // The JVM is never destroyed mid-run (it cannot be created again in the same process).

    static std::string takeCalls() {
        jmethodID take = gEnv->GetStaticMethodID(gShell, "takeCalls", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(gEnv->CallStaticObjectMethod(gShell, take));
        if (gEnv->ExceptionCheck() || !s) {
            gEnv->ExceptionClear();
            return "(takeCalls threw)";
        }
        const std::string out = utf8(s);
        gEnv->DeleteLocalRef(s);
        return out;
    }
    /// A Java string as UTF-8, through its UTF-16 characters (not JNI's modified UTF-8).
    static std::string utf8(jstring s) {
        const jsize n = gEnv->GetStringLength(s);
        const jchar* c = gEnv->GetStringChars(s, nullptr);
        std::string out;
        for (jsize i = 0; i < n; ++i) {
            uint32_t cp = c[i];
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n)
                cp = 0x10000 + ((cp - 0xD800) << 10) + (c[++i] - 0xDC00);
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6)), out += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                out += static_cast<char>(0xE0 | (cp >> 12)),
                    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (cp >> 18)),
                    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    out += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        gEnv->ReleaseStringChars(s, c);
        return out;
    }
};

const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

TEST(JniBridge, EveryShellCallReachesItsMethodOnceInOrder) {
    ASSERT_NE(ShellBridge::current(), nullptr);  // installed by the library's load hook
    Jvm::takeCalls();
    GlobalVar::interstitialCounter = 1;  // the pacing asks on this request
    GlobalVar::jniShowBannerAds();
    GlobalVar::jniHideBannerAds();
    GlobalVar::jniShowInterstitialAds();
    GlobalVar::jniShowCloseAdsMust();
    GlobalVar::jniLogEvent("SceneMenu");
    GlobalVar::jniShowRate();
    GlobalVar::jniShowMore();
    GlobalVar::jniShowMail();
    GlobalVar::jniShowFB();
    GlobalVar::jniShowTwitter();
    GlobalVar::jniCopyScreenshot();
    GlobalVar::jniLogEvent("Scène Müsli \xF0\x9F\x8D\x8C");  // accents and a banana beyond 16 bits
    EXPECT_EQ(
        Jvm::takeCalls(),
        "showBanner\nhideBanner\nshowInterstitial\nshowCloseAdsMust\nlogEvent SceneMenu\nshowRate\nshowMore\n"
        "showMail\nshowFacebook\nshowTwitter\ncopyScreenShot\nlogEvent Scène Müsli \xF0\x9F\x8D\x8C");
    EXPECT_FALSE(gEnv->ExceptionCheck());
    EXPECT_TRUE(GlobalVar::canOpenLinks());  // the scenes show the buttons for them
}

TEST(JniBridge, MissingMethodsClassesAndThrowingShellsLeaveNothingPending) {
    ShellBridge* b = ShellBridge::current();
    ASSERT_NE(b, nullptr);
    Jvm::takeCalls();
    b->callStatic(kShellClass, "noSuchMethod", "()V");
    b->callStatic(kShellClass, "showRate", "(I)V");  // the right name with the wrong signature
    b->callStatic("com/nowhere/Missing", "showRate", "()V");
    b->callStatic("com/nowhere/Missing", "showRate", "()V");  // asked again: still nothing
    b->callStatic(kShellClass, "throwing", "()V");
    b->callStaticWithString(kShellClass, "logEvent", "(Ljava/lang/String;)V", "after all that");
    EXPECT_FALSE(gEnv->ExceptionCheck());
    EXPECT_EQ(Jvm::takeCalls(), "logEvent after all that");
}

TEST(JniBridge, CallsFromANativeThreadAttachForTheCall) {
    Jvm::takeCalls();
    std::thread([] { GlobalVar::jniShowRate(); }).join();
    EXPECT_EQ(Jvm::takeCalls(), "showRate");
    void* env = nullptr;
    std::thread([&] { EXPECT_EQ(gVm->GetEnv(&env, JNI_VERSION_1_6), JNI_EDETACHED); }).join();
}

TEST(JniBridge, BannerNoticesFromTheShellsOwnThreadSetTheFlag) {
    jmethodID notice = gEnv->GetStaticMethodID(gShell, "noticeFromAnotherThread", "(Z)V");
    ASSERT_NE(notice, nullptr);
    gEnv->CallStaticVoidMethod(gShell, notice, JNI_FALSE);
    ASSERT_FALSE(gEnv->ExceptionCheck());
    EXPECT_FALSE(GlobalVar::bannerAdsLoaded);
    gEnv->CallStaticVoidMethod(gShell, notice, JNI_TRUE);
    EXPECT_TRUE(GlobalVar::bannerAdsLoaded);
}

}  // namespace
