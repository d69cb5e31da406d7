#pragma once

#include <string>
#include <string_view>

// What stands behind the host bridge: the Android activity over JNI, the desktop host, or a
// test's script. The bridge looks a static method of the host activity up by name and JNI
// signature, then calls it.
class Host {
public:
    virtual ~Host() = default;

    virtual bool hasMethod(const char* name, const char* signature) = 0;
    // `argument` is null for the methods that take none. A missing method does nothing.
    virtual void callVoid(const char* name, const char* signature, const char* argument) = 0;
    // A missing method answers false.
    virtual bool callBool(const char* name, const char* signature) = 0;
};

// One of the ten static methods of the host activity that the bridge looks up, by name and JNI
// signature: what every host that stands in for the activity has.
bool isHostMethod(const char* name, const char* signature);

// Not owned. With none every call does nothing and every query answers false.
void setHost(Host* host);
Host* currentHost();

// The build settings of the host contract: the host activity's class path ("a/b/Activity") and
// the prefix of every store product id.
const char* hostClassPath();
const char* productIdPrefix();
// The prefix, a dot and the suffix: "gems25.ori" -> "<prefix>.gems25.ori".
std::string productId(std::string_view suffix);
