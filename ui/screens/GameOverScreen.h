// After a stage that ended below its borderline: a comment on the stage reached; the
// game is recorded in the common data file as the screen opens.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class GameOverScreen final : public Screen {
    Q_OBJECT
public:
    GameOverScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    LabelArray lbltitle;
};

}  // namespace quizerra
