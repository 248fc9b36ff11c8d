// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user would: start-up, file commands with their questions, the tree, the
// editor windows and the language change.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "core/files/SettingsFile.h"
#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "gui/channels/ChannelTableWindow.h"
#include "gui/kit/EditorWindow.h"
#include "gui/kit/Grid.h"
#include "gui/kit/MessageBox.h"
#include "gui/main/LanguageWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ModelWindow.h"
#include "helpers/ModalHelper.h"
#include "helpers/TestSupport.h"

namespace
{

// This is the exact question New, Open and Exit ask while the image holds unsaved changes. Several
// tests compare the recorded message texts against it.
const QString kSaveQuestion = QStringLiteral("Do you wish to save the changes?");

// Puts channel 5 in use, as typing a frequency into its row would.
void EditChannel5()
{
    // A receive frequency alone makes channel 5 count as used for IsChannelUsed. Modified is set
    // as well, so the file commands treat the image as unsaved.
    std::string text = "145.5";
    SetChannelField(gAll, 5, TChannelField::RxFrequency, text);
    gAll.Modified = true;
}

int EditorCount(const TMainWindow& frm)
{
    // subWindowList includes minimized subwindows, so the count covers every open editor.
    return static_cast<int>(frm.MdiArea->subWindowList().size());
}

void DoubleClickNode(TMainWindow& frm, QTreeWidgetItem* node)
{
    // The centre of the node's rectangle, in viewport coordinates. The global position for the
    // event is mapped from it.
    const QPoint at = frm.cxTree->visualItemRect(node).center();
    QMouseEvent event(QEvent::MouseButtonDblClick, at, frm.cxTree->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The event goes straight to the viewport with no mouse press before it, so the tree's current
    // item stays whatever the test set.
    QApplication::sendEvent(frm.cxTree->viewport(), &event);
}

void ChooseLanguage(TMainWindow& frm, int number)
{
    // The handler is armed before the command opens the modal dialog. number is the index of the
    // radio button to check.
    WhenModal<TLanguageWindow>([number](TLanguageWindow* dialog) {
        dialog->cxLangs[number]->setChecked(true);
        dialog->btnOk->click();
    });
    frm.ExecuteCommand(TCommand::Language);
}

// Band 2 switched off in the model dialog, then OK.
void ChooseBand1Only(TMainWindow& frm)
{
    // Rows[1] is the second band's row. Unchecking its use box leaves only band 1.
    WhenModal<TModelWindow>([](TModelWindow* dialog) {
        dialog->Rows[1].cxUse->setChecked(false);
        dialog->btnOk->click();
    });
    frm.ExecuteCommand(TCommand::Model);
}

} // namespace

class TestMainFrm : public QObject
{
    Q_OBJECT

  private:
    // This is the folder InitTestState returns. SysInfo.Ini is read from and written to it.
    QString AppDir;
    // One temporary folder serves the whole test object, so files survive from one test to the
    // next. Tests that expect a fresh file remove or truncate it first.
    QTemporaryDir Files;

  private slots:
    // COM1 stands for a present device whatever serial ports the machine has, so the status bar names it plainly.
    void init()
    {
        AppDir = InitTestState();
        // Writing a [Ports] entry that maps COM1 to an existing file makes COM1 count as present.
        // This does not depend on the machine's real serial ports.
        const QString cable = Files.filePath(QStringLiteral("cable"));
        QFile settings(AppDir + QStringLiteral("SysInfo.Ini"));
        // Truncate discards any settings that an earlier test's exit wrote.
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(("[Ports]\nCOM1=" + cable + "\n").toUtf8());
        QFile device(cable);
        // Opening for writing creates the empty cable file. The QFile destructor closes it at the
        // end of init.
        QVERIFY(device.open(QIODevice::WriteOnly));
    }

