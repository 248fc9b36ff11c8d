// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/files/Backups.h"
#include "core/files/DataFile.h"
#include "core/files/LanguageFile.h"
#include "core/files/SettingsFile.h"
#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Derivations.h"
#include "gui/channels/ChannelRows.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/kit/EditorWindow.h"
#include "gui/kit/MenuShortcuts.h"
#include "gui/kit/MessageBox.h"
#include "gui/kit/Pictures.h"
#include "gui/link/LinkDialogs.h"
#include "gui/main/AboutWindow.h"
#include "gui/main/CsvCommands.h"
#include "gui/main/EditorList.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/LanguageWindow.h"
#include "gui/main/ModelWindow.h"
#include "gui/main/PrintCommands.h"
#include "gui/main/RecoveryKeeper.h"
#include "qt/PortList.h"

namespace
{

// Object names of the channel table and channel editor forms. They are the keys under which
// Editors holds those windows and by which RefreshViews finds them.
const QString kChannelTable = QStringLiteral("fChsInfo");
const QString kChannelEdit = QStringLiteral("fChsEdit");
// A tree node's state index, which holds its command tag.
constexpr int kStateIndexRole = Qt::UserRole;
// The tree pane's starting and smallest width in pixels. FitTreePane only widens it beyond this.
constexpr int kTreeWidth = 185;
// Panel widths by index. Panels 1 and 2 show the date and the time, 3 the port, 4 the model and 5
// the band text.
constexpr std::array<int, 7> kPanelWidths = {50, 80, 120, 120, 120, 800, 100};
constexpr int kStretchingPanel = 5;
// The panel of notes and hints, which stretches with the band panel: a note is one line of text.
constexpr int kNotePanel = 0;

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A question asks for confirmation; a message that is not one is captioned for what it reports.
TAnswer Message(const std::string& text, TMessageKind kind)
{
    // Errors get the Error caption and warnings Caution. Every other kind, question or not, is
    // captioned Confirmation.
    const std::string& caption = kind == TMessageKind::Error     ? gLanguage.Error
                                 : kind == TMessageKind::Warning ? gLanguage.Caution
                                                                 : gLanguage.Confirmation;
    return ShowMessageBox(Text(caption), Text(text), kind);
}

// What the system said about a file that could not be read or written.
void ShowFileError(const std::string& error)
{
    // The caption is the program title, whatever the failed operation was.
    ShowMessageBox(Text(gAll.AppTitle), Text(error), TMessageKind::Error);
}

QString WithDataExtension(const QString& path)
{
    // Only a name with no suffix gets ".dat": "set" becomes "set.dat", while "my.radio" keeps its
    // own suffix.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".dat") : path;
}

// A new data set's name: the model and the day, e.g. "QB-H52 2026-05-01.dat".
QString SuggestedFileName()
{
    return Text(gAll.ModelName) + QDate::currentDate().toString(QStringLiteral(" yyyy-MM-dd")) + QStringLiteral(".dat");
}

// The local data file or CSV list a drag carries; empty for anything else.
QString DroppedFile(const QMimeData* data)
{
    // A drag of several files at once is refused, as is one that is not a local file.
    if (!data || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    const QString path = data->urls().first().toLocalFile();
    // The suffix is compared in lower case, so "SET.DAT" and "list.Csv" pass.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("dat") || suffix == QStringLiteral("csv") ? path : QString();
}

// The port of the status bar, and that no device stands behind it (a cable unplugged, a mapping gone).
QString PortStatus(TPortList& ports, const QString& caption)
{
    const QString port = Text(gAll.ComPort);
    const QString device = ports.Device(port);
    // The port counts as present only when the port list maps it to a device path that exists on
    // disk. Otherwise the absent note is appended, e.g. caption + "COM3 (" + PortAbsent + ")".
    if (!device.isEmpty() && QFileInfo::exists(device))
        return caption + port;
    return caption + port + QStringLiteral(" (") + Text(gLanguage.PortAbsent) + QLatin1Char(')');
}

void TileWindows(QMdiArea* area, bool horizontally)
{
    // Only visible, non-minimised windows are tiled; minimised ones keep their icon places. With
    // no windows the loop below never divides by zero.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    const QRect room = area->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        // showNormal comes first so that a maximised window accepts the geometry set next.
        windows[i]->showNormal();
        if (horizontally) {
            // Each edge is computed as height*i/count rather than by adding a fixed band height,
            // so rounding leaves no gap. For 3 windows in 100 pixels the tops are 0, 33 and 66,
            // and the heights are 33, 33 and 34.
            const int top = room.height() * i / count;
            windows[i]->setGeometry(0, top, room.width(), room.height() * (i + 1) / count - top);
        } else {
            // The same edge arithmetic across the width, for side-by-side columns.
            const int left = room.width() * i / count;
            windows[i]->setGeometry(left, 0, room.width() * (i + 1) / count - left, room.height());
        }
    }
}

// Minimised windows in one row along the bottom of the document area.
void ArrangeIcons(QMdiArea* area)
{
    // Icons are packed from the left edge in sub-window list order, each placed where the previous
    // one ended, in one row however many there are.
    int left = 0;
    for (QMdiSubWindow* window : area->subWindowList()) {
        if (!window->isMinimized())
            continue;
        // The window's bottom is aligned with the bottom of the viewport.
        window->move(left, area->viewport()->height() - window->height());
        left += window->width();
    }
}

QAction* AddUndoButton(QToolBar* bar, const char* name, const QString& hint, TToolPicture picture)
{
    // The buttons start disabled; UpdateUndoActions enables them from the edit history. They carry
    // no command tag, and BuildToolbar connects them directly.
    QAction* action = bar->addAction(ToolIcon(picture), hint);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setEnabled(false);
    return action;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// As a window that becomes active hands the keyboard to its first control, so that typing goes to the grid.
void FocusFirstControl(QWidget* window)
{
    // The walk starts after the window and follows the focus chain around. It stops when the chain
    // comes back to the window itself.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // A candidate must lie inside the window, be visible relative to it (controls on a hidden
        // page are skipped), be enabled and be reachable with Tab.
        if (window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    // With no such control, the window itself takes the focus.
    window->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent), Ports(gAll)
{
    // When the set of serial devices changes, the port list and the status bar's port panel are
    // refreshed.
    connect(&Ports, &TPortList::Changed, this, [this] {
        FillPorts();
        RefreshStatus();
    });
    setObjectName(QStringLiteral("fMainFrm"));
    setWindowIcon(AppIcon());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildMenus runs before BuildToolbar, so when BuildUndoActions first updates the Undo texts
    // the toolbar buttons do not exist yet. UpdateUndoActions tests tbUndo for this.
    BuildMenus();
    BuildToolbar();
    layout->addWidget(pBar);
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // BuildTree parents its panel to Splitter1, so the splitter has to exist first.
    BuildTree();
    MdiArea = new QMdiArea(Splitter1);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Splitter1->addWidget(pTree);
    Splitter1->addWidget(MdiArea);
    // The document area takes any extra width. The tree starts at kTreeWidth, and 1000 only sets
    // the starting proportion.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kTreeWidth, 1000});
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);
    // The status bar is built before the recovery keeper, which is handed MainBar.
    BuildStatusBar();
    // Shortcuts are installed only after every menu and tool action exists.
    TMenuShortcuts::Install(this);
    Recovery = new TRecoveryKeeper(MainBar, this);

    // cbCom, lCom and ImBack are hidden here. cbCom holds the port names, lCom's text is the
    // caption PortStatus puts before the port, and ImBack keeps the background picture.
    cbCom = new QComboBox(central);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    cbCom->setProperty("tag", -2);
    cbCom->hide();
    lCom = new QLabel(QStringLiteral("Port: "), central);
    lCom->setObjectName(QStringLiteral("lCom"));
    lCom->hide();
    ImBack = new QLabel(central);
    ImBack->setObjectName(QStringLiteral("ImBack"));
    ImBack->hide();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // One tick per second keeps the date and time panels current through TimerTimer.
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TMainWindow::TimerTimer);
    Csv = new TCsvCommands(this);
    // Drops are accepted in general; dragEnterEvent then lets through only one data or CSV file.
    setAcceptDrops(true);
    Places.Load();
    // The registration is paired with the destructor, which clears it.
    SetViewsHost(this);
}

TMainWindow::~TMainWindow()
{
    SetViewsHost(nullptr);
}

QAction* TMainWindow::AddCommand(QMenu* menu, const char* name, TCommand command, const QString& caption,
                                 const QString& hint, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    // The tag property holds the command's number. Each trigger goes through ExecuteCommand, which
    // ends edits in progress first. An empty hint leaves the default tooltip.
    action->setProperty("tag", static_cast<int>(command));
    action->setShortcut(shortcut);
    if (!hint.isEmpty())
        action->setToolTip(hint);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { ExecuteCommand(command); });
    return action;
}

void TMainWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    nFile = AddMenu(bar, "nFile", tr("&File"));
    // Shortcut texts pass through tr, so a translation can replace them.
    N1 = AddCommand(nFile, "N1", TCommand::New, tr("&New"), {}, QKeySequence(tr("Ctrl+N")));
    O1 = AddCommand(nFile, "O1", TCommand::Open, tr("&Open"), {}, QKeySequence(tr("Ctrl+O")));
    nOpenBackup = AddCommand(nFile, "nOpenBackup", TCommand::OpenBackup, tr("Open &Backup..."));
    nRecent = nFile->addMenu(tr("&Recent Files"));
    nRecent->setObjectName(QStringLiteral("nRecent"));
    S2 = AddCommand(nFile, "S2", TCommand::Save, tr("&Save"), {}, QKeySequence(tr("Ctrl+S")));
    A1 = AddCommand(nFile, "A1", TCommand::SaveAs, tr("Save &As"), {}, QKeySequence(tr("Ctrl+Shift+S")));
    nFile->addSeparator();
    nImportCsv = AddCommand(nFile, "nImportCsv", TCommand::ImportCsv, tr("&Import CSV..."));
    nExportCsv = AddCommand(nFile, "nExportCsv", TCommand::ExportCsv, tr("E&xport CSV..."));
    nFile->addSeparator();
    P2 = AddCommand(nFile, "P2", TCommand::Print, tr("&Print"), {}, QKeySequence(tr("Ctrl+P")));
    V2 = AddCommand(nFile, "V2", TCommand::PrintPreview, tr("Print Pre&view"), {}, QKeySequence(tr("Ctrl+T")));
    nExportPdf = AddCommand(nFile, "nExportPdf", TCommand::ExportPdf, tr("E&xport PDF..."));
    nFile->addSeparator();
    nExit = AddCommand(nFile, "nExit", TCommand::Exit, tr("&Exit"), {}, QKeySequence(tr("Ctrl+Q")));

    nEdit = AddMenu(bar, "nEdit", tr("&Edit"));
    // nUndo and nRedo are created here, before they are added to the menu.
    BuildUndoActions();
    nEdit->addAction(nUndo);
    nEdit->addAction(nRedo);
    nEdit->addSeparator();
    nInfo = AddCommand(nEdit, "nInfo", TCommand::RadioInfo, tr("Radio &Information"), tr("Radio Information"));
    nFreq = AddCommand(nEdit, "nFreq", TCommand::VfoEdit, tr("F&req. Channel"), tr("Freq. Information"));
    nEdit->addSeparator();
    nChInfo = AddCommand(nEdit, "nChInfo", TCommand::ChannelTable, tr("Memory C&hannel"), tr("Channel Information"));
    nChEdit = AddCommand(nEdit, "nChEdit", TCommand::ChannelEdit, tr("&Channel Edit"), tr("Channel Edit"));
    nBatch = AddCommand(nEdit, "nBatch", TCommand::BatchEdit, tr("&Batch Channel Edit"));
    nEdit->addSeparator();
    nFm = AddCommand(nEdit, "nFm", TCommand::FmRadio, tr("&FM Information"), tr("FM Information"));
    nVox = AddCommand(nEdit, "nVox", TCommand::Vox, tr("&VOX Function"), tr("VOX Function"));
    nScan = AddCommand(nEdit, "nScan", TCommand::Scan, tr("&Scan Information"), tr("Scan Information"));
    nOpt = AddCommand(nEdit, "nOpt", TCommand::OptionalFunctions, tr("&Optional Function"), tr("Optional Function"));
    nKey = AddCommand(nEdit, "nKey", TCommand::KeyFunction, tr("&Key Function"), tr("Key Function"));
    // Key Function is hidden, and its command reaches ExecuteCommand's default case, which does
    // nothing. Test Frequency below is handled the same way.
    nKey->setVisible(false);
    nDTMF = AddCommand(nEdit, "nDTMF", TCommand::Dtmf, tr("&DTMF Function"), tr("DTMF Function"));
    nEdit->addSeparator()->setVisible(false);
    E10 = AddCommand(nEdit, "E10", TCommand::TestFrequency, tr("&Test Frequency"));
    E10->setVisible(false);
    // The channel table is looked up each time a row command runs, not captured now, since the
    // table window is rebuilt on New, Open and language changes.
    AddChannelRowCommands(nEdit, [this] { return ChannelRowsOf(Editor(kChannelTable)); });

    nProgram = AddMenu(bar, "nProgram", tr("&Program"));
    R1 = AddCommand(nProgram, "R1", TCommand::ReadFromRadio, tr("&Read From Radio"), {}, QKeySequence(tr("Ctrl+R")));
    W2 = AddCommand(nProgram, "W2", TCommand::WriteToRadio, tr("&Write To Radio"), {}, QKeySequence(tr("Ctrl+W")));
    nVerify = AddCommand(nProgram, "nVerify", TCommand::VerifyAfterWrite, tr("&Verify after write"));
    nVerify->setCheckable(true);
    // The check mark starts from the stored setting; VerifyCommand keeps the two in step.
    nVerify->setChecked(gAll.VerifyAfterWrite);
    nProgram->addSeparator();
    T1 = AddCommand(nProgram, "T1", TCommand::PowerTest, tr("&Test Online"));

    nSetup = AddMenu(bar, "nSetup", tr("&Setup"));
    N4 = AddCommand(nSetup, "N4", TCommand::Model, tr("&Model Information"));
    nSetup->addSeparator();
    C2 = AddCommand(nSetup, "C2", TCommand::Port, tr("&Communication Port"));
    nLanguage = AddCommand(nSetup, "nLanguage", TCommand::Language, tr("Language File Setup"));

    // The View entries switch panels themselves instead of going through the dispatcher.
    nView = AddMenu(bar, "nView", tr("&View"));
    // Tree View flips the tree's current visibility and is not checkable. That way it stays
    // correct after the tree's own X button has hidden the panel.
    T4 = nView->addAction(tr("Tree &View"), this, [this] { pTree->setVisible(!pTree->isVisible()); });
    nView->addSeparator();
    nCool = nView->addAction(tr("&Toolbar"), this, [this](bool on) { pBar->setVisible(on); });
    nBar = nView->addAction(tr("&Status Bar"), this, [this](bool on) { MainBar->setVisible(on); });
    // The View entries still get a name and a tag like the other actions, although their triggers
    // never reach ExecuteCommand.
    const std::array<std::pair<QAction*, std::pair<const char*, TCommand>>, 3> viewEntries = {
        {{T4, {"T4", TCommand::TreeView}},
         {nCool, {"nCool", TCommand::Toolbar}},
         {nBar, {"nBar", TCommand::StatusBar}}}};
    for (const auto& [action, nameTag] : viewEntries) {
        action->setObjectName(QString::fromLatin1(nameTag.first));
        action->setProperty("tag", static_cast<int>(nameTag.second));
    }
    // Toolbar and status bar start shown, so their toggles start checked, and each one receives
    // the new checked state.
    for (QAction* toggle : {nCool, nBar}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }

    nWindow = AddMenu(bar, "nWindow", tr("&Window"));
    nC = AddCommand(nWindow, "nC", TCommand::Cascade, tr("&Cascade"));
    nH = AddCommand(nWindow, "nH", TCommand::TileHorizontally, tr("Tile Windows &Horizontally"));
    nV = AddCommand(nWindow, "nV", TCommand::TileVertically, tr("Tile Windows &Vertically"));
    npl = AddCommand(nWindow, "npl", TCommand::ArrangeIcons, tr("&Arrange Icons"));
    nWindow->addSeparator();
    nCloseAll = AddCommand(nWindow, "nCloseAll", TCommand::CloseAll, tr("Close All &Windows"));

    nHelp = AddMenu(bar, "nHelp", tr("&Help"));
    // HelpContents is the platform's standard help key, F1 on most desktops.
    nHelpTopics = AddCommand(nHelp, "nHelpTopics", TCommand::HelpTopics, tr("&Help Topics"), {},
                             QKeySequence(QKeySequence::HelpContents));
    nHelp->addSeparator();
    nAbout = AddCommand(nHelp, "nAbout", TCommand::About, tr("About..."));
}

