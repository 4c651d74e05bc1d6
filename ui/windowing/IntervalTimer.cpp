// Interval timers.
#include "IntervalTimer.h"

namespace quizerra {

IntervalTimer::IntervalTimer(QObject* parent, std::function<void()> handler)
    : QObject(parent), handler_(std::move(handler)) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (interval_ > 0 && handler_) handler_();
    });
}

void IntervalTimer::setInterval(int milliseconds) {
    interval_ = milliseconds > 0 ? milliseconds : 0;
    if (interval_ == 0) {
        timer_.stop();
        return;
    }
    timer_.start(interval_);
}

void IntervalTimer::elapse() {
    if (interval_ == 0) return;
    timer_.start(interval_);
    if (handler_) handler_();
}

}  // namespace quizerra
