// The picture after all ten stages are cleared; the game is recorded as it opens.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class AllClearScreen final : public Screen {
    Q_OBJECT
public:
    AllClearScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    PictureBox* Picture1 = nullptr;
};

}  // namespace quizerra
