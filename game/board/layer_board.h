#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/layer.h"
#include "game/board/board_state.h"
#include "game/board/board_types.h"
#include "game/board/elements_cell.h"
#include "game/board/layer_board_delegate.h"
#include "game/level/config_map_item.h"

namespace engine {
class TmxMap;
}

// The spawn point of one column: where new pieces enter.
struct CreatCellPosData {
    int cellIndex = 0;
    int pending = 1;  // how many cells above the spawn cell the next new piece starts
    int lastType = 0;
    int prevType = 0;
};

// One possible move, for hints: the cell whose piece must move (kNoMatchSwap for a swap that
// needs no match) and the two cells that complete it.
struct ShowHintData {
    static constexpr int kNoMatchSwap = 1000;
    int moveCell = -1;
    int partnerA = -1;
    int partnerB = -1;
};

// A swap the player could make in the shown window, and what it would set off.
struct SwapOption {
    enum Kind { Match, TwoSpecials, ColourBomb };
    int row = 0, column = 0;     // the piece dragged
    int direction = DRAG_RIGHT;  // towards its neighbour: DRAG_RIGHT or DRAG_UP
    Kind kind = Match;
    std::vector<int> matchedCells;  // for a match: the cells that would match at once, by index
};

// A cell of the board, row 0 at the bottom.
struct CellPosition {
    int row = 0, column = 0;
    bool operator==(const CellPosition&) const = default;
};

// The board: the grid of pieces, the rules of the game and the board's drawing. Cells are
// (row, column) with row 0 at the bottom; every cell is 64 units square in the map node's space.
// Its members are spread over one file per topic, in the order of the sections below.
//
// What the play scene, the harness and the tools use, the public surface to read first:
// - making and running one: createLayer(level, file), start() once the intro is over,
//   setResumeGameFromGameLose() when bought moves let play go on;
// - the player's input: chooseCell, chosenCell, clearChoice, swapChosen (taps and keys; a drag
//   reaches the pieces' own listeners); an armed prop: armedProp and isPropArmed;
// - what it is doing: state(), and the read-only record under "state" (score(), rows(),
//   cells(), collectItems(), the is...() flags);
// - reading the grid: safeGetCell, safeGetGlass, getNcellPosition, index, cellInBoard,
//   cellInCurShowBoard, shownRowBegin and shownRowEnd, isColorNcell, getItemNum;
// - looking for moves (the bots, the monkey, the benchmarks, the fuzzer): legalSwaps,
//   pieceAfterSwap, hasPossibleCombos, enableExchange, findCombo, markCombo, markIntersections;
// - what the play scene writes: delegate, movesLeft, armedProp, isPropArmed,
//   isTargetFlightArrived.
// - the constants (kCellSize, kMapNodeTag, kPieceAtlas, kMoveActionTag, ComboDirection) and the
//   frame's rule types, which the board's files share.
// Everything else is private. The tests that take a step of the rules one at a time, or set a
// field to start from a state play would take long to reach, go through BoardTestAccess.
class LayerBoard : public engine::Layer, public ElementsCellDelegate {
public:
    enum ComboDirection { COMBO_ROW = 0, COMBO_COLUMN = 1 };

    static constexpr float kCellSize = 64;
    static constexpr int kMapNodeTag = 198;
    static constexpr const char* kPieceAtlas = "map/elements/game_elements.plist";

    // Nothing when the board cannot be set up: neither its level's file nor level 1's can be read
    // (the log says why). `levelFile`, when given, is read instead of
    // "map/level%d.tmx" (the simulator and level designers open files by path).
    static engine::RefPtr<LayerBoard> createLayer(int level, const std::string& levelFile = {});

    // ---------------------------------------------------------------- what the board is doing
    // layer_board_state.cpp

    BoardState state() const;

