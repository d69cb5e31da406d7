// Linked into the test programs that drive the whole game: when a test fails, the replay of the
// session it was playing is printed (or written to $VINTARO_REPLAY_DIR), so that the failure can
// be played back with `vintaro-sim --app --replay`; a crash writes it out too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "harness/replay/replay_recorder.h"

namespace {

class ReplayOnFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        printed_ = false;
    }

    void OnTestPartResult(const testing::TestPartResult& result) override {
        replay::Recorder* recorder = replay::Recorder::current();
        if (!result.failed() || printed_ || !recorder || recorder->isFinished()) return;
        printed_ = true;
        std::string name = name_;
        std::string text = "# the session of " + name +
                           " up to its failure; what the test did itself, not "
                           "through the driver, is not in it\n" +
                           std::string(recorder->text()) + replay::endText(recorder->frames(), "");
        if (!recorder->file().empty()) text = "# the replay so far is in " + recorder->file().string() + "\n";
        const char* folder = std::getenv("VINTARO_REPLAY_DIR");
        if (!folder || !*folder) {
            std::cout << "---- the replay of the failed session ----\n"
                      << text << "---- end of the replay ----\n";
            return;
        }
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        std::filesystem::path file = std::filesystem::path(folder) / (name + ".replay");
        std::ofstream(file) << text;
        std::cout << "the replay of the failed session: " << file.string() << "\n";
    }

    std::string name_;
    bool printed_ = false;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ReplayOnFailure);
    replay::writeOnCrash();
    return true;
}();

}  // namespace
