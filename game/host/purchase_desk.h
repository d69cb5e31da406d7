#pragma once

#include <string>

// Where every purchase answer of the host goes first, so that one purchase is credited exactly
// once however many screens listen, and one the player paid for is never lost.
//
// A coin purchase is written to the profile as owed before "checkpay" is dispatched. During the
// dispatch, a screen that would act on the answer (credit it, show the no-connection notice, add
// moves) claims it first: only the first claim of an answer succeeds, so a dialog and the screen
// under it can both listen. Owed coins are credited with creditOwed(), in one commit with the
// owed list, by the screen that claimed the answer, or by the next screen that credits purchases
// when it opens (an answer that arrived while none listened stays owed, across restarts too).
class PurchaseDesk {
public:
    static PurchaseDesk& instance();

    // The host callbacks call these around the dispatch of each answer.
    void answerArrived(const std::string& payload);
    void answerDispatched() { answerOpen_ = false; }

    // True for the first claim of the answer being dispatched; false outside a dispatch.
    bool claim();
    // Credits every owed coin purchase; the coins credited, 0 when nothing was owed.
    int creditOwed();

private:
    bool answerOpen_ = false;
};
