#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/host/host_bridge.h"
#include "java_vm.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

// Every test runs over a profile of its own and records the host events the game dispatches
// ("checkpay:ID", "watchvedio:RESULT") and the log. The VM's checks of JNI use (-Xcheck:jni)
// print their warnings on stdout: any of them fails the test.
class JniTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static TempFolder profile;
        setenv("VINTARO_DATA_DIR", profile.path().c_str(), 1);
    }

    void SetUp() override {
        hostActivity();
        fflush(stdout);
        savedStdout_ = dup(STDOUT_FILENO);
        FILE* file = fopen(vmOutput_.c_str(), "w");
        dup2(fileno(file), STDOUT_FILENO);
        fclose(file);
        for (const char* event : {hostcallback::kPurchaseEvent, hostcallback::kVideoEvent}) {
            listeners_.push_back(dispatcher().addCustomEventListener(
                event,
                [this, event](const std::string& payload) { events.push_back(event + (":" + payload)); }));
        }
    }

    void TearDown() override {
        for (engine::EventListener* listener : listeners_) dispatcher().removeEventListener(listener);
        fflush(stdout);
        dup2(savedStdout_, STDOUT_FILENO);
        close(savedStdout_);
        std::stringstream output;
        output << std::ifstream(vmOutput_).rdbuf();
        std::fputs(output.str().c_str(), stdout);
        EXPECT_EQ(output.str().find("WARNING"), std::string::npos) << output.str();
    }

    static engine::EventDispatcher& dispatcher() { return engine::Director::instance().eventDispatcher(); }

    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    LogCapture log;

private:
    TempFolder folder_;
    std::string vmOutput_ = (folder_.path() / "stdout").string();
    int savedStdout_ = -1;
    std::vector<engine::EventListener*> listeners_;
};

using Lines = std::vector<std::string>;
