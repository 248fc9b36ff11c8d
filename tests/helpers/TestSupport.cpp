// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpers/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

#include "core/files/LanguageFile.h"
#include "core/files/StartUp.h"
#include "core/model/Derivations.h"
#include "core/model/Views.h"
#include "gui/channels/ChannelTableWindow.h"
#include "gui/kit/Grid.h"
#include "gui/kit/MessageBox.h"
#include "gui/main/MainWindow.h"

// Each box is recorded, then answered with the next queued answer, or by default Yes for yes/no
// questions, Retry for retry/cancel and OK otherwise, so code that waits for a person goes on.
TMessageRecorder::TMessageRecorder()
{
    SetMessageResponder([this](const QString& caption, const QString& text, TMessageKind kind) {
        Shown.append({caption, text, kind});
        if (!Answers.empty()) {
            const TAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return kind == TMessageKind::YesNo || kind == TMessageKind::YesNoCancel ? TAnswer::Yes
               : kind == TMessageKind::RetryCancel                              ? TAnswer::Retry
                                                                                : TAnswer::Ok;
    });
    // Each file dialog is counted and its start folder kept. It returns the next queued path, or
    // an empty string, which callers see as a cancelled dialog.
    SetFileDialogResponder([this](bool, const QString& start) {
        ++FileDialogs;
        FileDialogStarts << start;
        if (FileNames.empty())
            return QString();
        const QString path = FileNames.front();
        FileNames.pop_front();
        return path;
    });
}

// The responders capture this object, so they are removed before it goes away; otherwise a later
// message would call into a destroyed recorder.
TMessageRecorder::~TMessageRecorder()
{
    SetMessageResponder(nullptr);
    SetFileDialogResponder(nullptr);
}

QStringList TMessageRecorder::Texts() const
{
    QStringList texts;
    for (const auto& box : Shown)
        texts << box.Text;
    return texts;
}

namespace
{
// Stands in for the main window in tests of a single window: a committed change leaves the data set modified,
// as the main window's history does for any step away from the saved state.
class TModifiedOnCommit : public TViewsHost
{
  public:
    void RefreshViews(TRefresh) override {}
    void RefreshStatus() override {}
    void ExecuteCommand(TCommand) override {}
    // Only committed edits mark the data set modified; refreshes and commands do nothing here.
    void CommitEdit(const std::string&) override { gAll.Modified = true; }
    void ShowNote(const std::string& text) override { Notes << QString::fromStdString(text); }
    QStringList Notes;
};

// A function-local static, so one host lives for the whole process and the pointer handed to
// SetViewsHost stays valid.
TModifiedOnCommit& StandInViews()
{
    static TModifiedOnCommit views;
    return views;
}
} // namespace

QStringList& StandInNotes()
{
    return StandInViews().Notes;
}

// Prepares the global state for one test, and returns the application folder with a trailing
// slash.
QString InitTestState()
{
    SetViewsHost(&StandInViews());
    StandInNotes().clear();
    // Fixes the C library's number format so that numbers are read and written with a point, on
    // any machine.
    std::setlocale(LC_NUMERIC, "C");
    // Static, so one folder serves every test in the process and is removed at exit.
    static QTemporaryDir dir;
    const QString appDir = dir.path() + "/";
    const QDir bin(QStringLiteral(QBH52_BIN_DIR));
    for (const QString& name : bin.entryList({QStringLiteral("*.Ini")}, QDir::Files)) {
        // SysInfo.Ini is skipped here and removed below, so each start-up finds no saved settings
        // from an earlier test.
        if (name.compare(QStringLiteral("SysInfo.Ini"), Qt::CaseInsensitive) == 0)
            continue;
        // QFile::copy does not overwrite an existing file, so the old copy is removed first and
        // each test gets a fresh copy.
        QFile::remove(appDir + name);
        QFile::copy(bin.filePath(name), appDir + name);
    }
    QFile::remove(appDir + QStringLiteral("SysInfo.Ini"));
    // Both globals are reset before InitState, so nothing from the previous test survives.
    gAll = TAppState();
    gMacList = TModelCatalogue();
    InitState(gAll, gMacList, appDir.toStdString());
    gAll.LanguageIndex = 0;
    gAll.LanguageName = "English";
    gAll.ComPort = "COM1";
    gLanguage = TMessageTexts();
    // Selects the built-in model and builds a new image, as the main window's first show does.
    PrepareFirstImage(gAll, gMacList);
    NewDataSet(gAll, gMacList);
    return appDir;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns from this void helper on failure, so nothing is written and the calling test
    // is marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TChannelTableWindow* Table(TMainWindow& frm)
{
    return qobject_cast<TChannelTableWindow*>(frm.Editor(QStringLiteral("fChsInfo")));
}

int Column(TChannelTableWindow* table, TChannelField field)
{
    // Searches from column 1 upwards and returns the first column whose field matches.
    for (int c = 1; c < table->gvChs->ColCount(); ++c)
        if (table->ColumnField(c).first == field)
            return c;
    return -1;
}