    void startUpShowsNewImageAndStatus()
    {
        TMessageRecorder recorder;
        // The port is set in lower case, yet the status bar below shows it as COM1.
        gAll.ComPort = "com1";
        TMainWindow frm;
        frm.show();
        QVERIFY(recorder.Shown.isEmpty());
        QCOMPARE(frm.windowTitle(), QStringLiteral("Untitled[*] - QB-H52"));
        QVERIFY(!frm.isWindowModified());
        QVERIFY(frm.DataFileName.isEmpty());
        QVERIFY(!gAll.Modified);
        QCOMPARE(frm.Panels[0]->text(), QStringLiteral("Read from the radio or open a file to start"));
        // The date and time panels change from run to run, so only their shapes are checked:
        // yyyy/MM/dd and hh:mm:ss.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(frm.Panels[1]->text()).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(frm.Panels[2]->text()).hasMatch());
        QCOMPARE(frm.Panels[3]->text(), QStringLiteral("Port: COM1"));
        QCOMPARE(frm.Panels[4]->text(), QStringLiteral("QB-H52"));
        // With both bands in use, the band panel lists two ranges separated by a slash. With band
        // 2 off, only the first range remains, as modelChangeBuildsNewImage checks.
        QCOMPARE(frm.Panels[5]->text(), QStringLiteral("400.00000 - 480.00000/136.00000 - 174.00000MHz"));
        // The image is the New content: model identification block and no channel in use.
        QCOMPARE(gAll.Image[kModelIdent], uint8_t('P'));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&gAll.Image[kModelIdent + 1]), 4), QByteArray("LP47"));
        QVERIFY(!IsChannelUsed(gAll, 1));
        // Exactly the channel table is open.
        QCOMPARE(EditorCount(frm), 1);
        // Editor finds an open editor by its object name; fChsInfo is the channel table.
        QVERIFY(frm.Editor(QStringLiteral("fChsInfo")));
    }

    void startUpMenusAndTree()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        QVERIFY(!frm.nKey->isVisible());
        QVERIFY(!frm.E10->isVisible());
        QVERIFY(frm.nWindow->menuAction()->isVisible()); // Cascade and Tile are offered
        QVERIFY(frm.T1->isVisible());
        QVERIFY(frm.nLanguage->isVisible());
        QCOMPARE(frm.N1->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        // Exit and Save As keep away from the keys every user presses for Cut and Select All.
        QCOMPARE(frm.nExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(frm.A1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        // Every shortcut of every File menu action is checked, not just the primary one.
        for (const QAction* action : frm.nFile->actions())
            for (const QKeySequence& key : action->shortcuts())
                QVERIFY2(key != QKeySequence(QStringLiteral("Ctrl+X")) && key != QKeySequence(QStringLiteral("Ctrl+A")),
                         qPrintable(action->objectName()));
        QTreeWidgetItem* root = frm.cxTree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("QB-H52"));
        QVERIFY(root->isSelected());
        QVERIFY(root->isExpanded());
        const QStringList pages = {"Radio Information", "Freq. Information", "Channel Information", "FM Information",
                                   "VOX Function",      "Scan Information",  "Optional Function",   "DTMF Function"};
        // The count is compared first, so a missing or extra page fails before the texts are
        // compared in order.
        QCOMPARE(root->childCount(), static_cast<int>(pages.size()));
        for (int i = 0; i < root->childCount(); ++i)
            QCOMPARE(root->child(i)->text(0), pages[i]);
    }

    // Save with a name typed without extension, then New and Open bring the channel back.
    void saveNewOpenRoundTrip()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        const QString typed = Files.filePath(QStringLiteral("round"));
        // The name was typed without an extension, so Save must append .dat to it.
        const QString path = typed + QStringLiteral(".dat");
        // The file is removed first, so the file read later can only have come from this save.
        QFile::remove(path);
        // The queued name answers the next file dialog. The document has no file name yet, so Save
        // has to ask for one.
        recorder.QueueFileName(typed);
        frm.ExecuteCommand(TCommand::Save);
        QCOMPARE(frm.DataFileName, path);
        QCOMPARE(frm.windowTitle(), QStringLiteral("round.dat[*] - QB-H52"));
        QVERIFY(!frm.isWindowModified());
        QVERIFY(!gAll.Modified);
        const QByteArray saved = ReadFile(path);
        // A saved image is always 4768 bytes; the fake file in openRejectsUnknownModel uses the
        // same size.
        QCOMPARE(saved.size(), 4768);
        QCOMPARE(saved.left(16), QByteArray("PLP47LP47    \xFF\xFF\xFF", 16));

        // The save cleared Modified, so New asks nothing; it drops the file name and empties
        // channel 5.
        frm.ExecuteCommand(TCommand::New);
        QVERIFY(recorder.Shown.isEmpty());
        QVERIFY(frm.DataFileName.isEmpty());
        QVERIFY(!IsChannelUsed(gAll, 5));

        recorder.QueueFileName(path);
        // Open must bring channel 5 back unmodified, keep only the table open, and show no
        // message.
        frm.ExecuteCommand(TCommand::Open);
        QVERIFY(IsChannelUsed(gAll, 5));
        QVERIFY(!gAll.Modified);
        QCOMPARE(frm.DataFileName, path);
        QCOMPARE(EditorCount(frm), 1);
        QVERIFY(recorder.Shown.isEmpty());
    }

    // With DataFileName already set, Save writes straight to that file. The second Save, made with
    // nothing changed, also opens no dialog.
    void saveWithNameNeverAsks()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        const QString path = Files.filePath(QStringLiteral("named.dat"));
        frm.DataFileName = path;
        EditChannel5();
        frm.ExecuteCommand(TCommand::Save);
        frm.ExecuteCommand(TCommand::Save);
        QCOMPARE(recorder.FileDialogs, 0);
        QVERIFY(recorder.Shown.isEmpty());
        QCOMPARE(ReadFile(path).size(), 4768);
        QVERIFY(!gAll.Modified);
    }

    void saveTakesAnEditStillBeingTyped()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        frm.ExecuteCommand(TCommand::FmRadio);
        auto* fm = frm.Editor(QStringLiteral("fFmFun"));
        QVERIFY(fm);
        auto* box = fm->findChild<QLineEdit*>(QStringLiteral("cxRx"));
        QVERIFY(box);
        // The text is typed but the focus never leaves the box and Enter is never pressed. Save
        // itself must commit the pending edit, or the old frequency would be written.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("100.5"));
        const QString path = Files.filePath(QStringLiteral("typing.dat"));
        frm.DataFileName = path;
        frm.ExecuteCommand(TCommand::Save);
        const QByteArray saved = ReadFile(path);
        QCOMPARE(saved.size(), 4768);
        // The current FM frequency (FM channel 32) in 25 kHz units: 100.5 MHz is 4020.
        const int offset = 0x1050 + 2 * 31;
        QCOMPARE(static_cast<uint8_t>(saved[offset]) | static_cast<uint8_t>(saved[offset + 1]) << 8, 4020);
    }

    // Save As offers the file's own name; replacing another file asks first. Declined or cancelled, the
    // document keeps the file it had.
    void saveAsOverExistingFileAsks_data()
    {
        // chosen: whether the file dialog returns the existing file. answer: the reply to the
        // replace question. written: whether the file should end up holding the image.
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("replace") << true << TAnswer::Yes << true;
        QTest::newRow("keep") << true << TAnswer::No << false;
        // In the cancelled row no question is asked, so the answer is never used.
        QTest::newRow("dialog cancelled") << false << TAnswer::Ok << false;
    }

    void saveAsOverExistingFileAsks()
    {
        QFETCH(bool, chosen);
        QFETCH(TAnswer, answer);
        QFETCH(bool, written);
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        const QString path = Files.filePath(QStringLiteral("existing.dat"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("old");
        }
        const QString other = Files.filePath(QStringLiteral("other.dat"));
        // The document is named other.dat, so the Save As dialog must start at that name, as
        // FileDialogStarts checks.
        frm.DataFileName = other;
        EditChannel5();
        // An empty name stands for a cancelled file dialog.
        recorder.QueueFileName(chosen ? path : QString());
        if (chosen)
            recorder.QueueAnswer(answer);
        frm.ExecuteCommand(TCommand::SaveAs);
        QCOMPARE(recorder.FileDialogs, 1);
        QCOMPARE(recorder.FileDialogStarts, QStringList{other});
        QCOMPARE(recorder.Texts(),
                 chosen ? QStringList{QStringLiteral("The file already exists. Replace it?")} : QStringList());
        if (chosen)
            QCOMPARE(recorder.Shown[0].Caption, QStringLiteral("Confirmation"));
        // Three bytes means the old file was left untouched.
        QCOMPARE(ReadFile(path).size(), written ? 4768 : 3);
        // When the user declines or cancels, the image stays modified and keeps the name it had.
        QCOMPARE(gAll.Modified, !written);
        QCOMPARE(frm.DataFileName, written ? path : other);
    }

    // A write that fails names the system's reason, keeps the image marked modified and leaves no file name.
    void failedSaveReportsReason()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        // The folder does not exist, so creating the file fails and the system's error text is
        // available.
        recorder.QueueFileName(Files.filePath(QStringLiteral("missing-folder/x.dat")));
        // SaveCommand is called directly so its false result on failure can be checked.
        QVERIFY(!frm.SaveCommand());
        QCOMPARE(recorder.Shown.size(), 1);
        QVERIFY(recorder.Shown[0].Text.startsWith(QStringLiteral("Cannot create file \"")));
        QVERIFY(recorder.Shown[0].Text.contains(QStringLiteral("No such file or directory")));
        QVERIFY(gAll.Modified);
        QVERIFY(frm.DataFileName.isEmpty());
        QCOMPARE(frm.windowTitle(), QStringLiteral("Untitled[*] - QB-H52"));
    }

    // Yes to "save the changes?" and then no save: New and Open leave the unsaved image alone.
    void newAndOpenStopWhenTheSaveDoesNotHappen_data()
    {
        // command holds a TCommand value as an int: 1 runs New and 2 runs Open, as the row names
        // say.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("saveTo");
        QTest::newRow("new, dialog cancelled") << 1 << QString();
        QTest::newRow("open, dialog cancelled") << 2 << QString();
        QTest::newRow("new, write fails") << 1 << QStringLiteral("missing-folder/x.dat");
        QTest::newRow("open, write fails") << 2 << QStringLiteral("missing-folder/x.dat");
    }

    void newAndOpenStopWhenTheSaveDoesNotHappen()
    {
        QFETCH(int, command);
        QFETCH(QString, saveTo);
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        // The first queued name answers the save dialog: empty means cancelled, and a missing
        // folder makes the write fail. The second name would answer an open dialog that must never
        // appear. No answer is queued, and the save question is answered Yes.
        recorder.QueueFileName(saveTo.isEmpty() ? QString() : Files.filePath(saveTo));
        recorder.QueueFileName(Files.filePath(QStringLiteral("never-opened.dat")));
        frm.ExecuteCommand(static_cast<TCommand>(command));
        // Only the first message is compared. In the write-fail rows an error message follows it.
        QCOMPARE(recorder.Shown[0].Text, kSaveQuestion);
        QCOMPARE(recorder.FileDialogs, 1); // the save dialog only: no open dialog followed
        QVERIFY(IsChannelUsed(gAll, 5));
        QVERIFY(gAll.Modified);
    }

    void newWithoutSavingDropsTheChanges()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        // Answering No drops the changes, so New goes ahead without any file dialog.
        recorder.QueueAnswer(TAnswer::No);
        frm.ExecuteCommand(TCommand::New);
        QCOMPARE(recorder.Texts(), QStringList{kSaveQuestion});
        QCOMPARE(recorder.FileDialogs, 0);
        QVERIFY(!IsChannelUsed(gAll, 5));
        QVERIFY(!gAll.Modified);
    }

    void openRejectsUnknownModel()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        const QString path = Files.filePath(QStringLiteral("lp47-lower.dat"));
        // This is a full-size file whose first five bytes differ from a saved header only in
        // letter case, so the model check must compare case exactly.
        QByteArray bytes(4768, '\0');
        bytes.replace(0, 5, "Plp47");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        frm.DataFileName = Files.filePath(QStringLiteral("before.dat"));
        EditChannel5();
        // Answering No to the save question lets Open go on to its file dialog.
        recorder.QueueAnswer(TAnswer::No);
        recorder.QueueFileName(path);
        frm.ExecuteCommand(TCommand::Open);
        QCOMPARE(recorder.Texts(), (QStringList{kSaveQuestion, QStringLiteral("Wrong model type.")}));
        QCOMPARE(recorder.Shown[1].Kind, TMessageKind::Error);
        QCOMPARE(recorder.Shown[1].Caption, QStringLiteral("Error"));
        // Unlike an unreadable file, a wrong model clears the file name, while the edited image
        // and its Modified flag stay.
        QVERIFY(frm.DataFileName.isEmpty());
        QVERIFY(IsChannelUsed(gAll, 5));
        QVERIFY(gAll.Modified);
    }

    // A file that cannot be read leaves the document as it was, its file name included, so that a later Save
    // cannot overwrite the unreadable file with this image.
    void openOfUnreadableFileKeepsTheDocument()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        const QString before = Files.filePath(QStringLiteral("before.dat"));
        frm.DataFileName = before;
        // The image is unmodified, so no save question comes first; the only message is the read
        // error.
        recorder.QueueFileName(Files.filePath(QStringLiteral("does-not-exist.dat")));
        frm.ExecuteCommand(TCommand::Open);
        QCOMPARE(recorder.Shown.size(), 1);
        QVERIFY(recorder.Shown[0].Text.startsWith(QStringLiteral("Cannot open file \"")));
        QCOMPARE(frm.DataFileName, before);
    }

    void exitCancelledKeepsRunning()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        // COM9 is set only to show whether the settings were written. A cancelled exit must not
        // write them.
        gAll.ComPort = "COM9";
        recorder.QueueAnswer(TAnswer::Cancel);
        QVERIFY(!frm.close());
        QVERIFY(frm.isVisible());
        QCOMPARE(recorder.Texts(), QStringList{kSaveQuestion});
        QVERIFY(!ReadFile(AppDir + QStringLiteral("SysInfo.Ini")).contains("COM9"));
    }

    // A program started without a settings file of its own leaves one with the defaults. With nothing to lose
    // it asks nothing.
    void exitWritesTheSettings()
    {
        // Only [Ports] exists in the settings file written by init, so loading leaves the defaults
        // in place, and exit writes them out under [SysInfo].
        LoadSettings(gAll);
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        // Nothing is modified, so close succeeds without a question.
        QVERIFY(frm.close());
        QVERIFY(recorder.Shown.isEmpty());
        const QByteArray settings = ReadFile(AppDir + QStringLiteral("SysInfo.Ini"));
        QVERIFY(settings.contains("[SysInfo]"));
        QVERIFY(settings.contains("Com=COM1"));
        QVERIFY(settings.contains("Language_ID=0"));
        // SN_Start is written with an empty value, so a newline follows the equals sign directly.
        QVERIFY(settings.contains("SN_Start=\n"));
        QVERIFY(settings.contains("SN_Index=0"));
        QVERIFY(settings.contains("SN_NumS=1"));
    }

    void exitStopsWhenTheSaveDoesNotHappen()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        QVERIFY(!frm.close()); // Yes, then the save dialog is cancelled
        QVERIFY(frm.isVisible());
        QCOMPARE(recorder.Texts(), QStringList{kSaveQuestion});
        QVERIFY(gAll.Modified);

        const QString path = Files.filePath(QStringLiteral("on-exit.dat"));
        QFile::remove(path);
        // The second close again answers Yes. The queued name now lets the save happen, and the
        // window closes.
        recorder.QueueFileName(path);
        QVERIFY(frm.close());
        QCOMPARE(ReadFile(path).size(), 4768);
    }

    void modelChangeDeclinedKeepsTheImage()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        // Declining the clear still applies the band choice. The mask goes from 0x05 to 0x01,
        // while channel 5 and the unsaved state stay.
        recorder.QueueAnswer(TAnswer::No);
        ChooseBand1Only(frm);
        QCOMPARE(recorder.Texts(), QStringList{QStringLiteral("Do you wish to clear the data?")});
        QCOMPARE(gAll.BandMask, uint8_t(0x01));
        QVERIFY(IsChannelUsed(gAll, 5));
        QVERIFY(gAll.Modified);
    }

    // The cleared data set of the new bands is one undo step: no save question, and Undo brings the channels,
    // the bands and their texts back.
    void modelChangeIsOneUndoStep()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        frm.DataFileName = Files.filePath(QStringLiteral("model.dat"));
        EditChannel5();
        // CommitEdit records the channel edit as its own undo step, so the model change lands on
        // top of it.
        frm.CommitEdit("Edit CH-005 RX Frequency");
        // With no answer queued, the clear question is answered Yes.
        ChooseBand1Only(frm); // Clear Data: Yes
        QCOMPARE(recorder.Texts(), QStringList{QStringLiteral("Do you wish to clear the data?")});
        QVERIFY(!IsChannelUsed(gAll, 5));
        QCOMPARE(frm.nUndo->text(), QStringLiteral("&Undo Model Information"));
        // The file name is kept and no save question is asked; the change is an ordinary undoable
        // edit.
        QCOMPARE(frm.DataFileName, Files.filePath(QStringLiteral("model.dat")));
        frm.UndoCommand();
        QVERIFY(IsChannelUsed(gAll, 5));
        // Undo restores the mask to 0x05 together with the band panel's two ranges.
        QCOMPARE(gAll.BandMask, uint8_t(0x05));
        QCOMPARE(frm.Panels[5]->text(), QStringLiteral("400.00000 - 480.00000/136.00000 - 174.00000MHz"));
        // After the undo the image is still modified, because the channel 5 edit itself was never
        // saved.
        QVERIFY(gAll.Modified);
    }

    void modelChangeBuildsNewImage()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        ChooseBand1Only(frm);
        QVERIFY(recorder.Shown.isEmpty());
        QVERIFY(gAll.Modified);
        QCOMPARE(frm.Panels[5]->text(), QStringLiteral("400.00000 - 480.00000MHz"));
        // The new image also carries the new band mask in its model identification block.
        QCOMPARE(gAll.Image[kModelIdent + 6], uint8_t(0x01));
    }

    void treeDoubleClickOpensOnlyTheSelectedNode()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        // Starting with no editors open makes the counts below exact.
        frm.CloseAllEditors();
        QTreeWidgetItem* root = frm.cxTree->topLevelItem(0);
        // child(2) is Channel Information, following the page order checked in
        // startUpMenusAndTree.
        QTreeWidgetItem* channels = root->child(2);
        DoubleClickNode(frm, channels); // the root is selected, not this node
        QCOMPARE(EditorCount(frm), 0);
        // Once the node is current, the same double click opens the channel table.
        frm.cxTree->setCurrentItem(channels);
        DoubleClickNode(frm, channels);
        QCOMPARE(EditorCount(frm), 1);
        QVERIFY(frm.Editor(QStringLiteral("fChsInfo")));
        frm.cxTree->setCurrentItem(root);
        // A double click on the root opens the radio information editor, fInfoMsg.
        DoubleClickNode(frm, root);
        QVERIFY(frm.Editor(QStringLiteral("fInfoMsg")));
    }

    void editorOpensOnceAndIsRestored()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        frm.CloseAllEditors();
        frm.ExecuteCommand(TCommand::ChannelEdit);
        // The table is opened after the channel editor, so it is the last subwindow in the list.
        frm.ExecuteCommand(TCommand::ChannelTable);
        TEditorWindow* table = frm.Editor(QStringLiteral("fChsInfo"));
        QVERIFY(table);
        QCOMPARE(EditorCount(frm), 2);
        QMdiSubWindow* window = frm.MdiArea->subWindowList().last();
        // While the table is minimized, asking for it again must restore and activate the same
        // window rather than open a second one.
        window->showMinimized();
        frm.ExecuteCommand(TCommand::ChannelTable);
        QCOMPARE(frm.Editor(QStringLiteral("fChsInfo")), table);
        QCOMPARE(EditorCount(frm), 2);
        QVERIFY(!window->isMinimized());
        QCOMPARE(frm.MdiArea->activeSubWindow(), window);

        window->close();
        // Closing deletes the subwindow later, so the check polls until Editor no longer finds the
        // table.
        QTRY_VERIFY(!frm.Editor(QStringLiteral("fChsInfo")));
        frm.ExecuteCommand(TCommand::ChannelTable);
        QVERIFY(frm.Editor(QStringLiteral("fChsInfo")));
    }

    void rebuildingTheViewsLeavesOnlyTheTable()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        for (TCommand command : {TCommand::ChannelEdit, TCommand::FmRadio, TCommand::RadioInfo})
            frm.ExecuteCommand(command);
        // The QPointer turns null once the old table is destroyed.
        QPointer<TEditorWindow> oldTable = frm.Editor(QStringLiteral("fChsInfo"));
        // ReopenTable closes every editor and opens a new table, so one subwindow remains and it
        // is a different object.
        frm.RefreshViews(TRefresh::ReopenTable);
        QCOMPARE(EditorCount(frm), 1);
        QVERIFY(frm.Editor(QStringLiteral("fChsInfo")) != oldTable);
        QTRY_VERIFY(oldTable.isNull());
    }

    void refreshReachesTheOpenTable()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        auto* table = qobject_cast<TChannelTableWindow*>(frm.Editor(QStringLiteral("fChsInfo")));
        QVERIFY(table);
        EditChannel5();
        gAll.CurrentChannel = 5;
        // The table has not yet been told about the edit, so the cell is still empty.
        QCOMPARE(table->gvChs->Text(2, 6), QString());
        // CurrentRow redraws the row of gAll.CurrentChannel, which is 5 here, and picks up the new
        // frequency.
        frm.RefreshViews(TRefresh::CurrentRow);
        QCOMPARE(table->gvChs->Text(2, 6), QStringLiteral("145.50000"));
    }

    // A batch run changes the image even when no table is open to show it: the change must still be saved.
    void batchWithoutTheTableMarksTheImageModified()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        frm.CloseAllEditors();
        frm.ExecuteCommand(TCommand::BatchEdit);
        TEditorWindow* batch = frm.Editor(QStringLiteral("fBatch"));
        QVERIFY(batch);
        QCOMPARE(EditorCount(frm), 1);
        QVERIFY(!gAll.Modified);
        // Confirming with the batch window's defaults fills channels up to and including 128, and
        // records one undo step named for the batch.
        batch->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QVERIFY(gAll.Modified);
        QVERIFY(IsChannelUsed(gAll, 128));
        QCOMPARE(frm.nUndo->text(), QStringLiteral("&Undo Batch Channel Edit"));
    }

    void commandsWithoutActionDoNothing()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        // Key function, help topics, test frequency, and a tag no command has.
        for (int tag : {17, 60, 181, 99})
            frm.ExecuteCommand(static_cast<TCommand>(tag));
        // Nothing may be shown, no dialog opened, no editor added, and the Modified flag must stay
        // as it was.
        QVERIFY(recorder.Shown.isEmpty());
        QCOMPARE(recorder.FileDialogs, 0);
        QCOMPARE(EditorCount(frm), 1);
        QVERIFY(gAll.Modified);
    }

    void viewEntriesToggleThePanels()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        // Each View entry toggles its panel. nCool's check mark follows the tool bar, T4 hides and
        // shows the tree, and the TreeHide button also hides it.
        frm.nCool->trigger();
        QVERIFY(!frm.pBar->isVisible());
        QVERIFY(!frm.nCool->isChecked());
        frm.nBar->trigger();
        QVERIFY(!frm.MainBar->isVisible());
        frm.T4->trigger();
        QVERIFY(!frm.pTree->isVisible());
        frm.T4->trigger();
        QVERIFY(frm.pTree->isVisible());
        frm.TreeHide->click();
        QVERIFY(!frm.pTree->isVisible());
    }

    void languageChangeToChineseAndBack()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        EditChannel5();
        frm.ExecuteCommand(TCommand::ChannelEdit);
        ChooseLanguage(frm, 1);
        QCOMPARE(gAll.LanguageName, std::string("Chinese"));
        QCOMPARE(frm.N1->text(), QStringLiteral("新建(&N)"));
        QCOMPARE(frm.nFile->title(), QStringLiteral("文件(&F)"));
        QCOMPARE(frm.tbSave->toolTip(), QStringLiteral("保存"));
        QCOMPARE(frm.cxTree->topLevelItem(0)->child(0)->text(0), QStringLiteral("电台信息"));
        QCOMPARE(frm.Panels[3]->text(), QStringLiteral("端口：COM1"));
        // The language change reopens the views, so the channel editor is gone and only the table
        // remains.
        QCOMPARE(EditorCount(frm), 1);
        QVERIFY(frm.Editor(QStringLiteral("fChsInfo")));
        // The unsaved channel is still offered for saving.
        QVERIFY(gAll.Modified);
        // Cancel keeps the window open. The question it answers is asked with the Chinese caption
        // and text.
        recorder.QueueAnswer(TAnswer::Cancel);
        QVERIFY(!frm.close());
        QCOMPARE(recorder.Shown.last().Caption, QStringLiteral("确认"));
        QCOMPARE(recorder.Shown.last().Text, QStringLiteral("是否保存更改？"));

        ChooseLanguage(frm, 0);
        QCOMPARE(frm.N1->text(), QStringLiteral("&New"));
        QCOMPARE(frm.nFile->title(), QStringLiteral("&File"));
        QCOMPARE(frm.cxTree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Radio Information"));
        QCOMPARE(frm.Panels[3]->text(), QStringLiteral("Port: COM1"));
        // The program's message texts are back in English too, not just the menus.
        QCOMPARE(gLanguage.SaveProgram, std::string("Do you wish to save the changes?"));
    }

    void choosingTheCurrentLanguageChangesNothing()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        frm.ExecuteCommand(TCommand::ChannelEdit);
        // Choosing the language already in use reopens nothing: both editors stay open and the
        // index stays 0.
        ChooseLanguage(frm, 0);
        QCOMPARE(EditorCount(frm), 2);
        QCOMPARE(gAll.LanguageIndex, 0);
    }
};

QTEST_MAIN(TestMainFrm)
#include "tst_MainWindow.moc"