// Undo and Redo carry the caption of their step, so their texts come from the message texts and not from
// the form's section of the language file.
void TMainWindow::BuildUndoActions()
{
    nUndo = new QAction(this);
    nUndo->setObjectName(QStringLiteral("nUndo"));
    nUndo->setShortcut(QKeySequence(tr("Ctrl+Z")));
    connect(nUndo, &QAction::triggered, this, &TMainWindow::UndoCommand);
    nRedo = new QAction(this);
    nRedo->setObjectName(QStringLiteral("nRedo"));
    // Redo answers both common redo shortcuts.
    nRedo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    connect(nRedo, &QAction::triggered, this, &TMainWindow::RedoCommand);
    // UpdateUndoActions fills in the first captions and disables both actions while the history is
    // empty.
    UpdateUndoActions();
}

QAction* TMainWindow::AddToolButton(const char* name, TCommand command, const QString& hint, const QIcon& icon)
{
    // AddToolButton works like AddCommand but puts the action on the toolbar, without a shortcut.
    auto* action = new QAction(icon, hint, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("tag", static_cast<int>(command));
    action->setToolTip(hint);
    tbar->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { ExecuteCommand(command); });
    return action;
}

void TMainWindow::BuildToolbar()
{
    pBar = new QWidget(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    auto* layout = new QHBoxLayout(pBar);
    layout->setContentsMargins(2, 1, 2, 1);
    tbar = new QToolBar(pBar);
    tbar->setObjectName(QStringLiteral("tbar"));
    tbar->setIconSize(QSize(16, 16));
    tbar->setMovable(false);
    layout->addWidget(tbar);
    tbNew = AddToolButton("tbNew", TCommand::New, tr("New"), ToolIcon(TToolPicture::New));
    tbOpen = AddToolButton("tbOpen", TCommand::Open, tr("Open"), ToolIcon(TToolPicture::Open));
    tbSave = AddToolButton("tbSave", TCommand::Save, tr("Save"), ToolIcon(TToolPicture::Save));
    tbar->addSeparator();
    tbUndo = AddUndoButton(tbar, "tbUndo", tr("Undo"), TToolPicture::Undo);
    tbRedo = AddUndoButton(tbar, "tbRedo", tr("Redo"), TToolPicture::Redo);
    // The undo buttons bypass ExecuteCommand; UndoCommand and RedoCommand end edits themselves.
    connect(tbUndo, &QAction::triggered, this, &TMainWindow::UndoCommand);
    connect(tbRedo, &QAction::triggered, this, &TMainWindow::RedoCommand);
    tbar->addSeparator();
    ToolButton3 =
        AddToolButton("ToolButton3", TCommand::ChannelEdit, tr("Channel Edit"), ToolIcon(TToolPicture::ChannelEdit));
    tbar->addSeparator();
    tbPrint = AddToolButton("tbPrint", TCommand::Print, tr("Print"), ToolIcon(TToolPicture::Print));
    tbar->addSeparator();
    tbCom = AddToolButton("tbCom", TCommand::Port, tr("Com"), ToolIcon(TToolPicture::Com));
    tbar->addSeparator();
    tbRead = AddToolButton("tbRead", TCommand::ReadFromRadio, tr("Read"), ToolIcon(TToolPicture::Read));
    tbar->addSeparator();
    tbWrite = AddToolButton("tbWrite", TCommand::WriteToRadio, tr("Write"), ToolIcon(TToolPicture::Write));
    tbar->addSeparator();
    tbHelp = AddToolButton("tbHelp", TCommand::HelpTopics, tr("Help"), ToolIcon(TToolPicture::Help));
}

void TMainWindow::BuildTree()
{
    pTree = new QWidget(Splitter1);
    pTree->setObjectName(QStringLiteral("pTree"));
    auto* layout = new QVBoxLayout(pTree);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->addStretch();
    TreeHide = new QToolButton(pTree);
    TreeHide->setObjectName(QStringLiteral("TreeHide"));
    TreeHide->setText(QStringLiteral("X"));
    TreeHide->setAutoRaise(true);
    TreeHide->setFixedSize(14, 12);
    // The X button hides the whole tree panel; View > Tree View brings it back.
    connect(TreeHide, &QToolButton::clicked, pTree, &QWidget::hide);
    header->addWidget(TreeHide);
    layout->addLayout(header);

    cxTree = new QTreeWidget(pTree);
    cxTree->setObjectName(QStringLiteral("cxTree"));
    cxTree->setHeaderHidden(true);
    cxTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-click expansion is turned off, and the viewport's event filter turns a double click
    // into the node's command instead.
    cxTree->setExpandsOnDoubleClick(false);
    cxTree->viewport()->installEventFilter(this);
    layout->addWidget(cxTree, 1);

    auto* root = new QTreeWidgetItem(cxTree);
    root->setIcon(0, AppIcon());
    // The root carries RadioInfo, so double-clicking it opens Radio Information.
    root->setData(0, kStateIndexRole, static_cast<int>(TCommand::RadioInfo));
    QIcon page = ToolIcon(TToolPicture::Page);
    // The page icon gets a second picture for the selected state, which the view shows on the
    // current node.
    page.addPixmap(ToolIcon(TToolPicture::PageSelected).pixmap(16), QIcon::Selected);
    // The node order must match the pages array in SetTreeTexts, which gives each child its text
    // by index.
    for (TCommand command : {TCommand::RadioInfo, TCommand::VfoEdit, TCommand::ChannelTable, TCommand::FmRadio,
                             TCommand::Vox, TCommand::Scan, TCommand::OptionalFunctions, TCommand::Dtmf}) {
        auto* node = new QTreeWidgetItem(root);
        node->setIcon(0, page);
        node->setData(0, kStateIndexRole, static_cast<int>(command));
    }
}

void TMainWindow::BuildStatusBar()
{
    MainBar = new QStatusBar(this);
    MainBar->setObjectName(QStringLiteral("MainBar"));
    MainBar->setSizeGripEnabled(false);
    for (int i = 0; i < static_cast<int>(Panels.size()); ++i) {
        Panels[i] = new QLabel(MainBar);
        Panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The note and band panels get only a minimum width, 50 and 80 (kPanelWidths[0] and [1]),
        // and both take stretch 1, sharing the spare width. The others have their fixed width.
        const bool stretching = i == kStretchingPanel || i == kNotePanel;
        if (stretching)
            Panels[i]->setMinimumWidth(kPanelWidths[i == kNotePanel ? 0 : 1]);
        else
            Panels[i]->setFixedWidth(kPanelWidths[i]);
        MainBar->addWidget(Panels[i], stretching ? 1 : 0);
    }
    setStatusBar(MainBar);
}

void TMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The set-up runs on the first show only; showing again after minimising does not repeat it.
    if (Shown)
        return;
    Shown = true;
    FormShow();
}

