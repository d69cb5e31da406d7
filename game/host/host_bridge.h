#pragma once

#include <functional>
#include <string>

// The calls into the host activity: each looks its static method up on the current host and calls
// it; a missing method does nothing (a query answers false). Answers come back later through the
// callbacks below.
extern "C" {
void showInterstitialAd();
bool isCanShowVedioAd();
void showVedioAD();
// The full product id (productId()).
void buyItem(const char* id);
void startLevel(int level);
void failLevel(int level);
void finishLevel(int level);
void rate();
void share();
void exitgame();
}

// The host's answers, on the main thread: each logs and dispatches its custom event to the
// screens that listen ("checkpay" with the product id or "payfailed", "watchvedio" with
// "paysuccess" or "payfailed"). A null id reads as "".
namespace hostcallback {
constexpr const char* kPurchaseEvent = "checkpay";
constexpr const char* kVideoEvent = "watchvedio";
constexpr const char* kFailed = "payfailed";
constexpr const char* kVideoWatched = "paysuccess";

void buyItemOk(const char* id);
void buyItemFail(const char* id);
void onVideoCompleteCallBack(int result);

// Hears each answer before the game does (the window's replay writes them down): a purchase's with
// its id, a video's with its result. Empty: no one listens.
enum class Answer { BuyOk, BuyFail, Video };
using AnswerListener = std::function<void(Answer answer, const std::string& id, int result)>;
void setAnswerListener(AnswerListener listener);
}  // namespace hostcallback
