// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/CsvCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include "core/files/CsvFile.h"
#include "core/files/StartUp.h"
#include "core/model/ChirpCsv.h"
#include "core/model/Views.h"
#include "gui/kit/FormKit.h"
#include "gui/kit/MessageBox.h"

namespace
{
// Object names of hidden labels on the window that hold these texts. Text reads them back when a
// message is shown.
const char* const kReplaceQuestion = "lCsvReplace";
const char* const kNothingImported = "lCsvNothing";
// A message box shows this many lines of the report; the rest are counted.
constexpr int kShownReportLines = 25;

QString ShortReport(const TCsvImport& import)
{
    QStringList lines = ToQt(CsvReportText(import, gLanguage.Csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Cutting starts only above 26 lines, so a 26-line report shows whole rather than 25 lines
    // plus "(+1)". For example, 40 lines become 25 lines and "... (+15)".
    if (lines.size() > kShownReportLines + 1) {
        const qsizetype more = lines.size() - kShownReportLines;
        lines = lines.mid(0, kShownReportLines);
        lines << QStringLiteral("... (+%1)").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
}

QString WithCsvExtension(const QString& path)
{
    // Only a name with no suffix gets ".csv": "radio" becomes "radio.csv", while "radio.txt" is
    // kept.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

void ShowText(const QString& text)
{
    ShowMessageBox(ToQt(gAll.AppTitle), text, TMessageKind::Information);
}
} // namespace

// Parented to the window, so it is deleted with it.
TCsvCommands::TCsvCommands(QWidget* window) : QObject(window), Window(window)
{
    NewLabel(window, kReplaceQuestion,
             "Replace all memory channels? Yes: the channels not in the file are cleared. No: only the file's "
             "Locations change.")
        ->hide();
    NewLabel(window, kNothingImported, "No row could be imported.")->hide();
}

void TCsvCommands::Export()
{
    const QString chosen = AskSaveFileName(Window, TFileType::Csv);
    if (chosen.isEmpty())
        return;
    const QString path = WithCsvExtension(chosen);
    // Existence is checked after the extension is added, so typing "radio" still asks before
    // "radio.csv" is overwritten.
    if (QFileInfo::exists(path) &&
        ShowMessageBox(ToQt(gLanguage.Confirmation), ToQt(gLanguage.FileExists), TMessageKind::YesNo) != TAnswer::Yes)
        return;
    std::string error;
    if (!WriteCsvFile(ToStd(path), ExportChirpCsv(gAll), error))
        ShowText(ToQt(error));
}

void TCsvCommands::Import()
{
    const QString path = AskOpenFileName(Window, TFileType::Csv);
    if (!path.isEmpty())
        ImportFile(path);
}

void TCsvCommands::ImportFile(const QString& path)
{
    std::string text, error;
    // Each failure below shows a message and returns before gAll is touched.
    if (!ReadCsvFile(ToStd(path), text, error))
        return ShowText(ToQt(error));
    const TCsvImport import = ImportChirpCsv(gAll, text, {}, gLanguage.Csv);
    if (!import.Error.empty())
        return ShowText(path + QStringLiteral(": ") + ToQt(import.Error));
    if (import.Channels.empty())
        return ShowText(ShortReport(import) + QStringLiteral("\n\n") + Text(kNothingImported));
    // Any answer but Yes gives false, so the import still goes ahead but changes only the file's
    // Locations.
    const bool replace = ShowMessageBox(ToQt(gLanguage.Confirmation),
                                        ShortReport(import) + QStringLiteral("\n\n") + Text(kReplaceQuestion),
                                        TMessageKind::YesNo) == TAnswer::Yes;
    ApplyCsvImport(gAll, import, replace);
    // The views are refreshed before the edit is committed under the import step's name.
    RefreshViews(TRefresh::TableAndEditor);
    CommitEdit(gLanguage.ImportStep);
}

QString TCsvCommands::Text(const char* labelName) const
{
    // The lookup relies on the labels made in the constructor staying children of Window under
    // these names.
    return Window->findChild<QLabel*>(QString::fromLatin1(labelName))->text();
}
