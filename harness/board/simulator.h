#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "game/board/layer_board.h"
#include "harness/board/board_state.h"

// The headless game: one level's board on the headless backend, driven by a script of player
// inputs in virtual time, printing the board and its reports as JSON. docs/simulator.md.
namespace sim {

struct Options {
    int level = 1;
    std::string levelFile;  // read instead of the numbered level when not empty
    std::string assets;     // the asset root
    std::optional<uint32_t> seed;
    std::string script;  // a file, "-" for standard input, empty for none
    bool start = true;
    // The pre-level boosters 1005-1007 to select in the profile; nullopt keeps its selection.
    std::optional<std::vector<int>> boosters;
    // The profile's folder; empty for a temporary one, removed at the end of the process.
    std::string dataDir;
    // The whole game from start-up instead of one level (AppDriver).
    bool app = false;
    // What engine::wallClock() answers, in seconds since the epoch; nullopt keeps the system's.
    std::optional<std::time_t> clock;
    // --app: a replay to play back instead of a script, the file the session's replay goes to,
    // and the number of random events the monkey plays (docs/replay.md).
    std::string replay;
    std::string record;
    std::optional<uint64_t> monkey;
    // With --replay: the monkey's checks after every event of the replay.
    bool check = false;
    // --app --pictures WxH: the frames are drawn at this size, for the script's `picture` lines.
    int pictureWidth = 0, pictureHeight = 0;
};

// Reads the command line; nullopt with the reason in `error` for a bad one.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);

// Records every report of the board, and answers where the board waits on the play scene.
class RecordingDelegate : public LayerBoardDelegate {
public:
    struct Report {
        std::string name;
        Json args;
    };

    explicit RecordingDelegate(LayerBoard& board) : board_(board) {}

    // The reports since the last call, oldest first.
    std::vector<Report> takeReports() { return std::exchange(reports_, {}); }
    // Until a resume after extra moves lets play go on.
    bool levelEnded() const { return !end_.is_null() && board_.isGameOverSent(); }
    // {"won": true, "score", "stars"} or {"gameOver": true, "score"}; null while playing.
    Json end() const { return levelEnded() ? end_ : Json(); }

    void onLayerBoardGameOver(int score) override;
    void onUpdateCollectItemsNum(std::vector<CollectItem> items) override;
    void onUpdateMoves() override;
    void onUpdateScores(int total) override;
    void onLayerBoardGameWin(int score, int stars) override;
    void onCreateComboEffect(int count) override;
    void onLayerBoardUpdateProps(int propId) override;
    // The play scene's flight to the targets panel lands 0.6 s later.
    void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite* sprite) override;
    void onGameWinExplode() override;
    void onUpdateGuideState() override;

private:
    void record(std::string name, Json args = Json::array()) {
        reports_.push_back({std::move(name), std::move(args)});
    }

    LayerBoard& board_;
    std::vector<Report> reports_;
    Json end_;
};

class Simulator {
public:
    static constexpr double kDefaultSettleSeconds = 120;

    // Builds the board; check ok() before anything else.
    explicit Simulator(const Options& options);
    ~Simulator();

    bool ok() const { return board_ != nullptr; }
    LayerBoard& board() { return *board_; }
    engine::HeadlessBackend& backend() { return backend_; }
    // Starts play as the play scene does after its intro.
    void start() { board_->start(); }
    // start(), then advances until the board takes input (through the scroll of a tall map), so
    // that a script's first swap counts. What the tool does unless --no-start.
    void startAndWaitForInput();

    // Player input through the real touch dispatch. False when the cell holds no piece.
    bool swap(int row, int column, int direction);
    bool touch(int row, int column);
    // Arms an in-game prop as the play scene does; 0 disarms.
    void prop(int propId);
    // Virtual time, in frames of 1/60 s.
    void wait(double seconds);
    // Advances until the board is idle or the level has ended, for at most maxSeconds; false
    // when time ran out first.
    bool settle(double maxSeconds = kDefaultSettleSeconds);
    bool isIdle() const;

    // The board, and the reports since the previous dump.
    Json dump();
    double time() const;

    // Runs a script, printing a line for every dump to `out` and each faulty line to `err`.
    // Returns 0, or 2 when some line was faulty (the others still ran).
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);

private:
    void openProfile(const Options& options);
    // One script line; false with the reason in `error`.
    bool runLine(const std::string& line, std::ostream& out, std::string& error);

    engine::HeadlessBackend backend_;
    engine::RefPtr<LayerBoard> board_;
    std::unique_ptr<RecordingDelegate> delegate_;
    double startTime_ = 0;
};

}  // namespace sim
