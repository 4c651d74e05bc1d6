// What the screens between stages and after a game do to the shared records, as plain functions,
// so that the screens stay thin and a whole run plays without windows.
#pragma once

#include "CommonDataFile.h"
#include "GameState.h"

#include <QString>

#include <functional>

namespace quizerra {

// frmGood Load: the stage just cleared gives way to the next one.
void stageClearLoad(RunState& run);

// frmAT Load: the bonus for the stage just finished, stage x 2000.
qint16 perfectLoad(RunState& run);

enum class AfterPerfect { nextStage, allClear };
// frmAT left: the bonus joins the score, which goes on to the next stage or, after stage 10,
// to the all-clear screen.
AfterPerfect perfectLeave(RunState& run);

struct GameOverScreen {
    bool showNewBest;  // the high-score line shows only after a game that beat personalBest
    QString comment;
};
// frmGameOver Load, in its order: the high-score line, the comment, the record, the flag cleared.
GameOverScreen gameOverLoad(RunState& run, const GameRecorder& recordGame);
// frmGameOver left: the next game starts at stage 1.
void gameOverLeave(RunState& run);
// The comment for the stage in which the game ended; lines joined by character 13.
QString gameOverComment(int stage);

// frmS10C Load: records the game and tells whether the caption announces a new record. The score
// recorded is allClearScore, the one the ranking receives, so that after an 8 of 8 in stage 10
// the record includes the last perfect bonus just as the ranking does.
bool allClearLoad(RunState& run, const GameRecorder& recordGame);
// frmS10C left: the all-clear score goes to the choice screen.
void allClearLeave(RunState& run);

// frmChoise's Try Again: a new game for the same player.
void tryAgain(RunState& run);

}  // namespace quizerra
