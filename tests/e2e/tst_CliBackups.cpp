// SPDX-License-Identifier: GPL-3.0-or-later
// qbh52-cli read keeps a backup of every read, and write previews against the newest one, as a script runs
// them against the virtual radio on a pseudo-terminal.
#include <QTemporaryDir>
#include <QtTest>

#include "core/files/DataFile.h"
#include "core/model/ChannelCodec.h"
#include "e2e/CliRun.h"
#include "e2e/VirtualRadio.h"

class TestCliBackups : public QObject
{
    Q_OBJECT

  private:
    // One temporary folder serves every slot, and each test picks its own home or file name inside
    // it so backups of different tests never mix.
    QTemporaryDir Folder;

  private slots:
    void readKeepsABackupEqualToTheSavedFile()
    {
        TAppState all;
        TModelCatalogue list;
        FreshCliState(all, list);
        TVirtualRadio radio(ScrambledMemory(all, 21));
        QVERIFY(radio.Serving());
        const QString home = Folder.filePath("read-home");
        const QString out = Folder.filePath("read.dat");
        // RunCliIn runs the CLI with the given home folder, and BackupsIn lists the backups kept
        // under it.
        const TCliResult run = RunCliIn(home, {"read", "--port", radio.Path, out});
        QVERIFY2(run.ExitCode == 0, qPrintable(run.Errors));
        const QStringList backups = BackupsIn(home);
        QCOMPARE(backups.size(), 1);
        QVERIFY(
            QFileInfo(backups[0]).fileName().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d{6}_.+\\.dat$")));
        // The backup holds the same bytes as the saved file, and its path is reported on the error
        // stream.
        QCOMPARE(FileBytes(backups[0]), FileBytes(out));
        QVERIFY2(run.Errors.contains("Backup saved: " + backups[0]), qPrintable(run.Errors));
    }

    // Bad input and faults: each gives its message, and the read's file and backup exist only after a sound read.
    void faultsAroundTheReadKeepWhatIsSound_data()
    {
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<bool>("homeIsAFile");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("backups");
        // A radio answering for the wrong block fails the read with exit code 1, no output file
        // and no backup.
        QTest::newRow("the radio answers for the next block")
            << QStringList{"--next-block", "40"} << false << 1
            << "answered for another block or with another length: asked 52 02 80 10, answered 57 02 90 10." << 0;
        // A home that is a plain file blocks the backup folder, yet the read still exits 0 and
        // keeps its file.
        QTest::newRow("the backups folder cannot be made")
            << QStringList() << true << 0 << "qbh52-cli: Backup failed: Cannot create folder" << 0;
    }

    void faultsAroundTheReadKeepWhatIsSound()
    {
        QFETCH(QStringList, radioOptions);
        QFETCH(bool, homeIsAFile);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(int, backups);
        TAppState all;
        TModelCatalogue list;
        FreshCliState(all, list);
        TVirtualRadio radio(ScrambledMemory(all, 22), radioOptions);
        QVERIFY(radio.Serving());
        const QString home = Folder.filePath(QTest::currentDataTag());
        // An empty file is made at the home path; QFile closes it when it goes out of scope.
        if (homeIsAFile) {
            QFile file(home);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString out = Folder.filePath(QString(QTest::currentDataTag()) + ".dat");
        const TCliResult run = RunCliIn(home, {"read", "--port", radio.Path, out});
        QCOMPARE(run.ExitCode, exitCode);
        QVERIFY2(run.Errors.contains(message), qPrintable(run.Errors));
        // The output file exists exactly when the run exits 0.
        QCOMPARE(QFile::exists(out), exitCode == 0);
        QCOMPARE(BackupsIn(home).size(), backups);
    }

    // The preview compares with the newest backup of the radio; --dry-run writes nothing.
    void dryRunPrintsThePreviewAndWritesNothing()
    {
        TAppState all;
        TModelCatalogue list;
        FreshCliState(all, list);
        // The radio's starting memory is kept so the end of the test can prove nothing reached it.
        const std::vector<uint8_t> memory(all.Image.begin(), all.Image.end());
        TVirtualRadio radio(memory);
        QVERIFY(radio.Serving());
        const QString home = Folder.filePath("preview-home");
        const QString in = Folder.filePath("preview.dat");
        std::string error;
        QVERIFY(SaveDataFile(all, in.toStdString(), error));
        // With no port and no backup yet under this home, the dry run only says there is nothing
        // to compare with, and exits 0.
        TCliResult run = RunCliIn(home, {"write", "--dry-run", in});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out, QString("There is no earlier read of this radio to compare the write with.\n"));

        // The real read makes the backup and overwrites preview.dat with what was read, so adding
        // channel 12 afterwards is the only change.
        QCOMPARE(RunCliIn(home, {"read", "--port", radio.Path, in}).ExitCode, 0);
        QVERIFY(OpenDataFile(all, list, in.toStdString(), error) == TOpenResult::Ok);
        ResetChannel(all, 12, "438.5");
        QVERIFY(SaveDataFile(all, in.toStdString(), error));
        run = RunCliIn(home, {"write", "--port", radio.Path, "--dry-run", in});
        QCOMPARE(run.ExitCode, 0);
        // The newest backup is taken as the last one BackupsIn lists.
        const QString backup = QFileInfo(BackupsIn(home).last()).fileName();
        QCOMPARE(run.Out,
                 "1 changes against the last read of this radio (" + backup + "):\n  CH-012: new channel 438.50000\n");
        const std::vector<uint8_t> after = radio.StopAndReadMemory();
        // The memory read back after stopping the radio must equal the starting memory, so neither
        // the read nor the dry run wrote to it.
        QVERIFY(std::equal(memory.begin(), memory.end(), after.begin()));
    }
};

QTEST_MAIN(TestCliBackups)
#include "tst_CliBackups.moc"
