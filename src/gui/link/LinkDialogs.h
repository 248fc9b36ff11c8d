// SPDX-License-Identifier: GPL-3.0-or-later
// The radio-link dialogs, each shown modally for one use and freed right after.
#pragma once

class QWidget;
class TPortList;

// Read from radio (TCommand::ReadFromRadio); true when a read completed and the image was replaced.
bool ShowReadWindow(QWidget* parent, TPortList& ports);
// Write to radio (TCommand::WriteToRadio).
void ShowWriteWindow(QWidget* parent, TPortList& ports);
// Power test (TCommand::PowerTest).
void ShowPowerTestWindow(QWidget* parent, TPortList& ports);
// Communication port (TCommand::Port).
void ShowPortWindow(QWidget* parent, TPortList& ports);
