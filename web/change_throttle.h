// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// When the page's mirror writes a run of changes out, so that a screen
// reader hears each change without being flooded.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

/// A change after a quiet spell is written at the event loop's next turn
/// (so that a change that moves several parts is read whole); in a run of
/// changes (an arrow held) the writing waits for the run to pause, but
/// comes at least once in a while: a held arrow is told about once a
/// second, and where it stopped.
struct ThrottleTiming {
    int quietMs = 300;     // a pause this long ends a run
    int maxWaitMs = 1000;  // in a run, written at least this often
};

/// The pacing rule itself, apart from the clock and timer that apply it:
/// the delay to plan for a change at now (in ms), when the last writing was
/// at lastWrite and a delay of planned is running (-1: none); -1 keeps
/// what is planned.
int plannedWriteDelay(qint64 now, qint64 lastWrite, int planned, ThrottleTiming timing);

class ChangeThrottle final : public QObject {
public:
    using Timing = ThrottleTiming;

    explicit ChangeThrottle(std::function<void()> write, QObject *parent = nullptr, Timing timing = {});

    /// A change to be written out.
    void changed();
    /// Written out at the next turn, whatever is planned (the focus moved,
    /// a value was asked for).
    void soon();

private:
    void write();

    std::function<void()> write_;
    Timing timing_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastWrite_;
};
