// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PortList.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "core/files/Profile.h"
#include "core/files/SettingsFile.h"
#include "core/link/Frames.h"
#include "qt/SerialDevices.h"

namespace
{
// Windows numbered its ports up to 256; the same names are accepted here.
constexpr int kMaxPortNumber = 256;
const char* const kPortsSection = "Ports";
// How long the device folders stay quiet before a change is taken as over.
constexpr int kSettleMs = 300;

// Rank of a device family: USB adapters first, then built-in ports, then anything else the system lists.
int FamilyRank(const QString& name)
{
    static const QStringList families = {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM"), QStringLiteral("ttyS")};
    for (int i = 0; i < families.size(); ++i) {
        if (name.startsWith(families[i]))
            return i;
    }
    return static_cast<int>(families.size());
}

// "ttyUSB10" sorts after "ttyUSB9".
bool DeviceBefore(const QString& a, const QString& b)
{
    static const QRegularExpression trailingDigits(QStringLiteral("^(.*?)(\\d*)$"));
    const int rankA = FamilyRank(a);
    const int rankB = FamilyRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    const auto ma = trailingDigits.match(a);
    const auto mb = trailingDigits.match(b);
    if (ma.captured(1) != mb.captured(1))
        return ma.captured(1) < mb.captured(1);
    return QLocale::c().toLongLong(ma.captured(2)) < QLocale::c().toLongLong(mb.captured(2));
}

QString PortName(int n)
{
    return QStringLiteral("COM") + QLocale::c().toString(n);
}

QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

int NumberOf(const std::map<int, QString>& ports, const QString& device)
{
    const QString wanted = Canonical(device);
    for (const auto& [n, path] : ports)
        if (Canonical(path) == wanted)
            return n;
    return 0;
}

} // namespace

void SortDeviceNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), DeviceBefore);
}

TPortList::TPortList(const TAppState& all, QObject* parent) : QObject(parent), All(all)
{
    Settle.setSingleShot(true);
    Settle.setInterval(kSettleMs);
    connect(&Settle, &QTimer::timeout, this, &TPortList::DevicesChanged);
}

void TPortList::ReadExplicitPorts()
{
    TProfile settings;
    settings.Load(SettingsReadPath(All));
    ExplicitPorts.clear();
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        const std::string device = settings.ReadString(kPortsSection, PortName(n).toStdString(), "");
        if (!device.empty())
            ExplicitPorts[n] = QString::fromStdString(device);
    }
    Numbered.reset();
}

void TPortList::Refresh()
{
    ReadExplicitPorts();
    PresentDevices = ListSerialDeviceNames();
}

// Explicit entries of section Ports first; the present devices nobody mapped explicitly then fill the free
// numbers in their stable order.
const std::map<int, QString>& TPortList::Map()
{
    if (!PresentDevices)
        Refresh();
    if (Numbered)
        return *Numbered;
    std::map<int, QString> ports = ExplicitPorts;
    QStringList claimed;
    for (const auto& [n, device] : ExplicitPorts)
        claimed << Canonical(device);
    QStringList present;
    for (const QString& name : *PresentDevices) {
        if (!claimed.contains(Canonical(QStringLiteral("/dev/") + name)))
            present << name;
    }
    SortDeviceNames(present);
    int n = 1;
    for (const QString& name : present) {
        while (ports.count(n))
            ++n;
        ports[n] = QStringLiteral("/dev/") + name;
    }
    Numbered = std::move(ports);
    return *Numbered;
}

QStringList TPortList::Names()
{
    QStringList names;
    for (const auto& [n, device] : Map()) {
        if (QFileInfo::exists(device))
            names << PortName(n);
    }
    return names;
}

QString TPortList::Device(const QString& portName)
{
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    if (!portName.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive))
        return QString();
    const auto n = PortNumber(portName.toStdString());
    const auto& ports = Map();
    const auto found = n ? ports.find(*n) : ports.end();
    return found == ports.end() ? QString() : found->second;
}

QString TPortList::NameOf(const QString& device)
{
    const int n = NumberOf(Map(), device);
    return n ? PortName(n) : QString();
}

QString TPortList::Pin(const QString& device, std::string& error)
{
    const auto& ports = Map();
    int n = NumberOf(ports, device);
    if (n && ExplicitPorts.count(n))
        return PortName(n);
    // A device numbered automatically keeps the name it showed; a new one takes the first name nobody has.
    for (int free = 1; !n; ++free)
        if (!ports.count(free))
            n = free;
    if (!SaveSettingsValues(All, kPortsSection, {{PortName(n).toStdString(), device.toStdString()}}, error))
        return QString();
    ReadExplicitPorts();
    return PortName(n);
}

void TPortList::WatchDevices(const QString& devFolder)
{
    DevFolder = devFolder;
    if (!Watcher) {
        Watcher = new QFileSystemWatcher(this);
        connect(Watcher, &QFileSystemWatcher::directoryChanged, &Settle, qOverload<>(&QTimer::start));
    }
    // by-id appears with the first USB adapter and goes with the last, so it is looked for again after each change.
    for (const QString& folder :
         {DevFolder, DevFolder + QStringLiteral("/serial"), DevFolder + QStringLiteral("/serial/by-id")}) {
        if (QFileInfo::exists(folder) && !Watcher->directories().contains(folder))
            Watcher->addPath(folder);
    }
}

void TPortList::DevicesChanged()
{
    WatchDevices(DevFolder);
    PresentDevices.reset();
    Numbered.reset();
    emit Changed();
}
