// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of bench_startup: the least a Qt Widgets program shows, a main window with a menu and a status
// bar. Like the program under QBH52_QUIT_WHEN_PAINTED, it says "painted" once the window has been painted, and ends.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "gui/kit/FirstPaint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."));
    file->addAction(QStringLiteral("E&xit"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.showMaximized();
    QuitWhenPainted(window);
    return app.exec();
}
