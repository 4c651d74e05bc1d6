// The real message boxes, the beep sound and the end of the event loop.
#pragma once

#include "Platform.h"

#include <QElapsedTimer>
#include <QStringList>

#include <memory>

namespace quizerra {

class BeepSound;

class DesktopPlatform final : public Platform {
public:
    // beepModules: where to look for the beep's module, first found first.
    explicit DesktopPlatform(QStringList beepModules = installedBeepModules());
    ~DesktopPlatform() override;

    // The places the game looks for its beep module: beside the program (the build tree) and in
    // the private library folder of an installed game, found from the program's own folder.
    static QStringList installedBeepModules();

    void message(const QString& prompt) override;
    bool confirm(const QString& prompt) override;
    void errorMessage(const QString& prompt) override;
    void beep() override;
    void endProgram() override;
    qint64 clockMs() override;
    int doubleClickInterval() override;

    void prepareBeep() override;
    // Whether prepareBeep found and loaded the module; without it a beep is the system bell.
    bool beepModuleLoaded() const { return sound_ != nullptr; }

private:
    QStringList beepModules_;
    std::unique_ptr<BeepSound> sound_;
    QElapsedTimer clock_;
    bool soundChecked_ = false;
};

// A prompt as a message box shows it: character 13 as a line break.
QString promptText(const QString& prompt);

}  // namespace quizerra
