#pragma once
// The door to the platform shell's static methods (advertising, rating, links, analytics,
// screenshot export). On Android it calls Java; elsewhere a recording bridge notes each call.

#include <string>

class ShellBridge {
public:
    virtual ~ShellBridge() = default;
    /// A static void method without arguments. A method that cannot be found does nothing.
    virtual void callStatic(const char* className, const char* method, const char* signature) = 0;
    /// A static void method taking one string.
    virtual void callStaticWithString(const char* className, const char* method, const char* signature,
                                      const std::string& arg) = 0;
    /// Whether the calls that take the child out of the game (rating it, more apps, mail,
    /// Facebook, Twitter) do anything here. Where they do not, the scenes show no button for them.
    virtual bool canOpenLinks() const = 0;

    /// The bridge in use; none means every call does nothing.
    static ShellBridge* current();
    static void install(ShellBridge* b);
};

/// The shell's Java class.
inline constexpr const char* kShellClass = "com/tarvelo/wrapper/CreativeWrapper";
