// The first screen of every run: the title picture, leading on to the name entry.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class OpeningScreen final : public Screen {
    Q_OBJECT
public:
    OpeningScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    PictureBox* Picture1 = nullptr;
};

}  // namespace quizerra