void TMainWindow::FormShow()
{
    ImBack->setPixmap(BackgroundPixmap());
    // The document area is painted with the background picture kept in ImBack.
    MdiArea->setBackground(QBrush(ImBack->pixmap()));
    nLanguage->setVisible(gAll.LanguageSelectable);
    T1->setVisible(gAll.TestEnabled);
    PrepareFirstImage(gAll, gMacList);
    FillPorts();
    // Watching starts after the first fill, so later device changes arrive through Changed.
    Ports.WatchDevices();
    FillRecentMenu();
    std::string error;
    // A settings file that cannot be made is reported, but start-up goes on.
    if (!EnsureSettingsFile(gAll, error))
        ShowFileError(error);
    DataFileName.clear();
    // ApplyLanguage comes before SetTreeTexts, because the tree copies its texts from the
    // translated menu tooltips.
    ApplyLanguage(this, false);
    SetTreeTexts();
    // Clearing the modified flag lets NewCommand below pass its save question without asking.
    gAll.Modified = false;
    cxTree->expandAll();
    cxTree->setCurrentItem(cxTree->topLevelItem(0));
    Timer->start();
    // The new data set opens the channel table.
    NewCommand();
}

void TMainWindow::FillPorts()
{
    cbCom->clear();
    cbCom->addItems(Ports.Names());
    // A chosen port that is absent (the cable unplugged) stays the choice; the status bar says it is missing.
    const QString port = Text(gAll.ComPort).toUpper();
    gAll.ComPort = port.toStdString();
    cbCom->setCurrentIndex(cbCom->findText(port));
}

