// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// How the page's mirror paces its writing: the plan for each change by
// hand (when it came, when the last writing was, what is planned), then
// the real timer over a burst and a held run.
#include "web/change_throttle.h"

#include <QElapsedTimer>
#include <QTest>

class ChangeThrottleTest : public QObject {
    Q_OBJECT

private slots:
    void plansEachChange_data();
    void plansEachChange();
    void aBurstIsWrittenOnceAtTheNextTurn();
    void aHeldRunIsWrittenWhileItLastsAndWhereItStops();
    void soonWritesAtOnceWhateverIsPlanned();
};

void ChangeThrottleTest::plansEachChange_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("lastWrite");
    QTest::addColumn<int>("planned");
    QTest::addColumn<int>("delay");

    // Timing: a pause of 300 ms ends a run; a run is written every 1000 ms at least.
    QTest::newRow("first change") << qint64(0) << qint64(-1000) << -1 << 0;
    QTest::newRow("after a quiet spell") << qint64(5000) << qint64(4700) << -1 << 0;
    QTest::newRow("soon after a writing") << qint64(5000) << qint64(4800) << -1 << 300;
    QTest::newRow("in a run: wait for its pause again") << qint64(5100) << qint64(4800) << 300 << 300;
    QTest::newRow("a run long unwritten: keep the plan") << qint64(5800) << qint64(4800) << 300 << -1;
    QTest::newRow("a writing due at once stays due") << qint64(5000) << qint64(4900) << 0 << -1;
}

void ChangeThrottleTest::plansEachChange()
{
    QFETCH(qint64, now);
    QFETCH(qint64, lastWrite);
    QFETCH(int, planned);
    QFETCH(int, delay);
    QCOMPARE(plannedWriteDelay(now, lastWrite, planned, {}), delay);
}

void ChangeThrottleTest::aBurstIsWrittenOnceAtTheNextTurn()
{
    int written = 0;
    ChangeThrottle throttle([&] { ++written; });
    for (int i = 0; i < 5; ++i)
        throttle.changed();
    QCOMPARE(written, 0);  // not inside the change that caused it
    QTRY_COMPARE(written, 1);
    // A change right after a writing waits for the run's pause.
    throttle.changed();
    QCoreApplication::processEvents();
    QCOMPARE(written, 1);
    QTRY_COMPARE(written, 2);
}

void ChangeThrottleTest::aHeldRunIsWrittenWhileItLastsAndWhereItStops()
{
    // An arrow held for 1.5 s, a step every 20 ms, with short timings.
    const ChangeThrottle::Timing timing{200, 500};
    int written = 0;
    int changes = 0;
    int changesAtLastWrite = -1;
    ChangeThrottle throttle([&] { ++written; changesAtLastWrite = changes; }, nullptr, timing);
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 1500) {
        ++changes;
        throttle.changed();
        QTest::qWait(20);
    }
    // Written while it lasted, though it never paused (at least every 500 ms
    // plus the pause waited for; a busy machine writes less often, never never).
    QVERIFY2(written >= 2, qPrintable(QStringLiteral("written %1 times in a run of %2 changes").arg(written).arg(changes)));
    QVERIFY(written < changes);
    // And where it stopped, once the run has paused.
    QTRY_COMPARE(changesAtLastWrite, changes);
}

void ChangeThrottleTest::soonWritesAtOnceWhateverIsPlanned()
{
    int written = 0;
    ChangeThrottle throttle([&] { ++written; }, nullptr, {10000, 20000});
    throttle.changed();
    QTRY_COMPARE(written, 1);
    throttle.changed();  // planned 10 s away
    throttle.soon();
    QTRY_COMPARE_WITH_TIMEOUT(written, 2, 5000);
}

QTEST_GUILESS_MAIN(ChangeThrottleTest)
#include "tst_change_throttle.moc"
