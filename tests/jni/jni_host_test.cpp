// The JNI host against a real Java VM: every bridge function reaches its host method with its
// exact signature and argument, and the VM resolves the library's callbacks by their JNI names.
#include <functional>

#include "engine/base/utf8.h"
#include "game/host/host.h"
#include "game/profile/user_data.h"
#include "jni_test_support.h"

namespace {

TEST_F(JniTest, EveryBridgeFunctionCallsItsHostMethodWithItsSignatureAndArgument) {
    // The lambda below holds a reference to this string and the expected texts copy it, so it is
    // made before the table.
    std::string product = productId("gems25.ori");
    struct Case {
        std::function<void()> call;
        std::string hostCall;
    } cases[] = {
        {showInterstitialAd, "showMyInterstitial()"},
        {showVedioAD, "showMyVideoAd()"},
        {[&] { buyItem(product.c_str()); }, "buyItem(" + product + ")"},
        {[] { startLevel(7); }, "censusLevelStart(7)"},
        {[] { failLevel(12); }, "censusLevelFaild(12)"},
        {[] { finishLevel(215); }, "censusLevelFinish(215)"},
        {rate, "comment()"},
        {share, "share()"},
        {exitgame, "exitgame()"},
    };
    for (const Case& c : cases) {
        c.call();
        // Taking the calls also empties the host's record, so each row is compared with its own
        // call alone.
        EXPECT_EQ(takeHostCalls(), c.hostCall);
    }
    EXPECT_TRUE(log.contains("showMyVideoAd id:  showMyVideoAd"));
    int productLines = 0;
    // The comparison adds 1 for each line that matches in full. The single buyItem call of the
    // table has to log its product twice.
    for (const std::string& line : log.lines) productLines += line == "product id:" + product;
    EXPECT_EQ(productLines, 2);

    // Both answers are tried, so a bridge that returned a constant would fail one of the two
    // rounds.
    for (bool available : {true, false}) {
        setVideoAvailable(available);
        EXPECT_EQ(isCanShowVedioAd(), available);
        EXPECT_EQ(takeHostCalls(), "isMyVideoAvailable()");
    }
    // The flag is a static field of the host class and outlives this test, so it is set back to
    // true for the next one.
    setVideoAvailable(true);
    // Calls from the game to the host dispatch nothing by themselves. Events come only with the
    // host's answers.
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(JniTest, AnExceptionTheHostThrowsIsLoggedAndClearedAndTheNextCallWorks) {
    makeHostMethodThrow("share");
    share();
    EXPECT_TRUE(log.contains("jni: a Java exception in share was cleared"));
    makeHostMethodThrow("isMyVideoAvailable");
    // A query whose host method throws has no answer to give, and it reads as false.
    EXPECT_FALSE(isCanShowVedioAd());
    exitgame();
    // The two methods that threw are in the record too, so the calls did reach them, and exitgame
    // shows that the bridge still works afterwards.
    EXPECT_EQ(takeHostCalls(), "share()\nisMyVideoAvailable()\nexitgame()");
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
}

TEST_F(JniTest, ACallKeepsNoLocalReference) {
    // The VM's checks warn once a frame holds more references than it planned for.
    JNIEnv* env = javaEnv();
    // The frame plans for 16 references. The loop makes 160 calls, so even one reference left
    // behind in each round would come to 40 and draw a warning, which TearDown looks for in the
    // VM's output.
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    std::string product = productId("gems25.ori");
    for (int i = 0; i < 40; ++i) {
        buyItem(product.c_str());
        startLevel(i);
        isCanShowVedioAd();
        share();
    }
    env->PopLocalFrame(nullptr);
    // Empties the host's record, which would otherwise turn up in the next test that reads it.
    takeHostCalls();
}

TEST_F(JniTest, TheVmResolvesTheCallbacksAndEachDispatchesItsEventAndLogLine) {
    std::string product = productId("gems135.ori");
    answerPurchase(true, product.c_str());
    EXPECT_EQ(takeEvents(), Lines{"checkpay:" + product});
    EXPECT_TRUE(log.contains("BUY OK:" + product));
    answerPurchase(false, product.c_str());
    // A declined purchase sends the fixed word "payfailed" in place of the id; the id is found
    // only in the log.
    EXPECT_EQ(takeEvents(), Lines{"checkpay:payfailed"});
    EXPECT_TRUE(log.contains("BUY F:" + product));
    answerVideo(1);
    EXPECT_EQ(takeEvents(), Lines{"watchvedio:paysuccess"});
}

TEST_F(JniTest, OnlyAVideoWatchedToTheEndResetsTheDeclinedOffers) {
    UserData& profile = UserData::getInstance();
    const struct {
        int result;
        const char* payload;
        const char* line;
        int declinedAfter;
    } cases[] = {{1, "paysuccess", "vedio OK: 1111", 0},
                 {0, "payfailed", "vedio fail else", 3},
                 {2, "payfailed", "vedio fail else", 3},
                 {-1, "payfailed", "vedio fail else", 3}};
    for (const auto& c : cases) {
        // Starting each case from 3 shows the reset: 0 can come only from the answer 1, and the
        // other results must leave the 3 alone.
        profile.setdeleteAdd5MovesTimes(3);
        log.lines.clear();
        answerVideo(c.result);
        EXPECT_EQ(takeEvents(), Lines{std::string("watchvedio:") + c.payload}) << c.result;
        // The whole log is compared, which is why it is emptied before the answer: the raw result
        // comes first, then the verdict.
        EXPECT_EQ(log.lines, (Lines{"vedio OK:" + std::to_string(c.result), c.line})) << c.result;
        EXPECT_EQ(profile.getdeleteAdd5MovesTimes(), c.declinedAfter) << c.result;
    }
}

TEST_F(JniTest, NullUnknownAndBrokenProductIdsCrashNothing) {
    UserData& profile = UserData::getInstance();
    // The balance is compared with itself, not with a fixed number, because the profile is shared
    // by the tests of this program.
    int coins = profile.getUserCoins();
    answerPurchase(true, nullptr);
    answerPurchase(false, nullptr);
    answerPurchase(true, "no.such.product");
    // A null id that is approved arrives as an empty payload, and an unknown id goes through
    // unchanged. Neither adds coins or an owed purchase.
    EXPECT_EQ(takeEvents(), (Lines{"checkpay:", "checkpay:payfailed", "checkpay:no.such.product"}));
    EXPECT_TRUE(log.contains("BUY OK:"));
    EXPECT_TRUE(log.contains("BUY F:"));
    EXPECT_EQ(profile.getUserCoins(), coins);
    EXPECT_TRUE(profile.getOwedPurchases().empty());

    // The host gets the game's text as it is, and a stand-in character for bytes that are not UTF-8.
    buyItem(nullptr);
    buyItem("prix.été");
    buyItem("broken.\xff\xc3");
    // In the last call both bytes are broken: 0xFF occurs nowhere in UTF-8, and 0xC3 opens a
    // two-byte character that the end of the text cuts off. Each becomes one U+FFFD, written as
    // the bytes EF BF BD.
    EXPECT_EQ(takeHostCalls(), "buyItem()\nbuyItem(prix.été)\nbuyItem(broken.\xef\xbf\xbd\xef\xbf\xbd)");
}

// The VM's own UTF-8 writes a lone surrogate as bytes that are not UTF-8, and U+0000 as two bytes.
TEST_F(JniTest, TheHostsStringsReachTheGameAsUtf8) {
    // The first row holds a whole surrogate pair, D83C DF53, which must become one four-byte
    // character. The next two rows hold one half each, and a half alone becomes U+FFFD.
    const struct {
        std::u16string id;
        std::string text;
    } cases[] = {
        {u"prix.\u00e9t\u00e9.\U0001F353", "prix.été.🍓"},
        {std::u16string(u"lone.") + char16_t(0xD83C), "lone.\xef\xbf\xbd"},
        {std::u16string(u"low.") + char16_t(0xDF53) + u".x", "low.\xef\xbf\xbd.x"},
        {u"bell.\u0007\u001b[2J", "bell.\x07\x1b[2J"},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        answerPurchase(false, c.id);
        EXPECT_EQ(takeEvents(), Lines{"checkpay:payfailed"});
        answerPurchase(true, c.id);
        EXPECT_EQ(takeEvents(), Lines{"checkpay:" + c.text});
        // The log line escapes what is no text for a terminal.
        EXPECT_EQ(log.lines.back(), "BUY OK:" + engine::printable(c.text, std::string::npos));
    }
    // Control bytes turn into a visible \x and two capital hex digits, while the printable rest of
    // the sequence, "[2J", stays as it is.
    EXPECT_EQ(engine::printable("bell.\x07\x1b[2J"), "bell.\\x07\\x1B[2J");
}

TEST_F(JniTest, AHostClassWhoseNamesNeedEscapesResolvesItsCallbacks) {
    // org/vintaro/test_host/Probe$Callbacks: "_1" and "_00024" in its JNI names.
    loadLibraryThrough("org/vintaro/test_host/Probe", VINTARO_JNI_PROBE_LIBRARY);
    JNIEnv* env = javaEnv();
    jclass probe = env->FindClass("org/vintaro/test_host/Probe");
    ASSERT_TRUE(probe);
    jstring id = env->NewStringUTF("probe.id");
    env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, "answerPurchase", "(Ljava/lang/String;)V"),
                              id);
    // A callback the VM could not resolve would show here as a pending error. The check does not
    // stop the test, so the error is cleared before further JNI calls are made.
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
    env->DeleteLocalRef(id);
    env->DeleteLocalRef(probe);
    EXPECT_EQ(takeEvents(), Lines{"checkpay:probe.id"});
}

}  // namespace
