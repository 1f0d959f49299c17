/*
 * Plays the alarm through a single QSoundEffect that loops without end until stop.
 */
#include "platform/sound/QtAlarmSound.h"

#include <QUrl>

namespace treberon::platform {

QtAlarmSound::QtAlarmSound() : effect_(std::make_unique<QSoundEffect>()) {
  effect_->setLoopCount(QSoundEffect::Infinite);
}

QtAlarmSound::~QtAlarmSound() = default;

void QtAlarmSound::playLoop(const std::string& wavPath) {
  const QUrl source = QUrl::fromLocalFile(QString::fromStdString(wavPath));
  // Setting the source only when it differs, and playing only when silent, lets repeated calls
  // continue the running sound.
  if (effect_->source() != source) effect_->setSource(source);
  if (!effect_->isPlaying()) effect_->play();
}

void QtAlarmSound::stop() { effect_->stop(); }

}  // namespace treberon::platform
