// The beep module: the beep sound, compiled in, played through QSoundEffect.
#include "BeepSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

static void initBeepResources() { Q_INIT_RESOURCE(beepsound); }

namespace quizerra {
namespace {

class QtBeepSound final : public BeepSound {
public:
    QtBeepSound() {
        // The X bell is silent on most desktops, so the beep is a sound of our own; without an audio
        // device the system bell is all there is.
        if (QMediaDevices::audioOutputs().isEmpty()) return;
        initBeepResources();
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl(QStringLiteral("qrc:/ui/beep.wav")));
        effect_->setVolume(0.8f);
    }

    bool play() override {
        if (!effect_ || effect_->status() == QSoundEffect::Error) return false;
        effect_->play();
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace
}  // namespace quizerra

extern "C" Q_DECL_EXPORT quizerra::BeepSound* quizerraCreateBeepSound() { return new quizerra::QtBeepSound; }
