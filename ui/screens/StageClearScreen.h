// Shown after a cleared stage; one click goes on to the next stage.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class StageClearScreen final : public Screen {
    Q_OBJECT
public:
    StageClearScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    LabelArray lblTitle;
};

}  // namespace quizerra