    // ---------------------------------------------------------------- the player's choice
    // layer_board_swapping.cpp. A tap chooses a piece (it shows the ring); a tap on one of its
    // neighbours, or a drag, swaps the two as the rules judge a swap. Taps and keys share these.

    // False, with the choice let go, when the piece there cannot be chosen; false, with nothing
    // changed, while the board takes no swap (it moves, or a prop is armed).
    bool chooseCell(int row, int column);
    std::optional<CellPosition> chosenCell() const;
    void clearChoice();
    // Swaps the chosen piece with its neighbour (DRAG_LEFT ... DRAG_DOWN), as a drag would; false
    // when no swap starts (a refused swap that goes there and back does start).
    bool swapChosen(int direction);

    // ---------------------------------------------------------------- grid and helpers
    // layer_board_grid.cpp

    int index(int row, int column) const { return column + row * columns_; }
    bool cellInBoard(int row, int column) const;
    bool cellInCurShowBoard(int row, int column) const;
    // The rows of the shown window that lie on the map, for loops: [shownRowBegin, shownRowEnd).
    int shownRowBegin() const { return windowBottom_ > 0 ? windowBottom_ : 0; }
    int shownRowEnd() const { return windowTop_ < rows_ ? windowTop_ : rows_; }
    ElementsCell* safeGetCell(int row, int column, bool wholeBoard) const;
    ElementsCell* safeGetGlass(int row, int column) const;
    engine::Vec2 getNcellPosition(int row, int column) const;
    static bool isColorNcell(const ElementsCell* piece);

    // ---------------------------------------------------------------- matching
    // layer_board_matching.cpp

    bool findCombo() const;
    bool markCombo();
    void markIntersections();

    // ---------------------------------------------------------------- swapping
    // layer_board_swapping.cpp

    static constexpr int kMoveActionTag = 1;

    // The board is still: every cell of the window holds a piece registered where it stands.
    bool enableExchange() const;
    // Every swap of neighbours in the shown window that a drag would start and the board accept
    // on a still board, with what it sets off: row by row from the bottom, each cell with its
    // right then its upper neighbour. Nothing changes.
    std::vector<SwapOption> legalSwaps() const;
    // The piece that would stand at a cell of the window once the swap is made; nothing moves.
    const ElementsCell* pieceAfterSwap(const SwapOption& swap, int row, int column) const;

    // ---------------------------------------------------------------- turn cycle
    // layer_board_turn.cpp

    void start();
    void setResumeGameFromGameLose();

    // ---------------------------------------------------------------- obstacles and targets
    // layer_board_targets.cpp

    // The count still to collect of a kind; 0 when the level has no such target.
    int getItemNum(int kind) const;

    // ---------------------------------------------------------------- hints and reshuffle
    // layer_board_hints.cpp

    // True when the window holds a move; one drawn at random is left in `moveCell` and the
    // hint positions.
    bool hasPossibleCombos(int& moveCell);

    // ---------------------------------------------------------------- frame
    // layer_board_frame.cpp

    // The frame's drawing rules, defined in layer_board_frame.cpp's tables.
    struct FrameStripShape;
    struct FrameBorderLine;
    struct FrameHoleSide;
    struct FrameHoleCorner;

    // ================================================================ state
    // The play scene writes these, as the board's contract with it says.
    LayerBoardDelegate* delegate = nullptr;
    int movesLeft = 0;  // the moves remaining; set before setResumeGameFromGameLose
    int armedProp = 0;  // 1001-1004, applied by the next tap while isPropArmed
    bool isPropArmed = false;
    bool isTargetFlightArrived = false;  // a collect flight has landed on the targets panel

