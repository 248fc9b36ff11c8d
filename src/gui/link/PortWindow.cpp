// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/link/PortWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/files/StartUp.h"
#include "core/link/Frames.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/kit/DialogButtons.h"
#include "gui/kit/MessageBox.h"
#include "qt/PortList.h"
#include "qt/SerialDevices.h"

namespace
{
// Radio buttons fill the Port group five to a column. Button i sits in grid row i % 5 and grid
// column 2 * (i / 5), and its device label sits in the next grid column. For example, COM7 (i = 6)
// lands in row 1, columns 2 and 3, so the twenty buttons take four button columns.
constexpr int kRowsPerColumn = 5;

// The C locale gives plain digits with no grouping, whatever the user's locale, so button texts
// and object names stay "COM12" and "cxPort12".
QString Number(int n)
{
    return QLocale::c().toString(n);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The device behind the chosen port, for the path field: the current port's device when it has one.
QString CurrentDevice()
{
    // A port name holding a slash is a path and fills the field. A bare name such as "COM3" leaves
    // the field empty, so the radio button alone stands for it.
    if (gAll.ComPort.find('/') != std::string::npos)
        return Text(gAll.ComPort);
    return QString();
}
} // namespace

// Builds every control with no data in it. The buttons and labels start disabled and the lists
// empty, and FormShow fills them when the program shows the dialog.
TPortWindow::TPortWindow(TPortList& ports, QWidget* parent, const QString& devRoot)
    : QDialog(parent), Ports(ports), DevRoot(devRoot)
{
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));
    cxDevices = new QTreeWidget(this);
    cxDevices->setObjectName(QStringLiteral("cxDevices"));
    cxDevices->setRootIsDecorated(false);
    cxDevices->setColumnCount(4);
    cxDevices->setMinimumWidth(640);
    cxDevices->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lbDevice = new QLabel(QStringLiteral("&Device:"), this);
    lbDevice->setObjectName(QStringLiteral("lbDevice"));
    cxDevicePath = new QLineEdit(this);
    cxDevicePath->setObjectName(QStringLiteral("cxDevicePath"));
    lbDevice->setBuddy(cxDevicePath);
    btnRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lbDevice);
    pathRow->addWidget(cxDevicePath, 1);
    pathRow->addWidget(btnRefresh);

    cxPort = new QGroupBox(QStringLiteral("Port"), this);
    cxPort->setObjectName(QStringLiteral("cxPort"));
    auto* grid = new QGridLayout(cxPort);
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new QRadioButton(QStringLiteral("COM") + Number(i + 1), cxPort);
        button->setObjectName(QStringLiteral("cxPort") + Number(i + 1));
        // FillDevices enables only the buttons and labels whose port is present in Ports.
        button->setEnabled(false);
        auto* device = new QLabel(cxPort);
        device->setObjectName(QStringLiteral("clDevice") + Number(i + 1));
        device->setEnabled(false);
        device->setMinimumWidth(90);
        const int column = i / kRowsPerColumn;
        grid->addWidget(button, i % kRowsPerColumn, column * 2);
        grid->addWidget(device, i % kRowsPerColumn, column * 2 + 1);
        cxPortButtons[i] = button;
        clDevices[i] = device;
        // A port picked by its name stands for itself, not for the path typed before.
        connect(button, &QRadioButton::clicked, cxDevicePath, &QLineEdit::clear);
    }
    // cxCom is never shown. It holds the port names copied from Ports, which FillDevices and
    // FillDeviceList read back by index. lbName is hidden too; its text only serves as the caption
    // prefix in FormShow.
    cxCom = new QComboBox(this);
    cxCom->setObjectName(QStringLiteral("cxCom"));
    cxCom->hide();
    lbName = new QLabel(QStringLiteral("Port:"), this);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxDevices);
    layout->addLayout(pathRow);
    layout->addWidget(cxPort);
    layout->addLayout(NewOkCancelRow(this, btnOk, btnCancel, true));
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOk, &QPushButton::clicked, this, &TPortWindow::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRefresh, &QPushButton::clicked, this, &TPortWindow::FillDevices);
    // A single click or an activation (double-click or Enter) both choose the device.
    connect(cxDevices, &QTreeWidget::itemClicked, this, &TPortWindow::DeviceChosen);
    connect(cxDevices, &QTreeWidget::itemActivated, this, &TPortWindow::DeviceChosen);
    // textEdited fires only when the user types, not on setText, so filling the field from
    // FormShow or DeviceChosen does not clear the buttons.
    connect(cxDevicePath, &QLineEdit::textEdited, this, &TPortWindow::UncheckButtons);
}

void TPortWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only a
    // show the program asks for re-reads the ports and the current setting.
    if (!event->spontaneous())
        FormShow();
}

