// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/change_throttle.h"

ChangeThrottle::ChangeThrottle(std::function<void()> write, QObject *parent, Timing timing)
    : QObject(parent)
    , write_(std::move(write))
    , timing_(timing)
    , lastWrite_(-timing.maxWaitMs)
{
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ChangeThrottle::write);
}

int plannedWriteDelay(qint64 now, qint64 lastWrite, int planned, ThrottleTiming timing)
{
    if (planned < 0)
        return now - lastWrite >= timing.quietMs ? 0 : timing.quietMs;
    // A run goes on: wait for its pause again, unless it has waited long
    // enough (or a write is due at once anyway).
    if (planned > 0 && now - lastWrite < timing.maxWaitMs)
        return timing.quietMs;
    return -1;
}

void ChangeThrottle::changed()
{
    const int delay = plannedWriteDelay(clock_.elapsed(), lastWrite_, timer_.isActive() ? timer_.interval() : -1, timing_);
    if (delay >= 0)
        timer_.start(delay);
}

void ChangeThrottle::soon()
{
    timer_.start(0);
}

void ChangeThrottle::write()
{
    lastWrite_ = clock_.elapsed();
    write_();
}
