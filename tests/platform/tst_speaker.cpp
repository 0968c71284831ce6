#include "platform/Speaker.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <thread>

// ALSA's "null" device takes a stream without a sound card; an unknown name opens nothing.
class TestSpeaker : public QObject {
    Q_OBJECT
private slots:
    void toneLastsItsLength_data();
    void toneLastsItsLength();
    void stopEndsTone_data();
    void stopEndsTone();
};

namespace {

void addDevices()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("sounds");
    QTest::newRow("null device") << "null" << true;
    QTest::newRow("unknown device, silent") << "korvalen-no-such-device" << false;
}

} // namespace

void TestSpeaker::toneLastsItsLength_data()
{
    addDevices();
}

void TestSpeaker::toneLastsItsLength()
{
    QFETCH(QString, device);
    QFETCH(bool, sounds);

    QElapsedTimer timer;
    timer.start();
    const bool played = Speaker(device.toStdString()).tone(440, 400, [] { return false; });
    const qint64 elapsed = timer.elapsed();

    if (sounds && !played)
        QSKIP("ALSA's null device does not open here (alsa-lib's configuration is missing)");
    QCOMPARE(played, sounds);
    QVERIFY2(elapsed >= 395, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
}

void TestSpeaker::stopEndsTone_data()
{
    addDevices();
}

void TestSpeaker::stopEndsTone()
{
    QFETCH(QString, device);
    QFETCH(bool, sounds);

    std::atomic<bool> stop{false};
    // Timed from before the stopper starts: the stop comes no sooner than 150 ms into the tone,
    // however late this thread gets to the tone on a loaded machine.
    QElapsedTimer timer;
    timer.start();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        stop = true;
    });
    const bool played = Speaker(device.toStdString()).tone(1000, 10000, [&] { return stop.load(); });
    const qint64 elapsed = timer.elapsed();
    stopper.join();

    if (sounds && !played)
        QSKIP("ALSA's null device does not open here (alsa-lib's configuration is missing)");
    QCOMPARE(played, sounds);
    QVERIFY2(elapsed >= 140, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 500, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestSpeaker)
#include "tst_speaker.moc"
