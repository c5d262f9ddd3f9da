/*
 * Calls static void Java methods from any native thread. Each call attaches the thread if needed,
 * finds the class in a cache shared under a lock, looks up the method, invokes it and then undoes
 * its own attachment. Failures at any step end quietly, with no Java exception left pending, so
 * callers get no result to check.
 */
#include "platform/android/jni_bridge.h"

#include <vector>

#include "services/global_var.h"

namespace {

// Any pending Java exception is cleared: the game goes on whatever the shell threw.
bool clearPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniBridge::JniBridge(JavaVM* vm, JNIEnv* env) : vm_(vm) {
    classFor(env, kShellClass);
}

JniBridge::~JniBridge() {
    // The destructor may run on a thread unknown to the VM, and deleting global references needs
    // an env.
    Attached a = attach();
    if (a.env)
        for (auto& [name, cls] : classes_)
            if (cls) a.env->DeleteGlobalRef(cls);
    release(a);
}

JniBridge::Attached JniBridge::attach() {
    Attached a;
    if (!vm_) return a;
    void* env = nullptr;
    const jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // A thread that was already attached is not marked for detaching, since code further up its
    // stack may still be using JNI. In the remaining cases env stays null and callers must check
    // it.
    if (got == JNI_OK) {
        a.env = static_cast<JNIEnv*>(env);
    } else if (got == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) == JNI_OK) {
            a.env = attached;
            a.detach = true;
        }
    }
    return a;
}

void JniBridge::release(const Attached& a) {
    if (a.detach) vm_->DetachCurrentThread();
}

jclass JniBridge::classFor(JNIEnv* env, const char* className) {
    // The lock covers the lookup and the insertion, so two threads cannot both create a global
    // reference for one class.
    std::lock_guard<std::mutex> hold(lock_);
    if (auto it = classes_.find(className); it != classes_.end()) return it->second;
    jclass global = nullptr;
    if (jclass local = env->FindClass(className)) {
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    clearPending(env);  // a class that cannot be found throws NoClassDefFoundError
    // A null is stored as well, so a missing class is searched for only once.
    classes_[className] = global;
    return global;
}

jstring JniBridge::newString(JNIEnv* env, const std::string& s) {
    // UTF-16 is built by hand because JNI's NewStringUTF expects modified UTF-8, which encodes
    // characters above U+FFFF differently.
    std::vector<jchar> utf16;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // An invalid lead byte or a sequence cut off by the end of the string becomes one
        // replacement character, and decoding resumes at the next byte.
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            // The 0x3F mask keeps the six payload bits and also drops the sign bits of a signed
            // char. Bytes C3 A9 give 0xC0 | 0x29 = 0xE9.
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), n = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), n = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp =
                ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F),
            n = 4;
        }
        i += n;
        if (cp >= 0x10000) {  // a surrogate pair
            // For U+1F600 the remainder 0xF600 splits into 0x3D and 0x200, giving D83D DE00.
            cp -= 0x10000;
            utf16.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            utf16.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            utf16.push_back(static_cast<jchar>(cp));
        }
    }
    jstring out = env->NewString(utf16.data(), static_cast<jsize>(utf16.size()));
    clearPending(env);
    return out;
}

void JniBridge::call(const char* className, const char* method, const char* signature,
                     const std::string* arg) {
    Attached a = attach();
    JNIEnv* env = a.env;
    if (!env) return;
    if (jclass cls = classFor(env, className)) {
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        // A failed lookup raises NoSuchMethodError, which has to be cleared before further JNI
        // calls.
        if (clearPending(env) || !id) {
            release(a);
            return;  // no such method: nothing happens
        }
        if (arg) {
            jstring s = newString(env, *arg);
            if (s) {
                env->CallStaticVoidMethod(cls, id, s);
                // On a thread that stays attached, local references would otherwise pile up until
                // control returns to Java.
                env->DeleteLocalRef(s);
            }
        } else {
            env->CallStaticVoidMethod(cls, id);
        }
        // Clears whatever the Java method threw, before the thread is detached or makes its next
        // JNI call.
        clearPending(env);
    }
    release(a);
}

void JniBridge::callStatic(const char* className, const char* method, const char* signature) {
    call(className, method, signature, nullptr);
}

void JniBridge::callStaticWithString(const char* className, const char* method, const char* signature,
                                     const std::string& arg) {
    // The signature must describe a method taking one string, as that is what a non-null argument
    // passes.
    call(className, method, signature, &arg);
}
