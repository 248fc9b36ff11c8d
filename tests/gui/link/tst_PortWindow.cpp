// SPDX-License-Identifier: GPL-3.0-or-later
// The port dialog and the COMn names behind it, with ports mapped to plain files in the settings file's
// section Ports so that the test does not depend on the machine's serial devices.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <pty.h>
#include <unistd.h>

#include "core/files/SettingsFile.h"
#include "core/files/StartUp.h"
#include "gui/link/PortWindow.h"
#include "helpers/TestSupport.h"
#include "qt/PortList.h"
#include "qt/SerialDevices.h"

namespace
{
// Every missing parent folder is created before the file is opened, so a deep path such as
// sys/class/tty/ttyS0/type is written in one call. A failed QVERIFY returns from this helper only,
// so the test is marked failed but the caller carries on.
void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A computer's dev/ and sys/ as the kernel shows them: a CH340 USB adapter with its by-id link, a CDC modem
// without a description, a built-in UART and a reserved UART node with no chip behind it.
class TFakeSystem
{
  public:
    // The root is removed with the object, so each fake system lasts only as long as the test that
    // made it.
    QTemporaryDir Root;

    // Six nodes are made under dev, but the test below expects only ttyUSB0, ttyACM0 and ttyS0 to
    // be found. ttyS1 differs from ttyS0 only in the type file written for it.
    TFakeSystem()
    {
        for (const char* node : {"dev/ttyUSB0", "dev/ttyACM0", "dev/ttyS0", "dev/ttyS1", "dev/tty0", "dev/null"})
            WriteText(Path(node), {});
        // The USB device folder holds the vendor, product and product text that the test below
        // expects to be combined into the description, with vendor:product in parentheses.
        const QString usb = Path("sys/devices/pci0000:00/usb1/1-1");
        WriteText(usb + "/idVendor", "1a86\n");
        WriteText(usb + "/idProduct", "7523\n");
        WriteText(usb + "/product", "USB-Serial CH340\n");
        WriteText(usb + "/1-1:1.0/ttyUSB0/uevent", {});
        QDir().mkpath(Path("sys/class/tty/ttyUSB0"));
        // The class entry links to the interface folder below the USB device, as sysfs does; that
        // link is what ties the tty back to its USB parent.
        QFile::link(usb + "/1-1:1.0/ttyUSB0", Path("sys/class/tty/ttyUSB0/device"));
        WriteText(Path("sys/class/tty/ttyS0/type"), "4\n");
        WriteText(Path("sys/class/tty/ttyS1/type"), "0\n");
        QDir().mkpath(Path("dev/serial/by-id"));
        // The by-id link gives ttyUSB0 its stable name. ttyACM0 has no such link, so its
        // StableName is expected to be empty.
        QFile::link(Path("dev/ttyUSB0"), Path("dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"));
    }
    // Paths are relative to the temporary root; for example, Path("dev/ttyS0") gives
    // <root>/dev/ttyS0.
    QString Path(const char* relative) const { return Root.filePath(QString::fromLatin1(relative)); }
};

// Reads one column of the top-level rows, in order; child rows are not included.
QStringList Column(const QTreeWidget* tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

// Returns an empty string when the settings file cannot be opened, so any contains() check on the
// result then fails.
QString SettingsText()
{
    QFile file(QString::fromStdString(SettingsFilePath(gAll)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

class TestSetPort : public QObject
{
    Q_OBJECT

  private:
    // Plain files named tty1 to tty21 are created and removed here to decide which mapped ports
    // exist.
    QTemporaryDir Devices;
    TPortList Ports{gAll};
    QString AppDir;

    // Device(4) is <Devices>/tty4, the path that COM4 is mapped to.
    QString Device(int n) const { return Devices.filePath(QStringLiteral("tty%1").arg(n)); }
    // COM1 to COM20 and COM21 are claimed in section Ports; only the listed ones exist.
    void MapPorts(const QList<int>& present)
    {
        // The file is rewritten from scratch each time, with COM1 as the current port. Every
        // mapping's file is then removed and only the present ones are recreated, so whether a
        // port exists depends on the list alone.
        QFile settings(QString::fromStdString(SettingsFilePath(gAll)));
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[SysInfo]\nCom=COM1\n[Ports]\n");
        for (int n = 1; n <= 21; ++n)
            settings.write(QStringLiteral("COM%1=%2\n").arg(n).arg(Device(n)).toUtf8());
        for (int n = 1; n <= 21; ++n)
            QFile::remove(Device(n));
        // Opening for writing creates an empty file; the QFile closes it when it goes out of
        // scope.
        for (int n : present) {
            QFile device(Device(n));
            QVERIFY(device.open(QIODevice::WriteOnly));
        }
    }
    QRadioButton* Button(TPortWindow& dialog, int n)
    {
        // Port buttons are found by the object name cxPort followed by the number, e.g. cxPort7.
        return dialog.findChild<QRadioButton*>(QStringLiteral("cxPort%1").arg(n));
    }

  private slots:
    // Each test starts from the state InitTestState sets up; its returned path is kept in AppDir.
    void init() { AppDir = InitTestState(); }

    void mappedPortsAreListedWhenPresent()
    {
        // The ports are given out of order, yet the first three names are expected in numeric
        // order: COM1, COM4, COM21 (a plain string sort would put COM21 before COM4).
        MapPorts({4, 1, 21});
        TPortList ports(gAll);
        QCOMPARE(ports.Names().mid(0, 3), (QStringList{"COM1", "COM4", "COM21"}));
        QCOMPARE(ports.Device("COM4"), Device(4));
        // Lookups ignore case, a device path is passed through unchanged, and a name that is
        // neither gives an empty string.
        QCOMPARE(ports.Device("com4"), Device(4));
        QCOMPARE(ports.Device("/dev/pts/7"), QStringLiteral("/dev/pts/7"));
        QCOMPARE(ports.Device("COMx"), QString());
    }

    // The list is made once and kept: a mapping written behind its back is seen after Refresh, which the port
    // dialog does when it opens.
    void theListIsKeptUntilRefreshed()
    {
        MapPorts({1});
        TPortList ports(gAll);
        // COM2's file is absent, yet its mapping is still returned: the list maps a name whether
        // or not its device exists.
        QCOMPARE(ports.Device("COM2"), Device(2));
        QFile settings(QString::fromStdString(SettingsFilePath(gAll)));
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The settings file is replaced behind the list's back, and the old mapping is still
        // expected until the dialog opens.
        settings.write("[Ports]\nCOM2=/dev/pts/42\n");
        settings.close();
        QCOMPARE(ports.Device("COM2"), Device(2));
        TPortWindow dialog(ports);
        dialog.show();
        QCOMPARE(ports.Device("COM2"), QStringLiteral("/dev/pts/42"));
    }

    // A device node made or removed in the watched folder is told within a second, without being asked.
    void aNewDeviceNodeIsToldWithinASecond()
    {
        QTemporaryDir dev;
        TPortList ports(gAll);
        // A fresh empty folder is watched, so only the node this test makes can raise Changed.
        ports.WatchDevices(dev.path());
        QSignalSpy changed(&ports, &TPortList::Changed);
        QFile node(dev.filePath(QStringLiteral("ttyUSB7")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        // wait runs the event loop for up to 1000 ms and returns true once Changed is emitted;
        // this is checked for the creation and again for the removal.
        QVERIFY(changed.wait(1000));
        QVERIFY(node.remove());
        QVERIFY(changed.wait(1000));
    }

    // The ports are found from sysfs alone: a tty with a device behind it (but a UART the 8250 driver reserved
    // with no chip), and the virtual ports the serial port library lists without one.
    void serialPortsAreFoundFromSysfs()
    {
        QTemporaryDir root;
        const QString classTty = root.filePath(QStringLiteral("sys/class/tty/"));
        // Builds a sysfs class entry for one tty. With an empty driver it makes only the bare
        // class folder; otherwise it adds a device folder with a driver link, the class entry's
        // device link and, when given, a type file.
        const auto tty = [&](const QString& name, const QString& driver, const QByteArray& type) {
            QDir().mkpath(classTty + name);
            if (driver.isEmpty())
                return;
            const QString device = root.filePath(QStringLiteral("sys/devices/") + name);
            QDir().mkpath(device);
            QDir().mkpath(root.filePath(QStringLiteral("sys/bus/drivers/") + driver));
            QFile::link(root.filePath(QStringLiteral("sys/bus/drivers/") + driver), device + QStringLiteral("/driver"));
            QFile::link(device, classTty + name + QStringLiteral("/device"));
            if (!type.isEmpty())
                WriteText(classTty + name + QStringLiteral("/type"), type);
        };
        tty(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"), {});
        tty(QStringLiteral("ttyS0"), QStringLiteral("serial8250"), "4\n");
        tty(QStringLiteral("ttyS1"), QStringLiteral("serial8250"), "0\n");
        tty(QStringLiteral("ttyS2"), QStringLiteral("port"), "0\n");
        // tty3 and rfcomm0 are built alike, with no device, yet only rfcomm0 is expected. Among
        // ports without a device, the name alone decides.
        tty(QStringLiteral("tty3"), {}, {});
        tty(QStringLiteral("rfcomm0"), {}, {});
        QStringList names = ListSerialDeviceNames(root.path());
        // The list is sorted because the order of discovery is not what this test checks.
        names.sort();
        QCOMPARE(names, (QStringList{"rfcomm0", "ttyS0", "ttyS2", "ttyUSB0"}));
    }

    // On the machine the test runs on, the ports found are those the serial port library lists.
    void serialPortsFoundAreThoseTheLibraryLists()
    {
        QStringList library;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            library << info.portName();
        // With no argument the real system is scanned. Both lists are sorted so that only their
        // contents are compared.
        QStringList found = ListSerialDeviceNames();
        library.sort();
        found.sort();
        QCOMPARE(found, library);
    }

    void automaticNumberingPutsUsbAdaptersFirst()
    {
        QStringList names{"ttyS1", "ttyUSB10", "ttyACM0", "ttyAMA0", "ttyUSB2", "ttyS0"};
        SortDeviceNames(names);
        // USB adapters come first and are ordered by number, so ttyUSB2 precedes ttyUSB10. ACM
        // follows, then S, then AMA.
        QCOMPARE(names, (QStringList{"ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0", "ttyS1", "ttyAMA0"}));
    }

    void dialogEnablesPresentPortsAndChecksCurrent()
    {
        MapPorts({1, 4, 21});
        // COM7 is current although its device is missing, so the dialog must check its button
        // while leaving it disabled, and Ok must keep COM7.
        gAll.ComPort = "COM7";
        TPortWindow dialog(Ports);
        dialog.show();
        QCOMPARE(dialog.objectName(), QStringLiteral("fSetPort"));
        // COM21 is mapped and present, but only numbers 1 to 20 are checked here.
        for (int n = 1; n <= 20; ++n)
            QCOMPARE(Button(dialog, n)->isEnabled(), n == 1 || n == 4);
        QVERIFY(Button(dialog, 7)->isChecked());
        QVERIFY(!Button(dialog, 7)->isEnabled());
        QCOMPARE(dialog.findChild<QLabel*>("clDevice4")->text(), Device(4));
        // A port whose device is absent shows an empty device label.
        QCOMPARE(dialog.findChild<QLabel*>("clDevice7")->text(), QString());
        QCOMPARE(dialog.cxPort->title(), QStringLiteral("Communication Port"));
        dialog.btnOk->click();
        QCOMPARE(QString::fromStdString(gAll.ComPort), QStringLiteral("COM7"));
    }

    void okTakesTheCheckedPortCancelKeepsTheOld()
    {
        MapPorts({1, 4});
        // Cancel keeps the mixed-case name exactly as it was written, while Ok writes the
        // upper-case name of the checked button.
        gAll.ComPort = "Com1";
        {
            TPortWindow dialog(Ports);
            dialog.show();
            // Com1 checks button 1 even though the case differs.
            QVERIFY(Button(dialog, 1)->isChecked());
            Button(dialog, 4)->click();
            dialog.btnCancel->click();
        }
        QCOMPARE(QString::fromStdString(gAll.ComPort), QStringLiteral("Com1"));
        TPortWindow dialog(Ports);
        dialog.show();
        Button(dialog, 4)->click();
        dialog.btnOk->click();
        QCOMPARE(QString::fromStdString(gAll.ComPort), QStringLiteral("COM4"));
    }

    void secondLanguageNamesButtonsAfterItsPortLabel()
    {
        MapPorts({2});
        // Texts are compared with each other rather than with fixed words, so the test holds for
        // any second language whose label differs from "Port:".
        gAll.LanguageIndex = 1;
        gAll.LanguageName = "Chinese";
        gAll.ComPort = "COM12";
        TPortWindow dialog(Ports);
        dialog.show();
        QCOMPARE(Button(dialog, 7)->text(), dialog.lbName->text() + "7");
        QVERIFY(dialog.lbName->text() != QStringLiteral("Port:"));
        QCOMPARE(dialog.cxPort->title(), dialog.windowTitle());
        // COM12 has no device, yet its button is still checked as the current port.
        QVERIFY(Button(dialog, 12)->isChecked());
    }

    void devicesAreFoundWithWhatTheSystemSaysOfThem()
    {
        TFakeSystem system;
        const QList<TSerialDevice> devices = FindSerialDevices(system.Root.path());
        // Three of the six nodes qualify, in the order USB, ACM, S, the same order SortDeviceNames
        // gives.
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices[0].Path, system.Path("dev/ttyUSB0"));
        QCOMPARE(devices[0].Description, QStringLiteral("USB-Serial CH340 (1a86:7523)"));
        QCOMPARE(devices[0].StableName, system.Path("dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"));
        QCOMPARE(devices[1].Path, system.Path("dev/ttyACM0"));
        QCOMPARE(devices[1].Description, QString());
        QCOMPARE(devices[1].StableName, QString());
        QCOMPARE(devices[2].Path, system.Path("dev/ttyS0"));
    }

    // The list shows the devices and the ports the settings file names; Refresh finds a cable plugged in later.
    void dialogListsDevicesAndRefreshFindsANewOne()
    {
        TFakeSystem system;
        MapPorts({3});
        // The third argument points the dialog's device search at the fake root. The first three
        // rows are the devices it finds, and the COM3 mapping appears after them.
        TPortWindow dialog(Ports, nullptr, system.Root.path());
        dialog.show();
        const QStringList devices = Column(dialog.cxDevices, TPortWindow::kDeviceColumn);
        QCOMPARE(devices.mid(0, 3),
                 (QStringList{system.Path("dev/ttyUSB0"), system.Path("dev/ttyACM0"), system.Path("dev/ttyS0")}));
        QVERIFY(devices.contains(Device(3)));
        QCOMPARE(Column(dialog.cxDevices, TPortWindow::kDescriptionColumn)[0],
                 QStringLiteral("USB-Serial CH340 (1a86:7523)"));
        // The port column names the port of a mapped device, located by the row of its device
        // path.
        QCOMPARE(Column(dialog.cxDevices, TPortWindow::kPortColumn)[devices.indexOf(Device(3))],
                 QStringLiteral("COM3"));
        // A node added after the dialog opened is not listed until Refresh is clicked.
        WriteText(system.Path("dev/ttyUSB1"), {});
        QVERIFY(!Column(dialog.cxDevices, TPortWindow::kDeviceColumn).contains(system.Path("dev/ttyUSB1")));
        dialog.btnRefresh->click();
        QVERIFY(Column(dialog.cxDevices, TPortWindow::kDeviceColumn).contains(system.Path("dev/ttyUSB1")));
    }

    // A typed pseudo-terminal becomes a name of section Ports; the next dialog lists it and has it chosen.
    void aTypedPseudoTerminalIsKept()
    {
        int master = -1;
        int slave = -1;
        char name[128] = {};
        // openpty gives a real pseudo-terminal, so the typed path names a device that exists; name
        // receives its path.
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        const QString pty = QString::fromLatin1(name);
        {
            TPortWindow dialog(Ports);
            dialog.show();
            // Typing a path leaves no port button checked, since the port will be named from the
            // path.
            QTest::keyClicks(dialog.cxDevicePath, pty);
            for (QRadioButton* button : dialog.cxPortButtons)
                QVERIFY(!button->isChecked());
            dialog.btnOk->click();
        }
        // Ok gives the typed path a COM name in section Ports and makes it the current port.
        const QString port = QString::fromStdString(gAll.ComPort);
        QVERIFY(port.startsWith(QStringLiteral("COM")));
        QCOMPARE(Ports.Device(port), pty);
        // Because the expected text follows [Ports] directly, the new entry must be the section's
        // first line.
        QVERIFY(
            SettingsText().contains(QStringLiteral("[Ports]\n") + port + QLatin1Char('=') + pty + QLatin1Char('\n')));
        TPortWindow again(Ports);
        again.show();
        const QStringList devices = Column(again.cxDevices, TPortWindow::kDeviceColumn);
        QVERIFY(devices.contains(pty));
        QCOMPARE(Column(again.cxDevices, TPortWindow::kPortColumn)[devices.indexOf(pty)], port);
        // Choosing it again keeps the same name rather than adding a second one.
        again.cxDevicePath->setText(pty);
        again.btnOk->click();
        QCOMPARE(QString::fromStdString(gAll.ComPort), port);
        // A single occurrence of the path in the file shows that no second mapping was added.
        QCOMPARE(SettingsText().count(pty), 1);
        ::close(master);
        ::close(slave);
    }

    // Picking a listed device fills the path and checks its name; picking a name afterwards takes the name.
    void aListedDeviceAndANameAreChosenAlike()
    {
        MapPorts({2, 5});
        TPortWindow dialog(Ports);
        dialog.show();
        // The row is found from the device column, and a click on the centre of its rectangle
        // selects it as a user would.
        const int row = static_cast<int>(Column(dialog.cxDevices, TPortWindow::kDeviceColumn).indexOf(Device(5)));
        QVERIFY(row >= 0);
        QTreeWidgetItem* item = dialog.cxDevices->topLevelItem(row);
        QTest::mouseClick(dialog.cxDevices->viewport(), Qt::LeftButton, {},
                          dialog.cxDevices->visualItemRect(item).center());
        QCOMPARE(dialog.cxDevicePath->text(), Device(5));
        QVERIFY(Button(dialog, 5)->isChecked());
        Button(dialog, 2)->click();
        // Clicking a port button clears the typed path, so Ok takes the button's name.
        QVERIFY(dialog.cxDevicePath->text().isEmpty());
        dialog.btnOk->click();
        QCOMPARE(QString::fromStdString(gAll.ComPort), QStringLiteral("COM2"));
    }

    void aPathTheSettingsFileCannotKeepIsReported()
    {
        // Shown collects the message boxes raised while the recorder lives.
        TMessageRecorder boxes;
        const QString settings = QString::fromStdString(SettingsFilePath(gAll));
        // With the file gone and a folder made at its path, writing the settings file fails.
        QFile::remove(settings);
        QVERIFY(QDir().mkpath(settings)); // a folder where the file should go
        gAll.ComPort = "COM1";
        TPortWindow dialog(Ports);
        dialog.show();
        dialog.cxDevicePath->setText(QStringLiteral("/dev/pts/99"));
        // Ok with a typed path must store a mapping, which fails here. The dialog reports it once,
        // stays open and leaves ComPort at COM1.
        dialog.btnOk->click();
        QCOMPARE(boxes.Shown.size(), 1);
        QVERIFY(boxes.Shown[0].Text.startsWith(QStringLiteral("The port could not be kept in the settings file: ")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(QString::fromStdString(gAll.ComPort), QStringLiteral("COM1"));
        // The folder is removed so that later tests can write the settings file again.
        QDir(settings).removeRecursively();
    }
};

QTEST_MAIN(TestSetPort)
#include "tst_PortWindow.moc"
