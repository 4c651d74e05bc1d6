// At the end of every game with a result: the score enters the player's ranking, and
// the player tries again or leaves for the save screen.
#pragma once

#include "Screen.h"

namespace quizerra {

class GameFlow;

class ChoiceScreen final : public Screen {
    Q_OBJECT
public:
    ChoiceScreen(GameFlow& flow, Navigator& navigator);

protected:
    void buildControls() override;
    void loadHandler() override;
    void keyDown(int keyCode, int shiftState) override;

private:
    GameFlow& flow_;
    Label* Label2 = nullptr;
};

}  // namespace quizerra
