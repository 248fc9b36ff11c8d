// SPDX-License-Identifier: GPL-3.0-or-later
// How long a user waits: from the program's start to its first painted main window, against the same for an empty
// Qt main window with a menu and a status bar (bench_empty_window), both started as programs side by side,
// alternately, 10 times each; then how long the channel table takes to fill its rows from an image with all 128
// channels in use.
// Run as: QT_QPA_PLATFORM=offscreen build/bench_startup   (or under xvfb-run for a real X server)
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Numbers.h"
#include "gui/kit/EditorWindow.h"
#include "gui/kit/MessageBox.h"
#include "gui/main/MainWindow.h"

namespace
{

constexpr int kFillRuns = 20;
constexpr int kStartRuns = 10;
constexpr int kStartLimitMs = 30000;

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Channels 1 to 128 in use, spread over both bands of the built-in model.
void FillAllChannels()
{
    for (int channel = 1; channel <= 128; ++channel) {
        const double mhz = channel % 2 ? 136.0 + 0.025 * channel : 400.0 + 0.0125 * channel;
        std::string text = FormatFreq(mhz);
        SetChannelField(gAll, channel, TChannelField::RxFrequency, text);
    }
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// From starting the program to its "painted" line (see gui/kit/FirstPaint.h); a negative time when it failed.
double TimeToFirstPaint(const QString& program, bool isQbh52)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (isQbh52)
        environment.insert(QStringLiteral("QBH52_QUIT_WHEN_PAINTED"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    while (process.waitForReadyRead(kStartLimitMs)) {
        if (process.readAll().contains("painted")) {
            const double elapsed = Milliseconds(timer);
            process.waitForFinished(kStartLimitMs);
            return elapsed;
        }
    }
    process.kill();
    process.waitForFinished();
    return -1;
}

// The program and the empty window, started in turns so that both meet the same machine; the first start of
// each only warms the disk cache.
bool CompareStartUps()
{
    const QString program = QStringLiteral(QBH52_BIN_DIR "/qbh52");
    const QString empty = QStringLiteral(QBH52_BIN_DIR "/bench_empty_window");
    std::vector<double> programTimes;
    std::vector<double> emptyTimes;
    for (int run = -1; run < kStartRuns; ++run) {
        const double emptyTime = TimeToFirstPaint(empty, false);
        const double programTime = TimeToFirstPaint(program, true);
        if (emptyTime < 0 || programTime < 0) {
            std::printf("a start did not paint its window within %d ms\n", kStartLimitMs);
            return false;
        }
        if (run >= 0) {
            emptyTimes.push_back(emptyTime);
            programTimes.push_back(programTime);
        }
    }
    const double programMedian = Median(programTimes);
    const double emptyMedian = Median(emptyTimes);
    std::printf("%-44s %8.2f ms   (median of %d)\n", "qbh52: start to first painted window", programMedian, kStartRuns);
    std::printf("%-44s %8.2f ms   (median of %d)\n", "empty Qt main window: the same", emptyMedian, kStartRuns);
    std::printf("%-44s %8.3f   (goal: 1.2 at most)\n", "ratio program / empty window", programMedian / emptyMedian);
    return true;
}

// The first run pays for everything being cold; the median is what a repeated refresh costs.
void Report(const char* what, std::vector<double> times)
{
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("%-44s first %8.2f ms   median %8.2f ms   max %8.2f ms   (%zu runs)\n", what, first,
                times[times.size() / 2], times.back(), times.size());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (!CompareStartUps())
        return 1;
    // Nothing may wait for a person: every question is answered No.
    SetMessageResponder([](const QString&, const QString&, TMessageKind kind) {
        return kind == TMessageKind::YesNo ? TAnswer::No : TAnswer::Ok;
    });
    StartUp(std::string(QBH52_BIN_DIR) + "/");
    TMainWindow mainFrm;
    mainFrm.showMaximized();
    QApplication::processEvents();

    auto* table = mainFrm.Editor(QStringLiteral("fChsInfo"));
    if (!table) {
        std::printf("the channel table did not open\n");
        return 1;
    }
    FillAllChannels();
    int inUse = 0;
    for (int channel = 1; channel <= 128; ++channel)
        inUse += IsChannelUsed(gAll, channel) ? 1 : 0;
    std::printf("channels in use: %d\n", inUse);
    std::vector<double> fills;
    for (int run = 0; run < kFillRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        table->Reload();
        fills.push_back(Milliseconds(timer));
    }
    Report("LoadAllRows, 128 channels in use", fills);

    std::vector<double> rebuilds;
    for (int run = 0; run < kFillRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        mainFrm.RefreshViews(TRefresh::ReopenTable);
        QApplication::processEvents();
        rebuilds.push_back(Milliseconds(timer));
    }
    Report("RefreshViews(TRefresh::ReopenTable): table rebuilt and painted", rebuilds);
    return 0;
}
