// The JNI names the build makes for class paths (jni_names_cases.txt).
#include <gtest/gtest.h>

#include "jni_name_cases.h"

TEST(JniNames, EachClassPathMakesTheNameTheVmLooksFor) {
    for (const JniNameCase& c : kJniNameCases) EXPECT_STREQ(c.made, c.expected) << c.classPath;
}