void TMainWindow::FillRecentMenu()
{
    nRecent->clear();
    for (size_t i = 0; i < gAll.RecentFiles.size(); ++i) {
        const QString path = Text(gAll.RecentFiles[i]);
        // The leading "&1", "&2"… make the digit the entry's accelerator.
        QAction* entry = nRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        entry->setObjectName(QStringLiteral("nRecent%1").arg(i + 1));
        // Each entry captures its own path by value, so rebuilding the menu later does not change
        // what an existing entry opens.
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    // With no recent files, the submenu is disabled rather than shown empty.
    nRecent->setEnabled(!gAll.RecentFiles.empty());
}

void TMainWindow::OpenRecentFile(const QString& path)
{
    EndEdits();
    // A vanished file is reported and dropped from the list. The menu is rebuilt and the settings
    // are saved, so the list stays corrected at the next start.
    if (!QFileInfo::exists(path)) {
        Message(FormatText(gLanguage.RecentMissing, {path.toStdString()}), TMessageKind::Warning);
        ForgetRecentFile(gAll, path.toStdString());
        FillRecentMenu();
        KeepSettings();
        return;
    }
    // The file opens only when the save question lets the caller go on.
    if (AskToSaveChanges())
        OpenFile(path);
}

void TMainWindow::RememberFile(const QString& path)
{
    // The path is stored absolute, so the entry still works from any working directory.
    RememberRecentFile(gAll, QFileInfo(path).absoluteFilePath().toStdString());
    FillRecentMenu();
    KeepSettings();
}

void TMainWindow::KeepSettings()
{
    std::string error;
    if (!SaveSettings(gAll, error))
        ShowFileError(error);
}

bool TMainWindow::RestorePlace()
{
    return Places.RestoreMain(*this);
}

void TMainWindow::SetTreeTexts()
{
    QTreeWidgetItem* root = cxTree->topLevelItem(0);
    root->setText(0, Text(gAll.AppTitle));
    // The tree's page names are the tooltips of these actions, in the order BuildTree created the
    // nodes.
    const std::array<QAction*, 8> pages = {nInfo, nFreq, nChInfo, nFm, nVox, nScan, nOpt, nDTMF};
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        root->child(i)->setText(0, pages[i]->toolTip());
    // New texts may be wider, so the pane is fitted after each change of names.
    FitTreePane();
}

// Wide enough for the longest page name in the language shown, so that none ends in "...".
void TMainWindow::FitTreePane()
{
    int content = 0;
    for (QTreeWidgetItemIterator it(cxTree); *it; ++it) {
        // Depth counts the item's own level plus one per ancestor. With an indentation of 20, a
        // child of the root (depth 2) whose text is 120 wide needs 160.
        int depth = 1;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        content = std::max(content, depth * cxTree->indentation() +
                                        cxTree->sizeHintForIndex(cxTree->indexFromItem(*it)).width());
    }
    const QMargins margins = pTree->layout()->contentsMargins();
    // Frames on both sides, the layout margins and room for a vertical scroll bar are added to the
    // widest item.
    content += 2 * cxTree->frameWidth() + margins.left() + margins.right() +
               cxTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QList<int> sizes = Splitter1->sizes();
    const int wanted = std::max(kTreeWidth, content);
    // The pane is only widened, never narrowed. The document area gives up the difference, down to
    // zero: {185, 800} with 230 wanted becomes {230, 755}.
    if (sizes.size() == 2 && sizes[0] < wanted)
        Splitter1->setSizes({wanted, std::max(0, sizes[0] + sizes[1] - wanted)});
}

void TMainWindow::TimerTimer()
{
    const QDateTime now = QDateTime::currentDateTime();
    Panels[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    Panels[2]->setText(now.toString(QStringLiteral("HH:mm:ss")));
}

void TMainWindow::RefreshStatus()
{
    // The note panel shows the empty-data hint when no channel is in use, and otherwise is
    // cleared, which also removes a note set by ShowNote.
    Panels[kNotePanel]->setText(UsedChannelCount(gAll) == 0 ? Text(gLanguage.EmptyHint) : QString());
    // Date and time are shown at once instead of on the next timer tick.
    TimerTimer();
    Panels[3]->setText(PortStatus(Ports, lCom->text()));
    Panels[4]->setText(Text(gAll.ModelName));
    Panels[5]->setText(Text(gAll.BandText));
    // The desktop's convention: the document's name, its modified mark, the program.
    const QString name = DataFileName.isEmpty() ? Text(gLanguage.Untitled) : QFileInfo(DataFileName).fileName();
    // Qt shows "*" in place of "[*]" while windowModified is true, giving e.g. "set.dat* - "
    // followed by the program title.
    setWindowTitle(name + QStringLiteral("[*] - ") + Text(gAll.AppTitle));
    setWindowModified(gAll.Modified);
    UpdateUndoActions();
}

void TMainWindow::RefreshViews(TRefresh kind)
{
    switch (kind) {
    case TRefresh::CurrentRow:
        // Each case does nothing when its window is not open. CurrentRow reloads just the current
        // channel's row.
        if (TEditorWindow* table = Editor(kChannelTable))
            table->ReloadChannel(gAll.CurrentChannel);
        break;
    case TRefresh::ReopenTable:
        // ReopenTable closes every editor and opens only the channel table again.
        CloseAllEditors();
        OpenEditor(TCommand::ChannelTable);
        break;
    case TRefresh::ChannelEditor:
        if (TEditorWindow* edit = Editor(kChannelEdit))
            edit->Reload();
        break;
    case TRefresh::TableAndEditor:
        if (TEditorWindow* table = Editor(kChannelTable))
            table->Reload();
        if (TEditorWindow* edit = Editor(kChannelEdit))
            edit->Reload();
        break;
    }
}

// Every open editor ends its edit in progress first, so a Save, a write or an undo never misses a typed value.
void TMainWindow::EndEdits()
{
    // Null entries in Editors are skipped.
    for (const auto& editor : Editors)
        if (editor)
            editor->FormDeactivate();
}

void TMainWindow::CommitEdit(const std::string& caption)
{
    // The whole edit state is recorded as one step. Modified then follows whether the history sits
    // at the saved point, so undoing back to it clears the mark.
    Steps.Record(EditStateOf(gAll), caption);
    gAll.Modified = !Steps.AtSaved();
    Recovery->Changed();
    RefreshStatus();
}

void TMainWindow::ResetHistory()
{
    // The current state becomes the history's only step. It counts as saved when not modified:
    // after Open it does, after a recovery it does not.
    Steps.Reset(EditStateOf(gAll), !gAll.Modified);
    RefreshStatus();
}

void TMainWindow::ShowNote(const std::string& text)
{
    // The note lasts until the next RefreshStatus sets the panel again.
    Panels[kNotePanel]->setText(Text(text));
}

void TMainWindow::UndoCommand()
{
    // Ending edits first records a value still being typed as its own step, so this undo takes
    // that step back.
    EndEdits();
    if (Steps.CanUndo())
        RestoreState(Steps.Undo());
}

void TMainWindow::RedoCommand()
{
    EndEdits();
    if (Steps.CanRedo())
        RestoreState(Steps.Redo());
}

// The open windows show the restored image as after an Open; windows built for another model's channel count
// are built afresh.
void TMainWindow::RestoreState(const TEditState& state)
{
    // The channel count before the restore decides whether the open windows can be reloaded or
    // must be rebuilt.
    const int channels = gAll.ChannelCount;
    RestoreEditState(gAll, gMacList, state);
    gAll.Modified = !Steps.AtSaved();
    Recovery->Changed();
    if (gAll.ChannelCount != channels) {
        RefreshViews(TRefresh::ReopenTable);
    } else {
        for (const auto& editor : Editors)
            if (editor)
                editor->Reload();
    }
    RefreshStatus();
}

void TMainWindow::UpdateUndoActions()
{
    // The step's caption follows the entry's text: a step "Read" gives "Undo Read"; an empty
    // caption leaves plain "Undo".
    const auto caption = [](const std::string& entry, const std::string& step) {
        return step.empty() ? Text(entry) : Text(entry + " " + step);
    };
    nUndo->setText(caption(gLanguage.Undo, Steps.UndoCaption()));
    nRedo->setText(caption(gLanguage.Redo, Steps.RedoCaption()));
    nUndo->setEnabled(Steps.CanUndo());
    nRedo->setEnabled(Steps.CanRedo());
    if (tbUndo) {
        tbUndo->setEnabled(Steps.CanUndo());
        tbRedo->setEnabled(Steps.CanRedo());
        // Accelerator marks are stripped for the tooltip, so "&Undo Read" shows as "Undo Read".
        tbUndo->setToolTip(nUndo->text().remove(u'&'));
        tbRedo->setToolTip(nRedo->text().remove(u'&'));
    }
}

TEditorWindow* TMainWindow::Editor(const QString& formName) const
{
    // An unknown name yields a null entry, so the result is nullptr.
    return Editors.value(formName).data();
}

QMdiSubWindow* TMainWindow::SubWindowOf(const TEditorWindow* editor) const
{
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (window->widget() == editor)
            return window;
    return nullptr;
}

void TMainWindow::OpenEditor(TCommand command)
{
    const auto& table = EditorList();
    const auto entry =
        std::find_if(table.begin(), table.end(), [command](const TEditorEntry& e) { return e.Command == command; });
    if (entry == table.end())
        return;
    const QString name = QString::fromLatin1(entry->FormName);
    TEditorWindow* editor = Editor(name);
    // A stored editor is reused only while it still sits in a sub-window; otherwise a new one is
    // created and replaces the map entry.
    QMdiSubWindow* window = editor ? SubWindowOf(editor) : nullptr;
    if (!window) {
        editor = entry->Create();
        editor->setObjectName(name);
        // Closing the sub-window deletes the editor along with it.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        // An editor that is frameless itself gets a frameless sub-window; others get the normal
        // frame.
        const bool borderless = editor->windowFlags().testFlag(Qt::FramelessWindowHint);
        window = MdiArea->addSubWindow(editor, borderless ? Qt::FramelessWindowHint : Qt::SubWindow);
        window->move(20, 20);
        // The filter lets eventFilter store the window's place when the user closes it.
        window->installEventFilter(this);
        Editors.insert(name, editor);
        window->show();
        Places.Restore(*window, name);
    }
    window->show();
    if (window->isMinimized())
        window->showNormal();
    MdiArea->setActiveSubWindow(window);
    // Focus moves only when it is not already inside the editor, so bringing an open editor
    // forward keeps the caret where it was.
    if (!editor->isAncestorOf(QApplication::focusWidget()))
        FocusFirstControl(editor);
}

// Freed without running its close handlers. The deletion waits for the event loop because the request may come
// from inside the very window (a click in the channel table), but the window leaves the document area at once.
void TMainWindow::FreeEditorWindow(QMdiSubWindow* window)
{
    if (auto* editor = qobject_cast<TEditorWindow*>(window->widget())) {
        // Since close handlers are skipped, the eventFilter's Close branch never sees this window,
        // so its place is stored here.
        Places.Remember(*window, editor->objectName());
        Editors.remove(editor->objectName());
    }
    MdiArea->removeSubWindow(window);
    window->deleteLater();
}

void TMainWindow::CloseAllEditors()
{
    // The list is read again on each pass, because FreeEditorWindow removes the window at once;
    // the loop ends when none is left.
    while (!MdiArea->subWindowList().isEmpty())
        FreeEditorWindow(MdiArea->subWindowList().first());
}

void TMainWindow::ArrangeWindows(TCommand command)
{
    switch (command) {
    case TCommand::Cascade:
        MdiArea->cascadeSubWindows();
        break;
    case TCommand::TileHorizontally:
        TileWindows(MdiArea, true);
        break;
    case TCommand::TileVertically:
        TileWindows(MdiArea, false);
        break;
    case TCommand::ArrangeIcons:
        ArrangeIcons(MdiArea);
        break;
    case TCommand::CloseAll: {
        const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
        // CloseAll closes through close(), unlike CloseAllEditors, so each window's close handling
        // and the place-keeping Close filter run.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->close();
        break;
    }
    default:
        break;
    }
}

void TMainWindow::ExecuteCommand(TCommand command)
{
    // Every command first ends the edits in progress, so it works on the values the user has
    // typed.
    EndEdits();
    switch (command) {
    case TCommand::New:
        NewCommand();
        break;
    case TCommand::Open:
        OpenCommand();
        break;
    case TCommand::Save:
        SaveCommand();
        break;
    case TCommand::SaveAs:
        SaveAsCommand();
        break;
    case TCommand::Exit:
        // Exit goes through close(), so closeEvent asks about unsaved changes.
        close();
        break;
    case TCommand::BatchEdit:
    case TCommand::VfoEdit:
    case TCommand::ChannelTable:
    case TCommand::ChannelEdit:
    case TCommand::FmRadio:
    case TCommand::Vox:
    case TCommand::OptionalFunctions:
    case TCommand::RadioInfo:
    case TCommand::Dtmf:
    case TCommand::Scan:
        OpenEditor(command);
        break;
    case TCommand::ReadFromRadio:
        ReadCommand();
        break;
    case TCommand::WriteToRadio:
        ShowWriteWindow(this, Ports);
        break;
    case TCommand::PowerTest:
        ShowPowerTestWindow(this, Ports);
        break;
    case TCommand::OpenBackup:
        // Open Backup is the ordinary Open, with the same save question, starting in the backup
        // folder.
        OpenCommand(QString::fromStdString(BackupFolder(gAll)));
        break;
    case TCommand::VerifyAfterWrite:
        VerifyCommand();
        break;
    case TCommand::Model:
        ModelCommand();
        break;
    case TCommand::Port:
        ShowPortWindow(this, Ports);
        // The status bar is refreshed to show the port chosen in the dialog.
        RefreshStatus();
        break;
    case TCommand::Language:
        LanguageCommand();
        break;
    case TCommand::Cascade:
    case TCommand::TileHorizontally:
    case TCommand::TileVertically:
    case TCommand::ArrangeIcons:
    case TCommand::CloseAll:
        ArrangeWindows(command);
        break;
    case TCommand::ExportCsv:
        Csv->Export();
        break;
    case TCommand::ImportCsv:
        Csv->Import();
        break;
    case TCommand::About:
        AboutCommand();
        break;
    case TCommand::HelpTopics:
        HelpCommand();
        break;
    case TCommand::Print:
        // Print, preview and PDF get the current file name, which is empty for an unnamed data
        // set.
        PrintDataSet(this, DataFileName);
        break;
    case TCommand::PrintPreview:
        PreviewDataSet(this, DataFileName);
        break;
    case TCommand::ExportPdf:
        ExportPdf(this, DataFileName);
        break;
    default:
        break; // key function, test frequency: nothing to do
    }
}

// True when the caller may go on: the image was not modified, the user chose not to save, or it was saved.
// Cancel, Esc and closing the box keep the work and stop the caller.
bool TMainWindow::AskToSaveChanges()
{
    if (!gAll.Modified)
        return true;
    switch (Message(gLanguage.SaveProgram, TMessageKind::YesNoCancel)) {
    case TAnswer::Yes:
        // Yes returns the Save's result, so a failed save or a cancelled Save As also stops the
        // caller.
        return SaveCommand();
    case TAnswer::No:
        return true;
    default:
        return false;
    }
}

bool TMainWindow::NewCommand()
{
    if (!AskToSaveChanges())
        return false;
    DataFileName.clear();
    // ResetHistory comes after the modified flag is cleared, so the new data set is the saved
    // base. Any recovery copy of the earlier work is dropped.
    NewDataSet(gAll, gMacList);
    RefreshViews(TRefresh::ReopenTable);
    gAll.Modified = false;
    ResetHistory();
    Recovery->Discard();
    return true;
}

void TMainWindow::OfferRecovery()
{
    // Only a data set that was actually recovered is shown. It is unnamed and marked modified, so
    // the title shows the mark and closing asks to save.
    if (!Recovery->Offer())
        return;
    DataFileName.clear();
    RefreshViews(TRefresh::ReopenTable);
    gAll.Modified = true;
    ResetHistory();
}

void TMainWindow::OpenCommand(const QString& folder)
{
    if (!AskToSaveChanges())
        return;
    // An empty path means the dialog was cancelled.
    const QString path = AskOpenFileName(this, TFileType::Data, folder);
    if (!path.isEmpty())
        OpenFile(path);
}

void TMainWindow::OpenFile(const QString& path)
{
    // A CSV file's channels join the data set in hand, as File > Import CSV... brings them.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return Csv->ImportFile(path);
    const QString previous = DataFileName;
    // The name is set before reading. It stays on success, is cleared when the image is rejected,
    // and is put back when the file cannot be opened.
    DataFileName = path;
    std::string error;
    const TOpenResult result = OpenDataFile(gAll, gMacList, path.toStdString(), error, gLanguage);
    switch (result) {
    case TOpenResult::Ok:
    case TOpenResult::Incomplete:
    case TOpenResult::Oversized:
        RefreshViews(TRefresh::ReopenTable);
        gAll.Modified = false;
        ResetHistory();
        RememberFile(path);
        Recovery->Discard();
        // Incomplete and oversized files are still loaded; the warning comes after the views show
        // the data.
        if (result != TOpenResult::Ok)
            Message(error, TMessageKind::Warning);
        break;
    case TOpenResult::ModelUnknown:
    case TOpenResult::TooShort:
        DataFileName.clear();
        // The views are not rebuilt here, and the file name is dropped.
        Message(error, TMessageKind::Error);
        break;
    case TOpenResult::CannotOpen:
        // The image still belongs to the previous file: a later Save must not overwrite the unreadable one.
        DataFileName = previous;
        ShowFileError(error);
        break;
    }
    // The title and panels are refreshed on every outcome.
    RefreshStatus();
}

bool TMainWindow::WriteDataFile()
{
    std::string error;
    if (SaveDataFile(gAll, DataFileName.toStdString(), error)) {
        // Moving the saved point lets the history tell later edits and undos from the saved state.
        Steps.MarkSaved();
        Recovery->Discard();
        return true;
    }
    ShowFileError(error);
    return false;
}

bool TMainWindow::SaveCommand()
{
    // With no file yet, Save becomes Save As, and its result is returned.
    if (DataFileName.isEmpty())
        return SaveAsCommand();
    const bool saved = WriteDataFile();
    RefreshStatus();
    return saved;
}

// A new data set is offered a name of its own, a saved one its file's name. Cancelled, declined or failed,
// the document keeps the file it had.
bool TMainWindow::SaveAsCommand()
{
    const QString suggested = DataFileName.isEmpty() ? SuggestedFileName() : QFileInfo(DataFileName).absoluteFilePath();
    const QString chosen = AskSaveFileName(this, TFileType::Data, suggested);
    if (chosen.isEmpty())
        return false;
    // The extension is added before the existence check, so the question concerns the file really
    // written. Any answer but Yes cancels.
    const QString path = WithDataExtension(chosen);
    if (QFileInfo::exists(path) && Message(gLanguage.FileExists, TMessageKind::YesNo) != TAnswer::Yes)
        return false;
    // WriteDataFile reads DataFileName, so the new name is set first; the old one is kept for
    // restoring if the write fails.
    const QString before = std::exchange(DataFileName, path);
    const bool saved = WriteDataFile();
    if (saved)
        RememberFile(DataFileName);
    else
        DataFileName = before;
    RefreshStatus();
    return saved;
}

// A read replaces the whole data set, so unsaved changes are offered for saving first, as New and Open do.
void TMainWindow::ReadCommand()
{
    // The read window opens only after the save question lets it; a read that did not complete
    // changes nothing here.
    if (!AskToSaveChanges() || !ShowReadWindow(this, Ports))
        return;
    // The read image has no file. It is recorded as an undo step, so Undo brings the earlier data
    // set back, and the modified mark follows the history.
    DataFileName.clear();
    RefreshViews(TRefresh::ReopenTable);
    CommitEdit(gLanguage.ReadStep);
}

// The check item shows the choice; the settings file keeps it for the next start.
void TMainWindow::VerifyCommand()
{
    gAll.VerifyAfterWrite = !gAll.VerifyAfterWrite;
    // The check mark is set from the flag rather than toggled on its own, so the two cannot drift
    // apart.
    nVerify->setChecked(gAll.VerifyAfterWrite);
    KeepSettings();
}

void TMainWindow::ModelCommand()
{
    TModelWindow dialog(this);
    dialog.exec();
    // A cancelled model dialog changes nothing.
    if (!dialog.OkResult)
        return;
    // Only a modified data set is asked about, with Yes or No; declining keeps both the data and
    // the model choice as they were.
    if (gAll.Modified && Message(gLanguage.ClearData, TMessageKind::YesNo) != TAnswer::Yes)
        return;
    // The new model's empty data set replaces the channels as one undo step, so the data set keeps its file
    // and Undo brings the old channels back.
    NewDataSet(gAll, gMacList);
    RefreshViews(TRefresh::ReopenTable);
    CommitEdit(gLanguage.ModelStep);
}

// The unsaved state of the image survives a language change: the editors are rebuilt, the data is not touched.
void TMainWindow::LanguageCommand()
{
    TLanguageWindow dialog(this);
    dialog.exec();
    if (!dialog.Changed)
        return;
    // Message texts and Qt's own translations are loaded before ApplyLanguage, which uses them for
    // the widgets.
    LoadMessageTexts(gLanguage, gAll, gAll.LanguageName);
    UseQtTranslations(gAll.LanguageName);
    ApplyLanguage(this, true);
    UpdateUndoActions();
    RefreshStatus();
    // The editors are rebuilt in the new language, and the tree's texts are copied from the
    // already translated tooltips. Only the channel table reopens.
    CloseAllEditors();
    SetTreeTexts();
    OpenEditor(TCommand::ChannelTable);
}

void TMainWindow::AboutCommand()
{
    TAboutWindow dialog(this);
    // About is modal; the call returns when the box closes.
    dialog.exec();
}

// The manual stays open beside the work, so it is not modal.
void TMainWindow::HelpCommand()
{
    if (!Help)
        Help = new THelpWindow(this);
    Help->ShowManual();
    Help->show();
    Help->raise();
    Help->activateWindow();
}

void TMainWindow::cxTreeDblClick(const QPoint& position)
{
    QTreeWidgetItem* node = cxTree->itemAt(position);
    // Only a double click on a selected node runs its command; the stored tag is turned back into
    // the command.
    if (node && node->isSelected())
        ExecuteCommand(static_cast<TCommand>(node->data(0, kStateIndexRole).toInt()));
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxTree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        cxTreeDblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The double click is consumed, so the tree does no default handling of it.
        return true;
    }
    // An editor window the user closes leaves its place for the next time it opens.
    if (event->type() == QEvent::Close)
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched); window && window->widget())
            Places.Remember(*window, window->widget()->objectName());
    return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Anything but a single local data or CSV file is left unaccepted, so the drop is refused.
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// A dropped data file is opened as File > Open opens it; a CSV list is imported into the data set in hand.
void TMainWindow::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    EndEdits();
    // A CSV list is imported without the save question, since the data set in hand stays.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) || AskToSaveChanges())
        OpenFile(path);
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    // The window's close button comes here without the dispatcher: a value still being typed counts too.
    EndEdits();
    // With nothing to lose the program ends at once; with unsaved changes the save question is the one
    // question, its Cancel the way back.
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    // Windows still open when the program ends have their places stored before the places are
    // saved.
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (window->widget())
            Places.Remember(*window, window->widget()->objectName());
    std::string error;
    // A failure to save the places is reported, but closing goes on.
    if (!Places.Save(*this, error))
        ShowFileError(error);
    KeepSettings();
    Timer->stop();
    // The user has already decided about the unsaved work, so the recovery copy is dropped.
    Recovery->Discard();
    event->accept();
}
