#pragma once
// The shell bridge on Android: static methods of the shell's Java class, called through JNI on
// whatever thread the game calls from (attached for the call when it is not yet attached).
// Classes are looked up once, while a class loader that can see the shell's classes is current
// (JNI_OnLoad), and kept as global references: FindClass on a native thread would only see the
// system's classes.

#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "services/shell_bridge.h"

class JniBridge : public ShellBridge {
public:
    /// Remembers the VM and resolves the shell's class with `env`'s current class loader.
    JniBridge(JavaVM* vm, JNIEnv* env);
    ~JniBridge() override;

    void callStatic(const char* className, const char* method, const char* signature) override;
    void callStaticWithString(const char* className, const char* method, const char* signature,
                              const std::string& arg) override;
    /// The shell's Java class opens the store, mail and social pages.
    bool canOpenLinks() const override { return true; }

    /// A Java string from UTF-8 (through UTF-16, so that any character survives); null on error.
    static jstring newString(JNIEnv* env, const std::string& utf8);

private:
    struct Attached {
        JNIEnv* env = nullptr;
        bool detach = false;
    };
    Attached attach();
    void release(const Attached& a);
    /// The cached class, or null (and no pending exception) when it cannot be found.
    jclass classFor(JNIEnv* env, const char* className);
    void call(const char* className, const char* method, const char* signature, const std::string* arg);

    JavaVM* vm_;
    std::mutex lock_;
    std::map<std::string, jclass> classes_;  // global references; null: known missing
};