    // The rest of the board's record, under the names of its fields, read-only outside.
    const std::vector<engine::RefPtr<ElementsCell>>& cells() const { return cells_; }
    const std::vector<engine::RefPtr<ElementsCell>>& glassCells() const { return glassCells_; }
    const std::vector<CollectItem>& collectItems() const { return collectItems_; }
    const std::vector<int>& colorList() const { return colorList_; }
    const std::vector<int>& presetPositions() const { return presetPositions_; }
    const std::vector<int>& starCollectPositions() const { return starCollectPositions_; }
    const std::vector<CreatCellPosData>& spawnPoints() const { return spawnPoints_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& animaSprites() const { return animaSprites_; }
    const std::vector<int>& colorIndexes() const { return colorIndexes_; }
    const std::vector<float>& colorCumulative() const { return colorCumulative_; }
    float colorProbability(int index) const { return colorProbability_[index]; }
    int level() const { return level_; }
    const std::string& levelFile() const { return levelFile_; }
    bool fellBackToLevelOne() const { return fellBackToLevelOne_; }
    const std::vector<std::string>& levelProblems() const { return levelProblems_; }
    const ConfigMapItem& config() const { return config_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int windowBottom() const { return windowBottom_; }
    int windowTop() const { return windowTop_; }
    int colorCount() const { return colorCount_; }
    int score() const { return score_; }
    int comboCount() const { return comboCount_; }
    ElementsCell* selectedCell() const { return selectedCell_; }
    const ScoreStruct& scoreStruct() const { return scoreStruct_; }
    engine::Node* tiledMap() const { return tiledMap_.get(); }
    engine::Size winSize() const { return winSize_; }
    engine::Sprite* topCover() const { return topCover_.get(); }
    engine::Sprite* bottomCover() const { return bottomCover_.get(); }
    bool isTouching() const { return isTouching_; }
    bool isInputEnabled() const { return isInputEnabled_; }
    bool isSwapMove() const { return isSwapMove_; }
    bool isPlayerClear() const { return isPlayerClear_; }
    bool isClearing() const { return isClearing_; }
    bool isSpecialSwap() const { return isSpecialSwap_; }
    bool isHypercubeSwap() const { return isHypercubeSwap_; }
    bool isHypercubeRunning() const { return isHypercubeRunning_; }
    bool isRefreshing() const { return isRefreshing_; }
    bool isOutOfMoves() const { return isOutOfMoves_; }
    bool isGameOverSent() const { return isGameOverSent_; }
    bool allTargetsDone() const { return allTargetsDone_; }
    bool isLevelWon() const { return isLevelWon_; }
    bool isBonusRunning() const { return isBonusRunning_; }
    bool isMapScrolled() const { return isMapScrolled_; }
    bool isSwapping() const { return isSwapping_; }    // an accepted swap is on its way; input waits
    bool isMapMoving() const { return isMapMoving_; }  // the window scrolls down; input waits
    int hintPositionA() const { return hintPositionA_; }
    int hintPositionB() const { return hintPositionB_; }
    int failedRefreshCount() const { return failedRefreshCount_; }
    bool isRefreshGivenUp() const { return isRefreshGivenUp_; }
    int bonusStep() const { return bonusStep_; }
    int bonusPhase() const { return bonusPhase_; }
    bool isBonusAnnounced() const { return isBonusAnnounced_; }

protected:
    LayerBoard(int level, std::string levelFile);

private:
    // Scenario tests set a few of these to start from a state play would take long to reach.
    friend struct BoardTestAccess;

    // ---------------------------------------------------------------- grid and helpers
    // layer_board_grid.cpp

    int safeGetCellType(int row, int column) const;
    void setCell(int row, int column, ElementsCell* piece, bool skip = false);
    void swapNcell(ElementsCell* a, ElementsCell* b);
    static int getEleTypeOfNum(int n);
    static int getNumberOfElement(int type);
    void initScoreStruct();

    void reSizeVector();

    // ---------------------------------------------------------------- pieces' reports
    // layer_board_cells.cpp: the board's side of ElementsCellDelegate, but for touch, drag and
    // release (swapping).

    void onNcellSelected(ElementsCell* piece) override;
    void onNcellUnselected(ElementsCell* piece) override;
    void onNcellExplosiveModifier(ElementsCell* piece) override;
    void onNcellRowRemoveModifier(ElementsCell* piece) override;
    void onNcellColumnRemoveModifier(ElementsCell* piece) override;
    void onNcellHypercubeModifier(ElementsCell* piece) override;

    // ---------------------------------------------------------------- matching
    // layer_board_matching.cpp

    bool findComboInLine(int line, int direction) const;
    // Would exchanging the two pieces make a match anywhere in the shown window? Nothing moves.
    bool swapMakesMatch(const ElementsCell* a, const ElementsCell* b) const;
    bool findCombosIfSwitchNcell(ElementsCell* a, ElementsCell* b);
    bool markComboInLine(int line, int direction);
    // Also leave the partners of the last pattern that holds in the hint positions.
    bool hasRowCombo(int row, int column);
    bool hasColumnCombo(int row, int column);

    // The cells, by index, of every run of three or more in the window once the two are
    // exchanged; in increasing order, each once.
    std::vector<int> matchesIfSwapped(const ElementsCell* a, const ElementsCell* b) const;

    // ---------------------------------------------------------------- swapping
    // layer_board_swapping.cpp

    static bool canChangePosCell(const ElementsCell* a, const ElementsCell* b);

    void onTouchDown(ElementsCell* piece) override;
    void onTouchDrag(ElementsCell* piece, int direction) override;
    void onNcellTouchEnded() override;
    // Hides the hint; true when the board takes a swap now (still, no prop armed).
    bool startSwapInput();
    bool choosePiece(ElementsCell* piece);
    // DRAG_UP ... DRAG_LEFT when the piece is a neighbour of the chosen one, else DRAG_NONE.
    int directionFromChoice(const ElementsCell* piece) const;
    bool swapChosenPiece(int direction);
    ElementsCell* getSideNormalCell(int direction) const;
    // A drag takes the piece: it is there, may swap, is unlocked and not waiting for its power.
    static bool isSwappable(const ElementsCell* piece);
    // Two specials, and a colour bomb with a fruit, swap without a match.
    static bool isSpecialPair(const ElementsCell* a, const ElementsCell* b);
    static bool isColourBombPair(const ElementsCell* a, const ElementsCell* b);
    void selectedNcell(ElementsCell* piece);
    void deselectCurrentNcell();
    void exchangeAction(ElementsCell* a, ElementsCell* b);
    void exchangeNcellAction(ElementsCell* a, ElementsCell* b);
    void exchangeNcellAndReverseAction(ElementsCell* a, ElementsCell* b);
    void ncellMoveAction(ElementsCell* piece, engine::Vec2 target, float duration,
                         std::function<void()> callback = nullptr);
    void ncellMoveAndReverseAction(ElementsCell* piece, engine::Vec2 target);
    bool isSpecilAndSpecil(ElementsCell* a, ElementsCell* b);
    bool find5Xiao(ElementsCell* a, ElementsCell* b);

    // ---------------------------------------------------------------- gravity and refill
    // layer_board_gravity.cpp

    void setDataForCreateCellV();
    CreatCellPosData* isCanCreateNewCell(int cellIndex);
    static bool isCanMove(const ElementsCell* piece);
    void removeCellsToGaps();
    void cbUpdownMoveAction();
    void removeGap2OnBoard();
    void createGap2OnBoard();
    void shuffleDown(const std::vector<engine::RefPtr<ElementsCell>>& pieces, float duration,
                     std::function<void()> callback);
    void cbShuffleDownAction() { removeCellsToGaps(); }
    void cbMarkComboAction();

    // ---------------------------------------------------------------- turn cycle
    // layer_board_turn.cpp

    void removeAll();

    // False when no level file could be read (the log says why): the board has no map.
    bool init();
    void GameOver();
    void mapMoveActionOnDiamond();
    void cbMapMoveEndAction(int rowsMoved);
    // The idle timer.
    void update(float dt) override;

    // ---------------------------------------------------------------- specials
    // layer_board_specials.cpp

    void markBonusNcellsFive();
    void markBonusNcellsFour();
    void resetInvincibleStatus();

    // A shape's power for one of its pieces; a piece that already has a power only queues it.
    void grantModifier(ElementsCell* piece, int modifier);
    // The creation animation: 0.02 s later, cbChangeNcellModifierAction on the piece.
    void animateNewModifier(ElementsCell* piece);
    void cbChangeNcellModifierAction(engine::Node* piece);

    // ---------------------------------------------------------------- clearing and scoring
    // layer_board_clearing.cpp, layer_board_scoring.cpp

    void markExplosions();
    float beforeExplosiveAction();
    int reckonScore(int n) const;

    void removeCombo();
    void explodeNcell(int row, int column, int type);
    void cbBeginExplosiveAction();
    // Shrinks the piece away, then cbRemoveNcellAction.
    void shrinkAndRemove(ElementsCell* piece);
    void cbRemoveNcellAction(engine::Node* piece);
    void cellNormalCrushEffect(ElementsCell* piece);
    void cellRowOrColCrushEffect(ElementsCell* piece, int direction);
    void showCellScore(ElementsCell* piece, int amount);
    void cbFadeOutEndAction(engine::Node* label);

    // ---------------------------------------------------------------- obstacles and targets
    // layer_board_targets.cpp

    int getStarNumOnBoard() const;
    // Greater than 0 when the refill should make a star.
    int shouldCreateStar();
    // The lowest cell of each column of the shown window that is not a hole.
    void setStarCollectPositions();

    // Counts one item for the piece's own kind (else `kind`) and reports its flight.
    void updateCollectItemsNum(ElementsCell* piece, engine::Sprite* sprite, int kind);
    // A neighbouring match hits the piece.
    void handleAroundCell(ElementsCell* piece);
    void judgeStoneCellTimes(ElementsCell* piece);
    void judgeDiamondCloudCellTimes(ElementsCell* piece);
    void stoneCrushEffect(ElementsCell* piece);
    void diamondCrushEffect(ElementsCell* piece);
    void glassCrushEffect(ElementsCell* piece);
    // The glass's effect, sound and layers; the explosion step scores the broken layer itself.
    void breakGlassLayer(ElementsCell* glass);
    // Opens the lock of a piece, which stays on the board.
    void deleteSpecileNcell(ElementsCell* piece);
    // Frees every anima area that no glass covers any more.
    void judgeCanCollectSeaAnima();
    // Collects the stars standing on a collection cell; true (and a new fall) when there were any.
    bool isCanJudgeShouldCollectStar();

    // ---------------------------------------------------------------- hints and reshuffle
    // layer_board_hints.cpp

    // Every move the hints know of, in search order; nothing changes.
    std::vector<ShowHintData> possibleMoves() const;
    void updateRfresh(float dt);

    void refresh();
    void showHint();
    void hideHint();
    void updateUserSeachCellTime(float dt);

    // ---------------------------------------------------------------- bonus and boosters
    // layer_board_bonus.cpp

    // The bonus: a scheduled update every 0.02 s from the settle that finds the level won.
    void updateGameOverExplode(float dt);
    // Turns one remaining move into a special worth 2500; false when no move (or no unlocked
    // fruit) is left.
    bool setNcellEffectCrushAndExplode();
    // Reports the win with its stars.
    void cbGameWinAction();

    // The end of the pause after a conversion.
    void cbWaiteOver();
    // The pre-level boosters the profile marks as selected, on the given plain fruits.
    void placeSelectedBoosters(std::vector<ElementsCell*>& plainFruits);
    // Turns one random fruit of the list (taken out of it) into the booster's special.
    bool createSelectSpecilCells(std::vector<ElementsCell*>& pieces, int boosterId);

    // ---------------------------------------------------------------- frame
    // layer_board_frame.cpp

    // Corner tiles carry their cell's index plus a base per tile; -1 for a strip.
    static int frameCornerTag(int tile, int cellIndex);

    // The frame tiles are "mapframe/2.png" to "mapframe/13.png": strips 2-5 (top, bottom, left,
    // right side of a cell), outer corners 6-9 (top-left, top-right, bottom-left, bottom-right)
    // and inner corners 10-13 around holes.
    static constexpr int kFirstFrameTile = 2;
    static constexpr int kLastFrameTile = 13;
    // Builds the whole frame once, at the end of setup.
    void drawAround();
    void drawAroundCorner();
    void drawAroundDown();  // the top border
    void drawAroundUp();    // the bottom border
    void drawAroundLeft();
    void drawAroundRight();
    void drawGapCell();
    void drawGapCellLeftUp(int row, int column);
    void drawGapCellRightUp(int row, int column);
    void drawGapCellLeftDown(int row, int column);
    void drawGapCellRightDown(int row, int column);
    void drawGapCellLineUp(int row, int column);
    void drawGapCellLineDown(int row, int column);
    void drawGapCellLineLeft(int row, int column);
    void drawGapCellLineRight(int row, int column);

    // ---------------------------------------------------------------- combinations
    // layer_board_combinations.cpp, layer_board_hypercube.cpp (the colour bomb)

    void desertRowOrColCrush(int row, int column, int direction);
    void explode5Xiao(int colour, ElementsCell* partner, ElementsCell* bomb, bool setOffByBlast);

    void cbNcellMoveAction(ElementsCell* a, ElementsCell* b);
    void exchangeNormalCellPos(ElementsCell* a, ElementsCell* b);
    void updateColourBombEnd(bool withSpecial);

    // ---------------------------------------------------------------- level setup
    // game/level/layer_board_level.cpp

    ElementsCell* createElementOnElementsLayer(int row, int column, int gid);
    ElementsCell* createSpecilBlock(int row, int column, int kind, int extra = 0);
    int getColorFromColorItems() const;

    void createTiledMap(int level);
    void setConfigMapValue(const engine::TmxMap& map);
    void createSpecilNormalCell(engine::TmxMap& map);
    ElementsCell* createBlock(int row, int column, int rowOffset);
    ElementsCell* createGap2Block(int row, int column);
    void setColorItems();
    void addColorToVector(int type);
    void resetBoard();
    bool comparePos(int index);
    // "level N", or the file's name when the board reads a file.
    std::string levelName() const;

    // ================================================================ state
    // Grids and lists.
    std::vector<engine::RefPtr<ElementsCell>> cells_;       // rows x columns, by index
    std::vector<engine::RefPtr<ElementsCell>> glassCells_;  // glass under the pieces
    std::vector<CollectItem> collectItems_;                 // in increasing kind order
    std::vector<int> colorList_;                            // colour types 1-6 of the level
    std::vector<int> presetPositions_;                      // cells the level file fills itself
    std::vector<int> starCollectPositions_;                 // cells where a star is collected
    std::vector<CreatCellPosData> spawnPoints_;             // one per column that refills
    std::vector<engine::RefPtr<engine::Sprite>> animaSprites_;
    // The weighted colour table, and the percent of each colour index 0-5.
    std::vector<int> colorIndexes_;
    std::vector<float> colorCumulative_;
    float colorProbability_[6] = {};

    // Scalars.
    int level_ = 0;
    std::string levelFile_;                   // read instead of "map/level%d.tmx" when not empty
    bool fellBackToLevelOne_ = false;         // the level asked for could not be read
    std::vector<std::string> levelProblems_;  // what the file holds that the board fixed or left out
    ConfigMapItem config_;
    int rows_ = 0;
    int columns_ = 0;
    int windowBottom_ = 0;  // the shown window: windowBottom <= row < windowTop
    int windowTop_ = 0;
    int colorCount_ = 5;
    int score_ = 0;
    int comboCount_ = 0;
    ElementsCell* selectedCell_ = nullptr;
    int swapFromIndex_ = 0;
    int swapToIndex_ = 0;
    float idleTime_ = 0;
    ScoreStruct scoreStruct_;
    engine::RefPtr<engine::Node> tiledMap_;  // the map node (tag 198) holding every piece
    engine::Size winSize_;

    // Flags.
    bool isTouching_ = false;
    bool isInputEnabled_ = false;
    bool isSwapMove_ = false;
    bool isPlayerClear_ = false;
    bool isClearing_ = false;
    bool isSpecialSwap_ = false;
    bool isHypercubeSwap_ = false;
    bool isHypercubeRunning_ = false;
    bool isRefreshing_ = false;
    bool isOutOfMoves_ = false;
    bool isGameOverSent_ = false;
    bool allTargetsDone_ = false;
    bool isLevelWon_ = false;
    bool isBonusRunning_ = false;
    bool isMapScrolled_ = false;

    // Obstacles and targets.
    bool isGlassCleared_ = false;  // a glass broke in the running explosion step

    // Swapping.
    bool isSwapping_ = false;                   // an accepted swap is on its way; input waits
    engine::RefPtr<ElementsCell> touchedCell_;  // the piece that claimed the finger
    bool releaseEndsChoice_ = false;            // the finger came down on the chosen piece

    // Gravity and refill.
    bool isFalling_ = false;  // from the start of a fall to the examination after it
    bool isSpawnRedrawLogged_ = false;
    std::vector<engine::RefPtr<ElementsCell>> newPieces_;  // made by the fall in progress

    // Hints and reshuffle.
    int hintPositionA_ = -1;
    int hintPositionB_ = -1;
    int failedRefreshCount_ = 0;
    bool isRefreshGivenUp_ = false;

    // Bonus.
    int bonusStep_ = 0;
    int bonusPhase_ = 0;
    bool isBonusAnnounced_ = false;

    // Colour bomb.
    int hypercubeStep_ = 0;
    int settleTicks_ = 0;

    // Turn cycle.
    engine::RefPtr<engine::Sprite> topCover_;
    engine::RefPtr<engine::Sprite> bottomCover_;
    bool isMapMoving_ = false;  // the window is scrolling down; input waits
    // Clearings of ready-made matches since the swap, prop or reshuffle that started the cascade,
    // or since the bonus began: a long cascade refills without ready-made matches, an endless one
    // stops.
    int cascadeClearings_ = 0;
    bool isEndlessCascadeLogged_ = false;

    // Matching. The rules read the board through pieceSeen, with two cells seen exchanged
    // (none when -1), so that a swap is asked about without making it.
    ElementsCell* pieceSeen(int row, int column, bool wholeBoard, int swapA, int swapB) const;
    template <typename Visit>
    bool forEachRun(int line, int direction, int swapA, int swapB, Visit visit) const;
    bool hasRunInWindow(int swapA, int swapB) const;
    std::optional<std::pair<int, int>> lineTriple(int row, int column, int rowStep, int columnStep, int swapA,
                                                  int swapB) const;
    bool leaveHintOf(const std::optional<std::pair<int, int>>& partners);

    // Swapping.
    bool isInputBlocked() const;
    void applyArmedProp(ElementsCell* piece);
    void giveRowRemoverToNearest(const ElementsCell* piece);

    // Gravity and refill.
    bool onlyHolesAbove(int row, int column) const;
    bool fallVertically();
    bool slideDiagonally();
    bool spawnPiece(CreatCellPosData& spawn, int row, int column);
    void movePiece(ElementsCell* piece, int row, int column, int pathFromRow);
    float animateFalls();
    void keepNewPiecesFromMatching();
    void cbFallAnimated(float longestFall);

    // Turn cycle.
    void stopTimers();
    void fitMapNode();
    void addCovers();
    void beginPlay();
    void startTimers();
    void decideWhenSettled();
    bool isCascadeLong() const;
    bool isCascadeEndless();
    void scrollWindow(int rowsToMove, float duration);
    void turnRowsAboveWindowIntoHoles();
    void removePiece(ElementsCell* piece);

    // Hints and reshuffle.
    void giveUpRefreshing();
    void cbNoMoreMatchEnd();
    void shuffleFruits();

    // Clearing.
    void blastFrom(int row, int column, int rowStep, int columnStep, int type);
    bool hasMarkedNeighbourOfItsType(const ElementsCell* piece) const;
    void animateClearingSpecials();
    void breakGlassAndHitNeighbours();
    void removeMarkedPieces();
    void takeUpPendingModifier(ElementsCell* piece);
    void scoreRemoval(ElementsCell* piece);
    void finishExplosionStep();

    // Combinations.
    void combineSpecials(ElementsCell* a, ElementsCell* b);
    void combineAreaBombs(ElementsCell* a, ElementsCell* b);
    void combineColourBombs();
    void desertLinesBeside(ElementsCell* a, ElementsCell* b, int direction);

    // Colour bomb.
    std::vector<engine::RefPtr<ElementsCell>> colourBombTargets(int colour, bool fromTop) const;
    bool isOnBoard(const ElementsCell* piece) const;
    bool isColourBombUnderWay() const;
    void launchStar(ElementsCell* bomb, ElementsCell* target, std::function<void()> onArrival);
    void playColourHit(ElementsCell* target);
    void convertColourTarget(ElementsCell* target, int partnerModifier);
    void fireColourTarget(ElementsCell* target);
    void scheduleColourBombEnd(ElementsCell* bomb, bool withSpecial);
    void colourBombEndStep(ElementsCell* bomb, bool withSpecial);
    bool waitForStillBoard(int ticks);
    int fireConvertedTargets();
    int pendingColourBombs = 0;  // bombs whose stars are out and whose end step has not run

    // Obstacles and targets.
    void countCollectItem(int kind, engine::Vec2 worldPoint, engine::Sprite* sprite);
    bool isAnimaCovered(const engine::Sprite& area) const;
    void freeAnimaArea(engine::RefPtr<engine::Sprite> area);

    // Bonus and boosters.
    void fireBonusSpecials();
    void fireBonusColourBomb(ElementsCell* bomb);
    bool hasUnlockedFruitToConvert() const;

    // Frame.
    void drawBorderLine(const FrameBorderLine& line, int fixed);
    void forEachHole(const std::function<void(int row, int column)>& visit);
    bool isFrameOpen(int row, int column) const;
    bool hasFrameCorner(int tile, int row, int column) const;
    void drawHoleCorner(const FrameHoleCorner& corner, int row, int column);
    void drawHoleStrip(const FrameHoleSide& side, int row, int column);
    void addFrameCorner(int tile, int row, int column, int zOrder);
    void addFrameStrip(int tile, int row, int column, bool alongX, double across,
                       const FrameStripShape& shape, bool startTrimmed, bool endTrimmed);
    engine::RefPtr<engine::SpriteFrame> frameTiles[kLastFrameTile - kFirstFrameTile + 1];  // while drawing

    // Level setup.
    ElementsCell* addPieceToMap(engine::RefPtr<ElementsCell> piece, int row, int column, int zOrder);
    bool completesRunAt(int row, int column, int type) const;
    bool redrawAwayFromRuns(ElementsCell* piece);
    void addCellBackgrounds(engine::TmxMap& map);
    void addAnimaAreas(const engine::TmxMap& map);
    void checkTileset(const engine::TmxMap& map);
    void checkLayerGids(const engine::TmxMap& map);
    void checkColourShares();
    void levelProblem(const std::string& text);
};
