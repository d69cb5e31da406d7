/*
 * Carries the game's requests to the current host and the host's answers back to the game. Each
 * request looks its method up by name and JNI signature and does nothing when there is no host or
 * no such method. Requests return no outcome: purchase and video answers arrive later through
 * hostcallback, which tells the listener first and then dispatches a custom event. A purchase
 * answer also passes through PurchaseDesk before and after its event.
 */
#include "game/host/host_bridge.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/host/host.h"
#include "game/host/purchase_desk.h"
#include "game/profile/user_data.h"

namespace {

// JNI signatures: no parameters, or one Java String, and no return value. They must match the Java
// methods exactly or the lookup fails.
constexpr const char* kNoArguments = "()V";
constexpr const char* kTextArgument = "(Ljava/lang/String;)V";

// `argument` must agree with `signature`: null for kNoArguments, text for kTextArgument.
void callHost(const char* method, const char* signature, const char* argument = nullptr) {
    Host* host = currentHost();
    if (host && host->hasMethod(method, signature)) host->callVoid(method, signature, argument);
}

void reportLevel(const char* method, int level) {
    // The host takes text, so level 12 goes out as "12".
    std::string text = std::to_string(level);
    callHost(method, kTextArgument, text.c_str());
}

void dispatch(const char* event, const std::string& payload) {
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(event, payload);
}

// The desk hears of the answer before any screen and closes it after all of them.
void dispatchPurchaseAnswer(const std::string& payload) {
    PurchaseDesk::instance().answerArrived(payload);
    dispatch(hostcallback::kPurchaseEvent, payload);
    PurchaseDesk::instance().answerDispatched();
}

}  // namespace

extern "C" {

void showInterstitialAd() {
    callHost("showMyInterstitial", kNoArguments);
}

bool isCanShowVedioAd() {
    Host* host = currentHost();
    // The signature ()Z means no parameters and a boolean result. The host is asked only once the
    // method is known to exist.
    return host && host->hasMethod("isMyVideoAvailable", "()Z") &&
           host->callBool("isMyVideoAvailable", "()Z");
}

void showVedioAD() {
    Host* host = currentHost();
    if (!host || !host->hasMethod("showMyVideoAd", kNoArguments)) return;
    engine::logDebug("showMyVideoAd id:  showMyVideoAd");
    host->callVoid("showMyVideoAd", kNoArguments, nullptr);
}

void buyItem(const char* id) {
    const char* product = id ? id : "";
    engine::logDebug("product id:%s", product);
    Host* host = currentHost();
    if (!host || !host->hasMethod("buyItem", kTextArgument)) return;
    // Logged again only when the host has the method, so a single line means the request went
    // nowhere.
    engine::logDebug("product id:%s", product);
    host->callVoid("buyItem", kTextArgument, product);
}

void startLevel(int level) {
    reportLevel("censusLevelStart", level);
}

void failLevel(int level) {
    // The host is searched for this exact spelling; changing it here alone would silently stop the
    // report.
    reportLevel("censusLevelFaild", level);
}

void finishLevel(int level) {
    reportLevel("censusLevelFinish", level);
}

void rate() {
    callHost("comment", kNoArguments);
}

void share() {
    callHost("share", kNoArguments);
}

void exitgame() {
    callHost("exitgame", kNoArguments);
}

}  // extern "C"

namespace hostcallback {

namespace {
AnswerListener answerListener;

void tellListener(Answer answer, const char* id, int result) {
    if (answerListener) answerListener(answer, id ? id : "", result);
}
}  // namespace

// Replaces the listener set before; an empty function switches it off.
void setAnswerListener(AnswerListener listener) {
    answerListener = std::move(listener);
}

void buyItemOk(const char* id) {
    // The 0 only fills the place of a video's result.
    tellListener(Answer::BuyOk, id, 0);
    std::string product = id ? id : "";
    engine::logDebug("BUY OK:%s", product.c_str());
    dispatchPurchaseAnswer(product);
}

// The event carries kFailed instead of the product, so only the listener and the log learn which
// purchase failed.
void buyItemFail(const char* id) {
    tellListener(Answer::BuyFail, id, 0);
    engine::logDebug("BUY F:%s", id ? id : "");
    dispatchPurchaseAnswer(kFailed);
}

void onVideoCompleteCallBack(int result) {
    tellListener(Answer::Video, nullptr, result);
    engine::logDebug("vedio OK:%d", result);
    // Exactly 1 means watched; any other value, such as 0 or 2, is dispatched as a failure.
    if (result == 1) {
        engine::logDebug("vedio OK: 1111");
        // Reset before the event goes out, so the screens that hear it already find 0.
        UserData::getInstance().setdeleteAdd5MovesTimes(0);
        dispatch(kVideoEvent, kVideoWatched);
    } else {
        engine::logDebug("vedio fail else");
        dispatch(kVideoEvent, kFailed);
    }
}

}  // namespace hostcallback
