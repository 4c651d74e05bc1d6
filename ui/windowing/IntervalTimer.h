// A screen's interval timer: Interval in milliseconds, 0 stops it; while running it calls its
// handler once per interval.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace quizerra {

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    IntervalTimer(QObject* parent, std::function<void()> handler);

    // 0 stops the timer; any other value starts it, a running timer afresh with a full period.
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    bool isRunning() const { return interval_ > 0; }

    // Ends the current period now, as if it had run out (the tests' clock).
    void elapse();

private:
    QTimer timer_;
    int interval_ = 0;
    std::function<void()> handler_;
};

}  // namespace quizerra
