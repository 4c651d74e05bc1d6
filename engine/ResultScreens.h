// What the screens between stages and after a game do to the shared records, as plain functions,
// so that the screens stay thin and a whole run plays without windows.
#pragma once

#include "CommonDataFile.h"
#include "GameState.h"

#include <QString>

#include <functional>

namespace quizerra {

// The stage-clear screen's Load: the stage just cleared gives way to the next one.
void stageClearLoad(RunState& run);

// The perfect screen's Load: the bonus for the stage just finished, stage x 2000.
qint16 perfectLoad(RunState& run);

enum class AfterPerfect { nextStage, allClear };
// Leaving the perfect screen: the bonus joins the score, which goes on to the next stage or, after
// stage 10, to the all-clear screen.
AfterPerfect perfectLeave(RunState& run);

struct GameOverView {
    bool showNewBest;  // the high-score line shows only after a game that beat personalBest
    QString comment;
};
// The game-over screen's Load, in its order: the high-score line, the comment, the record, the flag
// cleared.
GameOverView gameOverLoad(RunState& run, const GameRecorder& recordGame);
// Leaving the game-over screen: the next game starts at stage 1.
void gameOverLeave(RunState& run);
// The comment for the stage in which the game ended; lines joined by character 13.
QString gameOverComment(int stage);

// The all-clear screen's Load: records the game and tells whether the caption announces a new
// record. The score recorded is allClearScore, the one the ranking receives, so that after an 8 of
// 8 in stage 10 the record includes the last perfect bonus just as the ranking does.
bool allClearLoad(RunState& run, const GameRecorder& recordGame);
// Leaving the all-clear screen: the all-clear score goes to the choice screen.
void allClearLeave(RunState& run);

// The choice screen's Try Again: a new game for the same player.
void tryAgain(RunState& run);

}  // namespace quizerra