void TPortWindow::FormShow()
{
    ApplyLanguage(this, false);
    // With any language but index 0, the captions become lbName's text plus the number. Index 0
    // keeps "COM1" to "COM20".
    if (gAll.LanguageIndex > 0) {
        for (int i = 0; i < kButtons; ++i)
            cxPortButtons[i]->setText(lbName->text() + Number(i + 1));
    }
    cxPort->setTitle(windowTitle());
    cxDevices->setHeaderLabels({Text(gLanguage.PortColumn), Text(gLanguage.DeviceColumn),
                                Text(gLanguage.DescriptionColumn), Text(gLanguage.StableNameColumn)});
    FillDevices();
    cxDevicePath->setText(CurrentDevice());
    // Only the first six characters of the current name are parsed. A name that yields no number,
    // or one outside 1 to 20, gives 0 and checks no button.
    const int current = PortNumber(gAll.ComPort.substr(0, 6)).value_or(0);
    if (current >= 1 && current <= kButtons)
        cxPortButtons[current - 1]->setChecked(true);
}

void TPortWindow::FillDevices()
{
    // Everything is reset first, so a port that vanished since the last fill ends disabled and
    // loses its device text.
    for (int i = 0; i < kButtons; ++i) {
        cxPortButtons[i]->setEnabled(false);
        clDevices[i]->setEnabled(false);
        clDevices[i]->clear();
    }
    cxCom->clear();
    Ports.Refresh();
    cxCom->addItems(Ports.Names());
    // Only names that PortNumber maps into 1 to 20 get a button. Other names stay in cxCom and
    // still reach the device list.
    for (int i = 0; i < cxCom->count(); ++i) {
        const int n = PortNumber(cxCom->itemText(i).toStdString()).value_or(0);
        if (n >= 1 && n <= kButtons) {
            cxPortButtons[n - 1]->setEnabled(true);
            clDevices[n - 1]->setEnabled(true);
            clDevices[n - 1]->setText(Ports.Device(cxCom->itemText(i)));
        }
    }
    FillDeviceList();
}

// The devices the system has, then those only the settings file names (a pseudo-terminal, a link).
void TPortWindow::FillDeviceList()
{
    cxDevices->clear();
    QStringList listed;
    for (const TSerialDevice& device : FindSerialDevices(DevRoot)) {
        new QTreeWidgetItem(cxDevices, {Ports.NameOf(device.Path), device.Path, device.Description, device.StableName});
        // Canonical paths are kept so that a settings entry naming a listed device through a link
        // or another spelling of its path is not listed a second time.
        listed << QFileInfo(device.Path).canonicalFilePath();
    }
    for (int i = 0; i < cxCom->count(); ++i) {
        // Entries found in the system list already appear there, named through NameOf. The rest
        // get only the port and device columns.
        const QString path = Ports.Device(cxCom->itemText(i));
        if (!listed.contains(QFileInfo(path).canonicalFilePath()))
            new QTreeWidgetItem(cxDevices, {cxCom->itemText(i), path});
    }
}

// A listed device goes into the path field, and its port name, when it has one of the twenty, is checked.
void TPortWindow::DeviceChosen()
{
    QTreeWidgetItem* item = cxDevices->currentItem();
    if (!item)
        return;
    cxDevicePath->setText(item->text(kDeviceColumn));
    const int n = PortNumber(item->text(kPortColumn).toStdString()).value_or(0);
    // An item with no port name, or one outside the twenty, clears every button, so the path alone
    // stands for the choice.
    if (n >= 1 && n <= kButtons && !item->text(kPortColumn).isEmpty())
        cxPortButtons[n - 1]->setChecked(true);
    else
        UncheckButtons();
}

// Radio buttons in a group always keep one checked; a typed path stands for no button at all.
void TPortWindow::UncheckButtons()
{
    // Auto-exclusivity is turned off for each button while unchecking, since the checked button of
    // an exclusive group ignores setChecked(false).
    for (QRadioButton* button : cxPortButtons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// A path becomes a port name of section Ports, which the link windows open; a checked button is that name.
void TPortWindow::btnOkClick()
{
    // A non-empty path wins over any checked button.
    const QString path = cxDevicePath->text().trimmed();
    if (!path.isEmpty()) {
        std::string error;
        // The path is made absolute first, so a relative entry is resolved against the working
        // directory. An empty name means Pin failed; its error fills the message and the dialog
        // stays open.
        const QString name = Ports.Pin(QFileInfo(path).absoluteFilePath(), error);
        if (name.isEmpty()) {
            ShowMessageBox(windowTitle(), Text(FormatText(gLanguage.PortNotKept, {error})), TMessageKind::Error);
            return;
        }
        gAll.ComPort = name.toStdString();
        accept();
        return;
    }
    // With no path and no checked button, ComPort keeps its old value and the dialog still
    // accepts.
    for (int i = 0; i < kButtons; ++i) {
        if (cxPortButtons[i]->isChecked())
            gAll.ComPort = (QStringLiteral("COM") + Number(i + 1)).toStdString();
    }
    accept();
}
