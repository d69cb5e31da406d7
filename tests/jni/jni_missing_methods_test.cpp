// The JNI host over a host class that has none of the host methods, only the callbacks.
#include "jni_test_support.h"

namespace {

TEST_F(JniTest, WithoutTheHostMethodsEveryCallDoesNothingAndTheQueryAnswersFalse) {
    showInterstitialAd();
    showVedioAD();
    buyItem("a.product");
    startLevel(1);
    failLevel(1);
    finishLevel(1);
    rate();
    share();
    exitgame();
    EXPECT_FALSE(isCanShowVedioAd());
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
    EXPECT_TRUE(log.contains("jni: the host has no method buyItem(Ljava/lang/String;)V"));
    EXPECT_TRUE(log.contains("jni: the host has no method isMyVideoAvailable()Z"));
    EXPECT_FALSE(log.contains("showMyVideoAd id:"));

    answerPurchase(true, "a.product");
    EXPECT_EQ(takeEvents(), Lines{"checkpay:a.product"});
}

}  // namespace
