// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports that are present, named COM1, COM2, ... as the program speaks of them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <map>
#include <optional>
#include <set>

#include "core/model/AppState.h"

class QFileSystemWatcher;

// The stable order of automatic numbering: ttyUSB*, ttyACM*, ttyS*, then others, each by number.
void SortDeviceNames(QStringList& names);

// COMn names of the present ports: an explicit mapping in the settings file's section Ports wins
// (COM3=/dev/ttyUSB0, any path such as a pseudo-terminal); the other devices take the free numbers in order,
// USB adapters (/dev/ttyUSB*, /dev/ttyACM*) before built-in ports (/dev/ttyS*), each by number.
//
// Listing the devices reads /sys and the settings file, and the status bar asks after every edit, so the list is
// made when a name must first be resolved and kept. It is made again by Refresh (the port dialog opening, a port
// that could not be opened) and, once WatchDevices is on, when /dev changes.
class TPortList : public QObject
{
    Q_OBJECT
  public:
    explicit TPortList(const TAppState& all, QObject* parent = nullptr);

    // The port names whose device exists, by number.
    QStringList Names();
    // The device behind a port name ("COM3" -> "/dev/ttyUSB0"); a path is returned as it is; empty when unknown.
    QString Device(const QString& portName);
    // The port name of a device ("/dev/ttyUSB0" -> "COM3"), empty when no name stands for it.
    QString NameOf(const QString& device);
    // The port name that stands for the device from now on: its explicit mapping in section Ports, else one
    // written there (the name it has by automatic numbering, or the first free one). Empty, with the reason in
    // error, when the settings file cannot be written.
    QString Pin(const QString& device, std::string& error);
    // Lists the devices and reads section Ports again.
    void Refresh();
    // Follows devFolder and its serial/by-id: a cable plugged in or pulled out refreshes the list and emits Changed.
    void WatchDevices(const QString& devFolder = QStringLiteral("/dev"));

  signals:
    // The devices changed: whoever shows port names shows them again.
    void Changed();

  private:
    const std::map<int, QString>& Map();
    void ReadExplicitPorts();
    void DevicesChanged();

    const TAppState& All;
    // What was read: the port names of section Ports, and the device names the serial port library lists.
    std::map<int, QString> ExplicitPorts;
    std::optional<QStringList> PresentDevices;
    // Both combined into numbers; made again whenever one of them changes.
    std::optional<std::map<int, QString>> Numbered;
    QFileSystemWatcher* Watcher = nullptr;
    QString DevFolder;
    // A plugged cable makes its node, then udev its by-id link: one refresh for the whole burst.
    QTimer Settle;
};
