// SPDX-License-Identifier: GPL-3.0-or-later
// For bench_startup, which measures how long a user waits for the program's window against an empty Qt window:
// once a window has been painted, say "painted" on standard output and end the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

class TFirstPaintWatch : public QObject
{
  public:
    explicit TFirstPaintWatch(QWidget& window) : QObject(&window), Window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == &Window && !Told) {
            Told = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }

  private:
    QWidget& Window;
    bool Told = false;
};

// Watches window from now on; the watch belongs to the window.
inline void QuitWhenPainted(QWidget& window)
{
    new TFirstPaintWatch(window);
}
